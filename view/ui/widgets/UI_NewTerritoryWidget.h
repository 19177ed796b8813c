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

#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_ScreenGroupWidget.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/widgets/UI_Congratulations.h"

namespace CoreGame {

class UI_NewTerritoryWidget : public UI_ScreenWidget_GroupContent {
 public:
  static constexpr const char* cSkipBtnTag = "UI_NewTerritory_SkipBtn";

  ~UI_NewTerritoryWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(int32_t count) { openedAreasCount = count; }
  int32_t OpenedAreasCount() const { return openedAreasCount; }
  void Clear();

  Engine::Ref<UI_Button> skipButton;
  Engine::Ref<UI_Congratulations_Increase_Territory> territoryWindow;

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnCompleteHiding() override;

 private:
  int32_t openedAreasCount = 0;
};

class UI_NewTerritoryWidget_Frame
    : public UI_SpecificShell<UI_ScreenGroupWidget, UI_NewTerritoryWidget> {
 public:
  ~UI_NewTerritoryWidget_Frame() override { MarkDestroyed(); }
  int32_t OpenedAreasCount() const { return openedAreasCount; }
  // One more opened area: counted and queued.
  void OnAreaOpened();

 protected:
  void InitialPrepare() override;
  void OnSpecificContentLoaded(UI_NewTerritoryWidget* loaded) override;
  void OnBaseContentUnloaded() override;

 private:
  void FollowModel();

  int32_t openedAreasCount = 0;
  WeakCallbacksStorage modelCallbacks;
};

}  // namespace CoreGame
