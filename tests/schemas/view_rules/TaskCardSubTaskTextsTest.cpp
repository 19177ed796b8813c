/*
 * Checks which icon and which subject text a sub-task card shows for each kind of sub-task. Both
 * are chosen from the card's own details entry and from the views of its target: a token, an
 * object or a lot. One target with every source filled in is shared by the checks, so a value
 * taken from the wrong source is noticed.
 */
#include <gtest/gtest.h>

#include "schemas/view_rules/TaskCardSubTaskTexts.h"

namespace {

using namespace ViewRules;

struct IconCase {
  const char* kind;
  const char* entryIcon;
  const char* expected;
};

TEST(TaskCardSubTaskTextsTest, IconsFallBackOnTheTargetByKind) {
  client_view_data::ViewData_Token token;
  token.mutable_iconsdata()->set_small_icon("token_icon");
  token.set_textname("token_name");
  client_view_data::ViewData_EnvObject object;
  object.mutable_iconsdata()->set_small_icon("object_icon");
  object.set_textname("object_name");
  // Holds the addresses of the two local views, so both must outlive it.
  const SubTaskTargetViews target{&token, &object, "lot_icon", "lot_name"};

  // Three behaviours show here. Some kinds prefer the entry's icon and fall back on the target,
  // MakeRecipes and UsingIngridients take the token's icon even when the entry has one, and Order
  // and Wait show none.
  const IconCase cases[] = {
      {"PlaceObjects", "", "object_icon"},
      {"PlaceObjects", "own", "own"},
      {"HasEnvObjects", "", "object_icon"},
      {"SpendResources", "", "token_icon"},
      {"GetResources", "own", "own"},
      {"MakeRecipes", "own", "token_icon"},
      {"UsingIngridients", "own", "token_icon"},
      {"BuyLot", "", "lot_icon"},
      {"HasAreas", "", ""},
      {"CompleteTasks", "own", "own"},
      {"Order", "own", ""},
      {"Wait", "own", ""},
  };
  for (const auto& c : cases) {
    client_view_data::ViewData_SubTaskDetailsEntry entry;
    entry.set_iconname(c.entryIcon);
    EXPECT_EQ(SubTaskCardIcon(*FindSubTaskKind(c.kind), &entry, target), c.expected)
        << c.kind << "/" << c.entryIcon;
  }

  client_view_data::ViewData_SubTaskDetailsEntry entry;
  entry.set_textname("own_name");
  EXPECT_EQ(SubTaskCardSubject(*FindSubTaskKind("HasResources"), &entry, target).Value,
            "token_name");
  EXPECT_EQ(SubTaskCardSubject(*FindSubTaskKind("PlaceObjects"), &entry, target).Value,
            "object_name");
  EXPECT_EQ(SubTaskCardSubject(*FindSubTaskKind("BuyLot"), &entry, target).Value, "own_name");
  // For a lot the entry's name comes first, and the lot's name is used when there is no entry.
  EXPECT_EQ(SubTaskCardSubject(*FindSubTaskKind("BuyLot"), nullptr, target).Value, "lot_name");
  const auto level = SubTaskCardSubject(*FindSubTaskKind("GetAccountLevel"), &entry, target);
  EXPECT_EQ(level.Value, "Account Level");
  // Level kinds give literal text, so the caller must not look it up as a text id.
  EXPECT_FALSE(level.IsTextId);
  EXPECT_EQ(SubTaskCardSubject(*FindSubTaskKind("GetBeautyLevel"), &entry, target).Value,
            "Beauty Level");
  EXPECT_EQ(SubTaskCardSubject(*FindSubTaskKind("HasAreas"), &entry, target).Value, "");
  EXPECT_EQ(SubTaskCardSubject(*FindSubTaskKind("OpenChests"), &entry, target).Value, "own_name");
  // Without a token the subject is empty; the entry's own name does not step in for this kind.
  EXPECT_EQ(SubTaskCardSubject(*FindSubTaskKind("HasResources"), &entry, {}).Value, "");
}

}  // namespace
