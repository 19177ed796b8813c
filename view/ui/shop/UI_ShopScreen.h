#pragma once
// UI_ShopScreen: the shop's content: a close button (back to the main
// screen), the ingredients, furniture and decoration tabs and the toggle
// between them. Ready to control exactly while all three tabs have loaded.
// Every tab switch is remembered by the shop's frame (LastOpenedTabIndex).
// A lot is shown by id or game tag (ShowElement), by predicates on the
// model (ShowLot, ingredients first) or on the widgets; the showed callback
// gets the lot widget's object, or null when no tab has it.
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/ui/shell/IUI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_ShopTab.h"
#include "view/ui/shop/UI_WidgetsToggle.h"

namespace CoreGame {

class UI_TradeLot;

class UI_ShopScreen : public UI_Widget_Content {
 public:
  using ShowedCallback = IUI_ShopScreen_Frame::ShowedCallback;
  using LotMatch = IUI_ShopScreen_Frame::LotMatch;
  using WidgetMatch = std::function<bool(const UI_TradeLot&)>;

  ~UI_ShopScreen() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void ShowElement(std::string elementId,
                   const ShowedCallback* showedCallback,
                   bool isFixedTarget,
                   bool addGlowEffect);
  void ShowLot(const std::vector<LotMatch>& matches,
               const ShowedCallback* showedCallback,
               bool addGlowEffect);
  void ShowIngredientsLot(const std::string& lotTypeId,
                          const ShowedCallback* showedCallback,
                          bool isFixedTarget,
                          bool addGlowEffect);
  void ShowFurnitureLot(const std::string& lotTypeId,
                        const ShowedCallback* showedCallback,
                        bool isFixedTarget,
                        bool addGlowEffect);
  void ShowFurnitureLot(const std::vector<WidgetMatch>& matches,
                        const ShowedCallback* showedCallback,
                        bool isFixedTarget,
                        bool addGlowEffect);
  void ShowDecorationLot(const std::string& lotTypeId,
                         const ShowedCallback* showedCallback,
                         bool isFixedTarget,
                         bool addGlowEffect);
  void ShowDecorationLot(const WidgetMatch& match,
                         const ShowedCallback* showedCallback,
                         bool isFixedTarget,
                         bool addGlowEffect);
  void ShowTabByIndex(int32_t index);
  std::optional<std::string> FindLot_Available_MaxBeauty() const;
  int32_t CurrentTabIndex() const;

  // ---- editor settings ----
  Engine::Ref<UI_Button> closeButton;
  Engine::Ref<UI_ShopTab_Ingredients> tabIngredients;
  Engine::Ref<UI_ShopTab_Furniture> tabFurniture;
  Engine::Ref<UI_ShopTab_Decoration> tabDecoration;
  Engine::Ref<UI_WidgetsToggle> tabsToggle;

 protected:
  void OnConstructed() override;
  void InitialPrepare() override;
  void StartShowing(bool isInstant) override;
  void OnCompleteHiding() override;
  void ClearBeforeDespawn() override;

 private:
  void UpdateReady();
  void ClearTabs();
  void ShowInTab(UI_ShopTab* tab,
                 const char* toggleTag,
                 const std::string& lotTypeId,
                 const ShowedCallback* showedCallback,
                 bool isFixedTarget,
                 bool addGlowEffect);
  static void Report(const ShowedCallback* showedCallback, UI_TradeLot* shown);
};

}  // namespace CoreGame
