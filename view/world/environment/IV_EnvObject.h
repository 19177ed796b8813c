#pragma once
// IV_EnvObject: what the gesture router asks of a placed object before it
// hands a tap or a long press to it: whether the editor may move it, and
// how it ranks against other objects under the same touch.
#include <cstdint>

enum class eImportanceLevel : int32_t { First = 0, Last = 1 };

class IV_EnvObject {
 public:
  virtual ~IV_EnvObject() = default;
  virtual bool CanMove() const = 0;
  virtual eImportanceLevel ImportanceLevel() const = 0;
  virtual int32_t GetTapPriority() const = 0;
  // Appliances win a tap over a character behind them.
  virtual bool IsAppliance() const { return false; }
};
