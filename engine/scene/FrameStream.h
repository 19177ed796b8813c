#pragma once
// FrameStream: per-frame callbacks whose life is tied to a scene object.
//
// EveryUpdate / EveryLateUpdate(owner, callback) call `callback` once per
// frame (in the frame-update or the late-update step, see Runtime.h) for as
// long as both the returned subscription and `owner` live: destroying the
// owner ends every stream on it (it is read as gone from the Destroy call),
// and disposing or dropping the subscription ends that one stream.
// A callback may dispose its own subscription while it runs; a stream added
// during a pass starts in the next frame. The streams sit on a hidden
// FrameStreamHost component added to the owner on first use. Main thread
// only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {

class SceneObject;
class FrameStreamHost;

class FrameSubscription {
 public:
  FrameSubscription() = default;
  FrameSubscription(FrameStreamHost* host, uint64_t id);
  FrameSubscription(FrameSubscription&& other) noexcept;
  FrameSubscription& operator=(FrameSubscription&& other) noexcept;
  FrameSubscription(const FrameSubscription&) = delete;
  FrameSubscription& operator=(const FrameSubscription&) = delete;
  ~FrameSubscription() { Dispose(); }

  // Idempotent.
  void Dispose();
  // True while the stream runs (neither disposed nor its owner gone).
  bool IsActive() const;

 private:
  FrameStreamHost* host_ = nullptr;
  std::shared_ptr<const LifeState> hostLife_;
  uint64_t id_ = 0;
};

class FrameStreamHost final : public Component {
 public:
  FrameStreamHost();
  ~FrameStreamHost() override;

  uint64_t Add(bool late, std::function<void()> callback);
  void Remove(uint64_t id);
  bool Has(uint64_t id) const;

 protected:
  void OnFrameUpdate() override { Run(false); }
  void OnLateUpdate() override { Run(true); }

 private:
  struct Entry {
    uint64_t id;
    bool late;
    std::shared_ptr<std::function<void()>> callback;
  };
  void Run(bool late);

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
};

struct FrameStream {
  [[nodiscard]] static FrameSubscription EveryUpdate(SceneObject& owner,
                                                     std::function<void()> callback);
  [[nodiscard]] static FrameSubscription EveryLateUpdate(SceneObject& owner,
                                                         std::function<void()> callback);
};

}  // namespace Engine
