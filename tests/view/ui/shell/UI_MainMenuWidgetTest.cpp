// The main menu's developer panel: who may reach it, the reward fields and
// their parsers, the offline-only cheats, the offline progress reset, the
// flow texts, and the tester label.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "pdata/pdata_shared.pb.h"

#include "core/app/DevelopmentBuild.h"
#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "engine/assets/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "rules/HandlersUtils.h"
#include "shell/settings/AppSettings.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "tests/view/world/support/FakeAppState_Lobby.h"
#include "view/ui/shell/UI_Debug.h"
#include "view/ui/shell/UI_MainMenuWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/debug/IDebugManager.h"

namespace CoreGame {
namespace {

namespace fs = std::filesystem;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Registers itself as the debug manager for as long as it lives, and keeps the states it is given
// in call order.
class RecordingDebug final : public IDebugManager {
 public:
  RecordingDebug() { SetInstance(this); }
  ~RecordingDebug() override { SetInstance(nullptr); }
  void SetActiveDebugViewStats(bool state) override { states.push_back(state); }
  std::vector<bool> states;
};

// Runs the menu against a scripted profile and a temporary data folder. Handlers are checked by
// what they leave behind: requested desyncs, log messages, preferences and files.
class UI_MainMenuWidgetTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir);
    Engine::ApplicationInfo info;
    info.persistentDataPath = dir;
    Engine::Application::Configure(info);
    Engine::Prefs::ResetShared();
    // Offline is the default here because the cheats refuse any other transport. The setting
    // belongs to a shared instance, so TearDown puts the other value back.
    AppSettings::Instance().SetTransportType(eTransportTypes::Offline);
    auto& ui = rt.Scenes().ActiveScene().CreateObject("ui", Engine::TransformKind::Rect);
    // The UI manager is created before any test makes its menu.
    BaseUtils::TryInitialize(ui.AddComponent<UI_Manager>());
  }
  void TearDown() override {
    AppSettings::Instance().SetTransportType(eTransportTypes::Kelvra);
    Engine::Prefs::ResetShared();
    Engine::Application::Configure({});
    fs::remove_all(dir);
  }

  // Puts the tester attribute into the profile document that the panel check reads. The check
  // looks at it anew on each call, so this also works after a menu has been made.
  void MakeTester() {
    CoreGameImpl::Requests::Handlers::HandlersUtils::SetProfileAttrs(false, profile.document,
                                                                     {pdata::ProfileAttr_Tester});
  }

  // Builds an initialized menu whose three reward fields already hold the given text. Button,
  // fields and texts are set before the component is attached, so initialization sees them all.
  UI_MainMenuWidget& Make(const std::string& tokens = {},
                          const std::string& chests = {},
                          const std::string& simple = {}) {
    auto& object = rt.Scenes().ActiveScene().CreateObject("menu", Engine::TransformKind::Rect);
    auto made = std::make_unique<UI_MainMenuWidget>();
    made->resyncButton =
        &object.CreateChild("resync", Engine::TransformKind::Rect).AddComponent<Engine::Button>();
    for (auto [field, text] : {std::pair{&made->rewardTokenInputField, tokens},
                               {&made->rewardChestInputField, chests},
                               {&made->rewardSimpleTokenInputField, simple}}) {
      *field = &object.CreateChild("field", Engine::TransformKind::Rect)
                    .AddComponent<Engine::InputField>();
      field->Get()->SetText(text);
    }
    auto& menu = static_cast<UI_MainMenuWidget&>(object.AttachComponent(std::move(made)));
    BaseUtils::TryInitialize(menu);
    return menu;
  }

  // The process id and the test name keep the folders of parallel runs apart, which matters
  // because SetUp and TearDown delete the folder whole.
  fs::path dir =
      fs::temp_directory_path() / ("ui_main_menu_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  WorldViewTest::FakeAppState_Lobby profile;
  RecordingDebug debug;
};

