/*
 * Checks how the inventory part of the model follows the game documents applied to it: token
 * amounts, chests, unplaced objects, spice boxes and the hand. SetUp fills the configs, then a
 * test calls Load() and CreateModel() before it touches the model. From there a test edits one
 * protobuf document, applies it and compares the model with it; Apply() runs the pass alone,
 * ApplyAndFlush() also the deferred part. Commands such as opening a chest or clearing the hand
 * leave through a request queue, which the tests read with PopRequest() and answer with
 * Complete().
 */
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "core/logging/CapturingAppender.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_Chest.h"
#include "model/inventory/BM_InvItem_EnvObj.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_InvTokenPackageItem.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/inventory/BM_InventoryUnallocatedSpices.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_PreparedPackage.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_Inventory;
using GameModels::BM_ValuableElement;
using ModelTest::ModelFixture;

// Load() and CreateModel() are left to the tests. A test that needs other configs has to change
// them before those two calls.
class BM_InventoryTest : public ModelFixture {
 protected:
  void SetUp() override {
    configs.AddToken("tix");
    configs.AddToken("pepper", config_game::TokenGroupID_Spices);
    configs.AddToken("dough", config_game::TokenGroupID_Ingredient);
    configs.AddToken("tomato", config_game::TokenGroupID_Ingredient);
    configs.AddToken("knead", config_game::TokenGroupID_Operation);
    // The view data covers fewer tokens than the configs do: dough, tomato and knead have a token
    // entry but no view entry here. The test of spices without view data depends on dough staying
    // out of this list.
    configs.tokensView.emplace_back("pepper", client_view_data::ViewData_Token());
    configs.tokensView.emplace_back("gold", client_view_data::ViewData_Token());
    configs.tokensView.back().second.set_textsymbol("coin");
    configs.tokensView.emplace_back("tix", client_view_data::ViewData_Token());
    configs.tokensView.back().second.add_specificgroupstype(
        client_view_data::ViewData_Token::Ticket);
    // Both exchanges give gold, and the one paid with tix comes first. A lookup that matched the
    // result alone would find 4 for gold; the expected 9 shows that the paying token has to be
    // gems as well.
    config_game::ExchangeType& toGold = configs.exchanges.emplace_back();
    toGold.set_exchangetypeid(4);
    toGold.set_paytokentypeid("tix");
    toGold.set_resulttokentypeid("gold");
    config_game::ExchangeType& toGems = configs.exchanges.emplace_back();
    toGems.set_exchangetypeid(9);
    toGems.set_paytokentypeid("gems");
    toGems.set_resulttokentypeid("gold");
    configs.AddEnvObject("plant").mutable_decor();
    configs.AddEnvObject("lamp").mutable_decor();
    configs.chests.emplace_back(3, config_game::ChestType());
    configs.chests.back().second.set_name("wooden");
    configs.chestsView.emplace_back("wooden", client_view_data::ViewData_Chest());
    configs.chests.emplace_back(5, config_game::ChestType());
    // This chest has a config but no entry in chestsView, so that the second lookup, by name, can
    // fail on its own.
    configs.chests.back().second.set_name("nameless");
    // The order of the recipes matters: bread stands before flatbread, and the hand test expects
    // the first of two equal matches. The tokens of pizza are listed unsorted, so a match can't
    // depend on the order in the config.
    configs.AddRecipe(1, "pizza", {"tomato", "dough", "knead"});
    configs.AddRecipe(2, "bread", {"dough", "knead"});
    configs.AddRecipe(3, "flatbread", {"dough"});
  }

  BM_Inventory& Inventory() { return Root().Inventory(); }
  // Dereferences the property's value without a check, so the model must have been created before
  // this is called.
  GameModels::BM_InvTokenPackage& Package() { return *Inventory().TokenPackage().Value(); }

  static void AddHand(pdata::PDataGameBase& doc, std::vector<std::string> tokens) {
    // Replaces the hand instead of adding to it, so one document can be reused from step to step.
    // With no tokens the hand part is still present, but empty.
    doc.mutable_hand()->clear_items();
    for (const std::string& token : tokens)
      doc.mutable_hand()->add_items()->set_tokentypeid(token);
  }
};

