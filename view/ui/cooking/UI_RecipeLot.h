#pragma once
// UI_RecipeLot: one tile of the recipe book: the dish's icon and name, a
// mark while the recipe is closed (it follows IsOpened and drops the mark
// once the recipe opens) and one for a special recipe; a tap raises
// LotClickEvent with the tile, and a hold shows the dish's information
// popup when the tile holds a popup target. Main thread only.
#include "core/events/WeakEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace GameModels {
class BM_RecipesScreen_Entry;
}

namespace CoreGame {

class UI_RecipeLot : public UI_Behaviour {
 public:
  ~UI_RecipeLot() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const GameModels::BM_RecipesScreen_Entry& model);
  void UpdateView();
  IWeakEventArgs1<UI_RecipeLot*>& LotClickEvent() { return lotClickEvent; }
  const GameModels::BM_RecipesScreen_Entry* EntryRecipeModel() const { return entry; }

  // ---- editor settings ----
  Engine::Ref<Engine::TextLabel> recipeName;
  Engine::Ref<Engine::Image> dishIcon;
  Engine::Ref<Engine::SceneObject> unknownlView;
  Engine::Ref<Engine::SceneObject> specialView;
  Engine::Ref<Engine::Button> actionBtn;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  WeakEventArgs1<UI_RecipeLot*> lotClickEvent;
  WeakCallbacksStorage modelCallbacks;
  const GameModels::BM_RecipesScreen_Entry* entry = nullptr;
  bool clickWired = false;
};

}  // namespace CoreGame
