// The desktop window on SDL's dummy video driver (memory only): what it
// shows of a frame, and the pointer, key and text events it makes of what
// the system reports.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/window/FrameFit.h"
#include "engine/window/SdlWindow.h"

namespace {

using Engine::FrameFit;
using Engine::Input;
using Engine::KeyCode;
using Engine::PointerEvent;
using Kind = PointerEvent::Kind;

// The smaller of the two scales decides the size, and the space left over is halved into an
// offset. A 1000 by 960 window gives scales of about 0.93 and 0.5, so the frame is 540 wide and
// (1000 - 540) / 2 = 230 stays free on each side.
TEST(FrameFit, KeepsTheFramesAspectCentredInTheWindow) {
  struct Case {
    const char* label;
    int windowWidth, windowHeight;
    FrameFit expected;
  };
  // In the sliver case the height comes to 1920 / 1080 = 1.78, which is cut to 1 and not rounded
  // to 2, and the offset 999 / 2 is cut to 499.
  const Case cases[] = {
      {"same aspect", 540, 960, {0, 0, 540, 960}},
      {"wider window: bars left and right", 1000, 960, {230, 0, 540, 960}},
      {"taller window: bars above and below", 540, 1200, {0, 120, 540, 960}},
      {"larger than the frame", 2160, 3840, {0, 0, 2160, 3840}},
      {"a sliver", 1, 1000, {0, 499, 1, 1}},
      {"no window", 0, 960, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const FrameFit fit = FrameFit::Fit(1080, 1920, c.windowWidth, c.windowHeight);
    EXPECT_EQ(fit.x, c.expected.x) << c.label;
    EXPECT_EQ(fit.y, c.expected.y) << c.label;
    EXPECT_EQ(fit.width, c.expected.width) << c.label;
    EXPECT_EQ(fit.height, c.expected.height) << c.label;
  }
}

// The expected points come from taking off the fit's offset, scaling up to the frame's size and
// turning y over, because a window counts y downwards.
TEST(FrameFit, AWindowPositionMapsIntoTheFrameWithYUp) {
  const FrameFit half = FrameFit::Fit(1080, 1920, 540, 960);
  EXPECT_EQ(half.ToScreen({0.0f, 0.0f}, 1080, 1920), glm::vec2(0.0f, 1920.0f));
  // At half size 539.5 becomes 1079, and 959.5 becomes 1919 from the top, so y is 1920 - 1919 = 1.
  EXPECT_EQ(half.ToScreen({539.5f, 959.5f}, 1080, 1920), glm::vec2(1079.0f, 1.0f));
  const FrameFit same = FrameFit::Fit(100, 200, 100, 200);
  EXPECT_EQ(same.ToScreen({10.5f, 20.5f}, 100, 200), glm::vec2(10.5f, 179.5f));
  // Bars are outside the frame.
  const FrameFit wide = FrameFit::Fit(100, 200, 300, 200);
  // The frame starts at x 100 in this window, so x 0 lands at -100: a position on a bar is not
  // clamped to the frame's edge.
  EXPECT_LT(wide.ToScreen({0.0f, 100.0f}, 100, 200).x, 0.0f);
  // An empty fit has no size to scale by, so the origin is expected rather than an infinity or
  // NaN.
  EXPECT_EQ(FrameFit{}.ToScreen({5.0f, 5.0f}, 100, 200), glm::vec2(0.0f));
}

class SdlWindowTest : public ::testing::Test {
 protected:
  // SDL reads this variable when its video part starts, so it has to be set before the first SetUp
  // opens a window. The last argument replaces a value already in the environment.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  // A 40 by 80 frame in a 60 by 40 window has scale 0.5: it covers 20 by 40 window pixels from x
  // 20. The positions expected in the tests below follow from these sizes.
  void SetUp() override {
    Engine::SdlWindow::Options options;
    options.frameWidth = 40;
    options.frameHeight = 80;
    options.windowWidth = 60;  // bars of 20 on each side
    options.windowHeight = 40;
    std::string error;
    window = Engine::SdlWindow::Open(options, error);
    ASSERT_NE(window, nullptr) << error;
    // Whatever SDL reported on opening is not the test's.
    Input drain;
    window->PollEvents(drain);
  }

  // SDL_PushEvent returns 0 when a filter drops the event, so only 1 counts as queued. A failed
  // ASSERT leaves this helper but not the test that called it.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void Mouse(uint32_t type, int x, int y, uint8_t button = SDL_BUTTON_LEFT, uint32_t which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the fields have to be written through the member that belongs to
    // the type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = window->WindowId();
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = window->WindowId();
      e.button.which = which;
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  void Finger(uint32_t type, int64_t finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = window->WindowId();
    e.tfinger.fingerId = finger;
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  void Key(uint32_t type, SDL_Keycode key, uint8_t repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = window->WindowId();
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    Push(e);
  }

  // The events the window made of what was pushed, as the frame sees them.
  Input Poll(bool expectOpen = true) {
    Input input;
    EXPECT_EQ(window->PollEvents(input), expectOpen);
    // The ThisFrame getters are read after BeginFrame, so the poll has to come before it.
    input.BeginFrame();
    return input;
  }

  std::unique_ptr<Engine::SdlWindow> window;
};

TEST_F(SdlWindowTest, PresentShowsTheFrameScaledWithBlackBars) {
  // Top half red, bottom half blue.
  Engine::Texture frame(40, 80);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 40; ++x) {
      uint8_t* p = &frame.rgba[static_cast<size_t>(y * 40 + x) * 4u];
      p[0] = y < 40 ? 255 : 0;
      p[2] = y < 40 ? 0 : 255;
      p[3] = 255;
    }
  }
  window->Present(frame);
  const Engine::Texture shown = window->ReadPresented();
  ASSERT_EQ(shown.width, 60);
  ASSERT_EQ(shown.height, 40);
  const auto at = [&](int x, int y) {
    const uint8_t* p = &shown.rgba[static_cast<size_t>(y * 60 + x) * 4u];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  // Window row 5 shows about frame row 10, in the red half, and row 35 about row 70, in the blue
  // half. Columns 5 and 55 lie on the bars, which cover 0 to 19 and 40 to 59.
  EXPECT_EQ(at(30, 5), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(at(30, 35), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(at(5, 20), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(at(55, 20), (std::vector<int>{0, 0, 0}));
}

TEST_F(SdlWindowTest, TheMouseIsPointerZeroInFramePixels) {
  Mouse(SDL_MOUSEMOTION, 25, 10);
  Mouse(SDL_MOUSEBUTTONDOWN, 25, 10);
  Mouse(SDL_MOUSEBUTTONDOWN, 26, 10, SDL_BUTTON_RIGHT);  // another button: ignored
  Mouse(SDL_MOUSEBUTTONUP, 26, 10, SDL_BUTTON_RIGHT);
  Mouse(SDL_MOUSEBUTTONUP, 30, 20);
  // SDL also reports a touch as a mouse event under this id; taking it as well would press twice
  // for one finger.
  Mouse(SDL_MOUSEBUTTONDOWN, 30, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // from a touch
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = window->WindowId();
  // A flipped direction turns the sign, so 1.5 is expected back as -1.5. No position is set here:
  // the scroll is expected where the mouse last was, at (30, 20).
  wheel.wheel.preciseY = 1.5f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Push(wheel);

  const Input input = Poll();
  const auto& events = input.PointerEventsThisFrame();
  ASSERT_EQ(events.size(), 4u);
  // The frame stands at x 20 and twice the window's scale: the centre of
  // window pixel (25, 10) is frame point (11, 21 from the top of 80).
  EXPECT_EQ(events[0].kind, Kind::Move);
  EXPECT_EQ(events[0].position, glm::vec2(11.0f, 59.0f));
  EXPECT_EQ(events[1].kind, Kind::Down);
  EXPECT_EQ(events[1].pointerId, 0);
  EXPECT_EQ(events[1].button, 0);
  EXPECT_EQ(events[2].kind, Kind::Up);
  EXPECT_EQ(events[2].position, glm::vec2(21.0f, 39.0f));
  EXPECT_EQ(events[3].kind, Kind::Scroll);
  EXPECT_EQ(events[3].position, glm::vec2(21.0f, 39.0f));
  EXPECT_EQ(events[3].scrollDelta, glm::vec2(0.0f, -1.5f));
  EXPECT_TRUE(input.Pointers().empty());
}

TEST_F(SdlWindowTest, EachFingerIsAPointerOfItsOwnAndFreesItsIdWhenLifted) {
  // SDL's finger ids are arbitrary numbers. They are expected as small pointer ids from 1 upwards,
  // since 0 is the mouse, and a new finger gets the lowest free one.
  Finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f);
  Finger(SDL_FINGERDOWN, 902, 0.5f, 0.25f);
  Finger(SDL_FINGERMOTION, 902, 0.5f, 0.75f);
  Finger(SDL_FINGERUP, 901, 0.5f, 0.5f);
  Finger(SDL_FINGERMOTION, 777, 0.5f, 0.5f);  // never went down: nothing
  Finger(SDL_FINGERDOWN, 903, 0.5f, 0.5f);    // takes the free id 1
  const Input input = Poll();
  const auto& events = input.PointerEventsThisFrame();
  ASSERT_EQ(events.size(), 5u);
  const int ids[] = {1, 2, 2, 1, 1};
  const Kind kinds[] = {Kind::Down, Kind::Down, Kind::Move, Kind::Up, Kind::Down};
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].pointerId, ids[i]) << i;
    EXPECT_EQ(events[i].kind, kinds[i]) << i;
  }
  // The window's centre is the frame's.
  EXPECT_EQ(events[0].position, glm::vec2(20.0f, 40.0f));
  // Fingers 902 and 903 are still down, under ids 2 and 1.
  ASSERT_EQ(input.Pointers().size(), 2u);
}

TEST_F(SdlWindowTest, KeysAndTypedTextReachTheKeyLayer) {
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  Key(SDL_KEYDOWN, SDLK_a);  // not one the UI reads
  Key(SDL_KEYDOWN, SDLK_RETURN);
  Key(SDL_KEYDOWN, SDLK_RETURN, 1);     // a repeat: dropped
  Key(SDL_KEYDOWN, SDLK_BACKSPACE, 1);  // Backspace's repeats delete on
  Key(SDL_KEYUP, SDLK_RETURN);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = window->WindowId();
  SDL_strlcpy(text.text.text, "h\xC3\xA9", sizeof(text.text.text));
  Push(text);
  const Input input = Poll();
  const auto& keys = input.KeyEventsThisFrame();
  // Six key events were pushed; the letter and the repeated Return are dropped, which leaves four.
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].key, KeyCode::Escape);
  EXPECT_EQ(keys[1].key, KeyCode::Return);
  EXPECT_EQ(keys[2].key, KeyCode::Backspace);
  EXPECT_FALSE(keys[3].down);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(input.TextThisFrame(), "h\xC3\xA9");
}

TEST_F(SdlWindowTest, ClosingTheWindowEndsPollingForGood) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = window->WindowId();
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(close);
  Poll(false);
  EXPECT_TRUE(window->IsClosed());
  // Nothing was queued since the last poll, so this false has to come from a closed state the
  // window remembers.
  Poll(false);
}

}  // namespace
