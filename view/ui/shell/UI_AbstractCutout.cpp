/*
 * Works out which part of the screen the UI may use and keeps that rectangle in an evented
 * property common to all cut-out kinds. The Android kind reads the API level through one shared
 * bridge, settles its switch against the preferences in its constructor and publishes the area as
 * the last step there. Flipping the switch afterwards does not move the area; GetSafeArea has to
 * run again for that. The bridge must be installed before an Android cut-out is made.
 */
#include "view/ui/shell/UI_AbstractCutout.h"

#include <utility>

#include "core/Exceptions.h"
#include "engine/assets/Prefs.h"
#include "engine/platform/Device.h"
#include "engine/platform/Mathf.h"

namespace CoreGame {

namespace {

UI_AndroidCutout::StaticIntReader& Bridge() {
  static UI_AndroidCutout::StaticIntReader bridge;
  return bridge;
}

float ScreenWidth() {
  return static_cast<float>(Engine::Screen::Width());
}
float ScreenHeight() {
  return static_cast<float>(Engine::Screen::Height());
}

Engine::ScreenArea PortraitArea(float topOffset, float bottomOffset) {
  float y = 0.0f;
  float h = 0.0f;
  UI_AbstractCutout::CalcSafeArea(y, h, topOffset, bottomOffset);
  return {0.0f, y, ScreenWidth(), h};
}

}  // namespace

bool UI_AbstractCutout::EnableFromPrefs() {
  return Engine::Prefs::Shared().GetInt(cEnableKey, 0) != 0;
}

bool UI_AbstractCutout::RecheckSettings() {
  const bool stored = EnableFromPrefs();
  if (CutoutEnabled() == stored)
    return false;
  SetCutoutEnabled(stored);
  return true;
}

// On a screen 2000 pixels high with offsets 0.05 and 0.02, y becomes 100 and h becomes 2000 - (100
// + 40) = 1860.
void UI_AbstractCutout::CalcSafeArea(float& y, float& h, float topOffset, float bottomOffset) {
  const float height = ScreenHeight();
  y = height * topOffset;
  h = height - (height * topOffset + height * bottomOffset);
}

// An empty reader counts as no bridge, so passing one here uninstalls it.
void UI_AndroidCutout::SetAndroidBridge(StaticIntReader reader) {
  Bridge() = std::move(reader);
}

bool UI_AndroidCutout::HasAndroidBridge() {
  return static_cast<bool>(Bridge());
}

int32_t UI_AndroidCutout::GetSDKInt() {
  if (!Bridge())
    throw NotSupportedException("No bridge to the Android runtime.");
  return Bridge()("android.os.Build$VERSION", "SDK_INT");
}

UI_AndroidCutout::UI_AndroidCutout(float top, float bottom, const std::vector<std::string>& devices)
    : topOffset(top), bottomOffset(bottom) {
  Engine::Prefs& prefs = Engine::Prefs::Shared();
  const std::string& model = Engine::Device::Info().deviceModel;
  // Integer division: below 1 exactly when the screen is taller than wide.
  const bool portrait = Engine::Screen::Width() / Engine::Screen::Height() < 1;
  const bool stored = EnableFromPrefs();
  // Comes before the first preference write, so a missing bridge or a failing call leaves both
  // keys untouched.
  const int32_t api = GetSDKInt();

  bool enabled = false;
  if (prefs.GetInt(cAutoUpdateKey, 0) == 1) {
    // This branch can keep the stored switch or clear it, but not turn it on.
    enabled = stored && api < 28 && portrait;
  } else {
    bool listed = false;
    for (const std::string& fragment : devices) {
      if (model.find(fragment) != std::string::npos) {
        listed = true;
        break;
      }
    }
    enabled = api < 28 && portrait && listed;
    prefs.WriteOrReport([](Engine::Prefs& p) { p.SetInt(cAutoUpdateKey, 1); });
    // Runs after the general rule and overrides it, the portrait test included: API 27 on an
    // unlisted model still ends up enabled.
    if (api == 26 || api == 27)
      enabled = true;
  }
  cutoutEnabled = enabled;
  prefs.WriteOrReport([enabled](Engine::Prefs& p) { p.SetInt(cEnableKey, enabled ? 1 : 0); });
  GetSafeArea();
}

const UI_AbstractCutout::Area& UI_AndroidCutout::GetSafeArea() {
  safeArea.SetValue(cutoutEnabled ? PortraitArea(topOffset, bottomOffset) : PortraitArea(0, 0));
  return safeArea;
}

// The offsets run along x here but are still scaled by the screen height: with height 2000 and
// offsets 0.05 and 0.02 the area starts at x 100 and is 1860 wide. SafeAreaRight starts at x 40
// with the same width.
Engine::ScreenArea UI_AndroidCutout::SafeAreaLeft() const {
  const float h = ScreenHeight();
  const float t = cutoutEnabled ? topOffset : 0.0f;
  const float b = cutoutEnabled ? bottomOffset : 0.0f;
  return {t * h, 0.0f, h - (t * h + b * h), h};
}

Engine::ScreenArea UI_AndroidCutout::SafeAreaRight() const {
  const float h = ScreenHeight();
  const float t = cutoutEnabled ? topOffset : 0.0f;
  const float b = cutoutEnabled ? bottomOffset : 0.0f;
  return {b * h, 0.0f, h - (t * h + b * h), h};
}

UI_DefaultCutout::UI_DefaultCutout() {
  safeArea.SetValue({0.0f, 0.0f, ScreenWidth(), ScreenHeight()});
}

UI_EditorCutout::UI_EditorCutout(float top, float bottom) : topOffset(top), bottomOffset(bottom) {
  cutoutEnabled = !(Engine::Mathf::ApproximatelyZero(topOffset) &&
                    Engine::Mathf::ApproximatelyZero(bottomOffset));
  const float h = ScreenHeight();
  safeArea.SetValue(cutoutEnabled ? Engine::ScreenArea{0.0f, h * topOffset, ScreenWidth(),
                                                       h - h * topOffset - h * bottomOffset}
                                  : Engine::ScreenArea{0.0f, 0.0f, ScreenWidth(), h});
}

}  // namespace CoreGame
