#pragma once
// Seeker: one agent's path requests. StartPath queues a start-to-end request
// with the path-finding service and makes it the current path (claimed by
// the seeker while current); a new StartPath or CancelCurrentPathRequest
// cancels the request that is still outstanding, which then calls nothing.
//
// When a request completes (in the service's step, never inside StartPath),
// the callbacks added with AddPathCallback run in the order added, with the
// path, as long as the seeker is alive and enabled; one that keeps the path
// beyond the call claims it. A callback may remove itself or others during
// the call: removed ones are not called. Destroying the seeker cancels and
// releases its path.
//
// Editor fields: graphMask (graphs searched, bit per graph index) and
// traversableTags (bit per node tag). Main thread only.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/Path.h"
#include "engine/scene/Component.h"

namespace Engine {

class Seeker : public Component {
 public:
  using PathCallback = std::function<void(Path&)>;

  int32_t graphMask = -1;
  int32_t traversableTags = -1;

  uint64_t AddPathCallback(PathCallback callback);
  void RemovePathCallback(uint64_t id);
  size_t PathCallbackCount() const;

  // Null when no runtime's service is current.
  Path* StartPath(const glm::vec3& start, const glm::vec3& end);
  void CancelCurrentPathRequest();
  Path* GetCurrentPath() const { return current_; }
  // No request outstanding.
  bool IsDone() const;

  void Describe(FieldVisitor& visitor) override;

 protected:
  void OnDestroy() override;

 private:
  friend class PathfindingService;
  void Deliver(Path& path);

  Path* current_ = nullptr;
  PathfindingService* service_ = nullptr;
  std::vector<std::pair<uint64_t, PathCallback>> callbacks_;
  uint64_t nextCallback_ = 1;
  bool delivering_ = false;
};

}  // namespace Engine
