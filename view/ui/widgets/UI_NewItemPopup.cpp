/*
 * Gives the new-item popups their shared card handling and the listener for placed objects.
 * Showing and hiding go through the virtual Card(), so a derived popup only names its card, and a
 * null card is skipped.
 */
#include "view/ui/widgets/UI_NewItemPopup.h"

#include <utility>

#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_Environments.h"
#include "view/ui/widgets/HudModel.h"

namespace CoreGame {

UI_NewItemPopup::~UI_NewItemPopup() = default;

void UI_NewItemPopup::InitialPrepare() {
  UI_ScreenWidget_GroupContent::InitialPrepare();
  if (UI_Button* skip = skipButton.Get()) {
    skip->RegisterDynamicGameTag({skipBtnTag});
    static_cast<IUI_TapHandler&>(*skip).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](IUI_TapHandler*) { OnClickNext(); }});
  }
  // Clear is virtual, so this also runs the derived popup's own reset, and the card starts hidden
  // until ShowCard.
  Clear();
}

void UI_NewItemPopup::OnCompleteHiding() {
  Clear();
  UI_ScreenWidget_GroupContent::OnCompleteHiding();
}

void UI_NewItemPopup::Clear() {
  if (UI_Widget* card = Card())
    card->ShowWidget(false);
}

void UI_NewItemPopup::ShowCard() {
  if (UI_Widget* card = Card())
    card->ShowWidget(true);
}

GameModels::BM_Root* NewItemPopupModel() {
  return HudModel();
}

// The callback moves into the listener, which lives as long as storage keeps it; clearing storage
// ends the following. One event can carry several objects, and each non-null one gets its own
// call.
void FollowPlacedObjects(GameModels::BM_Root& model,
                         WeakCallbacksStorage& storage,
                         Callback<GameModels::BM_EnvObject&> onPlaced) {
  model.EnvironmentsModel().ObjectsAll().AddedEvent().AddListener(
      storage,
      [onPlaced = std::move(onPlaced)](const auto& added) {
        for (const auto& entry : added)
          if (entry.second != nullptr)
            onPlaced(*entry.second);
      },
      false);
}

}  // namespace CoreGame
