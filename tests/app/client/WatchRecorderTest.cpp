// The watch command's pictures: every K-th frame into the folder, drawn
// through the camera the world drawer follows, and a contact sheet.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "app/client/WatchRecorder.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FootprintBox.h"
#include "engine/render/PngCodec.h"
#include "engine/render/WorldDrawer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"
#include "tests/shell/support/ShellTestRuntime.h"

namespace {

using CoreGame::App::WatchOptions;
using CoreGame::App::WatchRecorder;

class Watch : public ::testing::Test {
 protected:
  Watch() : data(ShellTest::FreshTempDir("watch")) {
    Engine::SceneObject& o = runtime.Scenes().ActiveScene().CreateObject("counter");
    o.GetTransform().SetPosition({20, 0, 5});
    auto& box = o.AddComponent<Engine::FootprintBox>();
    box.size = {3, 1, 2};
    box.color = {1, 0.5f, 0, 1};
    // A camera above the box, looking down at it at a slant.
    Engine::SceneObject& eye = runtime.Scenes().ActiveScene().CreateObject("Main Camera");
    camera = &eye.AddComponent<Engine::Camera>();
    eye.GetTransform().SetPosition({20, 10, -10});
    eye.GetTransform().SetRotation(glm::angleAxis(glm::radians(40.0f), glm::vec3(1, 0, 0)));
  }
  ~Watch() override {
    Engine::Screen::SetSize(1080, 1920);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }

  // Steps frames 1..n as the client does, telling the recorder.
  void Run(WatchRecorder& recorder, int n) {
    for (int frame = 1; frame <= n; ++frame) {
      recorder.BeforeFrame(frame);
      runtime.Step(1.0f / 60.0f);
      recorder.AfterFrame(frame);
    }
  }
  static Engine::Texture Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string error;
    auto image = Engine::PngCodec::ReadPng(
        std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}}, error);
    EXPECT_TRUE(image) << file << ": " << error;
    return image ? *image : Engine::Texture{};
  }
  static size_t Lit(const Engine::Texture& t) {
    size_t n = 0;
    for (size_t i = 0; i < t.rgba.size(); i += 4)
      n += (t.rgba[i] | t.rgba[i + 1] | t.rgba[i + 2]) != 0 ? 1u : 0u;
    return n;
  }
  WatchOptions Options(int every) const {
    WatchOptions o;
    o.every = every;
    o.width = 90;
    o.height = 160;
    o.folder = data / "frames";
    return o;
  }

  std::filesystem::path data;
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  std::ostringstream out;
  Engine::Camera* camera = nullptr;
};

TEST_F(Watch, WritesEveryKthFrameAtTheSizeAskedForOnlyIntoItsFolder) {
  runtime.World().SetCamera(camera);
  WatchRecorder recorder(runtime, Options(3), out);
  Run(recorder, 10);
  ASSERT_EQ(recorder.Written().size(), 3u);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
    names.push_back(std::filesystem::relative(entry.path(), data).string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"frames", "frames/frame_000003.png",
                                      "frames/frame_000006.png", "frames/frame_000009.png"}));
  const Engine::Texture frame = Read(recorder.Written().front());
  EXPECT_EQ(frame.width, 90);
  EXPECT_EQ(frame.height, 160);
  EXPECT_GT(Lit(frame), 0u);
  // Frames between draw nothing: the renderer is back to none.
  EXPECT_EQ(runtime.Renderer(), nullptr);
}

// The picture's size is the files' alone: the screen the game lays out and
// taps on stays as it was, and a picture of another shape holds the whole
// screen between black bars.
TEST_F(Watch, KeepsTheScreenAndFitsItIntoAPictureOfAnotherShape) {
  runtime.World().SetCamera(camera);
  WatchOptions wide = Options(1);
  wide.width = 300;
  wide.height = 100;
  WatchRecorder recorder(runtime, wide, out);
  EXPECT_EQ(Engine::Screen::Width(), 1080);
  EXPECT_EQ(Engine::Screen::Height(), 1920);
  Run(recorder, 1);
  EXPECT_EQ(Engine::Screen::Width(), 1080);
  EXPECT_EQ(Engine::Screen::Height(), 1920);
  const Engine::Texture frame = Read(recorder.Written().back());
  ASSERT_EQ(frame.width, 300);
  ASSERT_EQ(frame.height, 100);
  // 1080 x 1920 scaled to 56 x 100, from column 122 on.
  const auto column = [&](int x) {
    size_t lit = 0;
    for (int y = 0; y < frame.height; ++y) {
      const size_t at = (static_cast<size_t>(y) * 300u + static_cast<size_t>(x)) * 4u;
      lit += (frame.rgba[at] | frame.rgba[at + 1] | frame.rgba[at + 2]) != 0 ? 1u : 0u;
      EXPECT_EQ(frame.rgba[at + 3], 255) << x << "," << y;
    }
    return lit;
  };
  size_t inside = 0;
  for (int x = 0; x < 300; ++x) {
    if (x < 122 || x >= 178)
      EXPECT_EQ(column(x), 0u) << "a bar's column " << x;
    else
      inside += column(x);
  }
  EXPECT_GT(inside, 0u);
}

// The recorder picks no camera of its own: the picture is the world
// drawer's, through the camera it was given (the rig's main camera in the
// client), and nothing without one.
TEST_F(Watch, DrawsThroughTheCameraTheWorldDrawerFollowsAndNothingWithoutOne) {
  WatchRecorder recorder(runtime, Options(1), out);
  Run(recorder, 1);
  EXPECT_EQ(Lit(Read(recorder.Written().back())), 0u);
  runtime.World().SetCamera(camera);
  Run(recorder, 1);
  EXPECT_GT(Lit(Read(recorder.Written().back())), 0u);
  camera->GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  Run(recorder, 1);
  EXPECT_EQ(Lit(Read(recorder.Written().back())), 0u);  // turned away from the box
}

TEST_F(Watch, ContactSheetGathersTheFramesSpreadOverTheRun) {
  {
    WatchRecorder none(runtime, Options(5), out);
    EXPECT_FALSE(none.WriteContactSheet());
    EXPECT_NE(out.str().find("watch: no frames for a contact sheet"), std::string::npos);
  }
  runtime.World().SetCamera(camera);
  WatchRecorder recorder(runtime, Options(1), out);
  Run(recorder, 40);  // more than a sheet holds
  ASSERT_TRUE(recorder.WriteContactSheet()) << out.str();
  const Engine::Texture sheet = Read(data / "frames" / "contact_sheet.png");
  // 36 frames: 6 x 6 thumbnails of 90 x 160 with 4-pixel gaps.
  EXPECT_EQ(sheet.width, 6 * 90 + 7 * 4);
  EXPECT_EQ(sheet.height, 6 * 160 + 7 * 4);
  EXPECT_GT(Lit(sheet), 36u * Lit(Read(recorder.Written().front())) / 2u);
  EXPECT_NE(out.str().find("watch: contact sheet of 36 frames"), std::string::npos) << out.str();
}

}  // namespace
