// The main screen brings up what waits for the player, one at a time and
// only while the player is free: the spice tip, then the chest screen, then
// the rate request; the back key there asks whether to quit.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/view/ui/support/RecordingCutsceneManager.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/IUI_MessageBoxWidget_Frame.h"
#include "view/ui/shell/IUI_RateRequestWidget_Frame.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_OvenryScreen.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/world/services/RateRequestManager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {
namespace {

using Journal = std::vector<std::string>;

// A screen widget of the table that reaches the shared group flag.
class TestWidget : public UI_ScreenWidget {
 public:
  // Groups() is reached here from a static member, so the flag belongs to no single widget:
  // setting it stands for a popup of the group being up anywhere.
  static void SetGroupShowing(bool on) { Groups().isAnyGroupWidgetShowing.SetValue(on); }
};

// Is both a screen widget, so it fits the widget table, and the tips frame, so the main screen can
// ask it for a tip. The two kinds it records go to the journal; a request for one of the others
// marks the test as failed.
class RecordingTips final : public TestWidget, public IUI_TipsWidget {
 public:
  void ShowMessage_DontHaveSpices(const std::vector<std::string>&, const std::string&) override {
    journal->push_back("spices tip");
  }
  void ShowMessage_Custom(const std::string& message,
                          WeakDelegateArgs0 callback,
                          const std::string& button,
                          const std::string& character) override {
    journal->push_back("tip " + message + " " + button + " " + character);
    // Kept, not run: the test presses the tip's button itself with lastCallback.Invoke(). A later
    // tip overwrites it, so it belongs to the last tip shown.
    lastCallback = std::move(callback);
  }
  // The main screen asks for no other kind.
  void ShowMessage_DontHaveSpaceForObject(const std::string&, const std::string&) override {
    Unexpected();
  }
  void ShowMessage_UnknownRecipe(const GameModels::BM_Recipe&, const std::string&) override {
    Unexpected();
  }
  void ShowMessage_DontHaveTopping(const std::string&, const std::string&) override {
    Unexpected();
  }
  void ShowMessage_DontHaveEnvObj_Ingredients(const std::string&,
                                              const std::string&,
                                              const std::string&) override {
    Unexpected();
  }
  void ShowMessage_WaitForTask(const GameModels::IBM_SubTask&, const std::string&) override {
    Unexpected();
  }
  void ShowMessage_WaitForVisitors(const std::string&) override { Unexpected(); }
  void ShowMessage_WaitForTask_SpecificTokenTypeId(const std::string&,
                                                   const GameModels::IBM_SubTask&,
                                                   const std::string&) override {
    Unexpected();
  }
  void ShowMessage_GetBeautyLevel(const GameModels::BM_SimpleToken&, const std::string&) override {
    Unexpected();
  }
  void ShowMessage_GetSeatPlaces(const std::string&) override { Unexpected(); }
  void ShowMessage_Custom(const std::string&,
                          WeakDelegateArgs0,
                          WeakDelegateArgs0,
                          const std::string&,
                          const std::string&,
                          const std::string&) override {
    Unexpected();
  }
  static void Unexpected() { ADD_FAILURE() << "unexpected tip kind"; }
  // Not owned, and null until BuildUi points it at the fixture's journal, which must come before
  // the first recorded call.
  Journal* journal = nullptr;
  WeakDelegateArgs0 lastCallback;
};

class RecordingRate final : public TestWidget, public IUI_RateRequestWidget_Frame {
 public:
  void MountData(WeakDelegateArgs1<bool> callback) override {
    journal->push_back(callback.IsAlive() ? "rate mounted with a callback" : "rate mounted");
  }
  Journal* journal = nullptr;
};

class RecordingMessageBox final : public TestWidget, public IUI_MessageBoxWidget_Frame {
 public:
  void MountData(const std::string& message,
                 const std::string& header,
                 const std::string& ok,
                 const std::string& cancel,
                 WeakDelegateArgs1<bool> callback) override {
    journal->push_back("box " + message + " " + header + " " + ok + " " + cancel);
    closeCallback = std::move(callback);
  }
  void MountData(const std::string&,
                 const std::string&,
                 const std::string&,
                 const std::string&,
                 GameModels::BM_PriceList*,
                 GameModels::M_AbstractOperationData*,
                 WeakDelegateArgs1<bool>) override {
    ADD_FAILURE() << "unexpected purchase box";
  }
  Journal* journal = nullptr;
  WeakDelegateArgs1<bool> closeCallback;
};

// Answers the screen and widget lookups from tables the test fills, and starts on the default
// screen without asking the model.
class OvenryTestController : public UI_ScreensController_MainGame {
 public:
  UI_Screen* ScreenAt(size_t index) override { return screenTable[index]; }
  UI_ScreenWidget* WidgetAt(size_t index) override { return widgetTable[index]; }
  eScreenType GetFirstScreenType() override { return DefaultScreen(); }
  std::array<UI_Screen*, cScreenTypesCount> screenTable{};
  std::array<UI_ScreenWidget*, cWidgetTypesCount> widgetTable{};
};

// Puts a model with one spice type and one chest type under the main screen. Tests choose when
// Inventory and BuildUi run, in either order, then call Frame and compare the journal, which holds
// tips, boxes, rate mounts and screen switches in the order they came.
class UI_OvenryScreenTest : public ModelTest::ModelFixture {
 protected:
  // The configs are filled before Load and the model is made after it, so the model finds "pepper"
  // and chest type 3. The view data for the chest goes by its name, "wooden", not by the number.
  UI_OvenryScreenTest() {
    AppState::SetStateLoaded(true);
    UI_ScreenWidget::ResetGroupRegisters();
    configs.AddToken("pepper", config_game::TokenGroupID_Spices);
    configs.tokensView.emplace_back("pepper", client_view_data::ViewData_Token());
    configs.chests.emplace_back(3, config_game::ChestType());
    configs.chests.back().second.set_name("wooden");
    configs.chestsView.emplace_back("wooden", client_view_data::ViewData_Chest());
    Load();
    CreateModel();
  }
  ~UI_OvenryScreenTest() override {
    Engine::Application::ResetRecords();  // a quit asked here ends with the test
    UI_ScreenWidget::ResetGroupRegisters();
    AppState::SetStateLoaded(false);
  }

