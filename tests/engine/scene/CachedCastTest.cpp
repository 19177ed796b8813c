#include <array>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/CachedCast.h"
#include "engine/scene/CachedComponent.h"
#include "engine/scene/SceneManager.h"

namespace {

using Engine::CachedCast;
using Engine::Component;

// An interface that sits behind other bases, so the cast moves the pointer.
struct Padding {
  virtual ~Padding() = default;
  double filler[3] = {1, 2, 3};
};
struct IRole {
  virtual ~IRole() = default;
  virtual int Role() const = 0;
};
class Plain : public Component {};
class WithRole : public Padding, public Component, public IRole {
 public:
  int Role() const override { return 7; }
};
class DerivedRole : public WithRole {
 public:
  int Role() const override { return 8; }
};

// Each type's answer is the dynamic_cast's, whichever type is asked first and
// however often the types alternate (the table keeps one entry per type).
TEST(CachedCastTest, AnswersAsDynamicCastForEveryTypeAndOrder) {
  Engine::SceneManager manager;
  Engine::SceneObject& o = manager.ActiveScene().CreateObject("o");
  Plain& plain = o.AddComponent<Plain>();
  WithRole& role = o.AddComponent<WithRole>();
  DerivedRole& derived = o.AddComponent<DerivedRole>();
  WithRole& role2 = o.AddComponent<WithRole>();
  for (int round = 0; round < 3; ++round) {
    for (Component* c : {static_cast<Component*>(&derived), static_cast<Component*>(&plain),
                         static_cast<Component*>(&role), static_cast<Component*>(&role2)}) {
      EXPECT_EQ(CachedCast<IRole>(*c), dynamic_cast<IRole*>(c));
      EXPECT_EQ(CachedCast<WithRole>(*c), dynamic_cast<WithRole*>(c));
      const Component& constant = *c;
      EXPECT_EQ(CachedCast<const IRole>(constant), dynamic_cast<const IRole*>(c));
    }
  }
  ASSERT_NE(CachedCast<IRole>(role2), nullptr);
  EXPECT_NE(static_cast<void*>(CachedCast<IRole>(role2)), static_cast<void*>(&role2));
  EXPECT_EQ(CachedCast<IRole>(role2)->Role(), 7);
  EXPECT_EQ(CachedCast<IRole>(derived)->Role(), 8);
  EXPECT_EQ(CachedCast<IRole>(plain), nullptr);
}

template <int N>
struct Tag {};

template <int... N>
std::array<const std::type_info*, sizeof...(N)> Tags(std::integer_sequence<int, N...>) {
  return {&typeid(Tag<N>)...};
}

// More types than slots, so some share one: every look-up still answers its
// own type's record, made once per type, however the types interleave.
TEST(CachedCastTest, TypeTableKeepsOneRecordPerTypeThroughSharedSlots) {
  const auto types = Tags(std::make_integer_sequence<int, 300>{});
  Engine::CachedCastDetail::TypeTable<int> table;
  std::vector<int> made(types.size(), 0);
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < types.size(); ++i) {
      // forwards, then backwards, then every seventh: slots change hands
      const size_t k = round == 0 ? i : round == 1 ? types.size() - 1 - i : (i * 7) % types.size();
      const int record = table.Find(types[k], [&] {
        ++made[k];
        return static_cast<int>(k) * 3 + 1;
      });
      EXPECT_EQ(record, static_cast<int>(k) * 3 + 1) << k;
    }
  }
  EXPECT_EQ(made, std::vector<int>(types.size(), 1));
}

// The walk lists what GetComponentsInChildren lists, in the same order:
// inactive objects only when asked, destroyed components never.
TEST(CachedCastTest, TheSubtreeWalkListsAsGetComponentsInChildren) {
  Engine::SceneManager manager;
  Engine::SceneObject& root = manager.ActiveScene().CreateObject("root");
  root.AddComponent<WithRole>();
  Engine::SceneObject& hidden = root.CreateChild("hidden");
  hidden.AddComponent<DerivedRole>();
  hidden.CreateChild("deep").AddComponent<WithRole>();
  hidden.SetActive(false);
  Engine::SceneObject& shown = root.CreateChild("shown");
  shown.AddComponent<Plain>();
  Engine::Destroy(&shown.AddComponent<WithRole>());
  shown.AddComponent<DerivedRole>();
  for (bool includeInactive : {false, true}) {
    std::vector<IRole*> cached, plain;
    Engine::CachedComponentsInChildren(root, cached, includeInactive);
    root.GetComponentsInChildren(plain, includeInactive);
    EXPECT_EQ(cached, plain) << includeInactive;
    EXPECT_EQ(cached.size(), includeInactive ? 4u : 2u);
  }
}

// The single asks find what GetComponent finds: the first live match, a
// destroyed one passed over; up the chain, the object first, then its
// ancestors whether active or not.
TEST(CachedCastTest, TheSingleAsksFindAsGetComponent) {
  Engine::SceneManager manager;
  Engine::SceneObject& top = manager.ActiveScene().CreateObject("top");
  DerivedRole& topRole = top.AddComponent<DerivedRole>();
  Engine::SceneObject& middle = top.CreateChild("middle");
  middle.AddComponent<Plain>();
  Engine::Destroy(&middle.AddComponent<WithRole>());
  Engine::SceneObject& leaf = middle.CreateChild("leaf");
  leaf.AddComponent<Plain>();

  EXPECT_EQ(Engine::CachedComponent<IRole>(middle), middle.GetComponent<IRole>());
  EXPECT_EQ(Engine::CachedComponent<IRole>(middle), nullptr);
  EXPECT_EQ(Engine::CachedComponent<IRole>(top), &static_cast<IRole&>(topRole));
  EXPECT_EQ(Engine::CachedComponent<Plain>(leaf), leaf.GetComponent<Plain>());
  top.SetActive(false);
  EXPECT_EQ(Engine::CachedComponentInParentWithMe<IRole>(leaf), &static_cast<IRole&>(topRole));
  WithRole& middleRole = middle.AddComponent<WithRole>();
  EXPECT_EQ(Engine::CachedComponentInParentWithMe<IRole>(leaf), &static_cast<IRole&>(middleRole));
  DerivedRole& own = leaf.AddComponent<DerivedRole>();
  EXPECT_EQ(Engine::CachedComponentInParentWithMe<WithRole>(leaf), &own);
  EXPECT_EQ(
      Engine::CachedComponentInParentWithMe<Padding>(manager.ActiveScene().CreateObject("alone")),
      nullptr);
}

}  // namespace
