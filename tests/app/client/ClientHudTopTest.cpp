// The top and bottom HUDs through the real client, by taps: holding the
// level bar shows the information popup and lifting hides it (a short press
// shows nothing); orders served by taps fill the level bar and the level-up
// raises its number and starts the bar over; the visitors flow shows the energy, its tap opens the
// details and their campaign button the campaign screen, and energy
// rewards fly to it; the navigation button leads to the missions screen, its
// icon naming where it leads; the camera button brings a dragged camera back.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Energy.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/UiBoxes.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/controls/UI_PopupInfo.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/widgets/UI_HudButtons.h"
#include "view/ui/widgets/UI_LevelHUD.h"
#include "view/ui/widgets/UI_LevelHUDWidget.h"
#include "view/ui/widgets/UI_VisitorsFlowWidget.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/visual/V_VisualEffectTarget.h"
#include "view/world/visual/V_VisualSystem.h"

namespace {

using Client::View::UI::Widgets::UI_PopupInfo;
using Client::View::UI::Widgets::V_CommonState;
using Client::View::UI::Widgets::Buttons::UI_NavigationBtnWidget;
using Client::View::UI::Widgets::VisitorsFlow::UI_VisitorsFlowWidget;
using CoreGame::eScreenType;
using CoreGame::eWidgetType;
using CoreGame::UI_Manager;

// Drives a real client through scripted taps and compares what the HUD widgets show with the model
// and the UI manager. SetUp() gives each test its own client, loaded and past the first tutorial.
// A test fetches its widget with InWidget(), acts through Taps(), lets animations run with
// Seconds() and then reads the state. Widget pointers are borrowed from the client's scene, so
// they are good only while that client lives.
class ClientHudTop : public ClientTest::ClientTestBed {
 protected:
  ClientHudTop() : ClientTestBed("client-hud-top") {}

  void SetUp() override {
    client = Make(7);
    // A fatal failure in SetUp() makes gtest skip the test body, so the tests can use the client
    // without checking it again.
    ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
    ClientTest::PlayFirstTutorial(*client);
    client->Step();
  }

  // Gives the T found under the HUD frame of that type. Null means either that the frame is absent
  // or is no UI_ScreenWidget (the cast of null is null too), or that it holds no T, so callers
  // assert the result before using it.
  template <class T>
  static T* InWidget(eWidgetType type) {
    auto* widget =
        dynamic_cast<CoreGame::UI_ScreenWidget*>(UI_Manager::Instance().GetWidgetFrame(type));
    return widget != nullptr ? widget->GetSceneObject().GetComponentInChildren<T>(true) : nullptr;
  }
  // The value is optional: while it is empty, a comparison with any screen type is simply unequal.
  static std::optional<eScreenType> Current() {
    return UI_Manager::Instance().CurrentScreen()->Value();
  }
  // Counts frames at 60 a second instead of measuring real time, and rounds up to whole frames:
  // 0.02 makes two steps, at t = 0 and t = 0.0167. Zero makes none.
  void Seconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
      client->Step();
  }
  // Searches the captured log by a piece of the message's text, so the two must be kept in step:
  // if the message is reworded, this check no longer finds it.
  bool NoPopupLogged() const {
    for (const auto& e : capture.Events())
      if (e.Msg().find("No information popup") != std::string::npos)
        return false;
    return true;
  }

  // As a member of the derived class it is destroyed before the test bed's own members, such as
  // the log capture and the desync journal.
  std::unique_ptr<CoreGame::App::ClientApp> client;
};