  // Spices waiting for a box and chests in the inventory.
  void Inventory(uint32_t spices, uint32_t chests) {
    // Starts from an empty document each time, and a count of zero adds no entry at all.
    // Inventory(0, 1) after Inventory(2, 1) thus leaves the chest and takes the spices away.
    pdata::PDataGameBase doc;
    if (spices > 0) {
      auto* spice = doc.mutable_boxes()->add_unallocatedspices();
      spice->set_tokentypeid("pepper");
      spice->set_count(spices);
    }
    if (chests > 0) {
      auto* chest = doc.mutable_chests()->add_chests();
      chest->set_chesttypeid(3);
      chest->set_count(chests);
    }
    Apply(doc);
  }

  // The UI with the main screen first; every other table entry is bare.
  void BuildUi() {
    auto& ui = Scene().CreateObject("ui", Engine::TransformKind::Rect);
    BaseUtils::TryInitialize(ui.AddComponent<UI_Manager>());
    auto& c = Scene()
                  .CreateObject("controller", Engine::TransformKind::Rect)
                  .AddComponent<OvenryTestController>();
    for (size_t i = 0; i < cScreenTypesCount; ++i) {
      auto& o =
          Scene().CreateObject(ToString(static_cast<eScreenType>(i)), Engine::TransformKind::Rect);
      if (i == 0) {
        main = &o.AddComponent<UI_OvenryScreen>();
        c.screenTable[i] = main;
      } else {
        c.screenTable[i] = &o.AddComponent<UI_Screen>();
      }
      BaseUtils::TryInitialize(*c.screenTable[i]);
    }
    for (size_t i = 0; i < cWidgetTypesCount; ++i) {
      const auto type = static_cast<eWidgetType>(i);
      auto& o = Scene().CreateObject(ToString(type), Engine::TransformKind::Rect);
      UI_ScreenWidget* widget = nullptr;
      if (type == eWidgetType::Tips) {
        tips = &o.AddComponent<RecordingTips>();
        tips->journal = &journal;
        widget = tips;
      } else if (type == eWidgetType::MessageBox) {
        box = &o.AddComponent<RecordingMessageBox>();
        box->journal = &journal;
        widget = box;
      } else if (type == eWidgetType::RateRequest) {
        auto& rate = o.AddComponent<RecordingRate>();
        rate.journal = &journal;
        widget = &rate;
      } else {
        widget = &o.AddComponent<TestWidget>();
      }
      // The HUD parts leave the back key to the screen.
      widget->isBackButtonAllowed = false;
      c.widgetTable[i] = widget;
      BaseUtils::TryInitialize(*widget);
    }
    controller = &c;
    // Comes last: it brings up the first screen, and for that both tables must be full and their
    // entries initialised.
    BaseUtils::TryInitialize(c);
    // Added once the first screen is up, so its "Ovenry" is not in the journal; later switches
    // each leave the screen's name. The listener hangs on the fixture's storage.
    controller->CurrentScreenPtr().InstantChangeEvent().AddListener(
        listeners,
        [this](auto* screen) { journal.push_back(ToString(*screen->Value()->ScreenType())); },
        false);
  }

  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }
  // Flushes twice, so that what the first flush sets off has a second one to be carried out in.
  void Frame() {
    Flush();
    Flush();
  }

