/*
 * Exercises the generic container helpers over vectors, maps and linked lists, with particular
 * weight on what happens for absent keys, empty containers and missing callbacks. Lookups come in
 * a throwing and a non-throwing form. Argument checks differ between helpers: the index and
 * existence searches reject a missing predicate even on an empty container, while the matching,
 * walking and list helpers notice a missing callback once there is an element to call it on. Small
 * local types supply the enum key, the comparable value and the lookup counter these checks need.
 */
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "core/helpers/StandardContainersExtension.h"

namespace CoreGame {
namespace {

namespace SCE = StandardContainersExtension;

// The gap in the numbering matters: Couriers is the second name but has value 3, so an error text
// with 3 shows the underlying value is printed, not the position.
enum class eTaskGroupType { Visitors = 0, Couriers = 3 };

struct Item {
  int id = 0;
  // Equality by id lets two separately allocated items compare equal, which the Contains test
  // relies on to tell object equality from pointer equality.
  bool operator==(const Item& other) const { return id == other.id; }
};

// A map that counts its lookups, to hold Find/TryFind to exactly one.
struct CountingMap : std::unordered_map<int, int> {
  // Mutable because the counting find is const and must still be able to raise it.
  mutable int finds = 0;
  // This hides the base class find rather than overriding it, so a lookup is counted when the
  // helper works on the CountingMap type itself; through a reference to the base map it would go
  // unnoticed.
  auto find(int key) const {
    ++finds;
    return std::unordered_map<int, int>::find(key);
  }
};

template <typename F>
std::string MessageOf(F&& f) {
  // Only NullReferenceException is turned into text. Another exception type escapes and fails the
  // test, and a call that does not throw yields a marker string that matches none of the expected
  // messages.
  try {
    f();
  } catch (const NullReferenceException& e) {
    return e.what();
  }
  return "<no error>";
}

TEST(StandardContainersExtensionTest, FindReturnsStoredValueOrThrowsWithKeyText) {
  std::unordered_map<uint32_t, std::string> byId{{7, "seven"}};
  std::map<std::string, int> byName{{"pizza", 3}};
  std::unordered_map<int32_t, int> bySigned{{-1, 9}};

  EXPECT_EQ(SCE::Find(byId, 7u), "seven");
  SCE::Find(byName, "pizza") = 4;  // a reference to the stored value
  EXPECT_EQ(byName["pizza"], 4);

  EXPECT_EQ(MessageOf([&] { SCE::Find(byId, 42u); }), "Element with 42 not found.");
  EXPECT_EQ(MessageOf([&] { SCE::Find(byName, std::string("ChefHat_01")); }),
            "Element with ChefHat_01 not found.");
  EXPECT_EQ(MessageOf([&] { SCE::Find(bySigned, -5); }), "Element with -5 not found.");
  std::unordered_map<eTaskGroupType, int> byGroup;
  EXPECT_EQ(MessageOf([&] { SCE::Find(byGroup, eTaskGroupType::Couriers); }),
            "Element with 3 not found.");
}

TEST(StandardContainersExtensionTest, FindAndTryFindMakeOneLookup) {
  CountingMap map;
  map[1] = 10;
  // The count rises by one per call, whether the key is present or not: 1 after the hit, 2 after
  // the quiet miss, 3 after the throwing miss. A check followed by a second find would break the
  // sequence.
  EXPECT_EQ(SCE::Find(map, 1), 10);
  EXPECT_EQ(map.finds, 1);
  EXPECT_EQ(SCE::TryFind(map, 2), 0);
  EXPECT_EQ(map.finds, 2);
  EXPECT_THROW(SCE::Find(map, 3), NullReferenceException);
  EXPECT_EQ(map.finds, 3);
}

TEST(StandardContainersExtensionTest, TryFindGivesEmptyValueWhenAbsent) {
  std::unordered_map<std::string, int> counts{{"a", 5}};
  EXPECT_EQ(SCE::TryFind(counts, "a"), 5);
  // The empty value is the mapped type's zero value, so a caller cannot tell an absent key from a
  // stored 0 by the result alone.
  EXPECT_EQ(SCE::TryFind(counts, "missing"), 0);

  std::unordered_map<std::string, std::shared_ptr<Item>> shared{
      {"a", std::make_shared<Item>(Item{1})}};
  EXPECT_EQ(SCE::TryFind(shared, "a")->id, 1);
  EXPECT_EQ(SCE::TryFind(shared, "b"), nullptr);

  std::map<int, std::unique_ptr<Item>> owned;
  owned[4] = std::make_unique<Item>(Item{4});
  // For a map of unique_ptr the result is a plain pointer and the map keeps ownership, so the
  // pointer is valid only while the entry lives.
  Item* found = SCE::TryFind(owned, 4);
  EXPECT_EQ(found, owned[4].get());
  EXPECT_EQ(SCE::TryFind(owned, 5), nullptr);

  // An object key is compared by identity.
  Item key;
  std::unordered_map<const Item*, int> byObject{{&key, 2}};
  EXPECT_EQ(SCE::TryFind(byObject, &key), 2);
  Item other;
  // Both items have id 0 and would be equal by value; the miss shows that the key is the address.
  EXPECT_EQ(SCE::TryFind(byObject, &other), 0);
}

TEST(StandardContainersExtensionTest, FindIndexAndExists) {
  const std::vector<int> items{4, 7, 7, 9};
  EXPECT_EQ(SCE::FindIndex(items, [](int v) { return v == 7; }), 1);  // the first match
  EXPECT_EQ(SCE::FindIndex(items, [](int v) { return v == 5; }), -1);
  EXPECT_TRUE(SCE::Exists(items, [](int v) { return v > 8; }));
  EXPECT_FALSE(SCE::Exists(items, [](int v) { return v > 9; }));

  const std::vector<int> empty;
  EXPECT_EQ(SCE::FindIndex(empty, [](int) { return true; }), -1);
  EXPECT_FALSE(SCE::Exists(empty, [](int) { return true; }));

  // The walk stops at the deciding element.
  int asked = 0;
  SCE::FindIndex(items, [&](int v) {
    ++asked;
    return v == 7;
  });
  // The elements are 4, 7, 7, 9, so the predicate sees 4, then the first 7, and the walk ends
  // after two calls.
  EXPECT_EQ(asked, 2);
}

TEST(StandardContainersExtensionTest, FindIndexAndExistsCheckArgumentsBeforeWalking) {
  const std::vector<int> empty;
  const std::vector<int>* noItems = nullptr;
  std::function<bool(int)> noPredicate;
  // The explicit return type is needed because one path returns the exception's parameter name and
  // the other a string literal, from which a common type might not be deduced.
  auto paramOf = [](auto&& f) -> std::string {
    try {
      f();
    } catch (const ArgumentNullException& e) {
      return e.ParamName();
    }
    return "<no error>";
  };
  EXPECT_EQ(paramOf([&] { SCE::FindIndex(empty, noPredicate); }), "predicate");
  EXPECT_EQ(paramOf([&] { SCE::Exists(empty, noPredicate); }), "predicate");
  // Both arguments are missing here, and the reported name fixes the order of the checks: items
  // first, then predicate.
  EXPECT_EQ(paramOf([&] { SCE::FindIndex(noItems, noPredicate); }), "items");
  EXPECT_EQ(paramOf([&] { SCE::Exists(noItems, [](int) { return true; }); }), "items");
}

TEST(StandardContainersExtensionTest, AnyAndAllCheckTheirMatchOnlyAtTheFirstElement) {
  const std::vector<std::string> empty;
  std::function<bool(const std::string&)> noMatch;
  // An empty container gives the usual answers, false for Any and true for All, without touching
  // the empty function.
  EXPECT_FALSE(SCE::Any(empty, noMatch));
  EXPECT_TRUE(SCE::All(empty, noMatch));

  const std::vector<std::string> names{"a", "bb", "ccc"};
  EXPECT_THROW(SCE::Any(names, noMatch), NullReferenceException);
  EXPECT_THROW(SCE::All(names, noMatch), NullReferenceException);
  EXPECT_TRUE(SCE::Any(names, [](const std::string& s) { return s.size() == 2; }));
  EXPECT_FALSE(SCE::All(names, [](const std::string& s) { return s.size() < 3; }));
  EXPECT_TRUE(SCE::All(names, [](const std::string& s) { return !s.empty(); }));

  // Map form: the callback sees key-value pairs.
  const std::map<uint32_t, std::shared_ptr<Item>> objects{{1, std::make_shared<Item>(Item{10})}};
  EXPECT_TRUE(SCE::Any(objects, [](const auto& pair) { return pair.second->id == 10; }));
}

TEST(StandardContainersExtensionTest, ContainsUsesTheElementsEquality) {
  const std::vector<std::string> names{"a", "b"};
  EXPECT_TRUE(SCE::Contains(names, std::string("b")));
  EXPECT_FALSE(SCE::Contains(names, std::string("c")));
  EXPECT_FALSE(SCE::Contains(std::vector<std::string>{}, std::string("a")));

  auto first = std::make_shared<Item>(Item{1});
  const std::vector<std::shared_ptr<Item>> items{first, std::make_shared<Item>(Item{2})};
  EXPECT_TRUE(
      SCE::Contains(items, std::make_shared<Item>(Item{2})));  // by the object's own equality
  EXPECT_FALSE(SCE::Contains(items, std::make_shared<Item>(Item{3})));

  // A null element met before a match cannot be asked.
  const std::vector<std::shared_ptr<Item>> withNull{first, nullptr,
                                                    std::make_shared<Item>(Item{2})};
  // The match sits at index 0, ahead of the null, so the walk ends before reaching it. In the next
  // check the first element differs in id, the null comes next, and the equal item behind it is
  // never reached.
  EXPECT_TRUE(SCE::Contains(withNull, first));
  EXPECT_THROW(SCE::Contains(withNull, std::make_shared<Item>(Item{2})), NullReferenceException);
}

TEST(StandardContainersExtensionTest, ForEachCallsOncePerElementInOrder) {
  std::vector<uint32_t> values{3, 1, 2};
  std::vector<uint32_t> seen;
  SCE::ForEach(values, [&](uint32_t v) { seen.push_back(v); });
  EXPECT_EQ(seen, values);

  std::map<std::string, int> map{{"b", 2}, {"a", 1}};
  std::string keys;
  SCE::ForEach(map, [&](const auto& pair) { keys += pair.first; });
  // The map iterates in key order, not insertion order, so a comes before b.
  EXPECT_EQ(keys, "ab");

  std::function<void(uint32_t)> noAction;
  std::vector<uint32_t> empty;
  EXPECT_NO_THROW(SCE::ForEach(empty, noAction));
  EXPECT_THROW(SCE::ForEach(values, noAction), NullReferenceException);

  // An action's error ends the walk and reaches the caller.
  seen.clear();
  EXPECT_THROW(SCE::ForEach(values,
                            [&](uint32_t v) {
                              seen.push_back(v);
                              if (v == 1)
                                throw InvalidOperationException("stop");
                            }),
               InvalidOperationException);
  // The value that raised the error was recorded before the throw, hence 3 and 1; the 2 behind it
  // is not visited.
  EXPECT_EQ(seen, (std::vector<uint32_t>{3, 1}));
}

TEST(StandardContainersExtensionTest, LinkedListHelpers) {
  std::list<int> list{1, 2, 2, 3};
  auto isTwo = [](int v) { return v == 2; };

  auto node = SCE::TryFindNode(list, isTwo);
  ASSERT_NE(node, list.end());
  EXPECT_EQ(std::distance(list.begin(), node), 1);
  // Contains on a linked list is called here with a predicate, unlike the vector form above, which
  // takes a value to compare.
  EXPECT_TRUE(SCE::Contains(list, isTwo));
  EXPECT_FALSE(SCE::Contains(list, [](int v) { return v == 5; }));

  std::vector<int> removed;
  SCE::RemoveAll(list, isTwo, [&](int v) {
    removed.push_back(v);
    // The current value is pushed before the check, so the + 1 adds it back: the first call
    // expects 4 - 1 + 1 = 4 nodes and the second 4 - 2 + 1 = 3. Each node is therefore unlinked
    // after its own callback and before the next one.
    EXPECT_EQ(list.size(), 4u - removed.size() + 1);  // still linked while the callback runs
  });
  EXPECT_EQ(list, (std::list<int>{1, 3}));
  EXPECT_EQ(removed, (std::vector<int>{2, 2}));

  std::list<int> again{1, 2, 2, 3};
  SCE::RemoveAll(again, isTwo);
  EXPECT_EQ(again, (std::list<int>{1, 3}));

  std::list<int> empty;
  std::function<bool(int)> noMatch;
  // Absence is reported as the end iterator of the same list, so the result must be compared with
  // that list's end().
  EXPECT_EQ(SCE::TryFindNode(empty, noMatch), empty.end());
  EXPECT_FALSE(SCE::Contains(empty, noMatch));
  EXPECT_NO_THROW(SCE::RemoveAll(empty, noMatch));
  // The list still holds 1 and 3 at this point, so there is an element to test and the missing
  // predicate is noticed.
  EXPECT_THROW(SCE::TryFindNode(again, noMatch), NullReferenceException);
  EXPECT_THROW(SCE::RemoveAll(again, noMatch), NullReferenceException);
}

}  // namespace
}  // namespace CoreGame
