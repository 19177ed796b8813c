/*
 * Checks how the player walks a subtitle track as its clock advances, and how a track is looked up
 * by name. Each playback test builds a track with Track(), hands it to Start(), then alternates
 * Tick() with checks of the line. The numbers follow one rule: the remaining time is the
 * subtitle's time plus its lifetime minus the clock.
 */
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "view/cutscenes/subtitles/SubtitlesTrackPlayer.h"

namespace {

using ViewRules::SubtitlesTrackPlayer;

struct Sub {
  float time;
  const char* text;
  float lifetime;
};

// Keeps the rows in the order given and does not sort by time, which ListOrderGatesTheWalk relies
// on.
client_visualEffect_data::ViewData_VideoSubtitlesTrack Track(std::initializer_list<Sub> subs) {
  client_visualEffect_data::ViewData_VideoSubtitlesTrack track;
  for (const auto& s : subs) {
    auto* sub = track.add_subtitles();
    sub->set_time(s.time);
    sub->set_textname(s.text);
    sub->set_lifetime(s.lifetime);
  }
  return track;
}

// Frame times are binary fractions so the clock sums exactly.
TEST(SubtitlesTrackPlayer, ShowsEachSubtitleForItsLifetime) {
  SubtitlesTrackPlayer player;
  player.Start(Track({{0.0f, "sub_a", 0.5f}, {1.0f, "sub_b", 0.5f}}));
  EXPECT_TRUE(player.IsPlaying());
  player.Tick(0.25f);  // Time 0 is due on the first frame.
  EXPECT_EQ(player.LineTextName(), "sub_a");
  // Start 0 plus lifetime 0.5 minus clock 0.25 leaves 0.25.
  EXPECT_EQ(player.LineRemainingTime(), 0.25f);
  player.Tick(0.25f);  // clock 0.5: lifetime over
  EXPECT_EQ(player.LineTextName(), "");
  player.Tick(0.25f);
  EXPECT_EQ(player.LineTextName(), "");
  player.Tick(0.25f);  // clock 1.0
  EXPECT_EQ(player.LineTextName(), "sub_b");
  EXPECT_EQ(player.LineRemainingTime(), 0.5f);
  // IsPlaying() is about entries still to be walked, not about the line: "sub_b" was the last one,
  // yet its text stays until clock 1.5.
  EXPECT_FALSE(player.IsPlaying());
  player.Tick(0.25f);
  EXPECT_EQ(player.LineTextName(), "sub_b");
  player.Tick(0.25f);
  EXPECT_EQ(player.LineTextName(), "");
}

TEST(SubtitlesTrackPlayer, ExpiredOrZeroLifetimeIsNeverShown) {
  SubtitlesTrackPlayer player;
  player.Start(Track({{0.0f, "zero", 0.0f}, {0.25f, "short", 0.5f}, {2.0f, "later", 1.0f}}));
  player.Tick(0.125f);
  EXPECT_EQ(player.LineTextName(), "");  // zero lifetime walked, not shown
  // The clock goes from 0.125 to 1.125, past the end of "short" at 0.25 + 0.5 = 0.75.
  player.Tick(1.0f);                     // long frame: "short" passed
  EXPECT_EQ(player.LineTextName(), "");
  EXPECT_TRUE(player.IsPlaying());
  player.Tick(1.0f);  // clock 2.125
  EXPECT_EQ(player.LineTextName(), "later");
  EXPECT_EQ(player.LineRemainingTime(), 0.875f);
}

TEST(SubtitlesTrackPlayer, TwoDueInOneFrameLeaveTheLaterOnTheLine) {
  SubtitlesTrackPlayer player;
  player.Start(Track({{0.0f, "first", 5.0f}, {0.25f, "second", 1.0f}}));
  player.Tick(0.5f);
  EXPECT_EQ(player.LineTextName(), "second");
  // "first" would have lasted until 5.0 but is replaced; "second" has 0.25 + 1.0 - 0.5 = 0.75
  // left.
  EXPECT_EQ(player.LineRemainingTime(), 0.75f);
  EXPECT_FALSE(player.IsPlaying());
}

// The walk follows the list: a subtitle behind a later one waits for it,
// and by then its own lifetime may have passed.
TEST(SubtitlesTrackPlayer, ListOrderGatesTheWalk) {
  SubtitlesTrackPlayer player;
  player.Start(Track({{1.0f, "late", 2.0f}, {0.0f, "early", 0.5f}, {0.0f, "early_long", 4.0f}}));
  player.Tick(0.5f);
  EXPECT_EQ(player.LineTextName(), "");
  player.Tick(0.5f);  // clock 1: all three due; "early" expired
  EXPECT_EQ(player.LineTextName(), "early_long");
  EXPECT_EQ(player.LineRemainingTime(), 3.0f);
}

TEST(SubtitlesTrackPlayer, EmptyTrackAndClear) {
  SubtitlesTrackPlayer player;
  player.Start(Track({}));
  EXPECT_FALSE(player.IsPlaying());
  player.Tick(0.5f);
  EXPECT_EQ(player.LineTextName(), "");

  player.Start(Track({{0.0f, "a", 1.0f}}));
  player.Tick(0.25f);
  player.Clear();
  EXPECT_EQ(player.LineTextName(), "");
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.Clock(), 0.0f);
}

TEST(SubtitlesTrackPlayer, TrackLookup) {
  client_visualEffect_data::ViewData_VideoSubtitlesCollection collection;
  (*collection.mutable_subtitlescollection())["intro"] = Track({{0.0f, "a", 1.0f}});
  // An empty name gives null, while an unknown one such as "outro" throws.
  EXPECT_EQ(ViewRules::FindSubtitlesTrack(collection, ""), nullptr);
  ASSERT_NE(ViewRules::FindSubtitlesTrack(collection, "intro"), nullptr);
  EXPECT_EQ(ViewRules::FindSubtitlesTrack(collection, "intro")->subtitles_size(), 1);
  EXPECT_THROW(ViewRules::FindSubtitlesTrack(collection, "outro"),
               CoreGame::NullReferenceException);
}

}  // namespace