  UiTest::UiTestLobby lobby;
  UiTest::RecordingCutsceneManager cutscenes{true};
  WeakCallbacksStorage listeners;
  UI_OvenryScreen* main = nullptr;
  RecordingTips* tips = nullptr;
  RecordingMessageBox* box = nullptr;
  // Null also means that BuildUi has not run, which one test uses to build the UI once for its two
  // cases.
  OvenryTestController* controller = nullptr;
  Journal journal;
};

TEST_F(UI_OvenryScreenTest, SpicesComeBeforeChestsAndEachReturnLooksAgain) {
  Inventory(2, 1);
  BuildUi();
  Frame();
  EXPECT_EQ(journal, (Journal{"tip tip_msg_dont_have_space_in_spices_storage m_common_ok Cook"}));

  // The tip's button opens the spice storage; coming back looks again.
  journal.clear();
  tips->lastCallback.Invoke();
  Frame();
  ASSERT_EQ(controller->CurrentScreen(), eScreenType::SpiceStorage);
  controller->ShowPreviousScreen();
  Frame();
  EXPECT_EQ(journal, (Journal{"SpiceStorage", "Ovenry",
                              "tip tip_msg_dont_have_space_in_spices_storage m_common_ok Cook"}));

  // The spices found room: the next return brings the chest screen.
  journal.clear();
  tips->lastCallback.Invoke();
  // The spices go while the storage screen is up, so this change brings up nothing by itself. The
  // look happens on the return, which is why "LootBox" stands after "Ovenry".
  Inventory(0, 1);
  Frame();
  controller->ShowPreviousScreen();
  Frame();
  EXPECT_EQ(journal, (Journal{"SpiceStorage", "Ovenry", "LootBox"}));
}

TEST_F(UI_OvenryScreenTest, NothingPopsWhileTheUiIsLimitedOrAGroupPopupShows) {
  cutscenes.limited.SetValue(true);
  BuildUi();
  Inventory(0, 1);
  Frame();
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(main->CanShowPopScreensFlag().Value());

  // A level-up popup is up when the cutscene's limit ends: still nothing.
  TestWidget::SetGroupShowing(true);
  // The group flag went up before the limit ends. The other way round there would be a moment with
  // the player free, and the chest screen could come up in it.
  cutscenes.limited.SetValue(false);
  Frame();
  EXPECT_TRUE(journal.empty());

  // Clearing the flag is enough: no switch, inventory change or direct call follows, so the screen
  // must be listening to it.
  TestWidget::SetGroupShowing(false);
  Frame();

  EXPECT_EQ(journal, (Journal{"LootBox"}));
}

