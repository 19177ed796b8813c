/*
 * Checks additive scene loading through loader components: the shared countdown over all loaders,
 * a repeated request and recovery from a failed one. NewLoader creates a loader and names its
 * scene, a load is requested, and frames must run before the scene and its callback arrive. Scene
 * files are written into the runtime's resources before the load that needs them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "shell/resources/SceneLoader.h"
#include "tests/shell/resources/ResourcesFixture.h"

namespace ShellResourcesTest {
namespace {

using CoreGameImpl::SceneLoader;

class SceneLoaderTest : public ResourcesFixture {
 protected:
  SceneLoader& NewLoader(const std::string& scene) {
    auto& loader = NewObject("loader_" + scene).AddComponent<SceneLoader>();
    loader.SetSceneName(scene);
    return loader;
  }
};

TEST_F(SceneLoaderTest, StaticScenesCountDownAndTheirBehavioursInitialiseAfterTheReadyCallback) {
  // No loader has been created yet, so the progress is complete from the start.
  EXPECT_EQ(SceneLoader::LoadAllStaticScenes(storage)->Value(), 0);
  rt.WriteResource("Scenes/World.json", R"({ "roots": [ { "name": "Root", "children": [
    { "name": "Off", "active": false, "components": [
      { "type": "ResourcesTest.Probe", "fields": { "tag": "world" } } ] } ] } ] })");
  rt.WriteResource("Scenes/Hud.json", R"({ "roots": [ { "name": "HudRoot" } ] })");
  NewLoader("World");
  NewLoader("Hud");
  ASSERT_EQ(SceneLoader::StaticSceneLoaders().size(), 2u);

  auto progress = SceneLoader::LoadAllStaticScenes(storage);
  EXPECT_EQ(progress->Value(), 2);
  // The listener runs on each change of the count. World takes it from 2 to 1, then its probe is
  // initialised, then Hud takes it from 1 to 0, which puts the probe's two entries between two
  // "ready" entries.
  progress->InstantChangeEvent().AddListener(storage, [&](auto*) { journal.push_back("ready"); });
  journal.clear();  // the listener was brought up to date when added
  Frame(4);
  EXPECT_EQ(progress->Value(), 0);
  EXPECT_NE(Scenes().GetSceneByName("World"), nullptr);
  // The ready callback comes first, then the inactive probe is initialised.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"ready", "world.Create", "world.Construct", "ready"}));

  // Again (after a desync): everything is loaded, counted down inside the call.
  const size_t sceneCount = Scenes().SceneCount();
  EXPECT_EQ(SceneLoader::LoadAllStaticScenes(storage)->Value(), 0);
  EXPECT_EQ(Scenes().SceneCount(), sceneCount);
}

TEST_F(SceneLoaderTest, SecondLoadForALivingCallerIsIgnored) {
  rt.WriteResource("Scenes/Shop.json", R"({ "roots": [ { "name": "ShopRoot" } ] })");
  SceneLoader& loader = NewLoader("Shop");
  int first = 0;
  int second = 0;
  loader.Load(storage, [&] { ++first; });
  // The first request is still under way and its caller, storage, is alive, so this one is dropped
  // together with its callback and is not queued behind the first.
  loader.Load(storage, [&] { ++second; });
  Frame(4);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(Scenes().SceneCount(), 2u);  // "Main" and "Shop", once
}

TEST_F(SceneLoaderTest, UnloadableSceneIsLoggedAndTheLoaderCanTryAgain) {
  SceneLoader& loader = NewLoader("Nowhere");
  CoreGame::ScopedLogCapture capture;
  int ready = 0;
  loader.Load(storage, [&] { ++ready; });
  Frame(3);
  EXPECT_EQ(ready, 0);
  // The failed attempt must clear the loading state. Otherwise the retry below would be ignored
  // like a second request during a load.
  EXPECT_FALSE(loader.IsLoading());
  const auto events = capture.EventsOf("SceneLoader");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Msg(), "Scene 'Nowhere' can't be loaded: nothing has that name.");

  // An empty root list still makes a loadable scene, so the same loader succeeds this time and
  // ready goes from 0 to 1.
  rt.WriteResource("Scenes/Nowhere.json", R"({ "roots": [] })");
  loader.Load(storage, [&] { ++ready; });
  Frame(3);
  EXPECT_EQ(ready, 1);
}

}  // namespace
}  // namespace ShellResourcesTest
