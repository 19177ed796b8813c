#pragma once
// IV_AutoQualitySettingsManager: the graphics quality presets as the
// settings screen uses them: the stored preset index, and Setup, which
// applies a preset and stores its index. The service may be absent from the
// scene; it installs itself statically while it lives (SetInstance, not
// owned). Main thread only.
#include <cstdint>

namespace CoreGame {

class IV_AutoQualitySettingsManager {
 public:
  virtual ~IV_AutoQualitySettingsManager() = default;

  static IV_AutoQualitySettingsManager* Instance() { return instance_; }
  static void SetInstance(IV_AutoQualitySettingsManager* manager) { instance_ = manager; }

  virtual int32_t QualityPresetIndex() const = 0;
  virtual void Setup(int32_t index) = 0;

 private:
  static inline IV_AutoQualitySettingsManager* instance_ = nullptr;
};

}  // namespace CoreGame
