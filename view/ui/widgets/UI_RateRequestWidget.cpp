/*
 * Collects a star rating and passes it to the rate-request manager, then reports the outcome to
 * the callback given through MountData. The selection is kept as a zero-based index that starts
 * from the manager's default and moves with each star click. OK sends it and waits for the
 * manager's answer before closing, while Cancel closes at once. Both ends meet in Close, which
 * hides the popup and uses up the callback.
 */
#include "view/ui/widgets/UI_RateRequestWidget.h"

#include <utility>

#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/world/services/RateRequestManager.h"

namespace Client::View::UI::Widgets {

namespace {
using Kelvra::Game::LocalizationManager;
}

UI_RateRequestWidget::~UI_RateRequestWidget() {
  MarkDestroyed();
}

void UI_RateRequestWidget::Describe(Engine::FieldVisitor& visitor) {
  CoreGame::UI_Widget_Content::Describe(visitor);
  visitor.Field("cancelButton", cancelButton);
  visitor.Field("okButton", okButton);
  visitor.Field("descriptionText", descriptionText);
  visitor.Field("headerText", headerText);
  visitor.Field("stars", stars);
}

void UI_RateRequestWidget::InitialPrepare() {
  CoreGame::UI_Widget_Content::InitialPrepare();
  EnableButtons(true);
  if (Engine::TextLabel* header = headerText.Get())
    header->SetText(LocalizationManager::GetText("rate_request_header"));
  if (Engine::TextLabel* description = descriptionText.Get())
    description->SetText(LocalizationManager::GetText("rate_request_message"));
  if (CoreGame::UI_Button* cancel = cancelButton.Get())
    static_cast<::IUI_TapHandler&>(*cancel).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](::IUI_TapHandler*) { OnCancelButton(); }});
  if (CoreGame::UI_Button* ok = okButton.Get())
    static_cast<::IUI_TapHandler&>(*ok).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](::IUI_TapHandler*) {
                            // On a platform the manager does not support, the tap is ignored: no
                            // rating is sent and the popup stays open.
                            if (CoreGame::RateRequestManager::IsSupportActualPlatform())
                              OnOkButton();
                          }});
  for (size_t i = 0; i < stars.Size(); ++i) {
    CoreGame::UI_StateButton* star = stars[i];
    if (star == nullptr)
      continue;
    // Copied into the lambda by value, so each star keeps its own position after the loop has
    // moved on.
    const auto index = static_cast<int32_t>(i);
    // SetRatingIndex switches stars in and out of the custom state, so a star needs a listener in
    // both: a lit one must still take the click that lowers the rating.
    for (auto state :
         {CoreGame::eStateButtonViewState::Custom, CoreGame::eStateButtonViewState::Normal})
      star->AddListener_OnClick(
          static_cast<int>(state), WeakCallbacks(),
          {this, [this, index](CoreGame::UI_Button*) { SetRatingIndex(index); }});
  }
  const uint32_t rating = CoreGame::RateRequestManager::IsAlive()
                              ? CoreGame::RateRequestManager::Instance().DefaultRating()
                              : 0u;
  // Ratings count from 1 and indexes from 0: a default of 4 selects index 3. A rating of 0, also
  // used when there is no manager, gives -1 and lights no star.
  SetRatingIndex(static_cast<int32_t>(rating) - 1);
}

void UI_RateRequestWidget::ClearBeforeDespawn() {
  ClearModel();
  CoreGame::UI_Widget_Content::ClearBeforeDespawn();
}

void UI_RateRequestWidget::ClearModel() {
  closeCallback.reset();
}

void UI_RateRequestWidget::MountData(
    std::optional<CoreGame::WeakDelegateArgs1<bool>> closeButtonCallback) {
  closeCallback = std::move(closeButtonCallback);
}

// Lights each star whose position is at most the index: index 2 lights positions 0, 1 and 2 and
// puts out the rest.
void UI_RateRequestWidget::SetRatingIndex(int32_t index) {
  for (size_t j = 0; j < stars.Size(); ++j)
    if (CoreGame::UI_StateButton* star = stars[j])
      star->EnableCustomState(static_cast<int32_t>(j) <= index);
  currentRatingIndex = index;
}

void UI_RateRequestWidget::EnableButtons(bool enable) {
  if (CoreGame::UI_Button* cancel = cancelButton.Get())
    cancel->EnableBtn(enable);
  if (CoreGame::UI_Button* ok = okButton.Get())
    ok->EnableBtn(enable);
}

void UI_RateRequestWidget::OnOkButton() {
  // Off until the manager answers, so that neither a second OK nor a Cancel is tapped while the
  // rating is under way.
  EnableButtons(false);
  if (!CoreGame::RateRequestManager::IsAlive()) {
    EnableButtons(true);
    return;
  }
  // The answer may come after the widget is gone, so the callbacks hold it weakly and do nothing
  // once the target is null.
  CoreGame::WeakRef<UI_RateRequestWidget> self(this);
  CoreGame::RateRequestManager::Instance().AcceptRate(
      currentRatingIndex + 1,
      [self] {
        if (UI_RateRequestWidget* widget = self.Target())
          widget->Close(true);
      },
      [self] {
        if (UI_RateRequestWidget* widget = self.Target())
          widget->EnableButtons(true);
      });
}

void UI_RateRequestWidget::OnCancelButton() {
  // The callback hears false before the postponement is counted.
  Close(false);
  if (CoreGame::RateRequestManager::IsAlive())
    CoreGame::RateRequestManager::Instance().PostponeRate();
}

void UI_RateRequestWidget::Close(bool confirm) {
  ShowWidget(false);
  std::optional<CoreGame::WeakDelegateArgs1<bool>> callback = std::move(closeCallback);
  // Empties the member, as a moved-from optional would still count as filled; a further Close then
  // answers nobody.
  closeCallback.reset();
  if (callback)
    callback->TryInvoke(confirm);
}

}  // namespace Client::View::UI::Widgets
