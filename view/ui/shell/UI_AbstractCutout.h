#pragma once
// The display cut-out decisions behind UI_CutoutController.
//
// UI_AbstractCutout owns the safe area (an evented screen rectangle in
// pixels from the bottom-left) and the two preference keys, each an int 0 or
// 1 in the engine's preferences store.
// - UI_AndroidCutout decides when it is made: after the first run
//   ("auto_update_cutout" 1) the stored verdict holds while the system still
//   reports an API level below 28 and the screen is taller than wide; on the
//   first run a listed device-model fragment (case-sensitive substring)
//   decides, and API levels 26 and 27 are enabled whatever the model. The
//   verdict is stored under "enable_cutout". Enabled, the safe area leaves
//   topOffset of the height at the bottom and bottomOffset at the top.
//   The API level comes through the platform's Android bridge; without one
//   GetSDKInt raises NotSupportedException.
// - UI_DefaultCutout: the whole screen, never enabled.
// - UI_EditorCutout: enabled unless both offsets are about 0.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/properties/EventedProperty.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Object.h"

namespace CoreGame {

class UI_AbstractCutout {
 public:
  static constexpr std::string_view cEnableKey = "enable_cutout";
  static constexpr std::string_view cAutoUpdateKey = "auto_update_cutout";

  using Area = EventedProperty<Engine::Object, Engine::ScreenArea>;
  using IArea = IEventedProperty<Engine::Object, Engine::ScreenArea>;

  UI_AbstractCutout() = default;
  UI_AbstractCutout(const UI_AbstractCutout&) = delete;
  UI_AbstractCutout& operator=(const UI_AbstractCutout&) = delete;
  virtual ~UI_AbstractCutout() = default;

  virtual bool CutoutEnabled() const = 0;
  virtual void SetCutoutEnabled(bool value) = 0;

  Area& SafeArea() { return safeArea; }
  const Area& SafeArea() const { return safeArea; }

  static bool EnableFromPrefs();
  // Takes the stored switch when it differs; the safe area stays as it is.
  bool RecheckSettings();
  static void CalcSafeArea(float& y, float& h, float topOffset, float bottomOffset);

 protected:
  Area safeArea;
};

class UI_AndroidCutout final : public UI_AbstractCutout {
 public:
  // Reads a static int field of a Java class ("android.os.Build$VERSION",
  // "SDK_INT"); throws when the runtime call fails.
  using StaticIntReader =
      std::function<int32_t(std::string_view className, std::string_view fieldName)>;
  static void SetAndroidBridge(StaticIntReader reader);
  static bool HasAndroidBridge();
  static int32_t GetSDKInt();

  UI_AndroidCutout(float topOffset, float bottomOffset, const std::vector<std::string>& devices);

  bool CutoutEnabled() const override { return cutoutEnabled; }
  void SetCutoutEnabled(bool value) override { cutoutEnabled = value; }

  float TopOffset() const { return topOffset; }
  float BottomOffset() const { return bottomOffset; }

  const Area& GetSafeArea();
  Engine::ScreenArea SafeAreaLeft() const;
  Engine::ScreenArea SafeAreaRight() const;

 private:
  float topOffset;
  float bottomOffset;
  bool cutoutEnabled = false;
};

class UI_DefaultCutout final : public UI_AbstractCutout {
 public:
  UI_DefaultCutout();
  bool CutoutEnabled() const override { return false; }
  void SetCutoutEnabled(bool) override {}
};

class UI_EditorCutout final : public UI_AbstractCutout {
 public:
  UI_EditorCutout(float topOffset, float bottomOffset);
  bool CutoutEnabled() const override { return cutoutEnabled; }
  void SetCutoutEnabled(bool value) override { cutoutEnabled = value; }

 private:
  float topOffset;
  float bottomOffset;
  bool cutoutEnabled = false;
};

}  // namespace CoreGame
