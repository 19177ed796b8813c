/*
 * Fills the bank's four lot groups from the client config and decides when the content accepts
 * control, where it scrolls and which lot glows. A fill starts loads in the groups; their
 * completion flags meet in UpdateReady, which opens isReadyToControl, and once IsReady turns true
 * OnReady sorts and then scrolls. Scroll calls made before that step only store a target for
 * UpdateScrollPos to consume. The frame turns outside calls into one stored command, run at once
 * on content that accepts control and again from OnReadyToControl.
 */
#include "view/ui/bank/UI_BankScreen.h"

#include <cmath>
#include <utility>

#include "client_view_data/view_data_bank_screen.pb.h"

#include "core/Exceptions.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/commerce/BM_TradeLot.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/bank/UI_BankLotWidget.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_ScrollClamp.h"
#include "view/ui/shop/UI_TradeLot.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/visual/V_LogicUtils.h"

namespace CoreGame {

using Kelvra::Game::LocalizationManager;

// The timer and the close button carry no Required flag, so a template may leave them out; the
// code that uses them tests for null.
void UI_BankScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("lotsGroupSpecialOffers", lotsGroupSpecialOffers, Engine::FieldFlag::Required);
  visitor.Field("lotsGroupPackages", lotsGroupPackages, Engine::FieldFlag::Required);
  visitor.Field("lotsGroupGems", lotsGroupGems, Engine::FieldFlag::Required);
  visitor.Field("lotsGroupGold", lotsGroupGold, Engine::FieldFlag::Required);
  visitor.Field("scrollRect", scrollRect, Engine::FieldFlag::Required);
  visitor.Field("container", container, Engine::FieldFlag::Required);
  visitor.Field("dailyOfferTimer", dailyOfferTimer);
  visitor.Field("closeButton", closeButton);
}

// The order decides which widget wins when several groups match: a lot in both gems and special
// offers is found in gems. Entries can be null, so callers test each one.
std::vector<UI_BankLotsGroup*> UI_BankScreen::SearchOrder() const {
  return {lotsGroupGems.Get(), lotsGroupGold.Get(), lotsGroupPackages.Get(),
          lotsGroupSpecialOffers.Get()};
}

// Each Fill holds a reference into `bank`, so the array must not outlive the collection. The two
// numbers are the maximum and the minimum: with 8 package items 6 lots show, with 1 item that lot
// is joined by one placeholder.
std::array<UI_BankScreen::Fill, 4> UI_BankScreen::Fills(
    const client_view_data::ViewDataBankScreenCollection& bank) const {
  return {Fill{lotsGroupSpecialOffers.Get(), bank.specialoffersgroup(), 2, 0, "specialOffersGroup"},
          Fill{lotsGroupPackages.Get(), bank.packagesgroup(), 6, 2, "packagesGroup"},
          Fill{lotsGroupGems.Get(), bank.gemsgroup(), 0, 0, "gemsGroup"},
          Fill{lotsGroupGold.Get(), bank.goldgroup(), 0, 0, "goldGroup"}};
}

// A missing collection, a load still pending or a changed language counts as a difference before
// any group is compared. The language needs its own test because ShowsFillOf looks only at lots,
// templates, styles and placeholders.
bool UI_BankScreen::ShowsCurrentFill() const {
  const auto* bank = CoreGameImpl::ClientConfigsAccessor::Instance()->BankScreenCollection();
  if (bank == nullptr || !isReadyToControl.Value() ||
      filledLanguage != LocalizationManager::CurrentLanguageCode())
    return false;
  for (const Fill& fill : Fills(*bank))
    if (fill.group == nullptr ||
        !fill.group->ShowsFillOf(fill.viewData, fill.maxCount, fill.minCount))
      return false;
  return true;
}

