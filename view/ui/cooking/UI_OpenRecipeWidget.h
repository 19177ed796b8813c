#pragma once
// UI_OpenRecipeWidget_Frame / UI_OpenRecipeWidget: the popup that announces
// a recipe just discovered (widget type OpenRecipe), a group popup that
// takes its turn with the others. MountData appends the recipe id to the
// frame's queue and asks for a turn; the content shows the first id of the
// queue (dish icon, name on a background sized to it, a ribbon for a
// special recipe) until OK or Back. Only a confirmed showing takes its id
// off the queue: one that was interrupted is shown again at the next turn.
// A recipe id missing from the model ends the showing with the lookup's
// error. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Animation.h"
#include "view/ui/framework/UI_ScreenGroupWidget.h"
#include "view/ui/framework/UI_Specific.h"

namespace CoreGame {

using RecipesQueue = std::vector<uint32_t>;

class UI_OpenRecipeWidget : public UI_ScreenWidget_GroupContent {
 public:
  ~UI_OpenRecipeWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(std::shared_ptr<RecipesQueue> queue) { recipesQueue = std::move(queue); }
  void UpdateData(uint32_t recipeTypeId);
  uint32_t Recipe() const { return recipe; }

  // ---- editor settings ----
  Engine::RefList<UI_Animation> animations;
  Engine::Ref<UI_Button> okButton;
  glm::vec2 nameBackgroundExtraSize{0.0f};
  Engine::Ref<Engine::Image> nameBackground;
  Engine::Ref<Engine::TextLabel> nameLabel;
  Engine::Ref<Engine::Image> resultProdIcon;
  Engine::Ref<Engine::SceneObject> specialRibbon;
  Engine::Ref<Engine::Animator> animator;

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;
  void OnCompleteHiding() override;

 private:
  std::shared_ptr<RecipesQueue> recipesQueue;
  uint32_t recipe = 0;
};

class UI_OpenRecipeWidget_Frame
    : public UI_SpecificShell<UI_ScreenGroupWidget, UI_OpenRecipeWidget> {
 public:
  ~UI_OpenRecipeWidget_Frame() override { MarkDestroyed(); }

  void MountData(uint32_t recipeTypeId);
  const RecipesQueue& Queue() const { return *recipesQueue; }

 protected:
  void OnSpecificContentLoaded(UI_OpenRecipeWidget* loaded) override;
  void OnBaseContentUnloaded() override;

 private:
  std::shared_ptr<RecipesQueue> recipesQueue = std::make_shared<RecipesQueue>();
};

}  // namespace CoreGame
