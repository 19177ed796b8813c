/*
 * Checks how fields re-read their values from source functions and how a dispatcher syncs them by
 * field number. The listeners of the fixture write to one journal, so tests can see which changes
 * were announced, in what order, and what the other field held at that moment.
 */
#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"

#include "gateway/synched/SynchedField.h"
#include "gateway/synched/SynchedFieldsDispatcher.h"

namespace {

using Kelvra::Game::SynchedField;
using Kelvra::Game::SynchedFieldsDispatcher;

class SynchedFieldsTest : public ::testing::Test {
 protected:
  SynchedFieldsTest()
      : energy(22, [this]() -> std::optional<int> { return source.energy; }),
        hand(13, [this]() -> std::optional<pdata::HandEntry> {
          if (!document.has_hand())
            return std::nullopt;
          return document.hand();
        }) {
    // The listener reads `hand` when it runs, so its entry tells whether that field was already
    // synced; -1 stands for no value.
    energy.ValueChangedEvent().AddListener(
        storage, [this](const std::optional<int>& now, const std::optional<int>& before) {
          journal.push_back("energy " + std::to_string(before.value_or(-1)) + "->" +
                            std::to_string(now.value_or(-1)) + " hand " +
                            (hand.GetValue() ? "set" : "none"));
        });
    hand.ValueChangedEvent().AddListener(
        storage, [this](auto&, auto&) { journal.push_back("hand changed"); });
    dispatcher.AddSyncedField(energy);
    dispatcher.AddSyncedField(hand);
  }

  // Sources stand above the fields, whose functions read them. The energy field holds 5 before the
  // first sync.
  struct {
    std::optional<int> energy = 5;
  } source;
  pdata::PDataGameBase document;
  SynchedField<int> energy;
  SynchedField<pdata::HandEntry> hand;
  SynchedFieldsDispatcher dispatcher;
  CoreGame::WeakCallbacksStorage storage;
  std::vector<std::string> journal;
};

TEST_F(SynchedFieldsTest, AllValuesAreSyncedBeforeAnyListenerRuns) {
  source.energy = 6;
  document.mutable_hand();
  dispatcher.SyncValues(nullptr);
  // Numbers decide the order: 13 is announced before 22, though energy was added first.
  EXPECT_EQ(journal, (std::vector<std::string>{"hand changed", "energy 5->6 hand set"}));
}

TEST_F(SynchedFieldsTest, OnlyListedFieldsAreReRead) {
  source.energy = 7;
  document.mutable_hand();
  google::protobuf::RepeatedField<uint32_t> changed;
  // An empty list means no field, while nullptr means all of them.
  dispatcher.SyncValues(&changed);
  EXPECT_TRUE(journal.empty());
  changed.Add(22);
  // No field has the number 99; it is skipped.
  changed.Add(99);
  dispatcher.SyncValues(&changed);
  // The document does have a hand, but 13 was not listed, so that field keeps its old state.
  EXPECT_EQ(journal, std::vector<std::string>{"energy 5->7 hand none"});
}

TEST_F(SynchedFieldsTest, EqualValuesRaiseNothingAndSetValueAnnouncesOnce) {
  dispatcher.SyncValues(nullptr);
  EXPECT_TRUE(journal.empty());
  energy.SetValue(5);
  EXPECT_TRUE(journal.empty());
  energy.SetValue(9);
  energy.SetValue(9);
  EXPECT_EQ(journal, std::vector<std::string>{"energy 5->9 hand none"});
}

TEST_F(SynchedFieldsTest, TwoFieldsOnOneNumberInOrderAndRelease) {
  SynchedField<int> second(22, [this]() -> std::optional<int> { return source.energy; });
  second.ValueChangedEvent().AddListener(storage,
                                         [this](auto&, auto&) { journal.push_back("second"); });
  dispatcher.AddSyncedField(second);
  source.energy = 1;
  dispatcher.SyncValues(nullptr);
  // Fields that share a number are announced in the order they were added.
  EXPECT_EQ(journal.back(), "second");
  EXPECT_EQ(journal.size(), 2u);
  dispatcher.RemoveSyncedField(second);
  SynchedField<int> never(5, [] { return std::optional<int>(1); });
  dispatcher.RemoveSyncedField(never);  // only released
  dispatcher.Release();
  source.energy = 2;
  // After Release a direct sync and Notify on the field reach no listener, even with a changed
  // source.
  energy.SyncValue();
  energy.Notify();
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_EQ(dispatcher.ListCount(), 0u);
}

}  // namespace