// Throws before it changes anything, so a missing collection leaves the recorded language and the
// shown and hidden flags as the last fill set them.
void UI_BankScreen::FillGroups() {
  const auto* bank = CoreGameImpl::ClientConfigsAccessor::Instance()->BankScreenCollection();
  if (bank == nullptr)
    throw NullReferenceException("view_data_bank_screen");
  filledLanguage = LocalizationManager::CurrentLanguageCode();
  // A new fill has been neither shown nor hidden yet, so a hiding that comes before its first
  // showing does not trigger the stale check.
  shownSinceFill = false;
  hiddenSinceFill = false;
  for (const Fill& fill : Fills(*bank))
    if (fill.group != nullptr)
      fill.group->SetLots(fill.viewData, fill.maxCount, fill.minCount, fill.name);
  if (Engine::TextLabel* timer = dailyOfferTimer.Get())
    timer->SetText(LocalizationManager::GetText("ui_daily_offer_timer"));
}

void UI_BankScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  isReadyToControl.SetValue(false);
  if (UI_Button* close = closeButton.Get())
    close->TapClickEvent().AddListener(WeakCallbacks(),
                                       {this, [](IUI_TapHandler*) {
                                          // The manager is looked up at the tap, not when the
                                          // listener is added, and a tap without one does nothing.
                                          if (IUI_Manager* ui = IUI_Manager::Instance())
                                            ui->ShowScreen(eScreenType::Ovenry);
                                        }});
  FillGroups();
  for (UI_BankLotsGroup* group : SearchOrder())
    if (group != nullptr)
      group->IsLoadingComplete().ChangeEvent().AddListener(
          WeakCallbacks(), {this, [this](UI_BankLotsGroup::IFlag*) { UpdateReady(); }});
  // Only the change to true runs the ready step; the change back to false is ignored here, and
  // OnStartShowing rearms readyHandled.
  IsReady().ChangeEvent().AddListener(WeakCallbacks(), {this, [this](IFlag* ready) {
                                                          if (ready->Value())
                                                            OnReady();
                                                        }});
}

// Recomputed from the groups on each change instead of counted, so a group that starts loading
// again turns the value back to false. A null group keeps it false.
void UI_BankScreen::UpdateReady() {
  bool all = true;
  for (UI_BankLotsGroup* group : SearchOrder())
    all = all && group != nullptr && group->IsLoadingComplete().Value();
  isReadyToControl.SetValue(all);
}

// Sorting comes before the scroll because it can move the lots that UpdateScrollPos measures. The
// jump to the top gives the tween its starting point, and from here on ScrollToTarget acts
// immediately.
void UI_BankScreen::OnReady() {
  readyHandled = true;
  for (UI_BankLotsGroup* group : {lotsGroupSpecialOffers.Get(), lotsGroupPackages.Get(),
                                  lotsGroupGems.Get(), lotsGroupGold.Get()})
    if (group != nullptr)
      group->SortContent();
  if (Engine::ScrollRect* scroll = scrollRect.Get())
    scroll->SetVerticalNormalizedPosition(1.0f);
  UpdateScrollPos();
}

void UI_BankScreen::OnStartShowing(bool isInstant) {
  // Kept while hidden: what it shows is checked against a fill now, and on
  // a difference the groups start again as a fresh content's would.
  if (hiddenSinceFill && !ShowsCurrentFill()) {
    // Clearing first matters because SetLots keeps its widgets when the lots are the same; after a
    // language change alone, the old widgets would otherwise stay.
    for (UI_BankLotsGroup* group : SearchOrder())
      if (group != nullptr)
        group->Clear();
    FillGroups();
  }
  // Set after the possible refill, which resets both flags. readyHandled is lowered before the
  // base call, so a ready step raised inside that call is not undone.
  shownSinceFill = true;
  hiddenSinceFill = false;
  readyHandled = false;
  UI_Widget_Content::OnStartShowing(isInstant);
  if (Engine::ScrollRect* scroll = scrollRect.Get())
    scroll->SetVerticalNormalizedPosition(1.0f);
}

