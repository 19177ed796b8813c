/*
 * Checks how the kinds of singleton are created, found, recorded and lost. Component singletons
 * are made on demand and stay gone for the run once destroyed, scene ones are found but not
 * created, settings come from a data file or start empty, and custom ones are replaced by a new
 * creation. The records belong to a run: a new CoreTestRuntime or SingletonRun::StartNewRun begins
 * another, while components already in a scene stay there. Many tests use that gap to get a live
 * component without a record.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/Exceptions.h"
#include "core/app/SingletonRun.h"
#include "core/components/ComponentSingleton.h"
#include "core/components/GameCycleManager.h"
#include "core/components/ResourceManagerHost.h"
#include "core/components/SceneComponentSingleton.h"
#include "core/components/SettingsAssetSingleton.h"
#include "core/components/Singleton_CustomCreated.h"
#include "core/components/Singleton_Simple.h"
#include "core/components/TypeName.h"
#include "core/events/WeakRef.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGameTest {

class GlobalService : public CoreGame::ComponentSingleton<GlobalService> {
 public:
  // Raised by the creation handler, so a test can see that repeated look-ups did not run it again.
  int created = 0;

 protected:
  void OnCreated() override { ++created; }
};

class SceneService : public CoreGame::SceneComponentSingleton<SceneService> {};

// Its member tells `onGone`, from its destructor, that the service is going.
class ProbedService : public CoreGame::ComponentSingleton<ProbedService> {
 public:
  // As a member it is destroyed after the body of ProbedService's destructor and before its base
  // class, so `onGone` runs while the service is half gone.
  struct Probe {
    std::function<void()> onGone;
    ~Probe() {
      if (onGone)
        onGone();
    }
  } probe;
};

// Counts its initialisations and holds one value, so a test can tell a loaded asset from an empty
// one; a file without "value" reads as 0.
class TestSettings : public CoreGame::SettingsAssetSingleton<TestSettings> {
 public:
  int initCalls = 0;
  int value = 0;
  void ReadJson(const nlohmann::json& json) override { value = json.value("value", 0); }

 protected:
  void InitSingleton() override { ++initCalls; }
};

class Accessors : public CoreGame::Singleton_CustomCreated<Accessors> {
 public:
  // Virtual so that a test can tell through the base pointer which implementation was created.
  virtual const char* Kind() const { return "base"; }
};
class OfflineAccessors : public Accessors {
 public:
  const char* Kind() const override { return "offline"; }
};

class Arbiter : public CoreGame::Singleton_Simple<Arbiter> {};

namespace {

using CoreGame::GameCycleManager;

class SingletonsTest : public ::testing::Test {
 protected:
  CoreTestRuntime rt;
  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }
};

TEST(TypeNameTest, IsTheShortClassName) {
  EXPECT_EQ(CoreGame::TypeName<GameCycleManager>(), "GameCycleManager");
  EXPECT_EQ(CoreGame::TypeName<GlobalService>(), "GlobalService");
}

TEST_F(SingletonsTest, FirstInstanceInAnEmptySceneIsCreatedOnANamedObjectAndFullyInitialised) {
  GlobalService& service = GlobalService::Instance();
  EXPECT_EQ(service.GetSceneObject().Name(), "GlobalService");
  EXPECT_TRUE(service.IsCreated() && service.IsConstructed() && service.IsInited());
  EXPECT_EQ(service.created, 1);
  EXPECT_TRUE(service.GetSceneObject().KeepAcrossSceneLoads());
  // A second look-up returns the recorded instance, and the scene still holds one component
  // afterwards.
  EXPECT_EQ(&GlobalService::Instance(), &service);
  EXPECT_EQ(rt.Scenes().FindComponents<GlobalService>(true).size(), 1u);
  EXPECT_FALSE(GlobalService::WasDestroyed());
}

TEST_F(SingletonsTest, GameCycleRegistersItselfInItsOwnTable) {
  GameCycleManager& cycle = GameCycleManager::Instance();
  // Ids start at 1, so the cycle took the first one itself, before any other object could
  // register.
  EXPECT_EQ(cycle.GetGameCycleUniqueId(), 1u);
  // Additions to the update table are queued and applied by a tick, so the count is read after a
  // frame.
  rt.Frame();
  EXPECT_EQ(cycle.UpdatablesCount(), 1u);
}

TEST_F(SingletonsTest, ComponentPlacedInTheSceneIsTheInstanceAndASecondOneIsDestroyedQuietly) {
  GlobalService& placed = Scene().CreateObject("placed").AddComponent<GlobalService>();
  EXPECT_TRUE(placed.IsInited()) << "its creation handler recorded and initialised it";
  // The newcomer is already dead when AddComponent returns. Its memory is released in a later
  // frame, which is why it can still be asked whether it is alive.
  GlobalService& extra = Scene().CreateObject("extra").AddComponent<GlobalService>();
  EXPECT_FALSE(extra.IsAlive());
  EXPECT_EQ(&GlobalService::Instance(), &placed);
  rt.Frame();
  EXPECT_TRUE(placed.IsAlive());
  // Quietly means without an engine error; a second scene singleton does raise one.
  EXPECT_TRUE(rt.EngineErrors().empty());
}

TEST_F(SingletonsTest, UnrecordedComponentFoundInTheSceneIsRecordedAndTwoRaiseTooMany) {
  // Components made in an earlier run are unknown to the records of this one.
  GlobalService& first = Scene().CreateObject("first").AddComponent<GlobalService>();
  // The record is forgotten but the component stays in the scene, so Instance() has to find it by
  // searching.
  CoreGame::SingletonRun::StartNewRun();
  EXPECT_EQ(&GlobalService::Instance(), &first);
  EXPECT_TRUE(first.IsInited());

  // Without a new run here `first` would still be on record and `second` would be destroyed on
  // arrival, like `extra` in the test above.
  CoreGame::SingletonRun::StartNewRun();
  GlobalService& second = Scene().CreateObject("second").AddComponent<GlobalService>();
  ASSERT_TRUE(second.IsAlive()) << "the newcomer was the first of its run";
  // Forgets `second` as well, so the search meets two live components and cannot choose between
  // them.
  CoreGame::SingletonRun::StartNewRun();
  try {
    GlobalService::Instance();
    FAIL() << "expected an error";
  } catch (const CoreGame::Exception& e) {
    EXPECT_STREQ(e.what(), "To many GlobalService instances!");
  }
}

TEST_F(SingletonsTest, DestroyedInstanceIsNeverCreatedAgainInTheRun) {
  GlobalService& service = GlobalService::Instance();
  // Destruction has two stages: the singleton reads as destroyed from this call on, and the object
  // itself is released during the next frame. The checks are made on both sides of that release.
  Engine::Destroy(&service.GetSceneObject());
  EXPECT_TRUE(GlobalService::WasDestroyed()) << "at once, before the release";
  // A destroyed singleton raises an error instead of coming back, so late callers cannot revive it
  // while a scene is being torn down.
  EXPECT_THROW(GlobalService::Instance(), CoreGame::NotSupportedException);
  rt.Frame();
  EXPECT_TRUE(GlobalService::WasDestroyed());
  EXPECT_THROW(GlobalService::Instance(), CoreGame::NotSupportedException);
}

TEST_F(SingletonsTest, NewRunStartsWithFreshRecords) {
  // Uses up id 1 in the outer run, so getting 1 again below shows that the next run has a new
  // cycle with its own counter.
  GameCycleManager::Instance();
  {
    // Starts a run while the fixture's runtime is still alive; the two overlap until the end of
    // this block.
    CoreTestRuntime next;
    EXPECT_FALSE(GameCycleManager::WasDestroyed());
    EXPECT_EQ(GameCycleManager::Instance().GetGameCycleUniqueId(), 1u);
  }
}

// Every queued change asks for the running cycle; the one found before is
// taken again only while it is the one a full look-up would give.
TEST_F(SingletonsTest, TheRunningCycleIsGoneAtOnceWhenDestroyed) {
  GameCycleManager& cycle = GameCycleManager::Instance();
  // The two look-ups differ once the cycle is destroyed: this one then gives null, while Current()
  // throws.
  ASSERT_EQ(CoreGame::GameCycle::CurrentUnlessDestroyed(), &cycle);
  EXPECT_EQ(&CoreGame::GameCycle::Current(), &cycle);
  EXPECT_FALSE(CoreGame::GameCycle::CurrentWasDestroyed());
  Engine::Destroy(&cycle.GetSceneObject());
  EXPECT_TRUE(CoreGame::GameCycle::CurrentWasDestroyed()) << "at once, before the release";
  EXPECT_EQ(CoreGame::GameCycle::CurrentUnlessDestroyed(), nullptr);
  rt.Frame();
  EXPECT_EQ(CoreGame::GameCycle::CurrentUnlessDestroyed(), nullptr);
  EXPECT_THROW(CoreGame::GameCycle::Current(), CoreGame::NotSupportedException);
}

TEST_F(SingletonsTest, ANewRunHasItsOwnRunningCycle) {
  // Nothing in this test has asked for the cycle yet, and the look-up must still give the one that
  // Instance() gives.
  CoreGame::GameCycle* first = CoreGame::GameCycle::CurrentUnlessDestroyed();
  ASSERT_EQ(first, &GameCycleManager::Instance());
  CoreTestRuntime next;  // the first run's cycle lives on meanwhile
  CoreGame::GameCycle* second = CoreGame::GameCycle::CurrentUnlessDestroyed();
  // A pointer remembered from the first run would still be valid memory here, so the comparison
  // with `first` is what shows that it was not reused.
  EXPECT_NE(second, first);
  EXPECT_EQ(second, &GameCycleManager::Instance());
  EXPECT_EQ(&CoreGame::GameCycle::Current(), second);
}

TEST(ComponentSingletonWithoutEngineTest, IsADetachedInstanceUntilAnEngineRuns) {
  // These tests use no fixture: a runtime left over from elsewhere would put the instance in a
  // scene and make the checks meaningless.
  ASSERT_EQ(Engine::SceneManager::Current(), nullptr);
  GlobalService& detached = GlobalService::Instance();
  EXPECT_TRUE(detached.IsInited());
  EXPECT_EQ(&GlobalService::Instance(), &detached);
  GameCycleManager& cycle = GameCycleManager::Instance();
  // Two ids in sequence, `id` and `id + 1`, show that both calls reached the same detached cycle
  // and its one counter.
  const uint32_t id = cycle.GenerateGameCycleUid();
  EXPECT_EQ(GameCycleManager::Instance().GenerateGameCycleUid(), id + 1);
  {
    // The runtime begins a run of its own, so the look-up now gives a component on a named scene
    // object instead of the detached one.
    CoreTestRuntime rt;
    GlobalService& placed = GlobalService::Instance();
    EXPECT_TRUE(placed.IsAlive());
    EXPECT_EQ(placed.GetSceneObject().Name(), "GlobalService");
  }
  EXPECT_FALSE(GlobalService::WasDestroyed()) << "the engine's run is over; a new one began";
  // Without an engine again, the look-up makes another detached instance; `detached` and `placed`
  // must not be used here.
  EXPECT_TRUE(GlobalService::Instance().IsInited());
}

TEST(ComponentSingletonWithoutEngineTest, ADetachedInstanceReadsGoneWhileItsMembersGo) {
  ASSERT_EQ(Engine::SceneManager::Current(), nullptr);
  // Makes sure that the instance below is created by this test and that its record belongs to a
  // run which the test can end.
  CoreGame::SingletonRun::StartNewRun();
  ProbedService& detached = ProbedService::Instance();
  CoreGame::WeakRef<ProbedService> weak(&detached);
  int calls = 0;
  // Starts as true, so the last expectation also fails if the callback is not reached.
  bool aliveInCall = true;
  // Runs from inside the destructor. The weak reference must already read as gone there, or a
  // listener could take hold of a service whose members are being destroyed.
  detached.probe.onGone = [&] {
    ++calls;
    aliveInCall = weak.IsAlive();
  };
  CoreGame::SingletonRun::StartNewRun();
  EXPECT_FALSE(ProbedService::WasDestroyed());  // the record lets the old run's instance go
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(aliveInCall);
}

TEST_F(SingletonsTest, SceneSingletonIsFoundNeverCreatedAndReportsItsState) {
  // A component singleton reads as not destroyed in a fresh run; a scene singleton reads as
  // destroyed whenever it has no live instance.
  EXPECT_TRUE(SceneService::WasDestroyed()) << "before any instance";
  EXPECT_FALSE(SceneService::IsAlive());
  try {
    SceneService::Instance();
    FAIL() << "expected an error";
  } catch (const CoreGame::NotImplementedException& e) {
    EXPECT_STREQ(e.what(), "Not found any instance of SceneService");
  }
  // The failed look-up must not leave a component behind.
  EXPECT_TRUE(rt.Scenes().FindComponents<SceneService>(true).empty());

  SceneService& placed = Scene().CreateObject("ui").AddComponent<SceneService>();
  EXPECT_TRUE(SceneService::IsAlive());
  EXPECT_FALSE(SceneService::WasDestroyed());
  EXPECT_TRUE(placed.IsInited());
  EXPECT_EQ(&SceneService::Instance(), &placed);

  // The second component is reported as an engine error and the record stays with the first.
  Scene().CreateObject("ui2").AddComponent<SceneService>();
  ASSERT_EQ(rt.EngineErrors().size(), 1u);
  EXPECT_NE(rt.EngineErrors()[0].find("Not destroyed previous instance of SceneService"),
            std::string::npos);
  EXPECT_EQ(&SceneService::Instance(), &placed);
}

TEST_F(SingletonsTest,
       SceneSingletonDestroyedThenLookedUpInTheSameFrameGivesTheNextScenesComponent) {
  SceneService& old = Scene().CreateObject("old").AddComponent<SceneService>();
  // Clears the record at once although the object waits for the frame. If it did not, `next` would
  // be reported as a second instance instead of taking the record.
  old.DestroyInstance();
  EXPECT_TRUE(SceneService::WasDestroyed());
  SceneService& next = Scene().CreateObject("next").AddComponent<SceneService>();
  EXPECT_EQ(&SceneService::Instance(), &next);
  // Shows that `old` is still waiting while `next` already answers look-ups.
  EXPECT_EQ(rt.Scenes().PendingDestroyCount(), 1u);
  rt.Frame();  // the old one is released; its destruction leaves the record alone
  EXPECT_EQ(&SceneService::Instance(), &next);
  EXPECT_FALSE(SceneService::WasDestroyed());
  // Destroys without waiting for a frame, so the state can be read straight afterwards.
  Engine::DestroyImmediate(&next.GetSceneObject());
  EXPECT_TRUE(SceneService::WasDestroyed());
  EXPECT_FALSE(SceneService::IsAlive());
}

TEST_F(SingletonsTest, SceneSingletonLookupRaisesTooManyForTwoUnrecordedComponents) {
  Scene().CreateObject("a").AddComponent<SceneService>();
  // Each component is added to a run with an empty record, so "b" causes no duplicate error on
  // arrival; the second new run then leaves both unrecorded for the search.
  CoreGame::SingletonRun::StartNewRun();
  Scene().CreateObject("b").AddComponent<SceneService>();
  CoreGame::SingletonRun::StartNewRun();
  try {
    SceneService::Instance();
    FAIL() << "expected an error";
  } catch (const CoreGame::NotImplementedException& e) {
    EXPECT_STREQ(e.what(), "To many SceneService instances!");
  }
}

TEST(SettingsAssetSingletonTest, WithoutAnAssetAnEmptyOneIsCreatedNamedAndInitialised) {
  // The test writes no content to this folder, so there is no asset to load and the settings keep
  // their member defaults.
  CoreTestRuntime rt(std::filesystem::temp_directory_path() / "core-components-no-content");
  TestSettings& settings = TestSettings::Instance();
  EXPECT_EQ(settings.Name(), "TestSettings");
  // Initialisation runs once even though ReadJson had nothing to read.
  EXPECT_EQ(settings.initCalls, 1);
  EXPECT_EQ(settings.value, 0);
  EXPECT_EQ(&TestSettings::Instance(), &settings);
  EXPECT_EQ(TestSettings::FileName(), "TestSettings");
}

TEST(SettingsAssetSingletonTest, IsLoadedFromTheSingletonsDataFolder) {
  // By process, and removed however the test ends.
  const auto root = std::filesystem::temp_directory_path() /
                    ("core-components-settings_" + std::to_string(::getpid()));
  struct Cleanup {
    std::filesystem::path dir;
    // The error_code overload reports a failure instead of throwing, as an exception leaving a
    // destructor would end the program. Declared before the runtime, this object is destroyed
    // after it, so the folder outlives its reader.
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } cleanup{root};
  std::filesystem::create_directories(root / "App" / "SingletonsData");
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // runtime can look for the file. The file name is FileName() plus ".json".
  std::ofstream(root / "App" / "SingletonsData" / "TestSettings.json") << R"({"value": 42})";
  CoreTestRuntime rt(root);
  TestSettings& settings = TestSettings::Instance();
  EXPECT_EQ(settings.value, 42);
  EXPECT_EQ(settings.initCalls, 1);
  EXPECT_EQ(settings.Name(), "TestSettings");
}

TEST(SingletonCustomCreatedTest, IsAbsentUntilCreatedAndEachCreationReplacesIt) {
  // This kind gives null instead of creating itself, so the program has to choose an
  // implementation first.
  EXPECT_EQ(Accessors::Instance(), nullptr);
  OfflineAccessors& offline = Accessors::CreateImplInstance<OfflineAccessors>();
  EXPECT_EQ(Accessors::Instance(), &offline);
  EXPECT_STREQ(Accessors::Instance()->Kind(), "offline");
  // Replaces the offline instance; `offline` is not touched after this line.
  Accessors& plain = Accessors::CreateInstance();
  EXPECT_EQ(Accessors::Instance(), &plain);
  EXPECT_STREQ(Accessors::Instance()->Kind(), "base");
}

TEST(SingletonSimpleTest, IsCreatedOnFirstUse) {
  // Before the first use it reads as destroyed, like a scene singleton, yet Instance() creates it.
  EXPECT_TRUE(Arbiter::WasDestroyed());
  Arbiter& a = Arbiter::Instance();
  EXPECT_FALSE(Arbiter::WasDestroyed());
  EXPECT_EQ(&Arbiter::Instance(), &a);
}

// --- the resource manager's pools -------------------------------------------

class CountingPools : public CoreGame::PoolManager {
 public:
  // Accepts objects by name and counts refused ones too, so the test can see that each request
  // reached this pool manager.
  bool TryFreeEntity(Engine::SceneObject& obj) override {
    ++calls;
    return obj.Name() == "pooled";
  }
  int calls = 0;
};

TEST_F(SingletonsTest, PoolManagerControlsNothingUntilTheShellInstallsItsPools) {
  Engine::SceneObject& pooled = Scene().CreateObject("pooled");
  // Even an object named "pooled" is refused before the installation, so a caller must be ready to
  // destroy it in the usual way.
  EXPECT_FALSE(CoreGame::ResourceManagerHost::PoolManager().TryFreeEntity(pooled));
  auto pools = std::make_unique<CountingPools>();
  // Taken before the move, since `pools` is null afterwards; valid as long as the host keeps the
  // pool manager.
  CountingPools& installed = *pools;
  CoreGame::ResourceManagerHost::Instance().SetPoolManager(std::move(pools));
  EXPECT_TRUE(CoreGame::ResourceManagerHost::PoolManager().TryFreeEntity(pooled));
  EXPECT_FALSE(
      CoreGame::ResourceManagerHost::PoolManager().TryFreeEntity(Scene().CreateObject("other")));
  // One accepted and one refused request; the request made before the installation did not come
  // here.
  EXPECT_EQ(installed.calls, 2);
  // The shell's resource manager lives on this object, under that name.
  EXPECT_EQ(CoreGame::ResourceManagerHost::Instance().GetSceneObject().Name(), "ResourceManager");
  EXPECT_FALSE(CoreGame::ResourceManagerHost::WasDestroyed());
  Engine::DestroyImmediate(&CoreGame::ResourceManagerHost::Instance().GetSceneObject());
  EXPECT_TRUE(CoreGame::ResourceManagerHost::WasDestroyed());
}

}  // namespace
}  // namespace CoreGameTest
