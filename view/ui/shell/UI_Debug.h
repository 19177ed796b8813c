#pragma once
// UI_Debug: a label with the player's user id and name ("<id> / <name>"),
// shown only for a profile marked Tester; hidden otherwise. Filled once, at
// preparation; markup in the id or the name is shown as typed (escaped on a
// rich-text label). Main thread only.
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {

class UI_Debug : public UI_Behaviour {
 public:
  ~UI_Debug() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<Engine::TextLabel> debugLabel;

 protected:
  void InitialPrepare() override;
};

}  // namespace CoreGame
