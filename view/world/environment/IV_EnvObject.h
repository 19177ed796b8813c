#pragma once
// IV_EnvObject: what the gesture router asks of a placed object before it
// hands a tap or a long press to it: whether the editor may move it, and
// how it ranks against other objects under the same touch, and the tap
// target it is (TapHandler; null for an object that takes no taps), so the
// router never casts between the two faces.
#include <cstdint>

class IUI_TapHandler;

enum class eImportanceLevel : int32_t { First = 0, Last = 1 };

class IV_EnvObject {
 public:
  virtual ~IV_EnvObject() = default;
  virtual bool CanMove() const = 0;
  virtual eImportanceLevel ImportanceLevel() const = 0;
  virtual int32_t GetTapPriority() const = 0;
  // Appliances win a tap over a character behind them.
  virtual bool IsAppliance() const { return false; }
  virtual IUI_TapHandler* TapHandler() { return nullptr; }
};
