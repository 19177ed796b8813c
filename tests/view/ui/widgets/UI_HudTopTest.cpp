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
#include "core/events/WeakCallbacksStorage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "tests/view/world/support/RecordingNotifications.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/hud/UI_AdvertisingCampaignHUD.h"
#include "view/ui/widgets/UI_BeautyLevelNotification.h"
#include "view/ui/widgets/UI_HudButtons.h"
#include "view/ui/widgets/UI_VisitorsFlowWidget.h"

namespace PopupTest {
namespace {

using CoreGame::eScreenType;
using CoreGame::eWidgetType;
using Client::View::UI::Widgets::Buttons::UI_NavigationBtnWidget;
using Client::View::UI::Widgets::OvenryHUD::UI_OvenryTopHud;
using Client::View::UI::Widgets::VisitorsFlow::UI_VisitorsFlowDetailsWidget;
using Client::View::UI::Widgets::VisitorsFlow::UI_VisitorsFlowWidget;

class UI_HudTopTest : public PopupFixture {
 protected:
  UI_HudTopTest() {
    for (const char* id : {"gold", "gems"})
      configs.tokensView.emplace_back(id, client_view_data::ViewData_Token());
    Load();
    CreateModel();
    extraFrames = {
        {eWidgetType::HUD_Top, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_Top"},
        {eWidgetType::HUD_Bottom, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_Bottom"},
    };
  }

  void Energy(uint32_t beautyLevel, uint32_t amount) {
    doc.mutable_stats()->set_beautylevel(beautyLevel);
    doc.mutable_stats()->set_rewardedbeautylevel(beautyLevel);
    ModelTest::SetToken(doc, "energy", amount);
    ApplyAndFlush(doc);
    Frame();
  }
  UI_OvenryTopHud& Top() { return WidgetFrame<UI_OvenryTopHud>(eWidgetType::HUD_Top); }
  UI_VisitorsFlowWidget& Flow() { return *Top().VisitorsFlowWidget(); }
  UI_VisitorsFlowDetailsWidget& Details() { return *Flow().detailsPopupWidget.Get(); }
  bool DetailsUp() { return Details().GetSceneObject().ActiveSelf(); }
  std::optional<eScreenType> Current() {
    auto* screen = CoreGame::IUI_Manager::Instance()->CurrentScreen();
    return screen != nullptr ? screen->Value() : std::nullopt;
  }

  pdata::PDataGameBase doc;
};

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
  // The shipped grades: 5 energy at most at beauty level 0, 6 at level 1.
  const EnergyCase cases[] = {
      {"a fifth", 0, 1, "1/5", true},
      {"above a fifth", 0, 2, "2/5", false},
      {"none", 0, 0, "0/5", true},
      {"full", 0, 5, "5/5", false},
      {"below a fifth of a larger maximum", 1, 1, "1/6", true},
      {"a third of it", 1, 2, "2/6", false},
  };
  for (const EnergyCase& c : cases) {
    SCOPED_TRACE(c.label);
    Energy(c.beautyLevel, c.amount);
    EXPECT_EQ(Flow().energyLabel.Get()->Text(), c.shown);
    EXPECT_EQ(Flow().attentionElement.Get()->IsActiveSelf().Value(), c.attention);
  }
}

TEST_F(UI_HudTopTest, ATapOpensTheDetailsOnceAndTheTopHudsHidingClosesThem) {
  BuildUi();
  Energy(0, 3);
  int shows = 0;
  CoreGame::WeakCallbacksStorage listeners;
  Details().OnStartShowingEvent().AddListener(listeners, [&shows] { ++shows; });
  ASSERT_FALSE(DetailsUp());
  Flow().uiButton.Get()->OnTap();
  Frame();
  EXPECT_TRUE(DetailsUp());
  EXPECT_FALSE(Flow().timerView.Get()->GetSceneObject().ActiveSelf());
  Flow().uiButton.Get()->OnTap();
  Frame();
  EXPECT_EQ(shows, 1) << "a tap while the panel is up does nothing";
  // The counts of the three groups' waiting tasks, each after a space.
  for (const auto* label : {Details().fillerVisitorsCount.Get(), Details().commonVisitorsCount.Get(),
                            Details().specialVisitorsCount.Get()}) {
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text().substr(0, 1), " ");
  }
  Top().ShowWidget(false);
  Frame();
  EXPECT_FALSE(DetailsUp());
}

TEST_F(UI_HudTopTest, TheCampaignButtonOpensTheCampaignOrToastsWhileItsHudIsBlocked) {
  BuildUi();
  std::vector<std::string> toasts;
  WorldViewTest::RecordingNotifications notifications(toasts);
  Energy(0, 3);
  // The campaign spot's HUD, blocked through its tag.
  auto& spot = Scene().CreateObject("campaign", Engine::TransformKind::Rect);
  auto& hud = spot.AddComponent<CoreGame::UI_AdvertisingCampaignHUD>();
  hud.gameTags = {UI_VisitorsFlowDetailsWidget::cCampaignHudTag};
  CoreGame::BaseUtils::TryInitialize(hud);
  CoreGame::UI_Manager::Instance().UpdateBlockedUiTags(
      {UI_VisitorsFlowDetailsWidget::cCampaignHudTag});
  Frame();

  Flow().uiButton.Get()->OnTap();
  Frame();
  ASSERT_EQ(Details().CampaignHud(), &hud);
  CoreGame::UI_StateButton& button = *Details().gotoCompanyBtn.Get();
  EXPECT_EQ(button.CurrentState(), static_cast<int>(CoreGame::eStateButtonViewState::Custom));
  button.OnTap();
  Frame();
  EXPECT_EQ(toasts, (std::vector<std::string>{"note:The campaign is not available right now:0"}));
  EXPECT_EQ(Current(), eScreenType::Ovenry);

  CoreGame::UI_Manager::Instance().UpdateBlockedUiTags({});
  Frame();
  EXPECT_EQ(button.CurrentState(), static_cast<int>(CoreGame::eStateButtonViewState::Normal));
  button.OnTap();
  Frame();
  EXPECT_EQ(Current(), eScreenType::AdvertisingCampaign);
  EXPECT_FALSE(DetailsUp());
  EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(UI_HudTopTest, NavigationLeadsToTheMissionsAndBackNamingWhereItLeads) {
  struct Case {
    std::optional<eScreenType> current;
    eScreenType destination;
    const char* icon;
  };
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
  notification.isActiveOnStart = false;
  notification.titleText = &o.CreateChild("title", Engine::TransformKind::Rect)
                                .AddComponent<Engine::TextLabel>();
  CoreGame::BaseUtils::TryInitialize(notification);
  BuildUi();
  EXPECT_EQ(notification.titleText.Get()->Text(), "Beauty level");
  // A new beauty level moves the next threshold.
  const auto level = [&](uint32_t beautyLevel) {
    doc.mutable_stats()->set_beautylevel(beautyLevel);
    doc.mutable_stats()->set_rewardedbeautylevel(beautyLevel);
    ApplyAndFlush(doc);
    Frame(1);
  };
  level(1);
  EXPECT_FALSE(notification.IsActiveSelf().Value()) << "before the load completes";
  CoreGame::AppState::StatePreCompleteLoadingEvent().Invoke(nullptr);
  level(1);
  EXPECT_FALSE(notification.IsActiveSelf().Value()) << "no change";
  level(2);
  EXPECT_TRUE(notification.IsActiveSelf().Value());
}

}  // namespace
}  // namespace PopupTest
