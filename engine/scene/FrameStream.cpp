/*
 * Runs callbacks once per frame on behalf of a scene object, through a host component that is
 * added on the first subscription. Update and late-update streams share one list in the host, told
 * apart by a flag. The subscription handed back is a move-only style owner of one id: disposing of
 * it removes the entry. It also holds the host's life state, so it can outlast the host.
 */
#include "engine/scene/FrameStream.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace Engine {

FrameSubscription::FrameSubscription(FrameStreamHost* host, uint64_t id)
    : host_(host), hostLife_(host->GetLifeToken().State()), id_(id) {}

FrameSubscription::FrameSubscription(FrameSubscription&& other) noexcept
    : host_(other.host_), hostLife_(std::move(other.hostLife_)), id_(other.id_) {
  // The source is emptied so that only one subscription can remove the entry.
  other.host_ = nullptr;
  other.id_ = 0;
}

FrameSubscription& FrameSubscription::operator=(FrameSubscription&& other) noexcept {
  if (this != &other) {
    // Ends the stream held so far before taking over the other one.
    Dispose();
    host_ = other.host_;
    hostLife_ = std::move(other.hostLife_);
    id_ = other.id_;
    other.host_ = nullptr;
    other.id_ = 0;
  }
  return *this;
}

void FrameSubscription::Dispose() {
  // The life state is checked before the host pointer is used, as the host may be gone. A second
  // call finds null and does nothing.
  if (host_ != nullptr && hostLife_ != nullptr && hostLife_->alive)
    host_->Remove(id_);
  host_ = nullptr;
  hostLife_.reset();
  id_ = 0;
}

bool FrameSubscription::IsActive() const {
  return host_ != nullptr && hostLife_ != nullptr && hostLife_->alive && host_->Has(id_);
}

FrameStreamHost::FrameStreamHost() {
  // No owner exists yet during construction, so these two calls only record the wish.
  SetReceivesFrameUpdate(true);
  SetReceivesLateUpdate(true);
}

FrameStreamHost::~FrameStreamHost() {
  KillLifeToken();
}

uint64_t FrameStreamHost::Add(bool late, std::function<void()> callback) {
  const uint64_t id = nextId_++;
  // Ids only grow and entries are appended, so the list stays sorted by id; Run relies on that.
  entries_.push_back({id, late, std::make_shared<std::function<void()>>(std::move(callback))});
  return id;
}

void FrameStreamHost::Remove(uint64_t id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

bool FrameStreamHost::Has(uint64_t id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

void FrameStreamHost::Run(bool late) {
  // Streams added during the pass wait for the next frame; one removed
  // during the pass is skipped; the running callback is kept alive by its
  // own reference.
  const uint64_t limit = nextId_;
  for (size_t i = 0; i < entries_.size();) {
    if (entries_[i].late != late || entries_[i].id >= limit) {
      ++i;
      continue;
    }
    const uint64_t id = entries_[i].id;
    const auto callback = entries_[i].callback;
    const LifeToken::Watch life(GetLifeToken());
    (*callback)();
    // The callback may have destroyed this host, and then no member may be touched.
    if (!life.Alive())
      return;
    // Find our place again: the callback may have removed entries.
    const auto at =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id > id; });
    // With ids 1, 2, 3, if callback 2 removes 1 and 2, the first larger id is 3, now at index 0,
    // so it is neither skipped nor run twice.
    i = static_cast<size_t>(at - entries_.begin());
  }
}

namespace {

FrameSubscription Subscribe(SceneObject& owner, bool late, std::function<void()> callback) {
  FrameStreamHost* host = owner.GetComponent<FrameStreamHost>();
  if (host == nullptr)
    host = &owner.AddComponent<FrameStreamHost>();
  const uint64_t id = host->Add(late, std::move(callback));
  return FrameSubscription(host, id);
}

}  // namespace

FrameSubscription FrameStream::EveryUpdate(SceneObject& owner, std::function<void()> callback) {
  return Subscribe(owner, false, std::move(callback));
}

FrameSubscription FrameStream::EveryLateUpdate(SceneObject& owner, std::function<void()> callback) {
  return Subscribe(owner, true, std::move(callback));
}

}  // namespace Engine
