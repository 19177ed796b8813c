// The named object registry, the instantiator and the follow component.
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "engine/assets/Template.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "view/world/WorldViewComponents.h"
#include "view/world/toolkit/V_EntityComponentAccessor.h"
#include "view/world/toolkit/V_FollowTo.h"
#include "view/world/toolkit/V_ObjectInstantiator.h"

namespace {

using namespace CoreGame;

// Each test builds plain scene objects in a fresh runtime, adds one component and watches how it
// copes with its object, target or copy being changed or destroyed. The runtime uses a manual
// clock, so the follow component moves only when a test takes a step. The last test needs no
// objects and checks the names under which content can ask for the components.
class SmallComponentsTest : public ::testing::Test {
 protected:
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  // A reference into the runtime, which needs the clock in turn, so the three members must keep
  // this order.
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
};

TEST_F(SmallComponentsTest, RegistryTakesTheFirstEntryOfAName) {
  auto& widget = scene.CreateObject("widget");
  auto& first = widget.CreateChild("first");
  auto& second = widget.CreateChild("second");
  second.AddComponent<Engine::CanvasGroup>();
  auto& accessor = widget.AddComponent<V_EntityComponentAccessor>();
  accessor.Add("icon", &first);
  // A repeated name is accepted without an error, but lookups keep answering with the first entry.
  accessor.Add("icon", &second);
  accessor.Add("progressView", &second);

  EXPECT_EQ(accessor.TryFindEntity("icon"), &first);
  EXPECT_EQ(accessor.TryFindTransform("icon"), &first.GetTransform());
  // The name is resolved before the type: "icon" leads to the first child, which has no group, and
  // the search does not go on to the second child, which has one.
  EXPECT_EQ(accessor.TryFindComponent<Engine::CanvasGroup>("icon"), nullptr);
  EXPECT_NE(accessor.TryFindComponent<Engine::CanvasGroup>("progressView"), nullptr);
  // Names are compared with case.
  EXPECT_EQ(accessor.TryFindEntity("Icon"), nullptr);
  try {
    // The Find forms throw where the TryFind forms return null. The whole message is compared,
    // including the type name without its namespace.
    accessor.FindComponent<Engine::CanvasGroup>("icon");
    FAIL();
  } catch (const NotImplementedException& e) {
    EXPECT_STREQ(e.what(), "Not found component with name 'icon' or it not 'CanvasGroup' type.");
  }
  try {
    accessor.FindEntity("description");
    FAIL();
  } catch (const NotImplementedException& e) {
    EXPECT_STREQ(e.what(), "Not found game object with name 'description'.");
  }
  // A destroyed object reads as none.
  runtime.Scenes().Destroy(first);
  // The dead entry still holds its name, so the second "icon" entry does not take over.
  EXPECT_EQ(accessor.TryFindEntity("icon"), nullptr);
  EXPECT_THROW(accessor.FindEntity("icon"), NotImplementedException);
}

TEST_F(SmallComponentsTest, InstantiatorKeepsOneCopyAndRemakesALostOne) {
  auto tmpl = Engine::Template::Create("Prefabs/Test/Part");
  tmpl->Root().AddComponent<Engine::CanvasGroup>();
  auto& holder = scene.CreateObject("holder");
  // Set the template before the component wakes, as a template binding does.
  auto component = std::make_unique<V_ObjectInstantiator>();
  component->SetTemplate(Engine::TemplateRef(tmpl));
  auto& instantiator =
      static_cast<V_ObjectInstantiator&>(holder.AttachComponent(std::move(component)));
  // Asking for the object makes sure a copy exists under the holder; the second request below
  // returns the same one, and the holder still has one child.
  Engine::SceneObject* copy = instantiator.HoldedObject();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), &holder);
  EXPECT_EQ(holder.ChildCount(), 1u);
  EXPECT_EQ(instantiator.HoldedObject(), copy);
  EXPECT_NE(instantiator.GetSpawnedComponent<Engine::CanvasGroup>(), nullptr);
  runtime.Scenes().Destroy(*copy);
  // The copy was destroyed from outside while the instantiator lived on, so the next request makes
  // a new one. The old pointer is from here on compared as an address and not followed.
  Engine::SceneObject* again = instantiator.HoldedObject();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, copy);
}

TEST_F(SmallComponentsTest, FollowKeepsTheTargetsXAndZ) {
  auto& target = scene.CreateObject("target");
  target.GetTransform().SetPosition({3, 4, 5});
  auto& follower = scene.CreateObject("follower");
  follower.GetTransform().SetPosition({0, 9, 0});
  auto& follow = follower.AddComponent<V_FollowTo>();
  follow.target.Set(&target.GetTransform());
  // With the default settings the height is left alone: x and z become 3 and 5 while y stays at 9.
  runtime.Step(0.1f);
  EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(3, 9, 5));
  follow.ignoreY = false;
  // With the height followed and inverted, the target's 4 becomes -4.
  follow.invertY = true;
  runtime.Step(0.1f);
  EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(3, -4, 5));
  follow.invertY = false;
  target.GetTransform().SetPosition({1, 2, 3});
  runtime.Step(0.1f);
  EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(1, 2, 3));
  runtime.Scenes().Destroy(target);
  // With its target gone the follower keeps its last position, and the step must run through.
  runtime.Step(0.1f);
  EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(1, 2, 3));
  // Checks a default on an instance that is in no scene.
  EXPECT_EQ(V_LookAtCamera().useAxis, eDirectionType::ByY);
}

TEST_F(SmallComponentsTest, ContentCanNameTheToolkitComponents) {
  RegisterWorldViewComponents();
  // Registration may be asked for from several places, so repeating it must be harmless.
  RegisterWorldViewComponents();  // again: no change
  for (const char* name : {"V_EntityComponentAccessor", "V_ObjectInstantiator", "V_FollowTo",
                           "V_LookAtCamera", "UI_CanvasScalerInitializer", "UI_CanvasCorrector",
                           "UI_CanvasGroupControl", "UI_BtnHandler_OpenCloseWidget",
                           "UI_BtnHandler_OpenPrevScreen", "UI_BtnHandler_OpenScreen"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Engine::ComponentRegistry::IsRegistered(name));
  }
}

}  // namespace
