#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/IDestroyableElement.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/helpers/AnimationEventToParent.h"
#include "core/helpers/DummyEntityStatus.h"
#include "core/helpers/EventTriggerExtension.h"
#include "engine/AnimationEvent.h"
#include "engine/EventTrigger.h"
#include "engine/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGameTest {
namespace {

using CoreGame::DummyEntityStatus;
using CoreGame::EventTriggerExtension;
using ActiveProperty = CoreGame::IEventedProperty<Engine::Object, bool>;

class SceneComponentsTest : public ::testing::Test {
 protected:
  CoreTestRuntime rt;
  CoreGame::WeakCallbacksStorage storage;
  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }
};

TEST_F(SceneComponentsTest, PointerClickListenersGetThePointerDataAndCanBeRemoved) {
  Engine::EventTrigger& trigger =
      Scene().CreateObject("button").AddComponent<Engine::EventTrigger>();
  std::vector<const Engine::PointerEventData*> received;
  Engine::EventTrigger::Entry& entry = EventTriggerExtension::AddPointerClickListener(
      trigger, [&](Engine::PointerEventData& data) { received.push_back(&data); });
  EXPECT_EQ(entry.eventID, Engine::EventTriggerType::PointerClick);
  ASSERT_EQ(trigger.EntryCount(), 1u);

  Engine::PointerEventData click;
  trigger.OnPointerClick(click);
  EXPECT_EQ(received, (std::vector<const Engine::PointerEventData*>{&click}));

  // Event data of another kind is refused; the trigger reports the error.
  Engine::BaseEventData plain;
  trigger.Execute(Engine::EventTriggerType::PointerClick, plain);
  EXPECT_EQ(received.size(), 1u);
  ASSERT_EQ(rt.EngineErrors().size(), 1u);
  EXPECT_NE(rt.EngineErrors()[0].find("Specified cast is not valid."), std::string::npos);

  Engine::EventTrigger::Entry other{};
  EventTriggerExtension::RemovePointerClickListener(trigger, &other);  // not ours: nothing
  EventTriggerExtension::RemovePointerClickListener(trigger, nullptr);
  EXPECT_EQ(trigger.EntryCount(), 1u);
  EventTriggerExtension::RemovePointerClickListener(trigger, &entry);
  EXPECT_EQ(trigger.EntryCount(), 0u);
  trigger.OnPointerClick(click);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(SceneComponentsTest, StatusFollowsTheObjectsActivityWithBothEvents) {
  Engine::SceneObject& parent = Scene().CreateObject("parent");
  Engine::SceneObject& object = parent.CreateChild("object");
  DummyEntityStatus& status = object.AddComponent<DummyEntityStatus>();
  EXPECT_EQ(&status.Init(), &status);
  EXPECT_TRUE(status.IsActive().Value());
  rt.Frame();  // the change to true is delivered

  std::vector<bool> instant, deferred;
  status.IsActive().InstantChangeEvent().AddListener(
      storage, [&](ActiveProperty* p) { instant.push_back(p->Value()); }, false);
  status.IsActive().ChangeEvent().AddListener(
      storage, [&](ActiveProperty* p) { deferred.push_back(p->Value()); }, false);

  parent.SetActive(false);
  EXPECT_FALSE(status.IsActive().Value());
  EXPECT_EQ(instant, (std::vector<bool>{false}));
  rt.Frame();
  EXPECT_EQ(deferred, (std::vector<bool>{false}));

  parent.SetActive(true);
  EXPECT_TRUE(status.IsActive().Value());
  EXPECT_EQ(instant, (std::vector<bool>{false, true}));
}

TEST_F(SceneComponentsTest, StatusIsInactiveWhenAddedToAnInactiveObjectUntilItIsActivated) {
  Engine::SceneObject& object = Scene().CreateObject("object");
  object.SetActive(false);
  DummyEntityStatus& status = object.AddComponent<DummyEntityStatus>().Init();
  EXPECT_FALSE(status.IsActive().Value());
  object.SetActive(true);
  EXPECT_TRUE(status.IsActive().Value());
}

TEST_F(SceneComponentsTest, DestroyingTheObjectRaisesDestroyEventOnceOutsideQuit) {
  Engine::SceneObject& object = Scene().CreateObject("object");
  DummyEntityStatus& status = object.AddComponent<DummyEntityStatus>().Init();
  std::vector<CoreGame::IDestroyableElement*> ended;
  status.DestroyEvent().AddListener(storage,
                                    [&](CoreGame::IDestroyableElement* e) { ended.push_back(e); });
  Engine::Destroy(&object);
  rt.Frame();
  EXPECT_EQ(ended, (std::vector<CoreGame::IDestroyableElement*>{&status}));
  rt.Frame();
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(SceneComponentsTest, DestructionDuringQuitRaisesNothing) {
  Engine::SceneObject& object = Scene().CreateObject("object");
  DummyEntityStatus& status = object.AddComponent<DummyEntityStatus>().Init();
  int ended = 0;
  status.DestroyEvent().AddListener(storage, [&](CoreGame::IDestroyableElement*) { ++ended; });
  rt.Scenes().DispatchApplicationQuit();
  rt.Scenes().DestroyImmediate(object);
  EXPECT_EQ(ended, 0);
}

TEST_F(SceneComponentsTest, AnimationEventsReachTheWeakEventByName) {
  Engine::SceneObject& object = Scene().CreateObject("animated");
  CoreGame::AnimationEventToParent& relay = object.AddComponent<CoreGame::AnimationEventToParent>();
  std::vector<std::string> ids;
  relay.AnimEvent().AddListener(storage, [&](const std::string& id) { ids.push_back(id); });

  EXPECT_EQ((Engine::AnimationEvent{"OnAnmationEvent", "step_left", 0.25f}.Fire(object)), 1);
  relay.OnAnmationEvent("hit");
  EXPECT_EQ(ids, (std::vector<std::string>{"step_left", "hit"}));

  storage.Clear();
  relay.OnAnmationEvent("after");
  EXPECT_EQ(ids.size(), 2u);
}

}  // namespace
}  // namespace CoreGameTest