TEST_F(UI_MainMenuWidgetTest, ThePanelIsForTestersOrDevelopmentBuildsOnly) {
  ScopedLogCapture log("UI_MainMenuWidget");
  auto& menu = Make();
  EXPECT_EQ(UI_MainMenuWidget::IsDeveloperPanelAllowed(), cIsDevelopmentBuild);
  // Initialization shows the button only where the panel is allowed. The click below is raised
  // directly, so it reaches the handler even when the button is hidden and proves that the handler
  // checks permission itself.
  EXPECT_EQ(menu.resyncButton.Get()->GetSceneObject().ActiveSelf(), cIsDevelopmentBuild);
  menu.resyncButton.Get()->OnClick().Invoke();
  EXPECT_EQ(profile.desyncs.size(), cIsDevelopmentBuild ? 1u : 0u);
  if (!cIsDevelopmentBuild) {
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"{msg=The developer panel is for testers and development "
                                        "builds only}"}));
  }

  MakeTester();
  EXPECT_TRUE(UI_MainMenuWidget::IsDeveloperPanelAllowed());
  profile.desyncs.clear();
  menu.OnResyncButton();
  EXPECT_EQ(profile.desyncs, (std::vector<eDesyncStateReason>{eDesyncStateReason::Testing}));
}

TEST_F(UI_MainMenuWidgetTest, ParsersIgnoreBlanksAndRefuseMalformedText) {
  ScopedLogCapture log("UI_MainMenuWidget");
  // Spaces are removed everywhere, even inside a word, so "c d" becomes "cd". Empty pieces between
  // commas are dropped without a message.
  EXPECT_EQ(UI_MainMenuWidget::StringToDict(" gold : 5 ,, gems:7 ,"),
            (Pairs{{"gold", "5"}, {"gems", "7"}}));
  EXPECT_EQ(UI_MainMenuWidget::StringToList(" a, b ,,c d "),
            (std::vector<std::string>{"a", "b", "cd"}));
  EXPECT_TRUE(log.Messages().empty());
  // One bad piece empties the whole result: "gems" has no colon, and the second "gold" repeats a
  // key. Each refusal logs one message.
  EXPECT_TRUE(UI_MainMenuWidget::StringToDict("gold:5,gems").empty());
  EXPECT_TRUE(UI_MainMenuWidget::StringToDict("gold:5,gold:6").empty());
  ASSERT_EQ(log.Messages().size(), 2u);
  EXPECT_EQ(log.Messages()[0],
            "{msg=Error: Index was outside the bounds of the array. while parsing input "
            "string: gold:5,gems}");
}

TEST_F(UI_MainMenuWidgetTest, ABadCountStopsOnlyItsFieldAndTheRequestStillGoes) {
  ScopedLogCapture log("UI_MainMenuWidget");
  auto& menu = Make("gold:5, gems:x, wood:3", "7:2, 8:1", "a, b");
  // The pairs split correctly here, and the failure comes later, when "x" is read as a number.
  // Gold was added before it and stays, wood after it is not reached, and the other two fields are
  // read as usual.
  const tavrel::AddRewardRequest request = menu.BuildAddRewardRequest();
  ASSERT_EQ(request.tokens_size(), 1);
  EXPECT_EQ(request.tokens(0).tokentypeid(), "gold");
  EXPECT_EQ(request.tokens(0).count(), 5u);
  ASSERT_EQ(request.chests_size(), 2);
  EXPECT_EQ(request.chests(1).chesttypeid(), 8u);
  ASSERT_EQ(request.simpletokens_size(), 2);
  EXPECT_EQ(log.Messages(),
            (std::vector<std::string>{"{msg=Error: Input string was not in a correct format. "
                                      "while parsing input string: gold:5, gems:x, wood:3}"}));
  // The difference here is that "7" has no colon, so splitting itself fails and even the
  // well-formed "8:1" is lost.
  EXPECT_TRUE(Make("", "7, 8:1").BuildAddRewardRequest().chests().empty());
}