// Copies the shown flag instead of setting true. Fill then hide gives false; fill, show, hide
// gives true, and only then does the next showing compare its content.
void UI_BankScreen::OnCompleteHiding() {
  UI_Widget_Content::OnCompleteHiding();
  hiddenSinceFill = shownSinceFill;
  GlowClear();
}

// The tween is killed here so that it does not go on moving the content after the despawn.
void UI_BankScreen::ClearBeforeDespawn() {
  UI_Widget_Content::ClearBeforeDespawn();
  shownSinceFill = hiddenSinceFill = false;
  if (Engine::Tweens::Vec2Tween* running = autoScrollTweenCore.Get())
    running->Kill();
  autoScrollTweenCore.Reset();
  GlowClear();
}

// A null group still goes through ScrollToTarget, where it drops an earlier pending target and
// means the top of the list.
void UI_BankScreen::ScrollToGems() {
  UI_BankLotsGroup* group = lotsGroupGems.Get();
  ScrollToTarget(group != nullptr ? group->RectTransform() : nullptr, 0.0f);
}

void UI_BankScreen::ScrollToGold() {
  UI_BankLotsGroup* group = lotsGroupGold.Get();
  ScrollToTarget(group != nullptr ? group->RectTransform() : nullptr, 0.0f);
}

void UI_BankScreen::ScrollToSpecialoffers() {
  UI_BankLotsGroup* group = lotsGroupSpecialOffers.Get();
  ScrollToTarget(group != nullptr ? group->RectTransform() : nullptr, 0.0f);
}

// An id without a target leaves the pending scroll as it was, unlike the group scrolls above. The
// offset of -0.5 takes half the target's height off the distance, which puts the top edge of a
// centre-pivoted lot at the top of the view.
void UI_BankScreen::ScrollToSpecialLotTypeId(const std::string& lotTypeId) {
  if (UI_BankLotsGroup* group = lotsGroupSpecialOffers.Get())
    if (Engine::RectTransform* target = group->TryGetTargetLot(lotTypeId))
      ScrollToTarget(target, -0.5f);
}

void UI_BankScreen::ScrollToPackageLotTypeId(const std::string& lotTypeId) {
  if (UI_BankLotsGroup* group = lotsGroupPackages.Get())
    if (Engine::RectTransform* target = group->TryGetTargetLot(lotTypeId))
      ScrollToTarget(target, -0.5f);
}

// The latest call replaces the pending target and offset. Before the ready step they just wait,
// and OnReady picks them up through UpdateScrollPos.
void UI_BankScreen::ScrollToTarget(Engine::RectTransform* target, float offset) {
  scrollTarget = WeakRef<Engine::RectTransform>(target);
  hasScrollTarget = target != nullptr;
  scrollOffset = offset;
  // Ready but its ready step (top, then the target) still to come: it waits.
  if (IsReady().Value() && readyHandled)
    UpdateScrollPos();
}

