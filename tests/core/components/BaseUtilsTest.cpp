/*
 * Exercises BaseUtils inside a test scene: initialising the behaviours under an object, destroying
 * objects with regard to pools, and handling enums whose type is known only at run time. Step
 * components write their create and construct hooks to a shared journal, so a test compares whole
 * call orders instead of single flags. The fixture declares that journal ahead of the runtime,
 * since the components keep a reference to it. The destroy tests go through the
 * ResourceManagerHost singleton, either giving it FakePools or destroying it first.
 */
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "core/components/GameBehaviour.h"
#include "core/components/ResourceManagerHost.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGame {
namespace {

using Journal = std::vector<std::string>;

class Step : public GameBehaviour {
 public:
  Step(Journal& sink, std::string stepName) : journal(sink), name(std::move(stepName)) {}
  Journal& journal;
  std::string name;
  std::function<void()> onCreated;

 protected:
  void OnCreated() override {
    journal.push_back(name + ".Create");
    if (onCreated)
      onCreated();
  }
  void OnConstructed() override {
    GameBehaviour::OnConstructed();
    journal.push_back(name + ".Construct");
  }
};

// Its create step itself fails, past the hook's own error guard.
class FailingCreate : public GameBehaviour {
 public:
  void External_Create() override { throw std::runtime_error("create failed"); }
};

// Controls the objects it was told about, as the shell's pools do.
class FakePools : public PoolManager {
 public:
  // True means the pool has taken the object, which then stays alive; false leaves the destruction
  // to the caller.
  bool TryFreeEntity(Engine::SceneObject& obj) override {
    if (!controlled.contains(&obj))
      return false;
    freed.push_back(&obj);
    return true;
  }
  std::set<const Engine::SceneObject*> controlled;
  std::vector<const Engine::SceneObject*> freed;
};

class BaseUtilsTest : public testing::Test {
 protected:
  Journal journal;  // outlives the runtime
  CoreGameTest::CoreTestRuntime rt;
  Engine::SceneObject& NewObject(const std::string& name) {
    return rt.Scenes().ActiveScene().CreateObject(name);
  }
  Step& Add(Engine::SceneObject& go, const std::string& name) {
    return go.AddComponent<Step>(journal, name);
  }
};

TEST_F(BaseUtilsTest, SceneObjectFormInitialisesDescendantsThenComponentsAddedOnTheWay) {
  Engine::SceneObject& go = NewObject("go");
  Engine::SceneObject& child = go.CreateChild("child");
  child.SetActive(false);
  Add(go, "a");
  Step& b = Add(go, "b");
  Add(child, "c");  // inactive descendant: included
  // d joins while the create pass is under way. It is not slipped into that pass: the first three
  // finish both passes, then d gets its own Create and Construct.
  b.onCreated = [&] { Add(go, "d"); };

  BaseUtils::TryInitialize(go);
  EXPECT_EQ(journal, (Journal{"a.Create", "b.Create", "c.Create",           //
                              "a.Construct", "b.Construct", "c.Construct",  //
                              "d.Create", "d.Construct"}));
  std::vector<GameBehaviour*> all;
  go.GetComponentsInChildren(all, true);
  ASSERT_EQ(all.size(), 4u);
  for (GameBehaviour* c : all)
    EXPECT_TRUE(c->IsInited());

  journal.clear();
  BaseUtils::TryInitialize(go);  // everything already inited: skipped
  EXPECT_TRUE(journal.empty());
}

TEST_F(BaseUtilsTest, SceneObjectFormReusesItsListsAlsoWhenNested) {
  Engine::SceneObject& outer = NewObject("outer");
  Engine::SceneObject& inner = NewObject("inner");
  Add(inner, "i");
  // Initialising inner from outer's create hook starts the second run while the first still uses
  // its list, so a single shared list would be overwritten.
  Add(outer, "o").onCreated = [&] { BaseUtils::TryInitialize(inner); };
  const size_t before = BaseUtils::InitializeBufferDepth();
  BaseUtils::TryInitialize(outer);
  const size_t after = BaseUtils::InitializeBufferDepth();
  EXPECT_GE(after, 2u);  // the nested run borrowed a second list
  // Earlier runs may have left lists behind, so the growth is bounded rather than fixed: starting
  // at 0 gives 2, starting at 2 may stay at 2.
  EXPECT_LE(after, before + 2);
  EXPECT_EQ(journal.front(), "o.Create");
  EXPECT_EQ(journal[1], "i.Create");
  BaseUtils::TryInitialize(outer);
  EXPECT_EQ(BaseUtils::InitializeBufferDepth(), after);  // no new list
}

TEST_F(BaseUtilsTest, HookErrorReachesCallerAndListReturnsToTheStack) {
  Engine::SceneObject& go = NewObject("go");
  Add(go, "a");
  BaseUtils::TryInitialize(go);  // prime the stack
  // With a list already on the stack, the failing run can borrow it instead of making a new one;
  // an equal depth afterwards shows that it was put back while the exception passed through.
  const size_t depth = BaseUtils::InitializeBufferDepth();
  Engine::SceneObject& other = NewObject("other");
  other.AddComponent<FailingCreate>();
  EXPECT_THROW(BaseUtils::TryInitialize(other), std::runtime_error);
  EXPECT_EQ(BaseUtils::InitializeBufferDepth(), depth);
}

TEST_F(BaseUtilsTest, DestroyIsPoolAware) {
  auto pools = std::make_unique<FakePools>();
  FakePools& fake = *pools;
  ResourceManagerHost::Instance().SetPoolManager(std::move(pools));

  Engine::SceneObject& pooled = NewObject("pooled");
  Engine::SceneObject& plain = NewObject("plain");
  Engine::SceneObject& immediate = NewObject("immediate");
  Engine::SceneObject& carrier = NewObject("carrier");
  Step& onCarrier = Add(carrier, "s");
  fake.controlled.insert(&pooled);

  BaseUtils::Destroy(&pooled);
  EXPECT_TRUE(pooled.IsAlive());
  EXPECT_EQ(fake.freed, (std::vector<const Engine::SceneObject*>{&pooled}));

  BaseUtils::Destroy(&plain);
  EXPECT_FALSE(plain.IsAlive());
  EXPECT_EQ(rt.Scenes().PendingDestroyCount(), 1u);  // released at the end of the frame

  BaseUtils::DestroyImmediate(&immediate);
  // Immediate destruction bypasses the queue, so the count stays at the one entry made by plain.
  EXPECT_EQ(rt.Scenes().PendingDestroyCount(), 1u);

  BaseUtils::DestroyGo(&onCarrier);
  EXPECT_FALSE(carrier.IsAlive());

  BaseUtils::Destroy(nullptr);
  BaseUtils::DestroyGo(nullptr);
  BaseUtils::Destroy(&plain);  // already destroyed: nothing, no second queue entry
  // Two entries in total, for plain and carrier. The null calls and the repeated destroy add none.
  EXPECT_EQ(rt.Scenes().PendingDestroyCount(), 2u);
}

TEST_F(BaseUtilsTest, NothingIsDestroyedOnceTheResourceManagerIsGone) {
  Engine::SceneObject& go = NewObject("go");
  ResourceManagerHost& manager = ResourceManagerHost::Instance();
  // Destroying the host's object is what makes WasDestroyed true; from then on both destroy calls
  // leave go alive, the immediate one included.
  rt.Scenes().DestroyImmediate(manager.GetSceneObject());
  ASSERT_TRUE(ResourceManagerHost::WasDestroyed());
  BaseUtils::Destroy(&go);
  BaseUtils::DestroyImmediate(&go);
  EXPECT_TRUE(go.IsAlive());
}

// --- enumerations without their static type ---

enum class eScreen : int32_t { None = 0, Shop = 7 };
enum class eOther : int32_t { Seven = 7 };
// 2 to the 40th does not fit in 32 bits, but the cast is refused by underlying type and not by
// value: eByte::One would fit and throws as well.
enum class eWide : int64_t { Big = 1LL << 40 };
enum class eByte : uint8_t { One = 1 };
enum ePlain { PlainA = -3 };  // unscoped: underlying type chosen by the compiler

TEST(BaseUtils, ToInt32OnlyForSigned32BitEnums) {
  EXPECT_EQ(BaseUtils::ToInt32(eScreen::Shop), 7);
  EXPECT_THROW(BaseUtils::ToInt32(eWide::Big), InvalidCastException);
  EXPECT_THROW(BaseUtils::ToInt32(eByte::One), InvalidCastException);
  // The test body is no template, so the skipped branch must still compile; the condition only
  // keeps the check from running where the compiler chose another type for ePlain.
  if constexpr (std::is_same_v<std::underlying_type_t<ePlain>, int32_t>) {
    EXPECT_EQ(BaseUtils::ToInt32(PlainA), -3);
  }
}

TEST(BaseUtils, EqualsOfBoxedEnums) {
  const std::optional<BoxedEnum> none;
  EXPECT_TRUE(BaseUtils::Equals(none, none));
  EXPECT_FALSE(BaseUtils::Equals(none, BoxedEnum(eScreen::Shop)));
  EXPECT_FALSE(BaseUtils::Equals(BoxedEnum(eScreen::Shop), none));
  EXPECT_TRUE(BaseUtils::Equals(BoxedEnum(eScreen::Shop), BoxedEnum(eScreen::Shop)));
  EXPECT_FALSE(BaseUtils::Equals(BoxedEnum(eScreen::Shop), BoxedEnum(eScreen::None)));
  EXPECT_FALSE(BaseUtils::Equals(BoxedEnum(eScreen::Shop),
                                 BoxedEnum(eOther::Seven)));  // same value, other type

  // An empty box differs even from the enumerator with value 0, so empty is not read as None.
  EXPECT_FALSE(BaseUtils::Equals(none, eScreen::None));
  EXPECT_TRUE(BaseUtils::Equals(BoxedEnum(eScreen::Shop), eScreen::Shop));
  EXPECT_FALSE(BaseUtils::Equals(BoxedEnum(eScreen::Shop), eScreen::None));
  EXPECT_FALSE(BaseUtils::Equals(BoxedEnum(eOther::Seven), eScreen::Shop));
}

}  // namespace
}  // namespace CoreGame
