/*
 * Runs two scene helpers on objects in a test runtime: click listeners on an event trigger, and a
 * component that passes animation events on to a weak event. Each test fires the engine side and
 * checks what reached a local list, then ends the subscription and fires again to show that
 * nothing more arrives.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/WeakCallbacksStorage.h"
#include "core/helpers/AnimationEventToParent.h"
#include "core/helpers/EventTriggerExtension.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventTrigger.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGameTest {
namespace {

using CoreGame::EventTriggerExtension;

class SceneComponentsTest : public ::testing::Test {
 protected:
  // Declared before the storage, so the subscriptions end before the scene and its components are
  // torn down.
  CoreTestRuntime rt;
  CoreGame::WeakCallbacksStorage storage;
  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }
};

TEST_F(SceneComponentsTest, PointerClickListenersGetThePointerDataAndCanBeRemoved) {
  Engine::EventTrigger& trigger =
      Scene().CreateObject("button").AddComponent<Engine::EventTrigger>();
  // Keeps addresses, so the comparison shows that the listener gets the caller's own object and
  // not a copy.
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
  // The cast fails before the listener is called, and the error ends up in EngineErrors instead of
  // leaving Execute.
  trigger.Execute(Engine::EventTriggerType::PointerClick, plain);
  EXPECT_EQ(received.size(), 1u);
  ASSERT_EQ(rt.EngineErrors().size(), 1u);
  EXPECT_NE(rt.EngineErrors()[0].find("Specified cast is not valid."), std::string::npos);

  // Entries are matched by address, so one that the trigger does not hold removes nothing.
  Engine::EventTrigger::Entry other{};
  EventTriggerExtension::RemovePointerClickListener(trigger, &other);  // not ours: nothing
  EventTriggerExtension::RemovePointerClickListener(trigger, nullptr);
  EXPECT_EQ(trigger.EntryCount(), 1u);
  EventTriggerExtension::RemovePointerClickListener(trigger, &entry);
  EXPECT_EQ(trigger.EntryCount(), 0u);
  trigger.OnPointerClick(click);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(SceneComponentsTest, AnimationEventsReachTheWeakEventByName) {
  Engine::SceneObject& object = Scene().CreateObject("animated");
  CoreGame::AnimationEventToParent& relay = object.AddComponent<CoreGame::AnimationEventToParent>();
  std::vector<std::string> ids;
  relay.AnimEvent().AddListener(storage, [&](const std::string& id) { ids.push_back(id); });

  // The method is found by its text name, so the string must match the component's spelling
  // exactly.
  EXPECT_EQ((Engine::AnimationEvent{"OnAnmationEvent", "step_left", 0.25f}.Fire(object)), 1);
  relay.OnAnmationEvent("hit");
  EXPECT_EQ(ids, (std::vector<std::string>{"step_left", "hit"}));

  storage.Clear();
  relay.OnAnmationEvent("after");
  EXPECT_EQ(ids.size(), 2u);
}

}  // namespace
}  // namespace CoreGameTest
