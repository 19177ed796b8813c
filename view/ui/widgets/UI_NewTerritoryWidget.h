#pragma once
// The new-territory popup (widget type NewTerritory), a group popup of the
// main screen: one popup per area the player opens.
//
// - The frame counts the areas opened since the main part of the last load
//   (areas known while loading count for nothing; a reload's new model is
//   followed anew) and queues one popup per area, two areas opened in one
//   update giving two popups.
// - The content shows the territory card. Its skip button (and the back
//   key) finishes it; when a finished content unloads the count drops by
//   one. Closed any other way the count stays and the popup shows again.
// Main thread only.
#include <cstdint>

#include "engine/scene/Ref.h"
#include "view/ui/widgets/UI_Congratulations.h"
#include "view/ui/widgets/UI_NewItemPopup.h"

namespace CoreGame {

class UI_NewTerritoryWidget : public UI_NewItemPopup {
 public:
  static constexpr const char* cSkipBtnTag = "UI_NewTerritory_SkipBtn";

  UI_NewTerritoryWidget() : UI_NewItemPopup(cSkipBtnTag) {}
  ~UI_NewTerritoryWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(int32_t count) { openedAreasCount = count; }
  int32_t OpenedAreasCount() const { return openedAreasCount; }

  Engine::Ref<UI_Congratulations_Increase_Territory> territoryWindow;

 protected:
  UI_Widget* Card() override { return territoryWindow.Get(); }
  void OnStartShowing(bool isInstant) override;

 private:
  int32_t openedAreasCount = 0;
};

class UI_NewTerritoryWidget_Frame : public UI_NewItemPopup_Frame<UI_NewTerritoryWidget> {
 public:
  ~UI_NewTerritoryWidget_Frame() override { MarkDestroyed(); }
  int32_t OpenedAreasCount() const { return openedAreasCount; }
  // One more opened area: counted and queued.
  void OnAreaOpened();

 protected:
  void FollowModel(GameModels::BM_Root& model) override;
  void MountPending(UI_NewTerritoryWidget& loaded) override { loaded.MountData(openedAreasCount); }
  void OnBaseContentUnloaded() override;

 private:
  int32_t openedAreasCount = 0;
};

}  // namespace CoreGame