TEST_F(ClientHudTop, HoldingTheLevelBarShowsItsInformationAndLiftingHidesIt) {
  UI_PopupInfo* popup = CoreGame::UI_GlobalWidgetsStorage::Instance().PopInfo();
  ASSERT_NE(popup, nullptr);
  auto* level = InWidget<CoreGame::UI_AccountLevelHUDWidget>(eWidgetType::HUD_Top);
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(popup->popupWidget.Get()->GetSceneObject().ActiveInHierarchy())
      << "the panel is down until a hold";

  ASSERT_TRUE(Taps().PressTag("HUD_Target_Xp"));
  // Together with the 0.15 s hold below, this brackets the hold time: 0.05 s must be too short to
  // open the popup and 0.15 s long enough.
  Seconds(0.05f);
  Taps().Release();
  // Waits on after the lift, so a popup that opened late from the short press would be caught.
  Seconds(0.3f);
  EXPECT_EQ(popup->State(), V_CommonState::Invisible) << "a short press shows nothing";
  EXPECT_FALSE(popup->popupWidget.Get()->GetSceneObject().ActiveInHierarchy());

  ASSERT_TRUE(Taps().PressTag("HUD_Target_Xp"));
  Seconds(0.15f);
  // The popup may still be on its way in here, so any state but Invisible will do; Visible is
  // required only after 0.3 s more.
  EXPECT_NE(popup->State(), V_CommonState::Invisible);
  EXPECT_EQ(popup->CurrentTarget(),
            level->GetSceneObject()
                .GetComponent<Client::View::UI::Widgets::PopupInfo::UI_PopupInfoObject>());
  Seconds(0.3f);
  EXPECT_EQ(popup->State(), V_CommonState::Visible);
  EXPECT_TRUE(popup->popupWidget.Get()->GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(popup->HeaderLabel.Get()->Text(), "Restaurant level");
  Taps().Release();
  // Read with no Seconds() in between: hiding has to have begun by the time Release() returns, and
  // the next wait lets it finish.
  EXPECT_EQ(popup->State(), V_CommonState::Hiding);
  Seconds(0.3f);
  EXPECT_EQ(popup->State(), V_CommonState::Invisible);
  EXPECT_FALSE(popup->popupWidget.Get()->GetSceneObject().ActiveInHierarchy());
  EXPECT_TRUE(NoPopupLogged());
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// The level slot shows one level at a time, and its switch, clear of the
// visitors flow beside it, turns to the other by a tap.
TEST_F(ClientHudTop, TheLevelSlotShowsOneLevelAndItsSwitchTurnsToTheOther) {
  auto* slot = InWidget<CoreGame::UI_LevelHUD>(eWidgetType::HUD_Top);
  auto* flow = InWidget<UI_VisitorsFlowWidget>(eWidgetType::HUD_Top);
  ASSERT_NE(slot, nullptr);
  ASSERT_NE(flow, nullptr);
  ASSERT_EQ(slot->widgets.items.size(), 2u);
  // One flag for each entry of the slot, in the order of its list, the account level first. A null
  // entry counts as hidden, so it fails the comparison instead of crashing.
  const auto shown = [&] {
    std::vector<bool> active;
    for (size_t i = 0; i < slot->widgets.items.size(); ++i)
      active.push_back(slot->widgets[i] != nullptr &&
                       slot->widgets[i]->GetSceneObject().ActiveInHierarchy());
    return active;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false})) << "the account level alone";
  Engine::SceneObject& button = slot->switchButton.Get()->GetSceneObject();
  // Overlapping boxes could let a tap meant for the switch land on the flow, so the layout is
  // checked before the tap.
  EXPECT_FALSE(
      ClientTest::BoxOf(slot->GetSceneObject()).Meets(ClientTest::BoxOf(flow->GetSceneObject())))
      << ClientTest::BoxOf(slot->GetSceneObject()) << " "
      << ClientTest::BoxOf(flow->GetSceneObject());
  ASSERT_TRUE(Taps().TapUi(button));
  Seconds(0.5f);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true})) << "the beauty level alone";
  EXPECT_FALSE(flow->detailsPopupWidget.Get()->GetSceneObject().ActiveInHierarchy())
      << "the tap reached the switch, not the flow";
  // The same button turns back: with two levels, a second tap ends where the test began.
  ASSERT_TRUE(Taps().TapUi(button));
  Seconds(0.5f);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false}));
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientHudTop, ServedOrdersFillTheLevelBarAndTheLevelUpRaisesItsNumber) {
  auto* level = InWidget<CoreGame::UI_AccountLevelHUDWidget>(eWidgetType::HUD_Top);
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->levelLabel.Get(), nullptr);
  ASSERT_NE(level->progressImage.Get(), nullptr);
  GameModels::BM_Account& account = GameModels::GameModelsRoot::BaseRoot().Account();
  const auto number = [&] { return level->levelLabel.Get()->Text(); };
  const auto fill = [&] { return level->progressImage.Get()->FillAmount(); };
  // The share of the level's step the account's experience covers.
  const auto share = [&] {
    // Both ends become floats before the subtraction, so experience below the step's start gives a
    // negative share, clamped to 0. With a step from 100 to 300 and 150 experience the share is 50
    // / 200 = 0.25.
    const float from = static_cast<float>(account.PreviousStepExp().Value());
    const float to = static_cast<float>(account.ExpForNextLvl().Value());
    return std::clamp((static_cast<float>(account.AccountXp().Value()) - from) / (to - from), 0.0f,
                      1.0f);
  };
  const uint32_t first = account.AccountLevel().Value();
  // Keeps the divisor in share() above zero.
  ASSERT_GT(account.ExpForNextLvl().Value(), account.PreviousStepExp().Value());
  // The model counts from 0: level 0 reads "1", and after one level-up the label reads first + 2,
  // that is "2".
  EXPECT_EQ(number(), std::to_string(first + 1)) << "the levels count from 1 on the HUD";
  EXPECT_FLOAT_EQ(fill(), share());
  const float start = fill();

  // Each fill the bar shows while the first level lasts, and the most
  // frames in a row it lagged behind the model (its change events are
  // flushed a frame late at most).
  std::vector<float> fills{start};
  int lag = 0;
  int longestLag = 0;
  ServeByTapsUntil(
      *client,
      [&] {
        // Checked before anything is sampled: a fill from the new level would break the rising
        // order of fills, and the label would no longer match first + 1.
        if (account.AccountLevel().Value() != first)
          return true;
        if (fill() != fills.back())
          fills.push_back(fill());
        // Counts mismatched frames in a row, and one frame where both bar and number agree resets
        // it. Two late frames running give 1, then 2, which is over the limit of 1 checked below.
        lag = fill() != share() || number() != std::to_string(first + 1) ? lag + 1 : 0;
        longestLag = std::max(longestLag, lag);
        return false;
      },
      30 * 60 * 60);
  // A failed ASSERT inside a helper returns only from that helper, so the test has to stop itself
  // here.
  if (HasFatalFailure())
    return;
  EXPECT_LE(longestLag, 1) << "the bar follows the served orders' experience";
  EXPECT_GE(fills.size(), 2u) << "served orders fill the bar before the level-up: "
                              << ::testing::PrintToString(fills);
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end())) << ::testing::PrintToString(fills);
  EXPECT_GT(fills.back(), start);
  EXPECT_EQ(number(), std::to_string(first + 2)) << "the level-up raises the number";
  EXPECT_FLOAT_EQ(fill(), share());
  // The last entry of fills is the old level's final sample, since sampling stopped at the
  // level-up.
  EXPECT_LT(fill(), fills.back()) << "the new level's bar starts over";
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
}

