#pragma once
// UI_NewRecipesWidget_Frame / UI_NewRecipesWidget: the popup that presents
// a newly obtained appliance: a congratulation naming it, one page per
// recipe it makes cookable (every ingredient supplied by the placed
// appliances, one of them its own stored token; in the model's order), a
// summary of them all, and the next tap closes it. A group popup queued by
// appliance type id (MountData); only a confirmed showing takes its id off
// the queue. Shown with an empty queue it presents nothing. An object type
// missing from the configs or view data ends the showing with the
// lookup's error. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/cooking/UI_RecipeElement.h"
#include "view/ui/framework/UI_Animation.h"
#include "view/ui/framework/UI_ScreenGroupWidget.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/framework/UI_Widget.h"

namespace GameModels {
class BM_Recipe;
}

namespace CoreGame {

using EnvObjsQueue = std::vector<std::string>;

// What the three pages share: the animator state "Show" and the animations
// run while the page shows.
class UI_NewRecipes_Page : public UI_Widget {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<Engine::Animator> animator;
  Engine::RefList<UI_Animation> animations;

 protected:
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;
};

class UI_NewRecipes_CongratulationsWidget : public UI_NewRecipes_Page {
 public:
  ~UI_NewRecipes_CongratulationsWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void MountData(const std::string& envObjTypeId);

  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::TextLabel> nameLabel;
};

class UI_NewRecipes_RecipeWidget : public UI_NewRecipes_Page {
 public:
  ~UI_NewRecipes_RecipeWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void MountData(const GameModels::BM_Recipe& recipe);

  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::TextLabel> nameLabel;
  Engine::Ref<Engine::TextLabel> descriptionLabel;
  Engine::Ref<Engine::SceneObject> specialView;
};

class UI_NewRecipes_TotalWidget : public UI_NewRecipes_Page {
 public:
  ~UI_NewRecipes_TotalWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  // As many recipes as there are views, laid out for that many.
  void MountData(const std::string& envObjTypeId,
                 const std::vector<GameModels::BM_Recipe*>& recipes);

  Engine::Ref<Engine::RectTransform> recipesContainer;
  Engine::Ref<Engine::Image> prodIcon;
  Engine::Ref<Engine::TextLabel> prodNameLabel;
  int32_t prefferedSpacing = 30;
  Engine::RefList<UI_RecipeElement> recipesView;

 protected:
  void OnStartHiding(bool isInstant) override;
};

class UI_NewRecipesWidget : public UI_ScreenWidget_GroupContent {
 public:
  ~UI_NewRecipesWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(std::shared_ptr<EnvObjsQueue> queue) { nextEnvObjs = std::move(queue); }
  void UpdateData(const std::string& envObjTypeId);
  void FillRecipes();
  void OnClickNext() override;
  void Clear();
  bool IsCompleted() const { return isCompleted; }
  const std::vector<GameModels::BM_Recipe*>& Recipes() const { return recipes; }

  // ---- editor settings ----
  Engine::Ref<UI_NewRecipes_CongratulationsWidget> congratulationsWidget;
  Engine::Ref<UI_NewRecipes_RecipeWidget> recipeWidget;
  Engine::Ref<UI_NewRecipes_TotalWidget> totalWidget;
  Engine::Ref<UI_Button> skipButton;

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnCompleteHiding() override;

 private:
  std::vector<GameModels::BM_Recipe*> recipes;
  size_t recipeIndexForShow = 0;
  std::shared_ptr<EnvObjsQueue> nextEnvObjs;
  std::string envObjTypeId;
  bool isCompleted = false;
};

class UI_NewRecipesWidget_Frame
    : public UI_SpecificShell<UI_ScreenGroupWidget, UI_NewRecipesWidget> {
 public:
  ~UI_NewRecipesWidget_Frame() override { MarkDestroyed(); }

  void MountData(const std::string& envObjTypeId);
  const EnvObjsQueue& Queue() const { return *nextEnvObjs; }

 protected:
  void OnSpecificContentLoaded(UI_NewRecipesWidget* loaded) override;
  void OnBaseContentUnloaded() override;

 private:
  std::shared_ptr<EnvObjsQueue> nextEnvObjs = std::make_shared<EnvObjsQueue>();
};

}  // namespace CoreGame
