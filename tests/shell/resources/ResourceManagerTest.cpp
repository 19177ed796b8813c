/*
 * Checks how a template path becomes an instance, a component of that instance or the shared
 * template itself. While the app is still loading, a request is served inside the call and returns
 * no handle. After Queued(), requests for one path share an engine load and are instantiated one
 * per frame, so the tests run frames and may dispose a handle in between. Failures take the
 * matching route: thrown to the caller in the first mode, logged and delivered as null in the
 * second.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/logging/CapturingAppender.h"
#include "engine/assets/TemplateError.h"
#include "tests/shell/resources/ResourcesFixture.h"

namespace ShellResourcesTest {
namespace {

using CoreGameImpl::ResourceManager;
using Engine::SceneObject;

class ResourceManagerTest : public ResourcesFixture {};

TEST_F(ResourceManagerTest, WhileLoadingEveryLoadIsServedInsideTheCall) {
  SceneObject& parent = NewObject("parent");
  std::vector<SceneObject*> got;
  auto handle = ResourceManager::Load<SceneObject>(
      "Prefabs/Card", storage, [&](SceneObject* go) { got.push_back(go); }, &parent);
  // An empty handle means that the request is already finished and nothing is left to cancel.
  EXPECT_FALSE(handle.has_value());
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]->Parent(), &parent);
  EXPECT_EQ(got[0]->Name(), "Card");
  // Initialised in three passes, the inactive child's behaviour included.
  EXPECT_EQ(journal, (std::vector<std::string>{"card.Create", "fx.Create", "card.Construct",
                                               "fx.Construct"}));

  // Asking for a component type still makes a whole instance and passes on the component found on
  // it. The tag "card" shows that it is the root's probe, not the one on the Fx child.
  Probe* probe = nullptr;
  Manager().LoadSync<Probe>(
      "Prefabs/Card", storage, [&](Probe* p) { probe = p; }, &parent);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->tag, "card");
  EXPECT_EQ(Manager().LoadedCount(), 1u);  // loaded once, kept
}

TEST_F(ResourceManagerTest, QueuedLoadsShareOneEngineLoadAndInstantiateOnePerFrame) {
  Queued();
  std::vector<std::string> order;
  auto first = ResourceManager::Load<SceneObject>("Prefabs/Card", storage,
                                                  [&](SceneObject*) { order.push_back("a"); });
  auto second = ResourceManager::Load<Probe>("Prefabs/Card", storage,
                                             [&](Probe* p) { order.push_back("b:" + p->tag); });
  EXPECT_TRUE(first.has_value());
  EXPECT_TRUE(second.has_value());
  // The requests differ in result type but name the same path, so they wait on a single engine
  // load.
  EXPECT_EQ(Manager().LoadingCount(), 1u);
  EXPECT_TRUE(order.empty());

  int frames = 0;
  // How many frames the engine load takes is left open, so the loop stops at the first delivery.
  // The limit of 10 keeps a stuck queue from hanging the test.
  while (order.empty() && frames < 10) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(order, (std::vector<std::string>{"a"}));
  EXPECT_EQ(Manager().LoadedCount(), 1u);
  // Exactly one more frame, because the second request gets its instance in the frame after the
  // first.
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b:card"}));
  EXPECT_EQ(Manager().ToInstantiateCount(), 0u);

  // Cached now: the next request waits one frame for its turn, no engine load.
  auto third = ResourceManager::Load<SceneObject>("Prefabs/Card", storage,
                                                  [&](SceneObject*) { order.push_back("c"); });
  EXPECT_EQ(Manager().LoadingCount(), 0u);
  EXPECT_EQ(order.size(), 2u);
  Frame();
  EXPECT_EQ(order.back(), "c");
}

TEST_F(ResourceManagerTest, DisposedHandleMakesNoInstanceButTheTemplateIsCached) {
  Queued();
  int calls = 0;
  auto handle =
      ResourceManager::Load<SceneObject>("Prefabs/Plain", storage, [&](SceneObject*) { ++calls; });
  ASSERT_TRUE(handle.has_value());
  // Disposing cancels the instance and the callback, not the engine load already under way, whose
  // template is kept for later requests.
  handle->Dispose();
  Frame(6);
  EXPECT_EQ(calls, 0);
  EXPECT_NE(Manager().FindLoaded("Prefabs/Plain"), nullptr);
  EXPECT_EQ(Manager().ToInstantiateCount(), 0u);
}

TEST_F(ResourceManagerTest, PreloadHandsOverTheTemplateInOrderOrAtOnceWhenCached) {
  Queued();
  std::vector<std::string> order;
  // A preload passes on the template's own root or component and makes no instance, so both
  // callbacks can arrive without taking instantiation turns.
  ResourceManager::Preload<SceneObject>(
      "Prefabs/Card", storage, [&](SceneObject* root) { order.push_back("root:" + root->Name()); });
  ResourceManager::Preload<Probe>("Prefabs/Card", storage,
                                  [&](Probe* p) { order.push_back("probe:" + p->tag); });
  Frame(6);
  EXPECT_EQ(order, (std::vector<std::string>{"root:Card", "probe:card"}));
  // A cached preload calls back inside the call even in queued mode, while a cached Load still
  // waits a frame for its turn.
  auto handle = ResourceManager::Preload<SceneObject>(
      "Prefabs/Card", storage, [&](SceneObject*) { order.push_back("cached"); });
  EXPECT_FALSE(handle.has_value());
  EXPECT_EQ(order.back(), "cached");
  EXPECT_EQ(Manager().LoadedCount(), 1u);
}

TEST_F(ResourceManagerTest, UnsupportedTypeFailsBeforeAnythingIsQueued) {
  // Runs in both modes, since the type check has to come before the choice between them. The zero
  // counts show that no load was started or cached.
  for (bool queued : {false, true}) {
    CoreGame::AppState::SetStateLoaded(queued);
    try {
      ResourceManager::Load<int>("Prefabs/Card", storage, [](int*) {});
      FAIL() << "no error";
    } catch (const CoreGame::NotImplementedException& e) {
      EXPECT_EQ(std::string(e.what()),
                "Try load not supported resource type 'int', by path 'Prefabs/Card'.");
    }
    EXPECT_THROW(ResourceManager::Preload<int>("Prefabs/Card", storage, [](int*) {}),
                 CoreGame::NotImplementedException);
    EXPECT_EQ(Manager().LoadingCount(), 0u);
    EXPECT_EQ(Manager().LoadedCount(), 0u);
  }
}

TEST_F(ResourceManagerTest, MissingTemplateIsAClearErrorInBothModes) {
  // Synchronous: the caller gets the error, nothing is cached.
  try {
    ResourceManager::Load<SceneObject>("Prefabs/Missing", storage, [](SceneObject*) {});
    FAIL() << "no error";
  } catch (const CoreGame::NullReferenceException& e) {
    // The message calls the type 'Entity' for a SceneObject request; the queued mode logs the same
    // text.
    EXPECT_EQ(std::string(e.what()),
              "Resource of type 'Entity' is not found. Path: 'Prefabs/Missing'.");
  }
  EXPECT_EQ(Manager().LoadedCount(), 0u);

  // Queued: logged once, the entry dropped, its callers hear it with null.
  Queued();
  // Opened after the synchronous part, so that the count below covers the queued failure alone.
  CoreGame::ScopedLogCapture capture;
  std::vector<SceneObject*> got;
  int preloads = 0;
  ResourceManager::Load<SceneObject>("Prefabs/Missing", storage,
                                     [&](SceneObject* go) { got.push_back(go); });
  ResourceManager::Preload<SceneObject>("Prefabs/Missing", storage, [&](SceneObject* root) {
    EXPECT_EQ(root, nullptr);
    ++preloads;
  });
  bool plainArrived = false;
  ResourceManager::Load<SceneObject>("Prefabs/Plain", storage,
                                     [&](SceneObject*) { plainArrived = true; });
  Frame(8);
  // A single null entry shows that the callback ran once and was told of the failure, rather than
  // being dropped.
  EXPECT_EQ(got, (std::vector<SceneObject*>{nullptr}));
  EXPECT_EQ(preloads, 1);
  EXPECT_TRUE(plainArrived);  // the queue moved on
  const auto events = capture.EventsOf("ResourceManager");
  // Two requests failed but one event is logged, because they shared one load.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].level, CoreGame::Level::ERROR);
  EXPECT_EQ(events[0].Msg(), "Resource of type 'Entity' is not found. Path: 'Prefabs/Missing'.");
  EXPECT_TRUE(events[0].hasException);
  EXPECT_EQ(Manager().LoadingCount(), 0u);
}

TEST_F(ResourceManagerTest, PathsLeavingTheContentRootAreRefused) {
  // The file really exists outside the root, so the first path is refused for where it leads and
  // not because nothing is there.
  rt.WriteResource("../outside.json", R"({ "name": "Outside" })");
  for (const char* path : {"../outside", "/etc/passwd", "Prefabs/../../outside"}) {
    // The previous round left the queued mode on, so each path has to switch back before its
    // synchronous half.
    CoreGame::AppState::SetStateLoaded(false);
    int calls = 0;
    try {
      ResourceManager::Load<SceneObject>(path, storage, [&](SceneObject*) { ++calls; });
      ADD_FAILURE() << path;
    } catch (const Engine::TemplateError& e) {
      // The kind tells a refused path from a missing template, which surfaces as a
      // NullReferenceException instead.
      EXPECT_EQ(e.GetKind(), Engine::TemplateError::Kind::Refused) << path;
    }
    Queued();
    std::vector<SceneObject*> got;
    ResourceManager::Load<SceneObject>(path, storage, [&](SceneObject* go) { got.push_back(go); });
    Frame(6);
    // Queued, the refusal is not thrown to the caller but arrives as one null. The calls counter
    // belongs to the synchronous half, whose callback must not have run.
    EXPECT_EQ(got, (std::vector<SceneObject*>{nullptr})) << path;
    EXPECT_EQ(calls, 0);
  }
  EXPECT_EQ(Manager().LoadedCount(), 0u);
}

TEST_F(ResourceManagerTest, SyncLoadOfAQueuedPathCachesItTwiceAndTheFirstWins) {
  Queued();
  // Starts an engine load that is still under way when LoadSync asks for the same path.
  ResourceManager::Preload("Prefabs/Plain");
  SceneObject* sync = nullptr;
  Manager().LoadSync<SceneObject>(
      "Prefabs/Plain", storage, [&](SceneObject* go) { sync = go; }, nullptr);
  ASSERT_NE(sync, nullptr);
  // Taken before the queued load lands. That load then adds a second entry for the path, but
  // lookups keep returning this one, so pointers to it stay the ones in use.
  CoreGameImpl::ResourceLoadedEntry* first = Manager().FindLoaded("Prefabs/Plain");
  Frame(6);
  EXPECT_EQ(Manager().LoadedCount(), 2u);
  EXPECT_EQ(Manager().FindLoaded("Prefabs/Plain"), first);
}

TEST_F(ResourceManagerTest, ComponentTypeTheTemplateLacksStillMakesTheInstance) {
  // Starts as a non-null marker that is never dereferenced, so the null seen later proves that the
  // callback ran and passed null.
  Other* got = reinterpret_cast<Other*>(1);
  // No parent is given, so the instance becomes a root of the active scene. One extra root shows
  // that it was made although the component was not found.
  const size_t roots = Scenes().ActiveScene().RootCount();
  ResourceManager::Load<Other>("Prefabs/Plain", storage, [&](Other* o) { got = o; });
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(Scenes().ActiveScene().RootCount(), roots + 1);
}

TEST_F(ResourceManagerTest, LoadItemWaitsForBothResultsKeepingTheFirstInactive) {
  Queued();
  SceneObject* gotGo = nullptr;
  Probe* gotProbe = nullptr;
  auto item =
      ResourceManager::CreateLoadItem<SceneObject, Probe>(storage, [&](SceneObject* go, Probe* p) {
        gotGo = go;
        gotProbe = p;
        // The first result was held inactive while waiting, so it must have been switched on again
        // before this callback runs.
        EXPECT_TRUE(go->ActiveSelf());
        EXPECT_TRUE(p->GetSceneObject().ActiveSelf());
      });
  ResourceManager::Load<SceneObject>("Prefabs/Plain", item.Data1Delegate());
  ResourceManager::Load<Probe>("Prefabs/Card", item.Data2Delegate());
  // Stops in the gap between the two results: instances are made one per frame, so the first is
  // here while the second still waits.
  while (item.Data1() == nullptr)
    Frame();
  EXPECT_FALSE(item.Data1()->ActiveSelf());
  EXPECT_EQ(gotGo, nullptr);
  Frame(8);
  EXPECT_EQ(gotGo, item.Data1());
  ASSERT_NE(gotProbe, nullptr);
  EXPECT_EQ(gotProbe->tag, "card");
  // Delivering both results ends the item, so it is no longer alive afterwards.
  EXPECT_FALSE(item.IsAlive());

  // Disposed between the two: the first stays inactive, nothing is called.
  int calls = 0;
  auto cancelled = ResourceManager::CreateLoadItem<SceneObject, SceneObject>(
      storage, [&](SceneObject*, SceneObject*) { ++calls; });
  // Fetched before Dispose, so that a load can still be sent through it once the item is
  // cancelled.
  const auto second = cancelled.Data2Delegate();
  ResourceManager::Load<SceneObject>("Prefabs/Plain", cancelled.Data1Delegate());
  // The template is cached from the first half of the test, so one frame is enough for the
  // instance.
  Frame();
  ASSERT_NE(cancelled.Data1(), nullptr);
  cancelled.Dispose();
  ResourceManager::Load<SceneObject>("Prefabs/Plain", second);
  Frame(3);
  EXPECT_EQ(calls, 0);
  // The late result is not stored in the disposed item, so the pair never completes and the
  // callback stays silent.
  EXPECT_EQ(cancelled.Data2(), nullptr);
  EXPECT_FALSE(cancelled.Data1()->ActiveSelf());
}

}  // namespace
}  // namespace ShellResourcesTest