TEST_F(BM_InventoryTest, ValuableElementsStayAndCountZeroWhenMissing) {
  Load();
  CreateModel();
  // A reference to the live collection: the later expectations read the result of the latest pass
  // through it without fetching it again.
  auto& elements = Inventory().ValuableElements().Elements();
  ASSERT_EQ(elements.size(), configs.tokens.size());
  EXPECT_EQ(elements.at("gold")->ToGemsExchangeTypeId(), 9u);
  EXPECT_EQ(elements.at("gems")->ToGemsExchangeTypeId(), 0u);
  ASSERT_EQ(Inventory().Tickets().size(), 1u);
  EXPECT_EQ(Inventory().Tickets()[0]->ValuableTypeId(), "tix");

  pdata::PDataGameBase doc;
  ModelTest::SetToken(doc, "gold", 1234);
  ModelTest::SetToken(doc, "gems", 7);
  ModelTest::SetToken(doc, "unknown_token", 3);  // no element: ignored
  ApplyAndFlush(doc);
  EXPECT_EQ(elements.at("gold")->Amount().Value(), 1234);
  EXPECT_EQ(elements.at("gems")->Amount().Value(), 7);

  // Two ways for an amount to reach zero: gems stays listed with 0, while gold loses its entry.
  // Gold must drop from 1234 to 0 too, so a pass has to reset elements the document doesn't
  // mention, and the elements themselves stay.
  ModelTest::SetToken(doc, "gems", 0);
  doc.mutable_tokens()->mutable_actualtokens()->erase(
      doc.mutable_tokens()->mutable_actualtokens()->begin());
  ApplyAndFlush(doc);
  EXPECT_EQ(elements.at("gold")->Amount().Value(), 0);
  EXPECT_EQ(elements.at("gems")->Amount().Value(), 0);
  EXPECT_EQ(elements.size(), configs.tokens.size());
}

