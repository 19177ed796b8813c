#include "engine/navigation/Seeker.h"

#include <algorithm>

#include "engine/navigation/PathfindingService.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

uint64_t Seeker::AddPathCallback(PathCallback callback) {
  const uint64_t id = nextCallback_++;
  callbacks_.emplace_back(id, std::move(callback));
  return id;
}

void Seeker::RemovePathCallback(uint64_t id) {
  for (auto& [cid, fn] : callbacks_)
    if (cid == id)
      fn = nullptr;
  if (!delivering_)
    std::erase_if(callbacks_, [](const auto& e) { return !e.second; });
}

size_t Seeker::PathCallbackCount() const {
  return static_cast<size_t>(std::count_if(callbacks_.begin(), callbacks_.end(),
                                           [](const auto& e) { return bool(e.second); }));
}

Path* Seeker::StartPath(const glm::vec3& start, const glm::vec3& end) {
  PathfindingService* service = PathfindingService::Current();
  if (service == nullptr)
    return nullptr;
  CancelCurrentPathRequest();
  if (current_ != nullptr)
    current_->Release(this);
  service_ = service;
  Path& path = service->NewPath(start, end);
  path.seeker_ = this;
  path.seekerLife_ = GetLifeToken().State();
  path.graphMask_ = static_cast<uint32_t>(graphMask);
  path.tags_ = static_cast<uint32_t>(traversableTags);
  path.Claim(this);
  current_ = &path;
  service->Enqueue(path);
  return current_;
}

void Seeker::CancelCurrentPathRequest() {
  if (current_ != nullptr && !current_->IsDone())
    current_->cancelled_ = true;
}

bool Seeker::IsDone() const {
  return current_ == nullptr || current_->State() == PathState::Returned || current_->cancelled_;
}

void Seeker::Deliver(Path& path) {
  delivering_ = true;
  const size_t count = callbacks_.size();
  for (size_t i = 0; i < count && IsAlive(); ++i) {
    if (callbacks_[i].second)
      callbacks_[i].second(path);
  }
  delivering_ = false;
  std::erase_if(callbacks_, [](const auto& e) { return !e.second; });
}

void Seeker::OnDestroy() {
  CancelCurrentPathRequest();
  if (current_ != nullptr)
    current_->Release(this);
  current_ = nullptr;
  callbacks_.clear();
}

void Seeker::Describe(FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("graphMask", graphMask);
  visitor.Field("traversableTags", traversableTags);
}

}  // namespace Engine
