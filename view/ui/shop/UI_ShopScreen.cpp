/*
 * Routes requests to show a lot to the tab that has it and keeps the screen's ready flag in step
 * with the loading of the tabs. A request first finds its tab, then switches the toggle to it,
 * lets the tab scroll to the lot and at last reports the widget's object to the caller. The tabs
 * build and own the lot widgets; the screen holds none of them and only refills or clears the tabs
 * as it is shown, hidden or despawned. UpdateParent has to reach each tab before it can scroll,
 * since a tab without a parent ignores its scroll target.
 */
#include "view/ui/shop/UI_ShopScreen.h"

#include "core/components/GameTagsManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_GameShop.h"
#include "model/commerce/BM_GameShopGroup.h"
#include "model/commerce/BM_TradeLot.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/shop/UI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_ShopTab.h"
#include "view/ui/shop/UI_TradeLot.h"
#include "view/ui/shop/UI_WidgetsToggle.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

void UI_ShopScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("closeButton", closeButton, Engine::FieldFlag::Required);
  visitor.Field("tabIngredients", tabIngredients, Engine::FieldFlag::Required);
  visitor.Field("tabFurniture", tabFurniture, Engine::FieldFlag::Required);
  visitor.Field("tabDecoration", tabDecoration, Engine::FieldFlag::Required);
  visitor.Field("tabsToggle", tabsToggle, Engine::FieldFlag::Required);
}

// Each tab hooks the show and hide events of this screen here and later checks its readiness
// before scrolling. A tab that was not given its parent would keep its target and never move to
// it.
void UI_ShopScreen::OnConstructed() {
  UI_Widget_Content::OnConstructed();
  if (UI_ShopTab* tab = tabDecoration.Get())
    tab->UpdateParent(*this);
  if (UI_ShopTab* tab = tabIngredients.Get())
    tab->UpdateParent(*this);
  if (UI_ShopTab* tab = tabFurniture.Get())
    tab->UpdateParent(*this);
}

void UI_ShopScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  // The flag starts false and is raised only by UpdateReady, which the listeners below call when a
  // tab's loading flag changes.
  isReadyToControl.SetValue(false);
  if (UI_Button* close = closeButton.Get())
    close->TapClickEvent().AddListener(WeakCallbacks(),
                                       {this, [](IUI_TapHandler*) {
                                          if (IUI_Manager* ui = IUI_Manager::Instance())
                                            ui->ShowScreen(eScreenType::Ovenry);
                                        }});
  // The flags are watched one by one, but each change recomputes the combined state, so the order
  // in which the tabs finish does not matter.
  for (UI_ShopTab* tab : {static_cast<UI_ShopTab*>(tabIngredients.Get()),
                          static_cast<UI_ShopTab*>(tabFurniture.Get()),
                          static_cast<UI_ShopTab*>(tabDecoration.Get())})
    if (tab != nullptr)
      tab->IsLoadingComplete().ChangeEvent().AddListener(WeakCallbacks(),
                                                         {this, [this](IFlag*) { UpdateReady(); }});
  if (UI_WidgetsToggle* toggle = tabsToggle.Get())
    toggle->TabToggleEvent().AddListener(
        WeakCallbacks(), {this, [](int32_t index) {
                            // The frame is looked up at each switch instead of being kept. Without
                            // a manager, or with a frame of another type, the switch still happens
                            // and just goes unrecorded.
                            IUI_Manager* ui = IUI_Manager::Instance();
                            auto* frame = ui != nullptr ? dynamic_cast<UI_ShopScreen_Frame*>(
                                                              ui->GetScreenFrame(eScreenType::Shop))
                                                        : nullptr;
                            if (frame != nullptr)
                              frame->LastOpenedTabIndex = index;
                          }});
}

// A missing tab counts as not loaded, so the screen stays unready without it. The flag can also
// fall back: when a refill starts a new load in one tab, true, true, false gives false until that
// widget has arrived.
void UI_ShopScreen::UpdateReady() {
  const auto complete = [](UI_ShopTab* tab) {
    return tab != nullptr && tab->IsLoadingComplete().Value();
  };
  isReadyToControl.SetValue(complete(tabIngredients.Get()) && complete(tabFurniture.Get()) &&
                            complete(tabDecoration.Get()));
}