TEST_F(BM_InventoryTest, CountTexts) {
  struct Case {
    const char* token;
    int32_t count;
    bool round;
    const char* text;
  };
  // Gold is counted in hundredths: 1234 is 12 whole and 34 hundredths, 1200 loses its empty
  // fraction, and 5 needs the padding zero to read 0.05. With round set the text goes up to the
  // next whole number, so 1234 gives 13 and 5 gives 1, but an exact 100 stays 1. Gems are plain
  // units.
  const Case cases[] = {
      {"gold", 1234, false, "12.34"},
      {"gold", 1200, false, "12"},
      {"gold", 1234, true, "13"},
      {"gold", 5, false, "0.05"},
      {"gold", 5, true, "1"},
      {"gold", 0, false, "0"},
      {"gold", 100, true, "1"},
      {"gems", 1234, false, "1234"},
      // Kept as the rule reads: the hundredths of a negative count are below 1.
      {"gold", -1234, false, "-12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.token) + " " + std::to_string(c.count));
    EXPECT_EQ(BM_ValuableElement::GetUiCount(c.token, c.count, c.round), c.text);
  }
  // An unsigned count has to give the same text as the signed one.
  EXPECT_EQ(BM_ValuableElement::GetUiCount("gold", 1234u, false), "12.34");

  Load();
  CreateModel();
  pdata::PDataGameBase doc;
  ModelTest::SetToken(doc, "gold", 1234);
  ModelTest::SetToken(doc, "gems", 3);
  ApplyAndFlush(doc);
  auto& elements = Inventory().ValuableElements().Elements();
  // The sprite name is the text symbol that SetUp gives to gold. Gems gets no view entry there,
  // and its text comes without a sprite.
  EXPECT_EQ(elements.at("gold")->GetUiCountWithSymbol(false), "<sprite name=\"coin\">12.34");
  EXPECT_EQ(elements.at("gold")->GetUiCountWithSymbol(true), "<sprite name=\"coin\">13");
  EXPECT_EQ(elements.at("gems")->GetUiCountWithSymbol(false), "3");
}

// ExistedObjects is what the shop reads as the stock of a type: it must say
// what the document holds at the end of every update, also the one in which
// a type leaves (placed to its last, listed at 0, or the part gone).
TEST_F(BM_InventoryTest, UnplacedObjectsComeAndGoWithTheirCounts) {
  Load();
  CreateModel();
  using Counts = std::map<std::string, int32_t>;
  struct Step {
    const char* name;
    std::vector<std::pair<const char*, uint32_t>> listed;  // empty: no inventory part
    // False leaves the part out of the document, which is a different case from a part that is
    // present with an empty list. A step with listed entries gets the part in any case, because
    // mutable_inventory() creates it.
    bool hasInventory;
    Counts counts;
  };
  // The steps run on one model, so their order is part of the test: a step starts from what the
  // one before left. An entry with 0 must remove a type that is held (plant in step two) and must
  // not create one that isn't (lamp in step one).
  const Step steps[] = {
      {"bought: two plants; a lamp listed at 0 never comes",
       {{"plant", 2}, {"lamp", 0}},
       true,
       {{"plant", 2}}},
      {"the plants' count drops to 0, a lamp bought",
       {{"plant", 0}, {"lamp", 1}},
       true,
       {{"lamp", 1}}},
      {"the lamp placed: no longer listed", {}, true, {}},
      {"a lamp bought again", {{"lamp", 1}}, true, {{"lamp", 1}}},
      {"and placed again", {}, true, {}},
      {"a plant bought", {{"plant", 1}}, true, {{"plant", 1}}},
      {"a document without the part", {}, false, {}},
  };
  auto& items = Inventory().InvItems_EnvObjects();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // A new document for each step, because a document states the whole stock. Entries left over
    // from the previous step would hide a type that should have gone.
    pdata::PDataGameBase doc;
    if (step.hasInventory)
      doc.mutable_inventory();
    for (const auto& [type, count] : step.listed) {
      auto* entry = doc.mutable_inventory()->add_envobjects();
      entry->set_envobjtypeid(type);
      entry->set_count(count);
    }
    ApplyAndFlush(doc);
    EXPECT_EQ(Inventory().ExistedObjects(), step.counts);
    // The same stock is read a second way, from the item objects. ExistedObjects() and the items
    // must agree after each pass, or the shop and the item list would show different numbers.
    Counts held;
    for (const auto& [type, item] : items.Elements())
      held[type] = static_cast<int32_t>(item->Count().Value());
    EXPECT_EQ(held, step.counts) << "the items say the same";
  }
}

TEST_F(BM_InventoryTest, ChestsLiveWhileTheirCountIsNotZero) {
  Load();
  CreateModel();
  auto& chests = Inventory().Chests();
  pdata::PDataGameBase doc;
  auto* entry = doc.mutable_chests()->add_chests();
  entry->set_chesttypeid(3);
  entry->set_count(1);
  ApplyAndFlush(doc);
  ASSERT_TRUE(chests.Elements().contains(3));
  // Taken out of the map before the chest leaves, to be compared later with the chest that comes
  // back under the same type id.
  const auto first = chests.Elements().at(3);
  // Generated protobuf messages have no equality operator, so the view data is compared by its
  // serialized bytes.
  EXPECT_EQ(first->ViewData().SerializeAsString(),
            configs.chestsView[0].second.SerializeAsString());

  entry->set_count(0);  // the last one was opened
  ApplyAndFlush(doc);
  EXPECT_FALSE(chests.Elements().contains(3));

  entry->set_count(2);
  ApplyAndFlush(doc);
  ASSERT_TRUE(chests.Elements().contains(3));
  // A chest that returns after its count was 0 is a new object. Code that keeps the old one
  // doesn't see the new count.
  EXPECT_NE(chests.Elements().at(3), first);
  EXPECT_EQ(chests.Elements().at(3)->Count().Value(), 2u);

  // Removing the whole part has to empty the collection just as a count of 0 does. The entry
  // pointer isn't used after this.
  doc.clear_chests();
  ApplyAndFlush(doc);
  EXPECT_TRUE(chests.Elements().empty());
}

