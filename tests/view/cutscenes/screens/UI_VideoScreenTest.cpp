// The video screen on the manual clock: the subtitles follow their track,
// the end returns to the previous screen with auto-hide, and a hide during
// playback ends the clip for whoever waits on it.
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "shell/localization/LocalizationManager.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "view/cutscenes/screens/UI_VideoScreen_Frame.h"

namespace NarrativeTest {
namespace {

using CoreGame::eScreenType;

// Plays a clip in fixed time steps and checks the subtitle, the picture's alpha and the number of
// end signals. The constructor supplies one subtitle track before Build. Play goes through the
// screen's frame and attaches a listener that counts into ends, while the last tests call the
// content directly to see its state. The counter is what proves that a clip ends exactly once,
// whether it runs out, is hidden or cannot be played.
class UI_VideoScreenTest : public NarrativeScreensFixture {
 protected:
  UI_VideoScreenTest() {
    client_visualEffect_data::ViewData_VideoSubtitlesCollection subtitles;
    auto& track = (*subtitles.mutable_subtitlescollection())["intro"];
    // The lines cover 0 to 2 s and 5 to 7 s, so the second one is still due when the 6 s clip
    // ends.
    for (float time : {0.0f, 5.0f}) {
      auto* line = track.add_subtitles();
      line->set_time(time);
      line->set_textname(time == 0.0f ? "subtitle_intro_1" : "subtitle_intro_2");
      line->set_lifetime(2.0f);
    }
    configs.subtitlesView = subtitles;
    Build();
  }

  CoreGame::UI_VideoScreen_Frame& Video() {
    return ScreenFrame<CoreGame::UI_VideoScreen_Frame>(eScreenType::Video);
  }
  // Opens the screen and plays, as the play-video action does.
  void Play(const std::string& clip, const std::string& subtitles, bool autoHide) {
    controller->ShowScreen(eScreenType::Video);
    Video().Play(clip, subtitles, autoHide);
    Video().OnCompletePlay().AddListener(waits, [this] { ++ends; });
  }
  // The placeholder keeps content that has not loaded from being mistaken for a subtitle without
  // text.
  std::string Line() {
    CoreGame::UI_VideoScreen* content = Video().Content().Value();
    return content != nullptr ? content->subtitles.Get()->Text() : "<no content>";
  }
  float ImageAlpha() { return Video().Content().Value()->videoImage.Get()->Color().a; }

  CoreGame::WeakCallbacksStorage waits;
  int ends = 0;
};

TEST_F(UI_VideoScreenTest, SubtitlesShowAtTheirTimesAndTheEndReturnsToThePreviousScreen) {
  Play("Intro", "intro", true);
  // Frames of 0.25 s; the clip lasts 6 s.
  struct Sample {
    float at;
    std::string line;
  };
  const std::string first = Kelvra::Game::LocalizationManager::GetText("subtitle_intro_1");
  const std::string second = Kelvra::Game::LocalizationManager::GetText("subtitle_intro_2");
  const Sample samples[] = {{0.5f, first}, {1.75f, first},  {2.25f, ""},
                            {4.75f, ""},   {5.25f, second}, {5.75f, second}};
  float clock = 0.0f;
  Step(0.0f);
  EXPECT_EQ(Current(), &Video());
  for (const Sample& sample : samples) {
    // Half a step of tolerance ends the loop on the sample's own time. For 0.5 the clock goes 0,
    // 0.25, 0.5 and stops, because 0.625 is no longer below 0.5.
    while (clock + 0.125f < sample.at) {
      Step(0.25f);
      clock += 0.25f;
    }
    SCOPED_TRACE(sample.at);
    EXPECT_EQ(Line(), sample.line);
    EXPECT_EQ(ends, 0);
  }
  // Four steps take the clock from 5.75 to 6.75 s, past the end of the clip.
  Frame(4, 0.25f);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Current(), controller->screenTable[static_cast<size_t>(eScreenType::Ovenry)]);
}

TEST_F(UI_VideoScreenTest, WithoutAutoHideTheScreenStaysTransparentAfterTheEnd) {
  Play("Intro", "", false);
  // 14 frames of half a second make 7 s, one more than the clip lasts.
  Frame(14, 0.5f);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Current(), &Video());
  EXPECT_EQ(Line(), "");
  EXPECT_FLOAT_EQ(ImageAlpha(), 0.0f);
}

TEST_F(UI_VideoScreenTest, HidingDuringPlaybackEndsTheClipForItsWaiter) {
  Play("Intro", "intro", false);
  Frame(2, 0.5f);
  EXPECT_EQ(ends, 0);
  controller->ShowScreen(eScreenType::Ovenry);
  Frame(2, 0.5f);
  EXPECT_EQ(ends, 1);
  // Another 7 s carry the clock beyond the clip's natural end, which must not signal a second time
  // after the hide.
  Frame(14, 0.5f);
  EXPECT_EQ(ends, 1);
}

// The clips bring no pictures: the frame shows in its own tint, which the
// white subtitles stay readable on, and only its alpha follows playback.
TEST_F(UI_VideoScreenTest, ThePlayingFrameKeepsItsTintAndTurnsOpaque) {
  controller->ShowScreen(eScreenType::Video);
  Frame();
  CoreGame::UI_VideoScreen& content = *Video().Content().Value();
  Engine::RawImage& image = *content.videoImage.Get();
  // Starts fully transparent in an uneven tint, so a change to any colour channel would show in
  // the exact comparisons below.
  image.SetColor({0.2f, 0.1f, 0.3f, 0.0f});
  content.Play("Intro", "intro", false);
  Frame(2, 0.25f);
  ASSERT_TRUE(content.IsPlaying());
  EXPECT_EQ(image.Color(), glm::vec4(0.2f, 0.1f, 0.3f, 1.0f));
  Frame(14, 0.5f);
  EXPECT_FALSE(content.IsPlaying());
  EXPECT_EQ(image.Color(), glm::vec4(0.2f, 0.1f, 0.3f, 0.0f));
}

TEST_F(UI_VideoScreenTest, AMissingTrackFailsBeforeTheClipAndAnUnsafeClipEndsAtOnce) {
  controller->ShowScreen(eScreenType::Video);
  Frame();
  CoreGame::UI_VideoScreen& content = *Video().Content().Value();
  // The error leaves the screen idle and usable: the same content accepts another Play right after
  // it.
  EXPECT_THROW(content.Play("Intro", "outro", false), std::exception);
  EXPECT_FALSE(content.IsPlaying());
  // Attached before Play, because this clip ends inside the call and the count is read without
  // running a frame.
  content.OnCompletePlay().AddListener(waits, [this] { ++ends; });
  content.Play("../Intro", "", false);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(content.IsPlaying());
}

}  // namespace
}  // namespace NarrativeTest