TEST_F(UI_MainMenuWidgetTest, CheatsWorkOnlyOffline) {
  // The tester mark lets both handlers past the permission check, so the transport alone is what
  // stops them.
  MakeTester();
  ScopedLogCapture log("UI_MainMenuWidget");
  AppSettings::Instance().SetTransportType(eTransportTypes::Kelvra);
  auto& menu = Make("gold:5");
  menu.OnTurnOffTutorButton();
  menu.OnAddRewardButton();
  // One message for each button, with neither a progress reset nor a quit request behind it.
  EXPECT_EQ(log.Messages(),
            (std::vector<std::string>(2, "{msg=This cheat works only in offline mode}")));
  EXPECT_EQ(profile.offlineResets, 0);
  EXPECT_FALSE(Engine::Application::IsQuitRequested());
}

TEST_F(UI_MainMenuWidgetTest, ResetEmptiesTheOfflineFolderAndRefusesAnEmptyRoot) {
  MakeTester();
  const fs::path offline = dir / "Offline";
  fs::create_directories(offline);
  std::ofstream(offline / "pdata.bin") << "x";
  // A neighbour outside the Offline folder, to show that the reset does not reach the rest of the
  // data folder.
  std::ofstream(dir / "prefs_keep.txt") << "y";
  auto& menu = Make();
  menu.OnResetProgressButton();
  // The folder itself remains and only its contents go. The handler then asks for a desync.
  EXPECT_TRUE(fs::is_directory(offline));
  EXPECT_TRUE(fs::is_empty(offline));
  EXPECT_TRUE(fs::exists(dir / "prefs_keep.txt"));
  EXPECT_EQ(profile.desyncs, (std::vector<eDesyncStateReason>{eDesyncStateReason::Testing}));
  // An empty root must give an empty path. Joining it with the folder name would give the relative
  // path "Offline", and a reset would then empty a folder under the working directory.
  EXPECT_EQ(UI_MainMenuWidget::OfflineFolderPathOf({}), fs::path());
  EXPECT_EQ(UI_MainMenuWidget::OfflineFolderPathOf("/data"), fs::path("/data/Offline"));
}

TEST_F(UI_MainMenuWidgetTest, TheDebugSwitchIsStoredAndSwitchesTheStatisticsView) {
  MakeTester();
  // Stored before the menu is made, since initialization reads it.
  Engine::Prefs::Shared().SetInt("show_debug_info", 1);
  auto& menu = Make();
  EXPECT_TRUE(menu.DebugShowed());
  menu.OnDebugInfoButton();
  EXPECT_EQ(Engine::Prefs::Shared().GetInt("show_debug_info", -1), 0);
  // A single entry: the click passes on the new state, while initialization with the stored 1 made
  // no call of its own.
  EXPECT_EQ(debug.states, (std::vector<bool>{false}));
}

TEST_F(UI_MainMenuWidgetTest, TheTesterLabelShowsIdAndName) {
  auto& object = rt.Scenes().ActiveScene().CreateObject("debug", Engine::TransformKind::Rect);
  auto& label =
      object.CreateChild("label", Engine::TransformKind::Rect).AddComponent<Engine::TextLabel>();
  auto made = std::make_unique<UI_Debug>();
  made->debugLabel = &label;
  MakeTester();
  // The id and the name are in the document before initialization, and the text is expected as
  // soon as that returns.
  profile.document.mutable_settings()->mutable_commoninfo()->set_userid("u42");
  profile.document.mutable_settings()->mutable_namedata()->set_name("Ann");
  BaseUtils::TryInitialize(static_cast<UI_Debug&>(object.AttachComponent(std::move(made))));
  EXPECT_TRUE(label.GetSceneObject().ActiveSelf());
  EXPECT_EQ(label.Text(), "u42 / Ann");
}

