#pragma once
// ConversationSceneSwitch: which backdrop of "view_data_conversation_screen"
// the conversation screen loads and when it counts as shown.
//
// - Request with the current scene id loads nothing; only the look point
//   moves. Any other id marks the screen not ready, cancels a load still
//   under way, looks the id up (Find: NullReferenceException when the
//   payload lacks it) and starts loading its Prefab under a new ticket.
// - OnLoaded with the latest ticket makes that scene current and the screen
//   ready; a stale ticket (a cancelled load) is ignored.
// - OnHidden clears the current scene, so the next request loads again.
// - An empty scene id is refused with the cutscene actions' own text.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "client_view_data/view_data_conversation_screen.pb.h"

namespace ViewRules {

inline constexpr std::string_view EmptyConversationSceneIdText =
    "Scene Id for ConversationScreen in cutscene is empty!";
inline constexpr std::string_view DefaultConversationSceneId = "PizzaSofa";

class ConversationSceneSwitch {
 public:
  struct Step {
    bool Load = false;           // false: only move the look point
    bool CancelPending = false;  // a previous load is to be cancelled
    const std::string* Prefab = nullptr;
    uint64_t Ticket = 0;
  };

  Step Request(const client_view_data::ViewDataConversationScreen& screen,
               std::string_view sceneId);
  // True when the load was the latest one and its scene is now shown.
  bool OnLoaded(uint64_t ticket);
  void OnHidden();

  const std::string& CurrentSceneId() const { return currentSceneId_; }
  bool IsReadyToShow() const { return ready_; }

 private:
  std::string currentSceneId_;
  std::string pendingSceneId_;
  uint64_t pendingTicket_ = 0;
  uint64_t nextTicket_ = 1;
  bool ready_ = true;
};

}  // namespace ViewRules
