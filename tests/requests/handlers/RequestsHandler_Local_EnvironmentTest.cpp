/*
 * Drives the local request handler through object, appliance, spice and style requests and reads
 * the outcome straight from the player document that the requests edit. The fixture installs its
 * config first, then fills the document with gold and an opened hall. Run prepares the handler
 * over that same document for each request, so later steps in a test build on what earlier ones
 * left behind. Objects reach the floor through Placed, and tests then address them by the id it
 * returns.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "requests/handlers/RequestsHandler_Local.h"
#include "tests/rules/support/RulesFixture.h"

namespace {

using CoreGame::Requests::ResponsePtr;
using CoreGameImpl::Requests::Handlers::RequestsHandler_Local;
using RulesTest::kNowMs;

// A restaurant with one hall and its floor grid, a chair, a fixed totem, an
// oven of 3 charges with a 60 s cooldown and a shop lot of chairs.
class EnvironmentHandlers : public RulesTest::RulesFixture {
 protected:
  EnvironmentHandlers() {
    configs.Token("gold");
    configs.Token("flour", config_game::TokenGroupID_Ingredient);
    configs.Token("pepper", config_game::TokenGroupID_Spices);
    configs.Token("marble");
    configs.Token("brick");
    configs.Grid("floor");
    auto& hall = configs.Area("hall");
    hall.add_openstategridtypeids("floor");
    hall.set_seatplacescount(10);
    configs.Object("chair").mutable_decor()->set_seatplacescount(1);
    configs.Object("stool").mutable_decor();
    configs.Object("totem").set_isnonremovable(true);
    auto& oven = *configs.Object("oven").mutable_prod();
    oven.set_storedtokentypeid("flour");
    oven.set_chargescount(3);
    oven.set_cooldowntime(60);
    // Neither a charge count nor a cooldown is set, so both read as 0. The test of a type without
    // charges or cooldown depends on that.
    auto& tap = *configs.Object("tap").mutable_prod();
    tap.set_storedtokentypeid("flour");
    // One lot costs 10 gold and gives one chair. The style test uses it to make up a shortfall of
    // one.
    auto* lot = configs.shop.add_internallottypes();
    lot->set_lottypeid("chairs");
    *lot->mutable_price() = RulesTest::PriceOf({{"gold", 10}});
    auto* reward = lot->mutable_reward()->add_envobjects();
    reward->set_envobjtypeid("chair");
    reward->set_count(1);
    configs.BeautyGrade(0);
    // With room for two items, a test that uses an appliance three times has to empty the hand in
    // between.
    configs.global.mutable_gamesettings()->set_maxobjectsinhand(2);
    configs.Install();

    // Makes the inventory present though empty. Without it even a placing request with no entries
    // answers 400, as the first test shows.
    document.mutable_inventory();
    RulesTest::SetToken(document, "gold", 100);
    CoreGameImpl::Requests::Handlers::HandlersUtils::OpenEnvironmentArea(document, "hall", "");
    // The grid's id comes into being when the area is opened, so it is read back from the document
    // for PlaceOne to use.
    grid = document.environments().areas(0).gridinvids(0);
  }

  // The callback writes to locals, so the handler has to answer before HandleRequest returns. A
  // missing answer leaves -1 and a call count of 0, and a second answer makes the count 2; both
  // fail the check. An exception from the handler passes through to the test.
  int32_t Run(const google::protobuf::Message& request, int64_t timeMs = kNowMs) {
    handler.Prepare(document, shared, timeMs, true, 3);
    int32_t code = -1;
    int calls = 0;
    handler.HandleRequest(request, [&](int32_t c, ResponsePtr response) {
      ++calls;
      code = c;
      EXPECT_EQ(response, nullptr);
    });
    EXPECT_EQ(calls, 1);
    return code;
  }

  void Hold(const std::string& type, uint32_t count) {
    CoreGameImpl::Requests::Handlers::HandlersUtils::AddEnvObjToInventory(document, type, count);
  }

  // Returns 0 both for a missing entry and for an entry with a count of 0. Where the difference
  // matters, check the size of the list instead.
  uint32_t Held(const std::string& type) const {
    for (const auto& e : document.inventory().envobjects()) {
      if (e.envobjtypeid() == type)
        return e.count();
    }
    return 0;
  }

  // Each request uses the same grid and position, so tests that place several objects put them on
  // one spot and still get 200.
  tavrel::PlaceEnvObjRequest PlaceOne(const std::string& type) const {
    tavrel::PlaceEnvObjRequest request;
    auto* entry = request.add_objects();
    entry->set_objecttypeid(type);
    entry->set_envgridinvid(grid);
    entry->set_posx(2);
    return request;
  }

  // The object just placed is the last in the list, which is where its id is read. The unit added
  // by Hold is spent by the placing, so the held count ends where it began.
  uint32_t Placed(const std::string& type) {
    Hold(type, 1);
    EXPECT_EQ(Run(PlaceOne(type)), 200);
    return document.environments().placedobjects().rbegin()->envobjinvid();
  }

  tavrel::UseEnvObjRequest Use(uint32_t id) const {
    tavrel::UseEnvObjRequest request;
    request.set_envobjinvid(id);
    return request;
  }

  RequestsHandler_Local handler;
  pdata::PDataShared shared;
  uint32_t grid = 0;
};

TEST_F(EnvironmentHandlers, PlacingTakesOneObjectFromTheInventoryPerEntry) {
  EXPECT_EQ(Run(tavrel::PlaceEnvObjRequest{}), 200);
  Hold("chair", 1);
  EXPECT_EQ(Run(PlaceOne("chair")), 200);
  EXPECT_EQ(document.inventory().envobjects_size(), 0);  // the last one's entry goes
  EXPECT_EQ(document.environments().placedobjects(0).posx(), 2);
  EXPECT_EQ(Run(PlaceOne("chair")), 400);

  // The inventory is now absent, not just empty, and that alone turns the empty request from 200
  // into 400.
  document.clear_inventory();
  EXPECT_EQ(Run(tavrel::PlaceEnvObjRequest{}), 400);
}

TEST_F(EnvironmentHandlers, MovingRewritesGridAndPositionAndAnUnknownObjectIsAnError) {
  const uint32_t chair = Placed("chair");
  tavrel::MoveEnvObjRequest move;
  auto* entry = move.add_objects();
  entry->set_objectinvid(chair);
  entry->set_envgridinvid(77);  // not checked
  entry->set_posx(5);
  entry->set_posy(6);
  entry->set_rotation(3);
  EXPECT_EQ(Run(move), 200);
  const auto& moved = document.environments().placedobjects(0);
  EXPECT_EQ(moved.parentgridinvid(), 77u);
  EXPECT_EQ(moved.posy(), 6);
  EXPECT_EQ(moved.rotation(), 3);
  // The request now names an id that no placed object has. The handler is called directly so that
  // the callback can fail the test if any answer arrives in place of the exception.
  entry->set_objectinvid(999);
  handler.Prepare(document, shared, kNowMs, true, 3);
  EXPECT_THROW(handler.HandleRequest(move, [](int32_t, ResponsePtr) { FAIL(); }),
               CoreGame::NullReferenceException);
}

TEST_F(EnvironmentHandlers, RemovingChecksEveryIdBeforeItRemovesAny) {
  const uint32_t chair = Placed("chair");
  const uint32_t totem = Placed("totem");
  tavrel::RemoveEnvObjRequest remove;
  // The removable chair comes first on purpose. If ids were removed as they were checked, the
  // chair would be gone by the time the totem is refused, and the count below would be 1.
  remove.add_objectinvids(chair);
  remove.add_objectinvids(totem);
  EXPECT_EQ(Run(remove), 400);
  EXPECT_EQ(document.environments().placedobjects_size(), 2);
  EXPECT_EQ(Run(tavrel::RemoveEnvObjRequest{}), 200);
  remove.mutable_objectinvids()->RemoveLast();
  EXPECT_EQ(Run(remove), 200);
  // Placing had brought the held chairs to 0, so this 1 is the removed chair coming back.
  EXPECT_EQ(Held("chair"), 1u);
}

TEST_F(EnvironmentHandlers, UsingAnApplianceSpendsChargesThenCoolsDown) {
  const uint32_t oven = Placed("oven");
  const uint32_t stool = Placed("stool");
  // The stool has no production part. Using it succeeds without doing anything, and no production
  // record is created.
  EXPECT_EQ(Run(Use(stool)), 200);
  EXPECT_FALSE(document.has_production());

  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Run(Use(oven)), 200) << i;
    // Each use puts an item in the hand. Left there, two items would fill it and the third use
    // would be refused for that reason.
    document.mutable_hand()->clear_items();
  }
  const auto& entry = document.production().list(0);
  // The third use spends the last charge, starts the cooldown and refills the count to 3 at once.
  // A full count therefore doesn't mean the oven is ready; the finish time decides.
  EXPECT_EQ(entry.chargescount(), 3u);
  EXPECT_EQ(entry.maxchargescount(), 3u);
  EXPECT_EQ(entry.startcooldowntimems(), kNowMs);
  EXPECT_EQ(entry.finishcooldowntimems(), kNowMs + 60'000);
  // The 60 s cooldown ends at kNowMs + 60'000. One millisecond earlier is refused, and the end
  // itself already counts as ready, leaving 3 - 1 = 2 charges.
  EXPECT_EQ(Run(Use(oven), kNowMs + 59'999), 400);
  document.mutable_hand()->clear_items();
  EXPECT_EQ(Run(Use(oven), kNowMs + 60'000), 200);
  EXPECT_EQ(document.production().list(0).chargescount(), 2u);
  // The oven has no cooking slots: the hand item names no appliance.
  EXPECT_EQ(document.hand().items(0).envobjinvid(), 0u);
  EXPECT_EQ(document.hand().items(0).tokentypeid(), "flour");
}

TEST_F(EnvironmentHandlers, AFullHandOrBusySlotsRefuseTheUse) {
  const uint32_t oven = Placed("oven");
  document.mutable_hand()->add_items()->set_tokentypeid("flour");
  document.mutable_hand()->add_items()->set_tokentypeid("flour");
  EXPECT_EQ(Run(Use(oven)), 400);
  // The refusal comes before any production record is made, so a failed use leaves no trace there.
  EXPECT_FALSE(document.has_production());

  document.mutable_hand()->clear_items();
  // The slot count is read from the placed object, so it is set there and not in the config. One
  // cooking item naming this oven then fills its single slot, though the hand has no ordinary
  // items.
  document.mutable_environments()->mutable_placedobjects(0)->set_cookingslotcount(1);
  document.mutable_hand()->add_cookingitems()->set_envobjinvid(oven);
  EXPECT_EQ(Run(Use(oven)), 400);
  document.mutable_hand()->clear_cookingitems();
  document.mutable_hand()->clear_items();
  EXPECT_EQ(Run(Use(oven)), 200);
  EXPECT_EQ(document.hand().items(0).envobjinvid(), oven);  // an appliance with slots
}

TEST_F(EnvironmentHandlers, ATypeWithoutChargesOrCooldownActsAsOneChargeWithoutCooldown) {
  const uint32_t tap = Placed("tap");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Run(Use(tap)), 200);
    document.mutable_hand()->clear_items();
  }
  // All three uses happen at the same moment and pass, although the entry ends with 0 charges. For
  // such a type a stored 0 is no reason to refuse.
  EXPECT_EQ(document.production().list(0).chargescount(), 0u);
  EXPECT_EQ(document.production().list(0).finishcooldowntimems(), 0);
}

TEST_F(EnvironmentHandlers, TakingASpiceMovesExactlyOneUnitIntoTheHand) {
  auto* box = document.mutable_boxes()->add_list();
  box->set_boxinvid(1);
  box->set_tokentypeid("pepper");
  box->set_count(2);
  tavrel::TakeSpicesWithHandRequest take;
  take.set_spiceboxinvid(1);
  // The requested count is ignored: asking for 5 from a box of 2 leaves 1, and asking again leaves
  // 0.
  take.set_count(5);
  EXPECT_EQ(Run(take), 200);
  EXPECT_EQ(document.boxes().list(0).count(), 1u);
  EXPECT_EQ(Run(take), 200);
  EXPECT_EQ(document.boxes().list(0).count(), 0u);
  // An emptied box also loses its token type, so it no longer belongs to pepper.
  EXPECT_EQ(document.boxes().list(0).tokentypeid(), "");
  EXPECT_EQ(Run(take), 400);
  take.set_spiceboxinvid(2);
  EXPECT_EQ(Run(take), 400);
  EXPECT_EQ(document.hand().items_size(), 2);
}

TEST_F(EnvironmentHandlers, ObjectStylesSwapPlacedObjectsForHeldOnes) {
  const uint32_t a = Placed("stool");
  const uint32_t b = Placed("stool");
  const uint32_t c = Placed("stool");
  tavrel::ChangeStyleEnvObjsRequest change;
  change.set_newenvobjtypeid("chair");
  for (uint32_t id : {a, b, c})
    change.add_envobjinvids(id);
  Hold("chair", 2);
  EXPECT_EQ(Run(change), 400);  // three objects, two chairs held
  // The refused request has changed nothing, not even the two objects the held chairs would have
  // covered.
  EXPECT_EQ(document.environments().placedobjects(0).envobjtypeid(), "stool");

  change.set_lottypeid("chairs");
  change.set_lotcount(1);
  // Buying one lot takes gold from 100 to 90 and chairs from 2 to 3. The swap spends all 3 and
  // returns the 3 stools to the inventory.
  EXPECT_EQ(Run(change), 200);
  EXPECT_EQ(RulesTest::TokenCount(document, "gold"), 90u);
  EXPECT_EQ(Held("chair"), 0u);
  EXPECT_EQ(Held("stool"), 3u);
  for (const auto& object : document.environments().placedobjects())
    EXPECT_EQ(object.envobjtypeid(), "chair");

  // Into the type it already has: the counts stay.
  Hold("chair", 1);
  tavrel::ChangeStyleEnvObjsRequest same;
  same.set_newenvobjtypeid("chair");
  same.add_envobjinvids(a);
  EXPECT_EQ(Run(same), 200);
  EXPECT_EQ(Held("chair"), 1u);
}

TEST_F(EnvironmentHandlers, LevelStylesNeedTheirTokensToBeHeld) {
  RulesTest::SetToken(document, "marble", 0);  // held with a count of 0 still counts
  tavrel::ChangeStyleEnvLevelRequest change;
  // Empty style ids need no token and are accepted, leaving the floor style empty.
  EXPECT_EQ(Run(change), 200);
  EXPECT_EQ(document.environments().activestyles().floorstyletokentypeid(), "");
  change.set_stylefloortokentypeid("marble");
  change.set_stylewalltokentypeid("brick");
  // Marble is held but brick is not, and one missing token refuses the whole request.
  EXPECT_EQ(Run(change), 400);
  RulesTest::SetToken(document, "brick", 1);
  EXPECT_EQ(Run(change), 200);
  EXPECT_EQ(document.environments().activestyles().floorstyletokentypeid(), "marble");
  EXPECT_EQ(document.environments().activestyles().wallstyletokentypeid(), "brick");
  // Both styles are still held, so the unknown lot is what fails this request.
  change.add_lottypeids("unknown");
  EXPECT_EQ(Run(change), 400);

  // A new document has no token data at all, and then even the empty request that passed above
  // answers 400. Run can't be used because it prepares the fixture's own document.
  pdata::PDataGameBase noTokens;
  handler.Prepare(noTokens, shared, kNowMs, true, 3);
  int32_t code = 0;
  handler.HandleRequest(tavrel::ChangeStyleEnvLevelRequest{},
                        [&](int32_t c, ResponsePtr) { code = c; });
  EXPECT_EQ(code, 400);
}

}  // namespace
