#pragma once
// UI_RecipeElement: one recipe icon of a list (the new-recipes summary):
// the dish's small icon, a special mark for a special recipe, and a tip
// button that shows the dish's name as a text tip at the button. Main
// thread only.
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Animation.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace GameModels {
class BM_Recipe;
}

namespace CoreGame {

class UI_RecipeElement : public UI_Behaviour {
 public:
  ~UI_RecipeElement() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const GameModels::BM_Recipe& recipe);
  void PlayAnimsAndShow();
  void StopAnimsAndHide();
  const std::string& TipTextName() const { return tipTextName; }

  // ---- editor settings ----
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::SceneObject> specialView;
  Engine::Ref<UI_Button> tipButton;
  Engine::RefList<UI_Animation> animations;

 protected:
  void InitialPrepare() override;

 private:
  std::string tipTextName;
};

}  // namespace CoreGame
