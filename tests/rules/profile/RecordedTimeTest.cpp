/*
 * Checks that the latest recorded time of a game document comes from moments that have happened
 * and ignores times set ahead. One document is built with a creation time, a task and an event,
 * plus end times 9000 seconds later. A table of setters then moves one place at a time to 300
 * seconds after or before the creation time, and the result must follow the later value and ignore
 * the earlier one. Setters that use index 0 rely on the entries built at the start of the test.
 */
#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"

#include "rules/profile/RecordedTime.h"

namespace {

constexpr uint32_t kSavedAt = 1'700'000'000;

// Each place a moment that happened is kept, as the latest of the document;
// the times set ahead by design never count.
TEST(RecordedTime, TheLatestOfWhatHappenedAndNothingAhead) {
  pdata::PDataGameBase document;
  // With nothing recorded the result is 0, not an error.
  EXPECT_EQ(PDataRules::LatestRecordedTime(document), 0u);
  document.mutable_stats()->set_accountcreationtime(kSavedAt);
  // Ahead by design: a task's finish and lock, an event's end and rotation,
  // a dish's finish, a cooldown's end.
  auto* revenue =
      document.mutable_passiverevenuetasksprogress()->add_groupsdata()->add_groupentries();
  // This entry must exist before the table runs, since the first setter reaches it by index 0 at
  // each level.
  auto* task = revenue->mutable_tasksprogress()->add_runningtasks();
  task->set_starttime(kSavedAt);
  task->set_finishtime(kSavedAt + 9000);
  task->set_lockreleasetime(kSavedAt + 9000);
  auto* event = document.mutable_eventsprogress()->add_activeevents();
  event->set_finishtime(kSavedAt + 9000);
  event->set_rotatetime(kSavedAt + 9000);
  document.mutable_hand()->add_cookingitems()->set_finishtime(kSavedAt + 9000);
  // Widened to 64 bits before the multiplication, because 1,700,009,000 x 1000 does not fit in 32
  // bits.
  document.mutable_production()->add_list()->set_finishcooldowntimems(int64_t{kSavedAt + 9000} *
                                                                      1000);
  EXPECT_EQ(PDataRules::LatestRecordedTime(document), kSavedAt);

  const struct {
    const char* place;
    void (*set)(pdata::PDataGameBase&, uint32_t);
  } places[] = {
      {"a revenue task's start",
       [](pdata::PDataGameBase& d, uint32_t t) {
         d.mutable_passiverevenuetasksprogress()
             ->mutable_groupsdata(0)
             ->mutable_groupentries(0)
             ->mutable_tasksprogress()
             ->mutable_runningtasks(0)
             ->set_starttime(t);
       }},
      {"the visitors' last charge",
       [](pdata::PDataGameBase& d, uint32_t t) {
         d.mutable_visitortasksprogress()
             ->add_groupsdata()
             ->add_groupentries()
             ->mutable_tasksprogress()
             ->mutable_cache()
             ->set_lastchargetime(t);
       }},
      {"a regular task's last charge",
       [](pdata::PDataGameBase& d, uint32_t t) {
         d.mutable_regulartasksprogress()
             ->add_groupsdata()
             ->add_groupentries()
             ->mutable_tasksprogress()
             ->mutable_cache()
             ->set_lastchargetime(t);
       }},
      {"an event task's start",
       [](pdata::PDataGameBase& d, uint32_t t) {
         d.mutable_eventsprogress()
             ->mutable_tasksystemprogress()
             ->add_groupsdata()
             ->add_groupentries()
             ->mutable_tasksprogress()
             ->add_runningtasks()
             ->set_starttime(t);
       }},
      {"a dish's start",
       [](pdata::PDataGameBase& d, uint32_t t) {
         d.mutable_hand()->mutable_cookingitems(0)->set_starttime(t);
       }},
      {"the energy's restore start",
       [](pdata::PDataGameBase& d, uint32_t t) { d.mutable_energy()->set_startrestoretime(t); }},
      {"a cooldown's start",
       [](pdata::PDataGameBase& d, uint32_t t) {
         // The 999 extra milliseconds check that the conversion to seconds rounds down:
         // 1,700,000,300,999 ms must give 1,700,000,300 and not the next second.
         d.mutable_production()->mutable_list(0)->set_startcooldowntimems(int64_t{t} * 1000 + 999);
       }},
      {"an event's start",
       [](pdata::PDataGameBase& d, uint32_t t) {
         d.mutable_eventsprogress()->mutable_activeevents(0)->set_starttime(t);
       }},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.place);
    // Each case starts from its own copy, so a time written by one place can't hide a failure of
    // the next.
    pdata::PDataGameBase later = document;
    place.set(later, kSavedAt + 300);
    EXPECT_EQ(PDataRules::LatestRecordedTime(later), kSavedAt + 300);
    pdata::PDataGameBase earlier = document;
    place.set(earlier, kSavedAt - 300);
    // The creation time still holds kSavedAt, so moving one place back to kSavedAt - 300 can't
    // lower the maximum.
    EXPECT_EQ(PDataRules::LatestRecordedTime(earlier), kSavedAt);
  }
}

}  // namespace
