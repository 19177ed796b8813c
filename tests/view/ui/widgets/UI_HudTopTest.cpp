// The shipped top and bottom HUDs over a model: the visitors flow's energy
// label, attention mark and details panel with its campaign button, the
// navigation button's icon and destination, and the beauty notification,
// which waits for a load to complete before it follows the beauty.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/app/AppState.h"
#include "core/app/DevelopmentBuild.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Energy.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "tests/view/world/support/RecordingNotifications.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/hud/UI_AdvertisingCampaignHUD.h"
#include "view/ui/widgets/UI_BeautyLevelNotification.h"
#include "view/ui/widgets/UI_HudButtons.h"
#include "view/ui/widgets/UI_VisitorsFlowWidget.h"
#include "view/world/WorldViewComponents.h"

namespace PopupTest {
namespace {

using Client::View::UI::Widgets::Buttons::UI_NavigationBtnWidget;
using Client::View::UI::Widgets::OvenryHUD::UI_OvenryTopHud;
using Client::View::UI::Widgets::VisitorsFlow::UI_VisitorsFlowDetailsWidget;
using Client::View::UI::Widgets::VisitorsFlow::UI_VisitorsFlowWidget;
using CoreGame::eScreenType;
using CoreGame::eWidgetType;

// Drives the HUD templates by writing game state into one shared document, applying it to the
// model and advancing frames, then reading labels, active flags and the current screen. The
// constructor puts the configs, the model and the localization table in place before a test calls
// BuildUi. Energy is the usual way to change the state; the accessors look their widgets up
// through the HUD frame at every call, so the tests use them only after BuildUi. Taps are followed
// by a Frame before their effect is checked.
class UI_HudTopTest : public PopupFixture {
 protected:
  UI_HudTopTest() {
    CoreGame::RegisterWorldViewComponents();  // the bottom HUD's shop and bank buttons
    for (const char* id : {"gold", "gems"})
      configs.tokensView.emplace_back(id, client_view_data::ViewData_Token());
    // 5 energy at most at beauty level 0, 10 at level 1.
    for (auto& grade : configs.beautyGrades)
      grade.set_maxenergy(grade.beautylevelgradeid() == 0 ? 5 : 10);
    // The config edits above have to come before this, because the model is then created over the
    // loaded configs.
    Load();
    CreateModel();
    // Publishes a pointer to a member of this fixture, which is why the destructor has to take it
    // back.
    Localization::LocalizationPackage::SetCurrent(&package);
    package.GlobalSources()[0]->ImportCSV(
        "Key,Type,Desc,English [en]\n"
        "label_count_maxcount,Text,,{0} of {1}\n"
        "advertising_campaign_not_available,Text,,Not now\n"
        "c_beauty_level_title,Text,,Beauty\n");
    // Selects the column tagged [en], so "{0} of {1}" becomes the pattern behind texts such as "2
    // of 5".
    Kelvra::Game::LocalizationManager::Init("en");
    extraFrames = {
        {eWidgetType::HUD_Top, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_Top"},
        {eWidgetType::HUD_Bottom, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_Bottom"},
    };
  }

  // The body runs while the package member still exists, so the global pointer never outlives the
  // table it points to.
  ~UI_HudTopTest() override { Localization::LocalizationPackage::SetCurrent(nullptr); }

  // Changes only the beauty level and the energy; whatever else a test wrote into the document,
  // such as a restore time, goes to the model with it. The rewarded level moves along with the
  // reached one, so no level is left waiting for its reward.
  void Energy(uint32_t beautyLevel, uint32_t amount) {
    doc.mutable_stats()->set_beautylevel(beautyLevel);
    doc.mutable_stats()->set_rewardedbeautylevel(beautyLevel);
    ModelTest::SetToken(doc, "energy", amount);
    ApplyAndFlush(doc);
    Frame();
  }
  UI_OvenryTopHud& Top() { return WidgetFrame<UI_OvenryTopHud>(eWidgetType::HUD_Top); }
  // Dereferences without a check, so the first test asserts that the HUD has bound the widget at
  // all.
  UI_VisitorsFlowWidget& Flow() { return *Top().VisitorsFlowWidget(); }
  UI_VisitorsFlowDetailsWidget& Details() { return *Flow().detailsPopupWidget.Get(); }
  bool DetailsUp() { return Details().GetSceneObject().ActiveSelf(); }
  // Empty when no screen is current, and also when the current screen carries no type of its own.
  std::optional<eScreenType> Current() {
    auto* screen = CoreGame::IUI_Manager::Instance()->CurrentScreen();
    return screen != nullptr ? screen->Value() : std::nullopt;
  }

  Localization::LocalizationPackage package;
  // Kept between calls, so each step states only what changes from the one before.
  pdata::PDataGameBase doc;
};

// The label expects "amount of maximum", and the attention mark is expected when the amount is at
// most a fifth of the maximum that the beauty level gives.
struct EnergyCase {
  const char* label;
  uint32_t beautyLevel;
  uint32_t amount;
  const char* shown;
  bool attention;
};

TEST_F(UI_HudTopTest, TheFlowShowsEnergyOfItsMaximumAndMarksAFifthOrLess) {
  BuildUi();
  ASSERT_NE(Top().VisitorsFlowWidget(), nullptr);
  // The bound is inclusive: 1 of 5 and 2 of 10 are exactly a fifth and are marked, 2 of 5 and 3 of
  // 10 lie above it and are not. An amount of 2 occurs with both maxima, so a fixed threshold
  // could not pass.
  const EnergyCase cases[] = {
      {"a fifth", 0, 1, "1 of 5", true},
      {"above a fifth", 0, 2, "2 of 5", false},
      {"none", 0, 0, "0 of 5", true},
      {"full", 0, 5, "5 of 5", false},
      {"a fifth of a larger maximum", 1, 2, "2 of 10", true},
      {"above a fifth of it", 1, 3, "3 of 10", false},
  };
  for (const EnergyCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one UI, so the step from beauty level 0 to 1 also checks that the label
    // picks up a maximum that changes while it shows.
    Energy(c.beautyLevel, c.amount);
    EXPECT_EQ(Flow().energyLabel.Get()->Text(), c.shown);
    EXPECT_EQ(Flow().attentionElement.Get()->IsActiveSelf().Value(), c.attention);
  }
}

TEST_F(UI_HudTopTest, TheDetailsCoverTheCountdownUntilTheTopHudsHidingClosesThem) {
  // A restore (of a minute) started ten seconds ago.
  doc.mutable_energy()->set_startrestoretime(static_cast<uint32_t>(ModelTest::kNowMs / 1000 - 10));
  BuildUi();
  // 3 of 5 leaves room to restore; the countdown is then confirmed to run before any view is
  // judged by it.
  Energy(0, 3);
  ASSERT_TRUE(Root().Energy().RestoreCooldown().Running());
  Engine::SceneObject& timer = Flow().timerView.Get()->GetSceneObject();
  EXPECT_TRUE(timer.ActiveSelf());
  EXPECT_FALSE(Flow().timerLabel.Get()->Text().empty());
  ASSERT_FALSE(DetailsUp());
  Flow().uiButton.Get()->OnTap();
  Frame();
  EXPECT_TRUE(DetailsUp());
  // The timer view gives way while the panel is open, although the cooldown itself has not been
  // touched.
  EXPECT_FALSE(timer.ActiveSelf());
  // The counts of the three groups' waiting tasks, each after a space.
  for (const auto* label :
       {Details().fillerVisitorsCount.Get(), Details().commonVisitorsCount.Get(),
        Details().specialVisitorsCount.Get()}) {
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), " 0");
  }
  // Hides the HUD, not the panel: the panel has to close as a consequence.
  Top().ShowWidget(false);
  Frame();
  EXPECT_FALSE(DetailsUp());
  EXPECT_TRUE(timer.ActiveSelf()) << "the countdown shows again";
}

TEST_F(UI_HudTopTest, TheCampaignButtonOpensTheCampaignOrToastsWhileItsHudIsBlocked) {
  BuildUi();
  // Declared before the recorder that writes into it, so it is destroyed after it.
  std::vector<std::string> toasts;
  WorldViewTest::RecordingNotifications notifications(toasts);
  Energy(0, 3);
  // The campaign spot's HUD, blocked through its tag.
  auto& spot = Scene().CreateObject("campaign", Engine::TransformKind::Rect);
  auto& hud = spot.AddComponent<CoreGame::UI_AdvertisingCampaignHUD>();
  // The panel finds its HUD by this tag, which is therefore set before the initialization.
  hud.SetGameTags({UI_VisitorsFlowDetailsWidget::cCampaignHudTag});
  CoreGame::BaseUtils::TryInitialize(hud);
  // Passes the whole set of blocked tags; the later call with an empty set is what lifts the
  // block.
  CoreGame::UI_Manager::Instance().UpdateBlockedUiTags(
      {UI_VisitorsFlowDetailsWidget::cCampaignHudTag});
  Frame();

  Flow().uiButton.Get()->OnTap();
  Frame();
  // Proves that the panel holds the HUD made here, so the states below depend on this object's
  // tag.
  ASSERT_EQ(Details().CampaignHud(), &hud);
  CoreGame::UI_StateButton& button = *Details().gotoCompanyBtn.Get();
  EXPECT_EQ(button.CurrentState(), static_cast<int>(CoreGame::eStateButtonViewState::Custom));
  // A blocked button still takes the tap, but answers with the localized "Not now" and leaves the
  // screen as it was.
  button.OnTap();
  Frame();
  EXPECT_EQ(toasts, (std::vector<std::string>{"note:Not now:0"}));
  EXPECT_EQ(Current(), eScreenType::Ovenry);

  // The panel stays open here, so the button has to return to Normal by following the tags and not
  // by being opened again.
  CoreGame::UI_Manager::Instance().UpdateBlockedUiTags({});
  Frame();
  EXPECT_EQ(button.CurrentState(), static_cast<int>(CoreGame::eStateButtonViewState::Normal));
  button.OnTap();
  Frame();
  EXPECT_EQ(Current(), eScreenType::AdvertisingCampaign);
  EXPECT_FALSE(DetailsUp());
  // Still the one toast from the blocked tap: the successful one adds none.
  EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(UI_HudTopTest, NavigationLeadsToTheMissionsAndBackNamingWhereItLeads) {
  struct Case {
    std::optional<eScreenType> current;
    eScreenType destination;
    const char* icon;
  };
  // Only the missions screen leads back to the cafe; the shop, and even no screen at all, lead to
  // the missions.
  const Case cases[] = {
      {eScreenType::Ovenry, eScreenType::LocalMission, "phone"},
      {eScreenType::LocalMission, eScreenType::Ovenry, "cafe"},
      {eScreenType::Shop, eScreenType::LocalMission, "phone"},
      {std::nullopt, eScreenType::LocalMission, "phone"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UI_NavigationBtnWidget::Destination(c.current), c.destination);
    EXPECT_STREQ(UI_NavigationBtnWidget::IconName(c.current), c.icon);
  }

  BuildUi();
  auto* nav = Widget(eWidgetType::HUD_Bottom)
                  .GetSceneObject()
                  .GetComponentInChildren<UI_NavigationBtnWidget>(true);
  ASSERT_NE(nav, nullptr);
  // The search has to include inactive objects, because outside a development build the button
  // exists but is switched off.
  auto* menu =
      Widget(eWidgetType::HUD_Bottom)
          .GetSceneObject()
          .GetComponentInChildren<Client::View::UI::Widgets::Buttons::UI_MainMenuBtnWidget>(true);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->IsActiveSelf().Value(), CoreGame::cIsDevelopmentBuild)
      << "the developer panel's button is for testers only";
  // Reads the sprite anew at each call, so the same check serves before and after a change of
  // screen.
  const auto icon = [&] { return nav->navigationIcon.Get()->SpriteName().Path(); };
  EXPECT_EQ(icon(), CoreGame::UI_CommonIconsStorage::GetSprite("phone").Path());
  nav->button.Get()->OnClick().Invoke();
  Frame();
  EXPECT_EQ(Current(), eScreenType::LocalMission);
  EXPECT_EQ(icon(), CoreGame::UI_CommonIconsStorage::GetSprite("cafe").Path());
  nav->button.Get()->OnClick().Invoke();
  Frame();
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_EQ(icon(), CoreGame::UI_CommonIconsStorage::GetSprite("phone").Path());
}

TEST_F(UI_HudTopTest, TheBeautyNotificationFollowsTheBeautyOnlyOnceALoadCompletes) {
  auto& o = Scene().CreateObject("beauty", Engine::TransformKind::Rect);
  auto& notification = o.AddComponent<CoreGame::UI_BeautyLevelNotification>();
  // Set before the initialization, so that the notification starts hidden and a later showing can
  // only come from the beauty.
  notification.isActiveOnStart = false;
  notification.titleText =
      &o.CreateChild("title", Engine::TransformKind::Rect).AddComponent<Engine::TextLabel>();
  CoreGame::BaseUtils::TryInitialize(notification);
  BuildUi();
  EXPECT_EQ(notification.titleText.Get()->Text(), "Beauty");
  // A new beauty level moves the next threshold.
  const auto level = [&](uint32_t beautyLevel) {
    doc.mutable_stats()->set_beautylevel(beautyLevel);
    doc.mutable_stats()->set_rewardedbeautylevel(beautyLevel);
    ApplyAndFlush(doc);
    Frame(1);
  };
  // Moves the beauty while no load has completed, which must not show anything.
  level(1);
  EXPECT_FALSE(notification.IsActiveSelf().Value()) << "before the load completes";
  CoreGame::AppState::StatePreCompleteLoadingEvent().Invoke(nullptr);
  // Applies the same level again: the level reached during loading has become the baseline and is
  // not announced afterwards.
  level(1);
  EXPECT_FALSE(notification.IsActiveSelf().Value()) << "no change";
  level(2);
  EXPECT_TRUE(notification.IsActiveSelf().Value());
}

}  // namespace
}  // namespace PopupTest
