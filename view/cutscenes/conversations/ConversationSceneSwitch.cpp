/*
 * Keeps track of which scene is current and which is loading, using tickets to match a finished
 * load to its request. The caller carries out the returned Step and reports back through OnLoaded
 * or OnHidden.
 */
#include "view/cutscenes/conversations/ConversationSceneSwitch.h"

#include "core/Exceptions.h"

namespace ViewRules {

ConversationSceneSwitch::Step ConversationSceneSwitch::Request(
    const client_view_data::ViewDataConversationScreen& screen,
    std::string_view sceneId) {
  if (sceneId.empty())
    throw CoreGame::ArgumentException(std::string(EmptyConversationSceneIdText), "sceneId");
  Step step;
  // With A current and B loading, a request for A does not stop here: it cancels B and loads A
  // again.
  if (sceneId == currentSceneId_ && pendingTicket_ == 0)
    return step;
  auto it = screen.scenes().find(std::string(sceneId));
  if (it == screen.scenes().end()) {
    throw CoreGame::NullReferenceException("Element with " + std::string(sceneId) + " not found.");
  }
  step.Load = true;
  step.CancelPending = pendingTicket_ != 0;
  // Points into `screen`, which must outlive the use of the Step.
  step.Prefab = &it->second.prefab();
  step.Ticket = nextTicket_++;
  pendingTicket_ = step.Ticket;
  pendingSceneId_ = std::string(sceneId);
  ready_ = false;
  return step;
}

bool ConversationSceneSwitch::OnLoaded(uint64_t ticket) {
  // An idle switch has pending ticket 0, so 0 must be refused separately.
  if (ticket == 0 || ticket != pendingTicket_)
    return false;
  currentSceneId_ = std::move(pendingSceneId_);
  pendingSceneId_.clear();
  pendingTicket_ = 0;
  ready_ = true;
  return true;
}

void ConversationSceneSwitch::OnHidden() {
  currentSceneId_.clear();
  pendingSceneId_.clear();
  pendingTicket_ = 0;
  ready_ = true;
}

}  // namespace ViewRules
