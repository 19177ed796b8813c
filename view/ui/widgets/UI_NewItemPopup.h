#pragma once
// What the new-item popups (new ability, new production station, new
// territory, chapter part completed) share.
//
// UI_NewItemPopup, the content: its skip button (tagged for the tutorials)
// finishes the popup, as the back key does; its card is hidden at
// preparation and after each completed hiding (Clear). Each popup names its
// own card and describes its fields in its own order.
//
// UI_NewItemPopup_Frame, the frame: after the main part of each load it
// follows that load's model anew (FollowModel, whose listeners live in
// modelCallbacks, so what happened while loading counts for nothing), and
// it mounts every loaded content with its pending data (MountPending).
// Main thread only.
#include "core/app/AppState.h"
#include "core/events/BoundFunction.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/Ref.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_ScreenGroupWidget.h"
#include "view/ui/framework/UI_Specific.h"

namespace GameModels {
class BM_EnvObject;
class BM_Root;
}  // namespace GameModels

namespace CoreGame {

class UI_NewItemPopup : public UI_ScreenWidget_GroupContent {
 public:
  ~UI_NewItemPopup() override;
  virtual void Clear();

  Engine::Ref<UI_Button> skipButton;

 protected:
  explicit UI_NewItemPopup(const char* tag) : skipBtnTag(tag) {}
  // The card the popup shows, or null when its template has none.
  virtual UI_Widget* Card() = 0;
  void ShowCard();

  void InitialPrepare() override;
  void OnCompleteHiding() override;

 private:
  const char* skipBtnTag;
};

// The model of the load that has just completed, or null without a game.
GameModels::BM_Root* NewItemPopupModel();
// Calls onPlaced for each object added to the player's objects from now on
// (no call for the objects already there).
void FollowPlacedObjects(GameModels::BM_Root& model,
                         WeakCallbacksStorage& storage,
                         Callback<GameModels::BM_EnvObject&> onPlaced);

template <class TContent>
class UI_NewItemPopup_Frame : public UI_SpecificShell<UI_ScreenGroupWidget, TContent> {
  static_assert(std::is_base_of_v<UI_NewItemPopup, TContent>);

 protected:
  using Shell = UI_SpecificShell<UI_ScreenGroupWidget, TContent>;

  virtual void FollowModel(GameModels::BM_Root& model) = 0;
  virtual void MountPending(TContent& loaded) = 0;

  void InitialPrepare() override {
    Shell::InitialPrepare();
    AppState::StateCompleteLoadingEvent().AddListener(this->WeakCallbacks(), [this](AppState*) {
      modelCallbacks.Clear();
      if (GameModels::BM_Root* model = NewItemPopupModel())
        FollowModel(*model);
    });
  }
  void OnSpecificContentLoaded(TContent* loaded) override {
    Shell::OnSpecificContentLoaded(loaded);
    if (loaded != nullptr)
      MountPending(*loaded);
  }

  WeakCallbacksStorage modelCallbacks;
};

}  // namespace CoreGame
