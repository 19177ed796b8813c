/*
 * Exercises a loader that keeps one prefab instance under its own scene object, from the request
 * through cancelling and unloading to a retry after failure. NewLoader configures and initialises
 * a loader, Load or one of the static Start functions asks for the instance, InstanceRef exposes
 * it, and Unload gives it up or cancels a request still pending. Tests that call Queued() must run
 * frames before the instance exists.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "shell/resources/PrefabLoader.h"
#include "tests/shell/resources/ResourcesFixture.h"

namespace ShellResourcesTest {
namespace {

using CoreGameImpl::PrefabLoader;
using Engine::SceneObject;

class PrefabLoaderTest : public ResourcesFixture {
 protected:
  PrefabLoader& NewLoader(const std::string& name,
                          const std::string& path,
                          int32_t priority = 0,
                          bool reload = false,
                          bool onStart = false) {
    SceneObject& go = NewObject(name);
    auto& loader = go.AddComponent<PrefabLoader>();
    loader.EditorUpdatePrefabPath(path);
    loader.EditorUpdate_LoadPriority(priority);
    loader.EditorUpdate_IsReloadOnResync(reload);
    loader.EditorUpdate_IsLoadOnStart(onStart);
    // Initialised last, so that the path, priority and flags are already set when initialisation
    // reads the loader.
    CoreGame::BaseUtils::TryInitialize(loader);
    return loader;
  }
};

TEST_F(PrefabLoaderTest, LoadKeepsOneInstanceUnderTheLoader) {
  PrefabLoader& loader = NewLoader("screens", "Prefabs/Card");
  int ready = 0;
  loader.Load(storage, [&] { ++ready; });
  EXPECT_EQ(ready, 1);
  SceneObject* instance = loader.InstanceRef().Value();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->Parent(), &loader.GetSceneObject());
  loader.LoadSync(storage, [&] { ++ready; });  // already there: at once, nothing loaded
  EXPECT_EQ(ready, 2);
  EXPECT_EQ(loader.GetSceneObject().ChildCount(), 1u);

  EXPECT_TRUE(loader.Unload());
  EXPECT_EQ(loader.InstanceRef().Value(), nullptr);
  // This path is not under pool control, so unloading destroys the instance. A pooled one would
  // survive and go back to its pool.
  EXPECT_FALSE(instance->IsAlive());
  // Nothing is left to drop or cancel, which the second call reports with false.
  EXPECT_FALSE(loader.Unload());
}

TEST_F(PrefabLoaderTest, PendingRequestRefusesASecondAndUnloadCancelsIt) {
  Queued();
  PrefabLoader& loader = NewLoader("screens", "Prefabs/Plain");
  int ready = 0;
  loader.Load(storage, [&] { ++ready; });
  // True although no instance exists yet: a pending request counts as something to unload.
  EXPECT_TRUE(loader.HaveToUnload());
  try {
    loader.Load(storage, [&] { ++ready; });
    FAIL() << "no error";
  } catch (const CoreGame::NotImplementedException& e) {
    EXPECT_EQ(std::string(e.what()), "More than one resource request isn't supported!");
  }
  EXPECT_TRUE(loader.Unload());
  // The frames give the cancelled request time to finish. A count still at 0 shows that its
  // callback was dropped, not just delayed.
  Frame(6);
  EXPECT_EQ(ready, 0);
  EXPECT_EQ(loader.InstanceRef().Value(), nullptr);
  loader.Load(storage, [&] { ++ready; });
  Frame(2);
  EXPECT_EQ(ready, 1);
  EXPECT_NE(loader.InstanceRef().Value(), nullptr);
}

TEST_F(PrefabLoaderTest, ListsAreSortedByPriorityAndCountDown) {
  // No loader exists yet, so there is nothing to wait for and the countdown starts at its end
  // value, 0.
  auto empty = PrefabLoader::StartLoadDynamicPrefabs(storage);
  EXPECT_EQ(empty->Value(), 0);
  PrefabLoader& late = NewLoader("late", "Prefabs/Plain", 5, true, true);
  PrefabLoader& early = NewLoader("early", "Prefabs/Plain", -1, true, false);
  PrefabLoader& same = NewLoader("same", "Prefabs/Plain", 5, false, true);
  // Holds the loaders created with the reload flag, lowest priority first: early at -1 precedes
  // late at 5 although late was created before it.
  EXPECT_EQ(PrefabLoader::ResyncReloadedList(), (std::vector<PrefabLoader*>{&early, &late}));
  ASSERT_EQ(PrefabLoader::StartedPrefabsLoaders().size(), 2u);

  Queued();
  auto progress = PrefabLoader::StartLoadStartedPrefabs(storage);
  // The 2 stands for early and late, the loaders on the reload list. The loader named same is on
  // the start list alone and gets no instance.
  EXPECT_EQ(progress->Value(), 2);
  Frame(8);
  EXPECT_EQ(progress->Value(), 0);
  EXPECT_EQ(same.InstanceRef().Value(), nullptr);  // start list untouched
  PrefabLoader::StartUnloadAll();
  EXPECT_EQ(late.InstanceRef().Value(), nullptr);
  EXPECT_EQ(early.InstanceRef().Value(), nullptr);
}

TEST_F(PrefabLoaderTest, PooledInstanceGoesBackToItsPool) {
  Pools().AddToPoolControl("Prefabs/Plain", 1, 0);
  PrefabLoader& loader = NewLoader("screens", "Prefabs/Plain");
  // An empty callback is accepted; the instance is then read from InstanceRef.
  loader.Load(storage, {});
  SceneObject* instance = loader.InstanceRef().Value();
  ASSERT_NE(instance, nullptr);
  EXPECT_TRUE(loader.Unload());
  EXPECT_TRUE(instance->IsAlive());
  EXPECT_EQ(instance->Parent(), &ManagerObject());
  // The prefilled instance was taken by the loader and returned by Unload, so the prepared count
  // goes from 1 to 0 and back to 1.
  EXPECT_EQ(Pools().FindPool("Prefabs/Plain")->PreparedCount(), 1u);
}

TEST_F(PrefabLoaderTest, CachedComponentRewriteIsWarned) {
  PrefabLoader& loader = NewLoader("screens", "Prefabs/Card");
  loader.Load(storage, {});
  // Capturing starts before the first lookup, so a warning there would also be counted. Looking up
  // Probe fills the cache silently, the first lookup of Other replaces it and warns, and the
  // second finds Other cached: one event in all.
  CoreGame::ScopedLogCapture capture;
  EXPECT_NE(loader.GetLoadedComponent<Probe>(true), nullptr);
  loader.InstanceRef().Value()->AddComponent<Other>();
  Other* other = loader.GetLoadedComponent<Other>(true);
  EXPECT_NE(other, nullptr);
  EXPECT_EQ(loader.GetLoadedComponent<Other>(true), other);
  const auto events = capture.EventsOf("PrefabLoader");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].level, CoreGame::Level::WARN);
  EXPECT_EQ(events[0].Msg(),
            "Cached component in PrefabLoader rewrited. Game object name: screens");
}

TEST_F(PrefabLoaderTest, FailedQueuedLoadLeavesTheLoaderEmptyAndRetryable) {
  Queued();
  PrefabLoader& loader = NewLoader("screens", "Prefabs/Missing");
  int ready = 0;
  loader.Load(storage, [&] { ++ready; });
  Frame(6);
  EXPECT_EQ(ready, 0);
  // The failed request no longer counts as pending. If it did, the next Load would be refused as a
  // second request.
  EXPECT_FALSE(loader.HaveToUnload());
  // The same path works once the template exists, so a failed load is not remembered as a lasting
  // result.
  rt.WriteResource("Prefabs/Missing.json", R"({ "name": "Late" })");
  loader.Load(storage, [&] { ++ready; });  // no "More than one resource request"
  Frame(6);
  EXPECT_EQ(ready, 1);

  // In the synchronous mode the caller gets the error; the loader stays empty.
  CoreGame::AppState::SetStateLoaded(false);
  PrefabLoader& broken = NewLoader("broken", "Prefabs/Nothing");
  EXPECT_THROW(broken.Load(storage, {}), CoreGame::NullReferenceException);
  EXPECT_FALSE(broken.HaveToUnload());
}

}  // namespace
}  // namespace ShellResourcesTest