// Without a scroll view or content it returns early and the target stays pending. Otherwise the
// target is used once: after the tween starts it is forgotten, so the next ready step goes to the
// top unless a new one is set.
void UI_BankScreen::UpdateScrollPos() {
  Engine::ScrollRect* scroll = scrollRect.Get();
  Engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
  if (content == nullptr)
    return;
  // Lots that arrived this frame are laid out before they are measured.
  if (Engine::CanvasUpdateRegistry* registry = Engine::CanvasUpdateRegistry::Current())
    if (Engine::RectTransform* root = UI_BankLotsGroup::UiRootOf(content->GetSceneObject()))
      registry->RebuildNowIfQueued(*root);
  // Zero is the top of the list; it stands when no target was set or when the target has been
  // destroyed since.
  float y = 0.0f;
  Engine::RectTransform* target = hasScrollTarget ? scrollTarget.Target() : nullptr;
  Engine::RectTransform* frame = container.Get();
  if (target != nullptr && frame != nullptr) {
    // Positions below the container's origin have a negative y, while the content offset grows
    // downwards, hence the sign change. A target at p.y = -800 with height 300 and offset -0.5
    // gives 800 - 150 = 650, before the clamp.
    const glm::vec3 p = frame->InverseTransformPoint(target->Position());
    y = -p.y + target->GetRect().height * scrollOffset;
  }
  Engine::RectTransform* view = scroll->GetTransform().AsRect();
  const float viewHeight = view != nullptr ? view->GetRect().height : 0.0f;
  // One clamp for every list: a short content stays at its top, never flips.
  y = UI_ScrollClamp::ClampContentOffset(y, content->GetRect().height, viewHeight);
  // The previous tween must stop first, or two of them would write the same content position.
  if (Engine::Tweens::Vec2Tween* running = autoScrollTweenCore.Get())
    running->Kill();
  scrollDestination = glm::vec2(0.0f, y);
  autoScrollTweenCore = Engine::Tweens::AnchorPos(*content, scrollDestination, 0.5f);
  scrollTarget = nullptr;
  hasScrollTarget = false;
}

UI_TradeLot* UI_BankScreen::FindLot(const LotMatch& match) const {
  for (UI_BankLotsGroup* group : SearchOrder())
    if (group != nullptr)
      if (UI_TradeLot* found = group->GetLot(match))
        return found;
  return nullptr;
}

// Results are joined group by group in SearchOrder, so they do not follow the order on screen.
std::vector<UI_TradeLot*> UI_BankScreen::FindLots(const LotMatch& match) const {
  std::vector<UI_TradeLot*> found;
  for (UI_BankLotsGroup* group : SearchOrder())
    if (group != nullptr)
      for (UI_TradeLot* lot : group->GetLots(match))
        found.push_back(lot);
  return found;
}

// Matches by address, so it finds the group holding this very widget, not one that shows an equal
// lot.
UI_BankLotsGroup* UI_BankScreen::GetLotParent(const UI_TradeLot& lot) const {
  for (UI_BankLotsGroup* group : SearchOrder())
    if (group != nullptr && group->GetLot([&lot](UI_TradeLot& l) { return &l == &lot; }))
      return group;
  return nullptr;
}

// Scrolls to the top of the lot's group, not to the lot itself. The frame can replay its command
// for the same widget; it then scrolls again but adds no second glow.
void UI_BankScreen::ShowAndGlowLot(UI_TradeLot& lot) {
  UI_BankLotsGroup* parent = GetLotParent(lot);
  const bool glowing = glowObject.Target() == &lot;
  if (!glowing)
    GlowClear();
  ScrollToTarget(parent != nullptr ? parent->RectTransform() : nullptr, 0.0f);
  if (!glowing) {
    glowObject = WeakRef<UI_TradeLot>(&lot);
    V_LogicUtils::AddGlowToObject(lot.GetSceneObject(), 0.0f);
  }
}

// The reference is weak: if the lot's widget is already gone there is no glow to remove, and only
// the reference is reset.
void UI_BankScreen::GlowClear() {
  if (UI_TradeLot* glowing = glowObject.Target())
    V_LogicUtils::RemoveGlowFromObject(glowing->GetSceneObject(), true, 0.0f);
  glowObject = nullptr;
}

// ---- frame ----

namespace {

// Adapts a function to BankScreenData, so each command can be a lambda that carries its own
// arguments.
class BankScreenData_Call final : public BankScreenData {
 public:
  explicit BankScreenData_Call(std::function<void(UI_BankScreen&)> command)
      : run(std::move(command)) {}
  void InitScreenContent(UI_BankScreen& screenContent) override { run(screenContent); }

 private:
  std::function<void(UI_BankScreen&)> run;
};

}  // namespace

