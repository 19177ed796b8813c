#pragma once
// IV_AutoQualitySettingsManager: the graphics quality presets as the
// settings screen uses them: the stored preset index, and Setup, which
// applies a preset and stores its index. The service may be absent from the
// scene; while it lives it sits in this slot (held weakly, as a
// component; a plain implementer is not owned). Main thread only.
#include <cstddef>
#include <cstdint>

#include "core/events/SeamSlot.h"

namespace CoreGame {

class IV_AutoQualitySettingsManager {
 public:
  virtual ~IV_AutoQualitySettingsManager() = default;

  static IV_AutoQualitySettingsManager* Instance() { return Slot().Get(); }
  // A component is held weakly (gone once destroyed); nullptr uninstalls.
  template <class U>
  static void SetInstance(U* implementer) {
    Slot().Set(implementer);
  }
  static void SetInstance(std::nullptr_t) { Slot().Reset(); }

  virtual int32_t QualityPresetIndex() const = 0;
  virtual void Setup(int32_t index) = 0;

 private:
  static SeamSlot<IV_AutoQualitySettingsManager>& Slot() {
    static SeamSlot<IV_AutoQualitySettingsManager> slot;
    return slot;
  }
};

}  // namespace CoreGame
