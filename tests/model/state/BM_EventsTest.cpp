/*
 * Follows events through their life: available once their tokens are held, active while the
 * document opens them, then finished and, after their rotate time, available again. The fixture
 * sets up two events, winter, which needs two tokens and affects the hall area, and autumn, which
 * needs one token and affects no area. Lists puts the available, active and current events into
 * one string, so a single comparison covers membership and order. Time passes only when a test
 * advances the clock and runs a frame. The stage level and open requests are read back from the
 * request queue.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "model/state/BM_Event.h"
#include "model/state/BM_Events.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/state/environment/BM_Environments.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_Event;
using GameModels::BM_Events;
using ModelTest::kNow;
using ModelTest::ModelFixture;

class BM_EventsTest : public ModelFixture {
 protected:
  void SetUp() override {
    // The second argument is the number by which documents name the token: 0 is ev_winter, 1 is
    // ev_autumn and 2 is season.
    configs.AddSimpleToken("ev_winter", 0);
    configs.AddSimpleToken("ev_autumn", 1);
    configs.AddSimpleToken("season", 2);
    // Config order differs from key order on purpose.
    config_game::EventType& winter = configs.AddEvent("winter");
    winter.add_requiredsimpletokens("season");
    winter.add_requiredsimpletokens("ev_winter");
    winter.add_affectedareas()->set_areatypeid("hall");
    // No structure of this name is configured, and the model must still come up with the area
    // missing.
    winter.add_affectedareas()->set_areatypeid("unknown_area");
    configs.AddEvent("autumn").add_requiredsimpletokens("ev_autumn");
    config_game::EnvStructureType hall;
    // Calling the mutable accessor is enough: it marks the empty area details as present.
    hall.mutable_areadetails();
    configs.structures.emplace_back("hall", hall);
  }

  BM_Events& Events() { return Root().Events(); }
  BM_Event& Event(const std::string& id) { return *Events().AllEvents().Elements().at(id); }
  GameModels::BM_EnvArea& Hall() {
    return *Root().EnvironmentsModel().Areas().Elements().at("hall");
  }

  // Adds an event that started 10 s ago. Both offsets count in seconds from the fixed kNow, not
  // from the advanced clock. The entry is returned so that a test can add stage levels or
  // overwrite the times.
  static pdata::ActiveEvent& Open(pdata::PDataGameBase& doc,
                                  const std::string& id,
                                  uint32_t finishIn,
                                  uint32_t rotateIn) {
    pdata::ActiveEvent* active = doc.mutable_eventsprogress()->add_activeevents();
    active->set_eventtypeid(id);
    active->set_starttime(kNow - 10);
    active->set_finishtime(kNow + finishIn);
    active->set_rotatetime(kNow + rotateIn);
    return *active;
  }

  std::string Lists() {
    std::string out = "available:";
    for (const auto& event : Events().AvailableEvents().Elements())
      out += " " + event->EventTypeId();
    out += " active:";
    for (const auto& event : Events().ActiveEvents().Elements())
      out += " " + event->EventTypeId();
    const auto& active = Events().CurrentActiveEvent().Value();
    out += " current: " + (active ? active->EventTypeId() : std::string("none"));
    return out;
  }
};

TEST_F(BM_EventsTest, EventsBecomeAvailableWhenTheirLastTokenIsSet) {
  Load();
  CreateModel();
  EXPECT_EQ(Lists(), "available: active: current: none");  // no document yet
  pdata::PDataGameBase doc;
  // Only season is held: winter still lacks ev_winter and autumn lacks ev_autumn.
  ModelTest::SetSimpleTokens(doc, {2});
  ApplyAndFlush(doc);
  EXPECT_EQ(Lists(), "available: active: current: none");
  ModelTest::SetSimpleTokens(doc, {1, 2, 0});
  Apply(doc);
  EXPECT_EQ(Lists(), "available: active: current: none");  // at the flush
  Flush();
  // In the order they became available: the tracked tokens by name.
  EXPECT_EQ(Lists(), "available: autumn winter active: current: none");
}

TEST_F(BM_EventsTest, AnOpenedEventRunsFinishesAndRotates) {
  Load();
  CreateModel();
  pdata::PDataGameBase doc;
  ModelTest::SetSimpleTokens(doc, {0, 1, 2});
  ApplyAndFlush(doc);
  Open(doc, "winter", 100, 200);
  ApplyAndFlush(doc);
  // Opening takes winter off the available list, and the hall gets its tag and a link back to it.
  EXPECT_EQ(Lists(), "available: autumn active: winter current: winter");
  EXPECT_EQ(Hall().GameLogicTags(), (std::vector<std::string>{"winter"}));
  EXPECT_EQ(Hall().AffectedByEvent().Value().Target(), &Event("winter"));

  Open(doc, "autumn", 300, 400);
  ApplyAndFlush(doc);
  // Autumn is opened second and joins the end of the active list, while winter stays the current
  // event.
  EXPECT_EQ(Lists(), "available: active: winter autumn current: winter");

  // At 101 s winter is past its finish at 100 s but not its rotation at 200 s, so it is in neither
  // list. Autumn becomes current, and the hall is released because autumn affects no area.
  rt.Clock().AdvanceMs(101'000);  // winter's time has come
  rt.Frame();
  EXPECT_EQ(Lists(), "available: active: autumn current: autumn");
  EXPECT_TRUE(Hall().GameLogicTags().empty());
  EXPECT_EQ(Hall().AffectedByEvent().Value().Target(), nullptr);

  // The clock is now at 201 s, past winter's rotation; autumn runs until 300 s.
  rt.Clock().AdvanceMs(100'000);  // winter's cooldown is over
  rt.Frame();
  EXPECT_EQ(Lists(), "available: winter active: autumn current: autumn");

  // At 301 s autumn has finished too, but it only rotates at 400 s, so winter alone is available.
  rt.Clock().AdvanceMs(100'000);
  rt.Frame();
  EXPECT_EQ(Lists(), "available: winter active: current: none");
}

TEST_F(BM_EventsTest, AnEventTheDocumentStopsListingIsReset) {
  Load();
  CreateModel();
  pdata::PDataGameBase doc;
  ModelTest::SetSimpleTokens(doc, {0, 2});
  pdata::ActiveEvent& winter = Open(doc, "winter", 100, 200);
  winter.set_stagelevel(3);
  winter.set_rewardedstagelevel(3);
  ApplyAndFlush(doc);
  EXPECT_EQ(Event("winter").StageLevel().Value(), 3u);
  ASSERT_NE(Event("winter").DynamicData(), nullptr);

  // Removes the whole progress message, not just winter's entry, so the event has no data left to
  // read.
  doc.clear_eventsprogress();
  ApplyAndFlush(doc);
  EXPECT_EQ(Event("winter").DynamicData(), nullptr);
  EXPECT_EQ(Event("winter").StageLevel().Value(), 0u);
  EXPECT_EQ(Event("winter").RewardedStageLevel().Value(), 0u);
  EXPECT_FALSE(Event("winter").IsActive().Value());
  EXPECT_EQ(Lists(), "available: winter active: current: none");
  // The reset keeps the objects: both configured events are still there.
  EXPECT_EQ(Events().AllEvents().Elements().size(), 2u);
}

TEST_F(BM_EventsTest, StageLevelUpsOneAtATimeInConfigOrder) {
  Load();
  CreateModel();
  pdata::PDataGameBase doc;
  // Both events have a stage level above their rewarded level. The document lists autumn first, so
  // a winter request first shows that the config order decides.
  Open(doc, "autumn", 100, 200).set_stagelevel(1);
  Open(doc, "winter", 100, 200).set_stagelevel(2);
  ApplyAndFlush(doc);
  auto first = PopRequest();
  ASSERT_NE(As<tavrel::LevelUpRequest>(first), nullptr);
  EXPECT_EQ(As<tavrel::LevelUpRequest>(first)->type(), tavrel::LevelUpTypeEvent);
  EXPECT_EQ(As<tavrel::LevelUpRequest>(first)->eventtypeid(), "winter");
  EXPECT_EQ(PopRequest(), nullptr);

  ApplyAndFlush(doc);  // still pending
  EXPECT_EQ(PopRequest(), nullptr);
  first->Complete(400, nullptr);  // refused: forgotten, sent again
  ApplyAndFlush(doc);
  auto again = PopRequest();
  ASSERT_NE(As<tavrel::LevelUpRequest>(again), nullptr);
  EXPECT_EQ(As<tavrel::LevelUpRequest>(again)->eventtypeid(), "winter");

  // Entry 1 is winter, opened second. With its rewarded level now equal to its stage level of 2 it
  // needs no request, and autumn gets its turn.
  doc.mutable_eventsprogress()->mutable_activeevents(1)->set_rewardedstagelevel(2);
  ApplyAndFlush(doc);
  again->Complete(200, nullptr);
  ApplyAndFlush(doc);
  auto next = PopRequest();
  ASSERT_NE(As<tavrel::LevelUpRequest>(next), nullptr);
  EXPECT_EQ(As<tavrel::LevelUpRequest>(next)->eventtypeid(), "autumn");
}

TEST_F(BM_EventsTest, AFinishBeforeTheStartIsAnEndedCountdown) {
  Load();
  CreateModel();
  pdata::PDataGameBase doc;
  pdata::ActiveEvent& broken = Open(doc, "winter", 0, 0);
  // The start is kNow - 10, so the length is -10 s. Taken as an unsigned number it would turn into
  // a huge remaining time, whereas the countdown must count as ended.
  broken.set_finishtime(kNow - 20);  // before its start
  broken.set_rotatetime(kNow - 20);
  ApplyAndFlush(doc);
  EXPECT_FALSE(Event("winter").FinishTime()->Running());
  EXPECT_TRUE(Event("winter").FinishTime()->IsTimeCome());
  EXPECT_FALSE(Event("winter").IsActive().Value());
}

TEST_F(BM_EventsTest, StartEventQueuesARequestEachTime) {
  Load();
  CreateModel();
  Event("autumn").StartEvent();
  // The second call is neither merged with the first nor held back while that one waits, so two
  // requests are popped.
  Event("autumn").StartEvent();
  for (int i = 0; i < 2; ++i) {
    auto request = PopRequest();
    ASSERT_NE(As<tavrel::OpenEventRequest>(request), nullptr);
    EXPECT_EQ(As<tavrel::OpenEventRequest>(request)->eventtypeid(), "autumn");
  }
  EXPECT_EQ(Event("winter").AreaTypeId(), "hall");
  // Autumn has no affected areas, so there is no first one to name.
  try {
    (void)Event("autumn").AreaTypeId();
    FAIL() << "no error";
  } catch (const CoreGame::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Sequence contains no elements");
  }
}

TEST_F(BM_EventsTest, AnEventWithoutViewDataStopsTheModel) {
  // Added straight to the event list instead of through AddEvent, so spring has a type but no view
  // data.
  configs.events.emplace_back("spring", config_game::EventType());
  Load();
  try {
    CreateModel();
    FAIL() << "no error";
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with spring not found.");
  }
}

}  // namespace