void UI_BankScreen_Frame::SetCommand(std::function<void(UI_BankScreen&)> command) {
  currentData = std::make_unique<BankScreenData_Call>(std::move(command));
  UpdateLoadedContent();
}

// Running the command does not consume it. It stays in currentData and runs again each time the
// content becomes ready to control, until ClearOldModel drops it or SetCommand replaces it.
void UI_BankScreen_Frame::UpdateLoadedContent() {
  UI_BankScreen* loaded = Content().Value();
  if (loaded == nullptr || !loaded->IsReadyToControl().Value() || currentData == nullptr)
    return;
  currentData->InitScreenContent(*loaded);
}

void UI_BankScreen_Frame::ScrollToGems() {
  SetCommand([](UI_BankScreen& s) { s.ScrollToGems(); });
}

void UI_BankScreen_Frame::ScrollToGold() {
  SetCommand([](UI_BankScreen& s) { s.ScrollToGold(); });
}

void UI_BankScreen_Frame::ScrollToSpecialoffers() {
  SetCommand([](UI_BankScreen& s) { s.ScrollToSpecialoffers(); });
}

// The id is captured by value because the command may run long after the caller's string is gone.
void UI_BankScreen_Frame::ScrollToSpecialLotTypeId(const std::string& lotTypeId) {
  SetCommand([lotTypeId](UI_BankScreen& s) { s.ScrollToSpecialLotTypeId(lotTypeId); });
}

void UI_BankScreen_Frame::ScrollToPackageLotTypeId(const std::string& lotTypeId) {
  SetCommand([lotTypeId](UI_BankScreen& s) { s.ScrollToPackageLotTypeId(lotTypeId); });
}

// Keeps the model, not the widget, since a refill can replace widgets between two runs. The weak
// reference turns the command into a no-op once the model is destroyed.
void UI_BankScreen_Frame::ShowAndGlowLot(GameModels::BM_TradeLot& lot) {
  WeakRef<GameModels::BM_TradeLot> wanted(&lot);
  SetCommand([wanted](UI_BankScreen& s) {
    GameModels::BM_TradeLot* model = wanted.Target();
    if (model == nullptr)
      return;
    if (UI_TradeLot* widget =
            s.FindLot([model](UI_TradeLot& w) { return w.CurrentModel() == model; }))
      s.ShowAndGlowLot(*widget);
  });
}

// Needs loaded content but not finished loads, so during a fill it can return just part of the
// lots, and without content it returns none. Capturing the predicate by reference works because
// the search ends before this call returns.
std::vector<GameModels::BM_TradeLot*> UI_BankScreen_Frame::FindLots(const LotPredicate& predicate) {
  std::vector<GameModels::BM_TradeLot*> found;
  UI_BankScreen* loaded = Content().Value();
  if (loaded == nullptr)
    return found;
  for (UI_TradeLot* widget : loaded->FindLots([&predicate](UI_TradeLot& w) {
         return w.CurrentModel() != nullptr && predicate(*w.CurrentModel());
       }))
    found.push_back(widget->CurrentModel());
  return found;
}

void UI_BankScreen_Frame::ClearOldModel() {
  UI_Screen_Specific<UI_BankScreen>::ClearOldModel();
  currentData.reset();
}

// With no content yet the command is kept, so one given while the bank is still loading survives
// this hiding.
void UI_BankScreen_Frame::OnStartHiding(bool isInstant) {
  // As when a content went with the hiding: the command ends with it.
  if (BaseContentPtr() != nullptr)
    ClearOldModel();
  UI_Screen_Specific<UI_BankScreen>::OnStartHiding(isInstant);
}

// The base step runs first, then the stored command, which is how a call made before the content
// was ready finally reaches it.
void UI_BankScreen_Frame::OnReadyToControl() {
  UI_Screen_Specific<UI_BankScreen>::OnReadyToControl();
  UpdateLoadedContent();
}

}  // namespace CoreGame