TEST_F(ClientHudTop, TheFlowShowsTheEnergyAndItsDetailsOpenTheCampaign) {
  UI_VisitorsFlowWidget* flow = InWidget<UI_VisitorsFlowWidget>(eWidgetType::HUD_Top);
  ASSERT_NE(flow, nullptr);
  GameModels::BM_Energy& energy = GameModels::GameModelsRoot::BaseRoot().Energy();
  EXPECT_EQ(flow->energyLabel.Get()->Text(), std::to_string(energy.Amount().Value()) + "/" +
                                                 std::to_string(energy.MaxAmount().Value()));
  // Energy rewards fly to the flow.
  V_VisualEffectTarget* target = nullptr;
  for (V_VisualEffectTarget& t : V_VisualSystem::Instance().Targets())
    if (t.Name == "energy")
      target = &t;
  ASSERT_NE(target, nullptr);
  // Compares addresses: the target must be the flow's own transform, not merely one at the same
  // place.
  EXPECT_EQ(target->Transform(), &flow->GetTransform());
  ASSERT_TRUE(Taps().TapTag("HUD_Target_Energy", 30));
  auto* details = flow->detailsPopupWidget.Get();
  ASSERT_TRUE(details->GetSceneObject().ActiveSelf());
  ASSERT_TRUE(Taps().TapUi(details->gotoCompanyBtn.Get()->GetSceneObject(), 60));
  EXPECT_EQ(Current(), eScreenType::AdvertisingCampaign);
  // ActiveSelf() reads the panel's own flag, so a HUD hidden along with the screen change would
  // not pass for closed details.
  EXPECT_FALSE(details->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
}

TEST_F(ClientHudTop, APressOutsideTheFlowsDetailsClosesThem) {
  UI_VisitorsFlowWidget* flow = InWidget<UI_VisitorsFlowWidget>(eWidgetType::HUD_Top);
  ASSERT_NE(flow, nullptr);
  ASSERT_TRUE(Taps().TapTag("HUD_Target_Energy", 30));
  auto* details = flow->detailsPopupWidget.Get();
  ASSERT_TRUE(details->GetSceneObject().ActiveSelf());
  // A press inside the panel keeps it.
  ASSERT_TRUE(Taps().TapUi(details->GetSceneObject(), 10));
  EXPECT_TRUE(details->GetSceneObject().ActiveSelf());
  // The hall's middle, away from every HUD.
  const glm::vec2 middle(static_cast<float>(Engine::Screen::Width()) * 0.5f,
                         static_cast<float>(Engine::Screen::Height()) * 0.45f);
  ASSERT_TRUE(Taps().TapAt(middle, 30));
  EXPECT_FALSE(details->GetSceneObject().ActiveSelf());
}

TEST_F(ClientHudTop, NavigationLeadsToTheMissionsAndItsIconFollowsTheScreen) {
  UI_NavigationBtnWidget* nav = InWidget<UI_NavigationBtnWidget>(eWidgetType::HUD_Bottom);
  ASSERT_NE(nav, nullptr);
  const auto icon = [&] { return nav->navigationIcon.Get()->SpriteName().Path(); };
  // If both names led to one sprite, the icon checks below would pass even for an icon that never
  // changes.
  ASSERT_NE(CoreGame::UI_CommonIconsStorage::GetSprite("phone").Path(),
            CoreGame::UI_CommonIconsStorage::GetSprite("cafe").Path());
  EXPECT_EQ(icon(), CoreGame::UI_CommonIconsStorage::GetSprite("phone").Path());
  ASSERT_TRUE(Taps().TapUi(nav->GetSceneObject(), 90));
  ASSERT_EQ(Current(), eScreenType::LocalMission);
  EXPECT_EQ(icon(), CoreGame::UI_CommonIconsStorage::GetSprite("cafe").Path());
  // The bottom HUD hides on the missions screen; back on the main screen
  // by the missions' return button, the icon names the missions again.
  auto* back = OnCurrentScreen<Client::View::UI::Widgets::Buttons::UI_ReturnButtonWidget>();
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(Taps().TapUi(back->GetSceneObject(), 90));
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_EQ(icon(), CoreGame::UI_CommonIconsStorage::GetSprite("phone").Path());
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
}

TEST_F(ClientHudTop, TheCameraButtonBringsADraggedCameraBack) {
  auto* reset = InWidget<Client::View::UI::Widgets::Buttons::UI_CameraToDefaultBtnWidget>(
      eWidgetType::HUD_Bottom);
  ASSERT_NE(reset, nullptr);
  // The first run left the camera at the oven: a first reset finds its
  // default place.
  ASSERT_TRUE(Taps().TapUi(reset->GetSceneObject(), 2));
  // The camera must come to rest before its place is taken as home, or the final comparison would
  // measure against a point on the way.
  Seconds(3.0f);
  const glm::vec3 home = CameraRig::Instance().CameraPivotPosition();
  const glm::vec2 middle(static_cast<float>(Engine::Screen::Width()) * 0.5f,
                         static_cast<float>(Engine::Screen::Height()) * 0.45f);
  ASSERT_TRUE(Taps().PressAt(middle));
  // Ten moves of 30 pixels each carry the finger 300 pixels to the right in steps, as a drag
  // rather than one jump.
  for (int i = 1; i <= 10; ++i)
    Taps().MoveTo(middle + glm::vec2(30.0f * static_cast<float>(i), 0.0f));
  Taps().Release();
  Seconds(2.0f);
  const glm::vec3 dragged = CameraRig::Instance().CameraPivotPosition();
  // The drag has to move the pivot at least ten times the 0.05 allowed after the reset, so the
  // last check cannot pass just because the camera stayed put.
  ASSERT_GT(glm::distance(dragged, home), 0.5f) << "the drag moved the camera";
  ASSERT_TRUE(Taps().TapUi(reset->GetSceneObject(), 2));
  Seconds(3.0f);
  EXPECT_LT(glm::distance(CameraRig::Instance().CameraPivotPosition(), home), 0.05f);
}

}  // namespace
