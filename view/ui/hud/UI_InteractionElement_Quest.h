#pragma once
// UI_InteractionElement_Quest: the bubble over a story character that
// invites the player to talk. It prepares itself (size 32 x 32, the order
// background, the talk icon centred on it), is ready while the hand widget
// is there and closed, and its interaction raises CompleteEvent (the owner
// starts the conversation). Main thread only.
#include "view/ui/hud/UI_HandStateWatch.h"
#include "view/ui/hud/UI_InteractionElement.h"

namespace CoreGame {

class UI_InteractionElement_Quest : public UI_InteractionElement {
 public:
  static constexpr float cDefaultSize = 32.0f;

  bool IsReadyToInteract() override;
  void StartInteract() override;

 protected:
  void InitialPrepare() override;

 private:
  UI_HandStateWatch handWatch;
};

}  // namespace CoreGame
