// The cut-out verdict across runs, the safe area it gives, and the
// controller deciding once per run.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/Exceptions.h"
#include "engine/assets/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "view/ui/shell/UI_AbstractCutout.h"
#include "view/ui/shell/UI_CutoutController.h"

namespace CoreGame {
namespace {

namespace fs = std::filesystem;

// Each test gets its own preferences folder, a portrait screen and a scripted Android version. A
// "run" is imitated by constructing another cut-out over the same preferences: the constructor
// takes the verdict and stores it.
class UI_CutoutTest : public ::testing::Test {
 protected:
  // The process id and the test name keep tests that run side by side out of each other's
  // preferences.
  fs::path dir =
      fs::temp_directory_path() / ("ui_cutout_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  int32_t api = 27;
  int bridgeCalls = 0;

  void SetUp() override {
    fs::remove_all(dir);
    Engine::ApplicationInfo info;
    info.persistentDataPath = dir;
    Engine::Application::Configure(info);
    // Dropped only after the new folder is configured, so that the shared preferences do not carry
    // values over from an earlier test.
    Engine::Prefs::ResetShared();
    Engine::Screen::SetSize(1080, 1920);
    SetModel("Pixel 3");
    // The bridge reads api through the fixture at every call, so a test can change the version
    // after SetUp. The count shows how often the version was asked for.
    UI_AndroidCutout::SetAndroidBridge([this](std::string_view cls, std::string_view field) {
      EXPECT_EQ(cls, "android.os.Build$VERSION");
      EXPECT_EQ(field, "SDK_INT");
      ++bridgeCalls;
      return api;
    });
  }
  void TearDown() override {
    // The bridge captures this fixture, so it must be gone before the fixture is.
    UI_AndroidCutout::SetAndroidBridge({});
    Engine::Screen::SetSize(1080, 1920);
    Engine::Prefs::ResetShared();
    Engine::Application::Configure({});
    Engine::Device::Configure({});
    fs::remove_all(dir);
  }

  static void SetModel(std::string model) {
    Engine::DeviceInfo device;
    device.deviceModel = std::move(model);
    Engine::Device::Configure(device);
  }
  // The default of -1 tells a missing key from a stored 0 or 1.
  static int32_t Pref(std::string_view key) { return Engine::Prefs::Shared().GetInt(key, -1); }
};

TEST_F(UI_CutoutTest, FirstRunVerdictsAndTheStoredSwitches) {
  struct Case {
    const char* label;
    int32_t api;
    std::string model;
    std::vector<std::string> devices;
    bool enabled;
  };
  // Versions 26 and 27 are enabled whatever the list says, and 28 and 29 are disabled even when
  // listed. At 25 the list decides: one entry has to occur inside the model name, in the same
  // letter case, so "sm-g96" does not match "SM-G960F".
  const Case cases[] = {
      {"27, model not listed", 27, "Pixel 3", {"SM-G96"}, true},
      {"26, no list", 26, "Pixel 3", {}, true},
      {"25, listed fragment inside the model", 25, "samsung SM-G960F", {"XX", "SM-G96"}, true},
      {"25, no match", 25, "samsung SM-G960F", {"sm-g96"}, false},
      {"25, empty list", 25, "samsung SM-G960F", {}, false},
      {"29, listed", 29, "samsung SM-G960F", {"SM-G96"}, false},
      {"28, listed", 28, "samsung SM-G960F", {"SM-G96"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // With the stored switches gone, every case counts as a first run; otherwise the verdict of
    // the case before could be kept.
    Engine::Prefs::Shared().DeleteAll();
    api = c.api;
    SetModel(c.model);
    UI_AndroidCutout cutout(0.05f, 0.02f, c.devices);
    EXPECT_EQ(cutout.CutoutEnabled(), c.enabled);
    EXPECT_EQ(Pref(UI_AbstractCutout::cEnableKey), c.enabled ? 1 : 0);
    EXPECT_EQ(Pref(UI_AbstractCutout::cAutoUpdateKey), 1);
  }
}

TEST_F(UI_CutoutTest, LaterRunsKeepTheFirstVerdictOnlyBelow28InPortrait) {
  // The first run stores 0 for version 29. The second would come out enabled on its own, so a
  // disabled result shows that the stored value was used.
  api = 29;
  { UI_AndroidCutout first(0.05f, 0.02f, {"Pixel"}); }
  api = 27;  // a first run would enable 27 whatever the model; a later one keeps 0
  UI_AndroidCutout later(0.05f, 0.02f, {"Pixel"});
  EXPECT_FALSE(later.CutoutEnabled());
  EXPECT_EQ(Pref(UI_AbstractCutout::cEnableKey), 0);

  Engine::Prefs::Shared().DeleteAll();
  { UI_AndroidCutout first(0.05f, 0.02f, {}); }  // 27: enabled and stored
  // A width above the height turns the cut-out off although 1 is stored, and writes 0. Turning the
  // screen back does not restore the first verdict.
  Engine::Screen::SetSize(1920, 1080);
  UI_AndroidCutout sideways(0.05f, 0.02f, {});
  EXPECT_FALSE(sideways.CutoutEnabled());
  Engine::Screen::SetSize(1080, 1920);
  UI_AndroidCutout back(0.05f, 0.02f, {});
  EXPECT_FALSE(back.CutoutEnabled()) << "the wide run stored 0";
  EXPECT_EQ(Pref(UI_AbstractCutout::cAutoUpdateKey), 1);
}

TEST_F(UI_CutoutTest, SafeAreasOfTheThreeCutouts) {
  UI_AndroidCutout enabled(0.05f, 0.02f, {});
  // The top offset is 1920 * 0.05 = 96 and the bottom one 1920 * 0.02 = 38.4, which leaves a
  // height of 1920 - 96 - 38.4 = 1785.6. The width is untouched.
  const Engine::ScreenArea area = enabled.SafeArea().Value();
  EXPECT_EQ(area.x, 0.0f);
  EXPECT_FLOAT_EQ(area.y, 96.0f);
  EXPECT_EQ(area.width, 1080.0f);
  EXPECT_FLOAT_EQ(area.height, 1785.6f);

  api = 29;
  Engine::Prefs::Shared().DeleteAll();
  UI_AndroidCutout disabled(0.05f, 0.02f, {});
  EXPECT_EQ(disabled.SafeArea().Value(), (Engine::ScreenArea{0, 0, 1080, 1920}));

  EXPECT_EQ(UI_DefaultCutout().SafeArea().Value(), (Engine::ScreenArea{0, 0, 1080, 1920}));
  EXPECT_FALSE(UI_DefaultCutout().CutoutEnabled());

  // The editor cut-out needs no version or device list: one offset other than zero enables it,
  // even the bottom one alone. Negative zero compares equal to zero and so counts as no offset.
  UI_EditorCutout editor(0.05f, 0.02f);
  EXPECT_TRUE(editor.CutoutEnabled());
  EXPECT_FLOAT_EQ(editor.SafeArea().Value().y, 96.0f);
  EXPECT_TRUE(UI_EditorCutout(0.0f, 0.02f).CutoutEnabled());
  UI_EditorCutout flat(0.0f, -0.0f);
  EXPECT_FALSE(flat.CutoutEnabled());
  EXPECT_EQ(flat.SafeArea().Value(), (Engine::ScreenArea{0, 0, 1080, 1920}));
}

TEST_F(UI_CutoutTest, RecheckTakesTheStoredSwitchAndKeepsTheArea) {
  UI_AndroidCutout cutout(0.05f, 0.02f, {});
  ASSERT_TRUE(cutout.CutoutEnabled());
  // The result says whether the stored switch differs from the one in use: nothing has changed
  // yet, so it is false. After the 0 is written it is true, once the cut-out has taken the new
  // value.
  EXPECT_FALSE(cutout.RecheckSettings());
  Engine::Prefs::Shared().SetInt(UI_AbstractCutout::cEnableKey, 0);
  EXPECT_TRUE(cutout.RecheckSettings());
  EXPECT_FALSE(cutout.CutoutEnabled());
  // The area does not follow the switch: it still starts at 96 although the cut-out is now
  // disabled.
  EXPECT_FLOAT_EQ(cutout.SafeArea().Value().y, 96.0f);
}

TEST_F(UI_CutoutTest, ABridgeFailureReachesTheCaller) {
  UI_AndroidCutout::SetAndroidBridge(
      [](std::string_view, std::string_view) -> int32_t { throw NotSupportedException("jni"); });
  // The constructor asks for the version and lets the exception through. With no bridge set at
  // all, GetSDKInt raises the same type itself.
  EXPECT_THROW(UI_AndroidCutout(0.05f, 0.02f, {}), NotSupportedException);
  UI_AndroidCutout::SetAndroidBridge({});
  EXPECT_THROW(UI_AndroidCutout::GetSDKInt(), NotSupportedException);
}

TEST_F(UI_CutoutTest, TheControllerDecidesOncePerRunAndEveryReadSharesIt) {
  CoreGameTest::CoreTestRuntime rt;
  UI_CutoutController& controller = UI_CutoutController::Instance();
  // The offsets have to be set before the first read, because that read creates the cut-out; until
  // then Cutout() is null.
  controller.topOffset = 0.05f;
  controller.bottomOffset = 0.02f;
  EXPECT_EQ(IUI_CutoutController::Instance(), &controller);
  EXPECT_EQ(controller.Cutout(), nullptr);

  auto& first = controller.SafeArea();
  EXPECT_FLOAT_EQ(controller.Area().y, 96.0f);
  // A changed switch between reads would flip a re-decided verdict.
  Engine::Prefs::Shared().SetInt(UI_AbstractCutout::cEnableKey, 0);
  EXPECT_EQ(&controller.SafeArea(), &first);
  EXPECT_FLOAT_EQ(controller.Area().y, 96.0f);
  EXPECT_EQ(bridgeCalls, 1);
  EXPECT_EQ(Pref(UI_AbstractCutout::cEnableKey), 0) << "no read rewrote the switch";
}

TEST_F(UI_CutoutTest, WithoutTheAndroidBridgeTheWholeScreenIsSafe) {
  UI_AndroidCutout::SetAndroidBridge({});
  CoreGameTest::CoreTestRuntime rt;
  UI_CutoutController& controller = UI_CutoutController::Instance();
  controller.topOffset = 0.05f;
  // Unlike a directly built Android cut-out, the controller does not throw here. It ignores its
  // top offset, and the missing key shows that no verdict was stored.
  EXPECT_EQ(controller.Area(), (Engine::ScreenArea{0, 0, 1080, 1920}));
  EXPECT_FALSE(controller.Cutout()->CutoutEnabled());
  EXPECT_FALSE(Engine::Prefs::Shared().HasKey(UI_AbstractCutout::cAutoUpdateKey));
}

}  // namespace
}  // namespace CoreGame