void UI_ShopScreen::StartShowing(bool isInstant) {
  UI_Widget_Content::StartShowing(isInstant);
  // Only the active tab is refilled from the current model here; a tab that is opened later
  // refills itself in its own StartShowing.
  for (UI_ShopTab* tab : {static_cast<UI_ShopTab*>(tabDecoration.Get()),
                          static_cast<UI_ShopTab*>(tabIngredients.Get()),
                          static_cast<UI_ShopTab*>(tabFurniture.Get())})
    if (tab != nullptr && tab->IsActive().Value())
      tab->FillLots();
}

void UI_ShopScreen::OnCompleteHiding() {
  UI_Widget_Content::OnCompleteHiding();
  ClearTabs();
}

void UI_ShopScreen::ClearBeforeDespawn() {
  UI_Widget_Content::ClearBeforeDespawn();
  ClearTabs();
}

// Clearing ends the scroll, the glow and the pointer listener of a tab but keeps its built
// widgets, so the next showing can reuse them. Running it twice, on hiding and again on despawn,
// does no harm because a tab resets each item as it releases it.
void UI_ShopScreen::ClearTabs() {
  for (UI_ShopTab* tab : {static_cast<UI_ShopTab*>(tabIngredients.Get()),
                          static_cast<UI_ShopTab*>(tabFurniture.Get()),
                          static_cast<UI_ShopTab*>(tabDecoration.Get())})
    if (tab != nullptr)
      tab->Clear();
}

// A null callback pointer means that nobody waits for the result. A null widget is still reported,
// so the caller learns that nothing was shown.
void UI_ShopScreen::Report(const ShowedCallback* showedCallback, UI_TradeLot* shown) {
  if (showedCallback != nullptr)
    showedCallback->TryInvoke(shown != nullptr ? &shown->GetSceneObject() : nullptr);
}

void UI_ShopScreen::ShowElement(std::string elementId,
                                const ShowedCallback* showedCallback,
                                bool isFixedTarget,
                                bool addGlowEffect) {
  // A caller may name a lot by any game tag of its widget.
  if (GameTagsManager* tags = GameTagsManager::ExistingInstance())
    if (auto* widget = tags->TryFindEntity<UI_TradeLot>(elementId, true))
      if (GameModels::BM_TradeLot* lot = widget->CurrentModel())
        elementId = lot->LotTypeId();
  // The order of the checks decides which tab wins: furniture, decoration, then ingredients. The
  // id may have been rewritten above from a tag to the lot's type id, which is why the parameter
  // is taken by value.
  UI_ShopTab* furniture = tabFurniture.Get();
  UI_ShopTab* decoration = tabDecoration.Get();
  if (furniture != nullptr && furniture->HasLot(elementId)) {
    ShowFurnitureLot(elementId, showedCallback, isFixedTarget, addGlowEffect);
    return;
  }
  if (decoration != nullptr && decoration->HasLot(elementId)) {
    ShowDecorationLot(elementId, showedCallback, isFixedTarget, addGlowEffect);
    return;
  }
  // Ingredients are looked up in the shop model and not among the widgets. A lot that is in the
  // group but has no widget therefore still opens the tab, and the callback then gets null.
  const GameModels::BM_GameShopGroup* ingredients =
      GameModels::GameModelsRoot::BaseRoot().GameShop().IngredientsShopGroup();
  if (ingredients != nullptr && ingredients->LotEntries().Contains(elementId)) {
    ShowIngredientsLot(elementId, showedCallback, isFixedTarget, addGlowEffect);
    return;
  }
  // No tab knows the id, so the toggle is left as it was.
  Report(showedCallback, nullptr);
}

// The tab is switched before the lot is looked up, so it opens even if the lot has no widget. If
// the tab is not ready yet, it keeps the target and scrolls once its showing completes. The
// callback does not wait for that: it runs at once, before the scroll has ended.
void UI_ShopScreen::ShowInTab(UI_ShopTab* tab,
                              const char* toggleTag,
                              const std::string& lotTypeId,
                              const ShowedCallback* showedCallback,
                              bool isFixedTarget,
                              bool addGlowEffect) {
  if (UI_WidgetsToggle* toggle = tabsToggle.Get())
    toggle->ActivateToggle(std::string(toggleTag));
  UI_TradeLot* shown =
      tab != nullptr ? tab->ShowLot(lotTypeId, isFixedTarget, addGlowEffect) : nullptr;
  Report(showedCallback, shown);
}

