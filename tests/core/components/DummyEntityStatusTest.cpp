/*
 * Checks DummyEntityStatus, a component that mirrors its object's activity in an evented flag and
 * reports its own end. The tests switch or destroy scene objects and listen through the fixture's
 * callback storage. Two delivery times matter: the instant event is checked right after SetActive,
 * the change event after rt.Frame(), which delivers it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/components/DummyEntityStatus.h"
#include "core/components/IDestroyableElement.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGameTest {
namespace {

using CoreGame::DummyEntityStatus;
using ActiveProperty = CoreGame::IEventedProperty<Engine::Object, bool>;

class DummyEntityStatusTest : public ::testing::Test {
 protected:
  CoreTestRuntime rt;
  CoreGame::WeakCallbacksStorage storage;
  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }
};

TEST_F(DummyEntityStatusTest, StatusFollowsTheObjectsActivityWithBothEvents) {
  Engine::SceneObject& parent = Scene().CreateObject("parent");
  Engine::SceneObject& object = parent.CreateChild("object");
  DummyEntityStatus& status = object.AddComponent<DummyEntityStatus>();
  EXPECT_EQ(&status.Init(), &status);
  EXPECT_TRUE(status.IsActive().Value());
  rt.Frame();  // the change to true is delivered

  // The lists start after the frame that delivered the first change, so they hold only what the
  // parent's switches cause.
  std::vector<bool> instant, deferred;
  status.IsActive().InstantChangeEvent().AddListener(
      storage, [&](ActiveProperty* p) { instant.push_back(p->Value()); }, false);
  status.IsActive().ChangeEvent().AddListener(
      storage, [&](ActiveProperty* p) { deferred.push_back(p->Value()); }, false);

  // Only the parent is switched; the object's own flag stays set, so the status must follow the
  // activity in the hierarchy.
  parent.SetActive(false);
  EXPECT_FALSE(status.IsActive().Value());
  EXPECT_EQ(instant, (std::vector<bool>{false}));
  rt.Frame();
  EXPECT_EQ(deferred, (std::vector<bool>{false}));

  parent.SetActive(true);
  EXPECT_TRUE(status.IsActive().Value());
  EXPECT_EQ(instant, (std::vector<bool>{false, true}));
}

TEST_F(DummyEntityStatusTest, StatusIsInactiveWhenAddedToAnInactiveObjectUntilItIsActivated) {
  Engine::SceneObject& object = Scene().CreateObject("object");
  object.SetActive(false);
  DummyEntityStatus& status = object.AddComponent<DummyEntityStatus>().Init();
  EXPECT_FALSE(status.IsActive().Value());
  // Activation updates the flag at once; no frame is run before the check.
  object.SetActive(true);
  EXPECT_TRUE(status.IsActive().Value());
}

TEST_F(DummyEntityStatusTest, DestroyingTheObjectRaisesDestroyEventOnceOutsideQuit) {
  Engine::SceneObject& object = Scene().CreateObject("object");
  DummyEntityStatus& status = object.AddComponent<DummyEntityStatus>().Init();
  std::vector<CoreGame::IDestroyableElement*> ended;
  status.DestroyEvent().AddListener(storage,
                                    [&](CoreGame::IDestroyableElement* e) { ended.push_back(e); });
  Engine::Destroy(&object);
  rt.Frame();
  EXPECT_EQ(ended, (std::vector<CoreGame::IDestroyableElement*>{&status}));
  // A second frame shows that the event is not repeated once the object is gone.
  rt.Frame();
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(DummyEntityStatusTest, DestructionDuringQuitRaisesNothing) {
  Engine::SceneObject& object = Scene().CreateObject("object");
  DummyEntityStatus& status = object.AddComponent<DummyEntityStatus>().Init();
  int ended = 0;
  status.DestroyEvent().AddListener(storage, [&](CoreGame::IDestroyableElement*) { ++ended; });
  // Quit has to be announced before the object goes: the status then ends without raising
  // DestroyEvent.
  rt.Scenes().DispatchApplicationQuit();
  rt.Scenes().DestroyImmediate(object);
  EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace CoreGameTest
