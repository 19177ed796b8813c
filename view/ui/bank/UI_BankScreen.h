#pragma once
// UI_BankScreen: the bank's content: the special offers, packages, gems and
// gold groups in one vertical scroll view, filled from view_data_bank_screen
// when the content is prepared (offers at most 2, packages at most 6 with 2
// slots at least). Ready to control once all four groups have loaded. Each
// time it is ready (its showing complete) it sorts the groups, goes to the
// top and then to a pending scroll target, over 0.5 s, clamped to the
// list (UI_ScrollClamp). One lot at a time may carry the bank's glow, until
// the screen has hidden, the lot's purchase completes or another one glows.
// Shown again after a hiding, it first refills its groups from scratch when
// a fill now would show something other than what they show (the model or the
// language changed, a lot turned into a placeholder, a load was cut short).
//
// UI_BankScreen_Frame: the bank as the rest of the game opens it. It keeps
// one scroll command (the latest given), applies it whenever the content is
// ready to control, and keeps it until ClearOldModel, which also runs when
// the bank closes. The frame keeps its content between showings (its
// template sets keepContent), so a reopen shows the lot widgets already
// mounted. Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakRef.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/bank/UI_BankLotsGroup.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/ui/shell/IUI_BankScreen_Frame.h"
#include "view/ui/shop/UI_TradeLot.h"

namespace client_view_data {
class ViewData_BankGroup;
class ViewDataBankScreenCollection;
}  // namespace client_view_data

namespace CoreGame {

class UI_BankScreen : public UI_Widget_Content {
 public:
  using LotMatch = UI_BankLotsGroup::LotMatch;

  ~UI_BankScreen() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  void ScrollToGems();
  void ScrollToGold();
  void ScrollToSpecialoffers();
  void ScrollToSpecialLotTypeId(const std::string& lotTypeId);
  void ScrollToPackageLotTypeId(const std::string& lotTypeId);
  void ScrollToTarget(Engine::RectTransform* target, float offset);
  UI_TradeLot* FindLot(const LotMatch& match) const;
  std::vector<UI_TradeLot*> FindLots(const LotMatch& match) const;
  void ShowAndGlowLot(UI_TradeLot& lot);
  void GlowClear();
  // Whether filling the groups now would show what they show (the same
  // lots of the same model, templates, styles and placeholders, in the same
  // language), with every group loaded.
  bool ShowsCurrentFill() const;
  UI_TradeLot* GlowObject() const { return glowObject.Target(); }
  // Where the running scroll tween ends, or the content's position.
  glm::vec2 ScrollDestination() const { return scrollDestination; }

  // ---- editor settings ----
  Engine::Ref<UI_BankLotsGroup> lotsGroupSpecialOffers;
  Engine::Ref<UI_BankLotsGroup> lotsGroupPackages;
  Engine::Ref<UI_BankLotsGroup> lotsGroupGems;
  Engine::Ref<UI_BankLotsGroup> lotsGroupGold;
  Engine::Ref<Engine::ScrollRect> scrollRect;
  Engine::Ref<Engine::RectTransform> container;
  Engine::Ref<Engine::TextLabel> dailyOfferTimer;
  Engine::Ref<UI_Button> closeButton;

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnCompleteHiding() override;
  void ClearBeforeDespawn() override;

 private:
  struct Fill {
    UI_BankLotsGroup* group;
    const client_view_data::ViewData_BankGroup& viewData;
    int maxCount;
    int minCount;
    const char* name;
  };
  std::array<Fill, 4> Fills(const client_view_data::ViewDataBankScreenCollection& bank) const;
  void FillGroups();
  void UpdateReady();
  void OnReady();
  void UpdateScrollPos();
  UI_BankLotsGroup* GetLotParent(const UI_TradeLot& lot) const;
  std::vector<UI_BankLotsGroup*> SearchOrder() const;

  WeakRef<Engine::RectTransform> scrollTarget;
  float scrollOffset = 0.0f;
  bool hasScrollTarget = false;
  Engine::TweenRef<Engine::Tweens::Vec2Tween> autoScrollTweenCore;
  glm::vec2 scrollDestination{0.0f, 0.0f};
  WeakRef<UI_TradeLot> glowObject;
  std::string filledLanguage;
  // Shown since the last fill, then hidden (a spawn's first hiding is not).
  bool shownSinceFill = false;
  bool hiddenSinceFill = false;
  // The ready step of this showing has run (a kept content is ready as soon
  // as it shows, before that step).
  bool readyHandled = false;
};

// A pending bank command: applied to the content once it is ready.
class BankScreenData {
 public:
  virtual ~BankScreenData() = default;
  virtual void InitScreenContent(UI_BankScreen& screenContent) = 0;
};

class UI_BankScreen_Frame : public UI_Screen_Specific<UI_BankScreen>, public IUI_BankScreen_Frame {
 public:
  ~UI_BankScreen_Frame() override { MarkDestroyed(); }

  // IUI_BankScreen_Frame
  std::vector<GameModels::BM_TradeLot*> FindLots(const LotPredicate& predicate) override;
  void ShowAndGlowLot(GameModels::BM_TradeLot& lot) override;
  void ScrollToSpecialoffers() override;
  void ScrollToGems() override;
  void ScrollToGold() override;
  void ScrollToSpecialLotTypeId(const std::string& lotTypeId) override;
  void ScrollToPackageLotTypeId(const std::string& lotTypeId) override;

  void ClearOldModel() override;
  BankScreenData* CurrentData() const { return currentData.get(); }
  void UpdateLoadedContent();

 protected:
  void OnReadyToControl() override;
  void OnStartHiding(bool isInstant) override;

 private:
  void SetCommand(std::function<void(UI_BankScreen&)> command);

  std::unique_ptr<BankScreenData> currentData;
};

}  // namespace CoreGame