void UI_ShopScreen::ShowIngredientsLot(const std::string& lotTypeId,
                                       const ShowedCallback* showedCallback,
                                       bool isFixedTarget,
                                       bool addGlowEffect) {
  ShowInTab(tabIngredients.Get(), "Ingredients", lotTypeId, showedCallback, isFixedTarget,
            addGlowEffect);
}

void UI_ShopScreen::ShowFurnitureLot(const std::string& lotTypeId,
                                     const ShowedCallback* showedCallback,
                                     bool isFixedTarget,
                                     bool addGlowEffect) {
  ShowInTab(tabFurniture.Get(), "Furniture", lotTypeId, showedCallback, isFixedTarget,
            addGlowEffect);
}

void UI_ShopScreen::ShowDecorationLot(const std::string& lotTypeId,
                                      const ShowedCallback* showedCallback,
                                      bool isFixedTarget,
                                      bool addGlowEffect) {
  ShowInTab(tabDecoration.Get(), "Decoration", lotTypeId, showedCallback, isFixedTarget,
            addGlowEffect);
}

void UI_ShopScreen::ShowLot(const std::vector<LotMatch>& matches,
                            const ShowedCallback* showedCallback,
                            bool addGlowEffect) {
  struct Kind {
    UI_ShopTab* tab;
    const char* tag;
  };
  // The tabs form the outer loop, so tab order outranks predicate order. With predicates A and B,
  // a lot in ingredients that fits only B is chosen before a furniture lot that fits A.
  for (const Kind kind :
       {Kind{tabIngredients.Get(), "Ingredients"}, Kind{tabFurniture.Get(), "Furniture"},
        Kind{tabDecoration.Get(), "Decoration"}}) {
    if (kind.tab == nullptr)
      continue;
    // The search runs on the models, so it also finds a lot whose widget does not exist; ShowInTab
    // then reports null.
    if (GameModels::BM_TradeLot* lot = kind.tab->FindTradeLot(matches)) {
      ShowInTab(kind.tab, kind.tag, lot->LotTypeId(), showedCallback, false, addGlowEffect);
      return;
    }
  }
  Report(showedCallback, nullptr);
}

void UI_ShopScreen::ShowFurnitureLot(const std::vector<WidgetMatch>& matches,
                                     const ShowedCallback* showedCallback,
                                     bool isFixedTarget,
                                     bool addGlowEffect) {
  if (UI_WidgetsToggle* toggle = tabsToggle.Get())
    toggle->ActivateToggle(std::string("Furniture"));
  UI_TradeLot* shown = nullptr;
  // Here the order of the predicates is the order of preference: the first one that yields a
  // widget ends the search, and the later ones are not tried.
  if (UI_ShopTab* tab = tabFurniture.Get())
    for (const WidgetMatch& match : matches)
      if ((shown = tab->ShowLot(match, isFixedTarget, addGlowEffect)) != nullptr)
        break;
  Report(showedCallback, shown);
}

void UI_ShopScreen::ShowDecorationLot(const WidgetMatch& match,
                                      const ShowedCallback* showedCallback,
                                      bool isFixedTarget,
                                      bool addGlowEffect) {
  if (UI_WidgetsToggle* toggle = tabsToggle.Get())
    toggle->ActivateToggle(std::string("Decoration"));
  UI_ShopTab* tab = tabDecoration.Get();
  Report(showedCallback,
         tab != nullptr ? tab->ShowLot(match, isFixedTarget, addGlowEffect) : nullptr);
}

void UI_ShopScreen::ShowTabByIndex(int32_t index) {
  if (UI_WidgetsToggle* toggle = tabsToggle.Get())
    toggle->ActivateToggle(index);
}

// Empty both without a decoration tab and when the tab has no fitting lot.
std::optional<std::string> UI_ShopScreen::FindLot_Available_MaxBeauty() const {
  const UI_ShopTab_Decoration* tab = tabDecoration.Get();
  return tab != nullptr ? tab->TryFindAvailableLot_MaxBeauty() : std::nullopt;
}

int32_t UI_ShopScreen::CurrentTabIndex() const {
  const UI_WidgetsToggle* toggle = tabsToggle.Get();
  // Without a toggle the answer is 0, the same index the frame starts with.
  return toggle != nullptr ? toggle->CurrentIndex() : 0;
}

}  // namespace CoreGame