// Uses a real game model in place of the scripted profile, because the two texts are built from
// model data and have to follow its changes.
class UI_MainMenuFlowTextsTest : public ModelTest::ModelFixture {
 protected:
  UI_MainMenuFlowTextsTest() {
    // The stages are added with flow_2 first, so configuration order cannot pass for the expected
    // text. The third has no flow group and must stay out of it.
    configs.AddNarrativeStage("flow_2").set_grouptype(config_game::NarrativeStageType::FlowGrade);
    configs.AddNarrativeStage("flow_1").set_grouptype(config_game::NarrativeStageType::FlowGrade);
    configs.AddNarrativeStage("story_1");
    Load();
    CreateModel();
  }
  // Adds a progress task for a configured stage. The unique id ties the two together, so it has to
  // match one of the names given in the constructor.
  void Stage(uint32_t id, const std::string& stage) {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_narrativetasksprogress(), "Narrative", "Regular", id);
    task.set_uniqueid(stage);
    task.set_tasksourcetypeid(pdata::TaskSourceType_Narrative);
  }
  std::string Text(const Engine::Ref<Engine::TextLabel>& label) { return label.Get()->Text(); }

  UiTest::UiTestLobby lobby;
  pdata::PDataGameBase doc;
};

TEST_F(UI_MainMenuFlowTextsTest, FlowLevelAndFlowGradeStagesFollowTheModel) {
  doc.mutable_stats()->set_rewardedflowlevel(3);
  Stage(1, "flow_2");
  Stage(2, "story_1");
  // The model already holds level 3 and both stages before the menu exists, so the first texts
  // must come from its present state and not from a change.
  ApplyAndFlush(doc);
  BaseUtils::TryInitialize(rt.Scenes()
                               .ActiveScene()
                               .CreateObject("ui", Engine::TransformKind::Rect)
                               .AddComponent<UI_Manager>());
  auto& object = rt.Scenes().ActiveScene().CreateObject("menu", Engine::TransformKind::Rect);
  auto made = std::make_unique<UI_MainMenuWidget>();
  made->flowLevelText = &object.CreateChild("level").AddComponent<Engine::TextLabel>();
  made->flowStageText = &object.CreateChild("stages").AddComponent<Engine::TextLabel>();
  auto& menu = static_cast<UI_MainMenuWidget&>(object.AttachComponent(std::move(made)));
  BaseUtils::TryInitialize(menu);
  // The texts are read only after the flush, which lets pending model notifications through.
  Flush();
  EXPECT_EQ(Text(menu.flowLevelText), "Flow level: 3");
  EXPECT_EQ(Text(menu.flowStageText), "Flow stages: flow_2");

  doc.mutable_stats()->set_rewardedflowlevel(4);
  Stage(3, "flow_1");
  ApplyAndFlush(doc);
  EXPECT_EQ(Text(menu.flowLevelText), "Flow level: 4");
  // The names come out in alphabetical order, although flow_2 precedes flow_1 both in the
  // configuration and in the progress.
  EXPECT_EQ(Text(menu.flowStageText), "Flow stages: flow_1, flow_2");

  doc.clear_narrativetasksprogress();
  ApplyAndFlush(doc);
  // With no stage left the label is rewritten to the bare prefix, so the old names do not linger.
  EXPECT_EQ(Text(menu.flowStageText), "Flow stages: ");

  // A reload, its events raised as the lobby raises them: the menu follows
  // the new model.
  AppState::StateEnterToDesyncEvent().Invoke(nullptr, eDesyncStateReason::Testing);
  // The desync event is raised before the model is destroyed, which gives the menu its chance to
  // let go of the old one.
  GameModels::GameModelsRoot::DestroyInstance();
  CreateModel();
  AppState::StateStartLoadingEvent().Invoke(nullptr);
  AppState::StateMainPartLoadingEvent().Invoke(nullptr);
  AppState::StateMainPartLoadingEvent().Clear();
  // The new values arrive only after the main part event, so the texts can show them only if the
  // menu now listens to the new model. The task list was cleared above, which is why flow_1 stands
  // alone.
  doc.mutable_stats()->set_rewardedflowlevel(7);
  Stage(4, "flow_1");
  ApplyAndFlush(doc);
  EXPECT_EQ(Text(menu.flowLevelText), "Flow level: 7");
  EXPECT_EQ(Text(menu.flowStageText), "Flow stages: flow_1");
}

}  // namespace
}  // namespace CoreGame
