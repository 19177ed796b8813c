#pragma once
// V_EnvObject_Safe: the safe takes taps only while the cook's hand is shown;
// a tap raises the click and opens the storage screen. Main thread only.
#include "view/world/environment/V_EnvObject.h"

class V_EnvObject_Safe : public V_EnvObject {
 public:
  bool IsReadyToTap() override;
  void OnTap() override;
};