TEST_F(UI_OvenryScreenTest, WithoutACutsceneManagerOrAnythingWaitingNothingPops) {
  struct Case {
    const char* name;
    bool cutsceneManager;
    uint32_t chests;
  };
  for (const Case& c : {Case{"no cutscene manager", false, 1}, Case{"nothing waits", true, 0}}) {
    SCOPED_TRACE(c.name);
    ICS_Manager::SetInstance(c.cutsceneManager ? &cutscenes : nullptr);
    Inventory(0, c.chests);
    if (controller == nullptr)
      BuildUi();
    // Asked for directly, so the look takes place in both cases and an empty journal means that it
    // found no reason to pop.
    main->UpdateDynamicScreensShowingState();
    Frame();
    EXPECT_TRUE(journal.empty());
    // The flag is false in the second case too, where the manager is there but nothing waits: it
    // does not just mean that the player is free.
    EXPECT_FALSE(main->CanShowPopScreensFlag().Value());
  }
  ICS_Manager::SetInstance(&cutscenes);
}

TEST_F(UI_OvenryScreenTest, TheRateRequestComesOnlyWhenNeitherSpicesNorChestsWait) {
  auto& rate = Scene().CreateObject("rate").AddComponent<RateRequestManager>();
  BaseUtils::TryInitialize(rate);
  Inventory(0, 1);
  BuildUi();
  ASSERT_TRUE(rate.RequestRate(true));
  Frame();
  EXPECT_EQ(journal, (Journal{"LootBox"}));

  journal.clear();
  Inventory(0, 0);
  controller->ShowPreviousScreen();
  Frame();
  EXPECT_EQ(journal, (Journal{"Ovenry", "rate mounted"}));
  EXPECT_TRUE(controller->widgetTable[static_cast<size_t>(eWidgetType::RateRequest)]
                  ->IsActiveSelf()
                  .Value());
}

TEST_F(UI_OvenryScreenTest, AfterAReloadTheNewModelIsFollowed) {
  BuildUi();
  Frame();
  // The old model is gone before the new one is made, and the event comes last, so whoever hears
  // it finds the new model.
  GameModels::GameModelsRoot::DestroyInstance();
  CreateModel();
  AppState::StateCompleteLoadingEvent().Invoke(nullptr);
  Frame();
  EXPECT_TRUE(journal.empty());
  Inventory(0, 1);  // a chest arrives in the new model
  Frame();
  // A main screen still bound to the destroyed model would hear nothing of this chest, and the
  // journal would stay empty.
  EXPECT_EQ(journal, (Journal{"LootBox"}));
}

TEST_F(UI_OvenryScreenTest, TheBackKeyAtTheMainScreenAsksWhetherToQuitAndOkQuits) {
  BuildUi();
  EXPECT_FALSE(main->OnBackButton());
  Engine::EventSystem::Current()->GetInput().PushKey(Engine::KeyCode::Escape);
  // PushKey just hands the key to the input; one step of 0.016 seconds, about a frame at 60 per
  // second, lets it reach the controller.
  rt.Runtime().Step(0.016f);
  EXPECT_EQ(journal, (Journal{"box message_box_sure_exit msg_box_default_header "
                              "msg_box_default_conf msg_box_default_cancel"}));
  EXPECT_TRUE(box->IsActiveSelf().Value());

  box->closeCallback.Invoke(false);  // cancel: the game goes on
  EXPECT_FALSE(Engine::Application::IsQuitRequested());
  box->closeCallback.Invoke(true);
  // The request is recorded and the process lives on, so the test can read it; the destructor
  // clears the record.
  EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

TEST_F(UI_OvenryScreenTest, TheBackKeyElsewhereGoesBackAndAWidgetThatTakesItKeepsIt) {
  BuildUi();
  controller->ShowScreen(eScreenType::Recipes);
  journal.clear();
  controller->OnEscapeKey();
  EXPECT_EQ(journal, (Journal{"Ovenry"}));

  // An enabled widget of the current screen that takes the key ends it there.
  controller->widgetTable[static_cast<size_t>(eWidgetType::Hand)]->isBackButtonAllowed = true;
  journal.clear();
  controller->OnEscapeKey();
  // The main screen is current again, where an untaken key would bring the quit box. An empty
  // journal thus shows that the Hand, which the main screen enables, stopped the key before the
  // screen was asked.
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace CoreGame