TEST_F(BM_InventoryTest, ChestsWithoutConfigOrViewDataAreClearErrors) {
  Load();
  CreateModel();
  struct Case {
    uint32_t chestTypeId;
    const char* message;
  };
  // The lookup goes from type id to config and from the config's name to the view data. 8 fails at
  // the first step and names the id; 5 is configured as "nameless" and fails at the second, so the
  // message carries the name.
  for (const Case& c :
       {Case{8, "Element with 8 not found."}, Case{5, "Element with nameless not found."}}) {
    pdata::PDataGameBase doc;
    auto* entry = doc.mutable_chests()->add_chests();
    entry->set_chesttypeid(c.chestTypeId);
    entry->set_count(1);
    try {
      Apply(doc);
      // A non-fatal failure, so that the other case still runs.
      ADD_FAILURE() << "no error for " << c.chestTypeId;
    } catch (const CoreGame::NullReferenceException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(BM_InventoryTest, OpenChestIsOneOperationPerChestType) {
  Load();
  CreateModel();
  pdata::PDataGameBase doc;
  auto* entry = doc.mutable_chests()->add_chests();
  entry->set_chesttypeid(3);
  entry->set_count(2);
  ApplyAndFlush(doc);
  GameModels::BM_Chest& chest = *Inventory().Chests().Elements().at(3);
  GameModels::M_AbstractOperationData& operation = chest.GetOperationData_OpenChest();
  EXPECT_EQ(operation.Uid(), "OpenChest:3");
  // The operation belongs to the chest and is handed out again on each call. That is what lets it
  // remember its active request.
  EXPECT_EQ(&chest.GetOperationData_OpenChest(), &operation);

  const auto first = operation.CreateRequest();
  EXPECT_EQ(operation.CreateRequest(), first);  // active: nothing new is sent
  // One request was queued by the two CreateRequest() calls. It has to be popped before the queue
  // can be seen to be empty, and it is kept because completing it is what frees the operation.
  auto sent = PopRequest();
  ASSERT_NE(As<tavrel::OpenChestRequest>(sent), nullptr);
  EXPECT_EQ(As<tavrel::OpenChestRequest>(sent)->chesttypeid(), 3u);
  EXPECT_EQ(PopRequest(), nullptr);

  sent->Complete(400, nullptr);  // refused locally: free again
  EXPECT_EQ(operation.ActiveRequest(), nullptr);
  EXPECT_NE(operation.CreateRequest(), first);
  EXPECT_NE(PopRequest(), nullptr);
}

TEST_F(BM_InventoryTest, SpiceBoxesArePairedByPosition) {
  Load();
  CreateModel();
  const auto& boxes = Inventory().SpicesBoxes().Elements();
  ASSERT_EQ(boxes.size(), 3u);
  // Writes the boxes as short text: the id, L for locked or U for unlocked, and + when the box can
  // be unlocked. "2L+" is box 2, locked and next to be opened. The boxes are captured by
  // reference, so a call after a pass shows the new state.
  auto state = [&boxes] {
    std::string out;
    for (const auto& box : boxes) {
      out += std::to_string(box->BoxInvID()) + (box->IsLocked().Value() ? "L" : "U") +
             (box->CanUnlock().Value() ? "+" : "-") + " ";
    }
    return out;
  };
  EXPECT_EQ(state(), "1U- 2U- 3U- ");  // not locked before the first pass

  // No Boxes part: all locked, CanUnlock not touched.
  ApplyAndFlush(pdata::PDataGameBase());
  EXPECT_EQ(state(), "1L- 2L- 3L- ");

  pdata::PDataGameBase doc;
  doc.mutable_boxes();  // an empty list
  ApplyAndFlush(doc);
  // With a present but empty list no box is owned, so the first one becomes the one that can be
  // unlocked. The boxes behind it stay closed until their turn.
  EXPECT_EQ(state(), "1L+ 2L- 3L- ");

  auto* first = doc.mutable_boxes()->add_list();
  first->set_boxinvid(11);
  first->set_tokentypeid("pepper");
  first->set_count(4);
  doc.mutable_boxes()->set_boxescapacity(20);
  doc.mutable_boxes()->set_boxidcounter(11);
  ApplyAndFlush(doc);
  // The first list entry goes to the first box, which takes over its id 11. Boxes without an entry
  // keep their own position as id, and the + moves on to the second.
  EXPECT_EQ(state(), "11U- 2L+ 3L- ");
  EXPECT_EQ(boxes[0]->RealStoredTokenTypeID().Value(), "pepper");
  EXPECT_EQ(Inventory().BoxesMaxCapacity().Value(), 20u);
  EXPECT_EQ(Inventory().BoxIDCounter(), 11u);

  first->set_count(0);  // emptied: stays unlocked
  ApplyAndFlush(doc);
  EXPECT_FALSE(boxes[0]->IsLocked().Value());
  EXPECT_EQ(boxes[0]->TokensCount().Value(), 0u);
  // The document still names pepper with a count of 0. The real stored type reads as empty then,
  // while the raw stored type keeps pepper, as the text below shows.
  EXPECT_EQ(boxes[0]->RealStoredTokenTypeID().Value(), "");
  EXPECT_TRUE(boxes[0]->IsEmpty());
  // PrevValue is the value before the last change, not before the last pass: the box was unlocked
  // one pass earlier and still shows True. The count went from 4 to 0 in this pass. After the
  // flush isChanged is False throughout.
  EXPECT_EQ(
      boxes[0]->ToString(),
      "BM_InventorySpicesBox: { BoxInvID: 11,  isLocked: { Value: 'False',  PrevValue: 'True',"
      "  isChanged: 'False' },  CanUnlock: { Value: 'False',  PrevValue: 'True',  isChanged: "
      "'False' },   };\nBM_InventorySpicesBox: { StoredTokentTypeID: { Value: 'pepper',  "
      "PrevValue: '',  isChanged: 'False' },  TokensCount: { Value: '0',  PrevValue: '4',  "
      "isChanged: 'False' } };");

  // Two more entries fill the remaining boxes. With all three unlocked there is no next one, so no
  // box shows a +.
  for (int i = 0; i < 2; ++i) {
    auto* more = doc.mutable_boxes()->add_list();
    more->set_boxinvid(static_cast<uint32_t>(20 + i));
  }
  ApplyAndFlush(doc);
  EXPECT_EQ(state(), "11U- 20U- 21U- ");
}

TEST_F(BM_InventoryTest, SpicesWaitingForABoxAndSpicesWithoutViewData) {
  Load();
  CreateModel();
  pdata::PDataGameBase doc;
  // Two entries of the same token with different counts: they must stay two elements in list order
  // and not be merged into one of 8.
  for (uint32_t count : {3u, 5u}) {
    auto* spice = doc.mutable_boxes()->add_unallocatedspices();
    spice->set_tokentypeid("pepper");
    spice->set_count(count);
  }
  ApplyAndFlush(doc);
  const auto& spices = Inventory().UnallocatedSpices().Elements();
  ASSERT_EQ(spices.size(), 2u);
  EXPECT_EQ(spices[1]->TokensCount().Value(), 5u);

  doc.mutable_boxes()->mutable_unallocatedspices()->RemoveLast();
  ApplyAndFlush(doc);
  ASSERT_EQ(spices.size(), 1u);
  EXPECT_EQ(spices[0]->TokensCount().Value(), 3u);

  // Dough is a configured token, but it has no entry in tokensView, and that lookup is the one
  // that fails.
  doc.mutable_boxes()->mutable_unallocatedspices(0)->set_tokentypeid("dough");
  try {
    Apply(doc);
    FAIL() << "no error";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with dough not found.");
  }
}

TEST_F(BM_InventoryTest, HandSlotsAndTheirSortedTokens) {
  Load();
  CreateModel();
  const auto& slots = Package().PreparedTokens().Elements();
  ASSERT_EQ(slots.size(), 3u);
  pdata::PDataGameBase doc;
  AddHand(doc, {"tomato", "knead", "dough"});
  ApplyAndFlush(doc);
  // The slots keep the order of the document, so knead is in the middle. The two sorted lists are
  // made for comparing and differ in whether the operation token is left out.
  EXPECT_EQ(slots[1]->PreparedItem().Value()->ValuableTypeId(), "knead");
  EXPECT_EQ(Package().SortedPreparedTokens(),
            (std::vector<std::string>{"dough", "knead", "tomato"}));
  EXPECT_EQ(Package().SortedPreparedTokensExceptOperation(),
            (std::vector<std::string>{"dough", "tomato"}));
  ASSERT_NE(Package().TryFindEqualRecipe(false), nullptr);
  EXPECT_EQ(Package().TryFindEqualRecipe(false)->RecipeTypeId(), 1u);

  AddHand(doc, {"dough", "dough", "knead", "tomato"});  // one more than the slots
  ApplyAndFlush(doc);
  // Three slots take dough, dough and knead; tomato, the fourth token, has none. No recipe has two
  // doughs, so nothing matches.
  EXPECT_EQ(slots[2]->PreparedItem().Value()->ValuableTypeId(), "knead");
  EXPECT_EQ(Package().TryFindEqualRecipe(false), nullptr);

  AddHand(doc, {"knead", "dough"});
  ApplyAndFlush(doc);
  EXPECT_EQ(slots[2]->PreparedItem().Value(), nullptr);  // emptied by the pass
  EXPECT_EQ(Package().TryFindEqualRecipe(false)->RecipeTypeId(), 2u);
  // Without the operation "bread" and "flatbread" are equal: the first wins.
  EXPECT_EQ(Package().TryFindEqualRecipe(true)->RecipeTypeId(), 2u);

  // The hand part is present but has no items. An empty hand must not match a recipe, even with
  // the operation ignored.
  AddHand(doc, {});
  ApplyAndFlush(doc);
  EXPECT_FALSE(Package().HasSomething());
  EXPECT_EQ(Package().TryFindEqualRecipe(true), nullptr);
}

TEST_F(BM_InventoryTest, ClearingTheHandSendsOneRequestUntilItCompletes) {
  Load();
  CreateModel();
  EXPECT_EQ(Package().ClearItemsInHand(), nullptr);  // empty hand: nothing
  EXPECT_EQ(PopRequest(), nullptr);

  pdata::PDataGameBase doc;
  AddHand(doc, {"dough"});
  ApplyAndFlush(doc);
  const auto first = Package().ClearItemsInHand();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Package().ClearItemsInHand(), first);
  auto sent = PopRequest();
  ASSERT_NE(As<tavrel::RemoveItemFromHandRequest>(sent), nullptr);
  // Clearing the hand is sent as a request without item entries.
  EXPECT_EQ(As<tavrel::RemoveItemFromHandRequest>(sent)->itementries_size(), 0);
  EXPECT_EQ(PopRequest(), nullptr);

  // The refusal changes nothing in the document, so dough is still in the hand. The completion
  // alone is what allows a second request.
  sent->Complete(400, nullptr);
  const auto second = Package().ClearItemsInHand();
  EXPECT_NE(second, first);
  EXPECT_NE(PopRequest(), nullptr);
}

TEST_F(BM_InventoryTest, AHandTokenWithoutElementEmptiesTheSlotAndIsReported) {
  Load();
  CreateModel();
  pdata::PDataGameBase doc;
  AddHand(doc, {"dough"});
  ApplyAndFlush(doc);
  // Started after the good pass, so the captured events come from the failing one alone.
  CoreGame::ScopedLogCapture capture;
  AddHand(doc, {"unknown"});
  ApplyAndFlush(doc);
  // The slot held dough before, so a null here shows that it was emptied and didn't keep the old
  // token. Unlike a missing chest config, this error doesn't leave the pass: it is caught around
  // the callback and logged.
  EXPECT_EQ(Package().PreparedTokens().Elements()[0]->PreparedItem().Value(), nullptr);
  const auto log = capture.EventsOf("WeakDelegate");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, "{msg=Was exception in callback.}");
  EXPECT_EQ(log[0].exceptionText,
            "CoreGame::NullReferenceException: Element with unknown not found.");
  // The productions' mirror of the hand empties its slot too, and the pass
  // goes on.
  const auto& slots = Root().Productions().MainPreparedPackage().PreparedIngredients();
  EXPECT_EQ(slots.Elements()[0]->ValuableElement(), nullptr);
  const auto mirror = capture.EventsOf("BM_PreparedPackage");
  ASSERT_EQ(mirror.size(), 1u);
  EXPECT_EQ(mirror[0].message, "{msg=Element with unknown not found.}");
}

}  // namespace
