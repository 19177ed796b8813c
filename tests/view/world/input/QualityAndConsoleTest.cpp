/*
 * Tests the choice of a quality preset and the debug console's developer actions, each with its
 * own fixture. Both run over static engine state and an in-memory storage that records its writes,
 * so the fixtures reset that state on both sides of a test and install the storage before the
 * component exists. A quality manager applies its starting preset while it initialises; the tests
 * then read the result from the engine's settings and from the recorded writes. Console actions
 * are invoked by name, and their effect is read from the fake lobby state.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/app/DevelopmentBuild.h"
#include "core/components/BaseUtils.h"
#include "core/components/GameBehaviour.h"
#include "engine/platform/Application.h"
#include "engine/platform/DebugConsole.h"
#include "engine/render/QualitySettings.h"
#include "shell/storages/AppStorage.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/core/support/SeamSlotChecks.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/FakeAppState_Lobby.h"
#include "tests/view/world/support/MemoryAppStorage.h"
#include "view/world/input/V_AutoQualitySettingsManager.h"
#include "view/world/input/V_DebugConsoleManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using WorldViewTest::MemoryAppStorage;

class Scenery : public CoreGame::GameBehaviour {};

class QualityTest : public ::testing::Test {
 protected:
  CoreGameTest::CoreTestRuntime rt;
  ModelTest::FakeLobby lobby;

  // The storage has to be in place before Manager() is called, because the manager looks up the
  // stored index while initialising. The engine's quality settings are static and would otherwise
  // carry over from one test to the next.
  void SetUp() override {
    CoreGame::AppStorage::CreateStorage<MemoryAppStorage>();
    Engine::QualitySettings::Reset();
  }
  void TearDown() override { Engine::QualitySettings::Reset(); }

  static V_QualitySettingItem Preset(int level, int lod, int fps) {
    V_QualitySettingItem item;
    item.QualitySettingsIndex = level;
    item.ShaderLOD = lod;
    item.TargetFPS = fps;
    return item;
  }
  // The order is binding: presets and shaders are set first, then the component wakes and
  // initialises. By the time this returns, the starting preset has been applied, so a test that
  // needs a stored index must add it before the call.
  V_AutoQualitySettingsManager& Manager(std::vector<V_QualitySettingItem> presets) {
    // Attached unwoken, as a scene's components are while their fields are
    // bound.
    Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("Quality");
    auto& manager = static_cast<V_AutoQualitySettingsManager&>(
        object.AttachComponentDeferred(std::make_unique<V_AutoQualitySettingsManager>()));
    manager.settingsPresets = std::move(presets);
    manager.Shaders = {"Custom/Floor", "Custom/Wall"};
    object.AwakeDeferred();
    CoreGame::BaseUtils::TryInitialize(manager);
    return manager;
  }
  // The tag is registered only after initialisation, and the object bears the same name as its
  // tag. Calling this after Manager() gives scenery that did not exist when the preset was
  // applied.
  Scenery& Tagged(const std::string& tag) {
    Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject(tag);
    Scenery& scenery = object.AddComponent<Scenery>();
    CoreGame::BaseUtils::TryInitialize(scenery);
    scenery.RegisterDynamicGameTag({tag});
    return scenery;
  }
};

// Another quality service in the settings screen's seam.
class FixedQualityPreset final : public CoreGame::IV_AutoQualitySettingsManager {
 public:
  int32_t QualityPresetIndex() const override { return 0; }
  void Setup(int32_t) override {}
};

TEST_F(QualityTest, SitsInTheSeamsSlotOnly) {
  V_AutoQualitySettingsManager& manager = Manager({Preset(0, 100, 30)});
  // The helper receives the live manager, a factory for a different service of the same interface,
  // and a way to destroy the manager at once, without waiting for a frame.
  CoreGameTest::ExpectSitsInTheSeamsSlotOnly<V_AutoQualitySettingsManager,
                                             CoreGame::IV_AutoQualitySettingsManager>(
      manager, [] { return std::make_unique<FixedQualityPreset>(); },
      [this, &manager] { rt.Scenes().DestroyImmediate(manager.GetSceneObject()); });
}

TEST_F(QualityTest, WithNothingStoredTheSecondPresetStartsOrTheOnlyOne) {
  // Nothing is stored, so index 1 of the three is taken: quality level 1, LOD 200 and 45 frames
  // per second. The choice is also written back.
  V_AutoQualitySettingsManager& manager =
      Manager({Preset(0, 100, 30), Preset(1, 200, 45), Preset(2, 300, 60)});
  EXPECT_EQ(Engine::QualitySettings::QualityLevel(), 1);
  EXPECT_EQ(Engine::QualitySettings::ShaderMaximumLOD("Custom/Wall"), 200);
  EXPECT_EQ(Engine::QualitySettings::TargetFrameRate(), 45);
  EXPECT_THAT(MemoryAppStorage::Installed().writes, ElementsAre("quality_settings=1"));
  rt.Scenes().Destroy(manager.GetSceneObject());
  rt.Frame();

  // A fresh storage is needed, or the index 1 written above would be found. The single preset has
  // quality level 3 but is stored as 0: what is stored is the position in the list, not the
  // preset's QualitySettingsIndex.
  CoreGame::AppStorage::CreateStorage<MemoryAppStorage>();
  Manager({Preset(3, 150, 30)});
  EXPECT_EQ(Engine::QualitySettings::QualityLevel(), 3);
  EXPECT_THAT(MemoryAppStorage::Installed().writes, ElementsAre("quality_settings=0"));
}

TEST_F(QualityTest, TheStoredIndexIsAppliedAndAnIndexOutsideTheListChangesNothing) {
  CoreGame::AppStorage::Add("quality_settings", int32_t{2});
  V_AutoQualitySettingsManager& manager =
      Manager({Preset(0, 100, 30), Preset(1, 200, 45), Preset(2, 300, 60)});
  EXPECT_EQ(manager.QualityPresetIndex(), 2);
  EXPECT_EQ(Engine::QualitySettings::TargetFrameRate(), 60);
  // Drops the writes made so far, so that the empty list checked at the end speaks only for the
  // two calls below.
  MemoryAppStorage::Installed().writes.clear();
  // The values just outside the valid range 0 to 2. Both must leave the level, the shader LOD and
  // the frame rate of preset 2 as they are and write nothing.
  for (int index : {-1, 3}) {
    manager.Setup(index);
    EXPECT_EQ(Engine::QualitySettings::QualityLevel(), 2);
    EXPECT_EQ(Engine::QualitySettings::ShaderMaximumLOD("Custom/Floor"), 300);
    EXPECT_EQ(Engine::QualitySettings::TargetFrameRate(), 60);
  }
  EXPECT_THAT(MemoryAppStorage::Installed().writes, IsEmpty());
}

TEST_F(QualityTest, TaggedSceneryAppearingLaterIsSwitchedUnlessAnotherPresetCameFirst) {
  V_QualitySettingItem low = Preset(0, 100, 30);
  low.OptionalTaggedBehaviours = {{"street_cars", false}};
  V_QualitySettingItem high = Preset(1, 200, 60);
  high.OptionalTaggedBehaviours = {{"street_cars", true}};
  // Starts with the low preset, whose entry switches the tagged objects off.
  CoreGame::AppStorage::Add("quality_settings", int32_t{0});
  V_AutoQualitySettingsManager& manager = Manager({low, high});
  // The preset is in force for a frame before any tagged object exists, so its search finds
  // nothing yet and has to stay pending until the cars appear.
  rt.Frame();
  Scenery& cars = Tagged("street_cars");
  rt.Frame(2);
  EXPECT_FALSE(cars.GetSceneObject().ActiveSelf()) << "the low preset hides them once they exist";

  // A preset whose search is still pending is dropped by the next Setup.
  manager.Setup(1);
  // Comes in the same frame as the call above, before the high preset's search can run. If that
  // search survived, it could switch the cars back on after the low preset had hidden them.
  manager.Setup(0);
  rt.Frame(2);
  EXPECT_FALSE(cars.GetSceneObject().ActiveSelf());
  manager.Setup(1);
  rt.Frame(2);
  EXPECT_TRUE(cars.GetSceneObject().ActiveSelf()) << "inactive objects are found too";
}

class ConsoleTest : public ::testing::Test {
 protected:
  CoreGameTest::CoreTestRuntime rt;
  ModelTest::FakeLobby lobby;
  WorldViewTest::FakeAppState_Lobby appLobby;

  // The console's actions and the application's quit record are static, so they are cleared here
  // and again in TearDown.
  void SetUp() override {
    appLobby.hasDocument = false;  // no profile loaded
    CoreGame::AppStorage::CreateStorage<MemoryAppStorage>();
    Engine::DebugConsole::Reset();
    Engine::Application::ResetRecords();
  }
  void TearDown() override {
    Engine::DebugConsole::Reset();
    Engine::Application::ResetRecords();
  }
  V_DebugConsoleManager& Console() {
    auto& console =
        rt.Scenes().ActiveScene().CreateObject("Console").AddComponent<V_DebugConsoleManager>();
    CoreGame::BaseUtils::TryInitialize(console);
    return console;
  }
};

TEST_F(ConsoleTest, DeveloperActionsExistOnlyInDevelopmentBuilds) {
  V_DebugConsoleManager& console = Console();
  // Outside a template both branches still have to compile. In other builds the early return ends
  // the test here, so everything below holds for development builds only.
  if constexpr (!CoreGame::cIsDevelopmentBuild) {
    EXPECT_THAT(Engine::DebugConsole::ActionNames(), IsEmpty());
    EXPECT_FALSE(Engine::DebugConsole::Invoke("TurnOffTutor"));
    return;
  }
  EXPECT_THAT(
      Engine::DebugConsole::ActionNames(),
      ElementsAre("Resync", "TurnOffTutor", "Init LNotifications", "Set LNotification in 15sec"));
  EXPECT_TRUE(Engine::DebugConsole::Invoke("Resync"));
  EXPECT_THAT(appLobby.desyncs, ElementsAre(CoreGame::eDesyncStateReason::Testing));
  // With no offline transport the tutorial switch does nothing at all.
  EXPECT_TRUE(Engine::DebugConsole::Invoke("TurnOffTutor"));
  // Still the single entry that Resync left: the tutorial switch has added no desync of its own.
  EXPECT_THAT(appLobby.desyncs, ElementsAre(CoreGame::eDesyncStateReason::Testing));
  EXPECT_EQ(appLobby.offlineResets, 0);
  EXPECT_FALSE(Engine::Application::IsQuitRequested());
  EXPECT_THAT(MemoryAppStorage::Installed().writes, IsEmpty());
  // The actions belong to the component's lifetime: once the frame carries out the destruction,
  // none may remain registered.
  rt.Scenes().Destroy(console.GetSceneObject());
  rt.Frame();
  EXPECT_THAT(Engine::DebugConsole::ActionNames(), IsEmpty());
}

}  // namespace
