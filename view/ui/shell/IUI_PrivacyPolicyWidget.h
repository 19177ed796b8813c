#pragma once
// IUI_PrivacyPolicyWidget: the data-agreement dialog; a UI widget that also
// implements this face. The callback receives the player's answer. Main
// thread only.
#include "core/events/WeakDelegate.h"

namespace CoreGame {

class IUI_PrivacyPolicyWidget {
 public:
  virtual ~IUI_PrivacyPolicyWidget() = default;
  virtual void Show(WeakDelegateArgs1<bool> closeCallback) = 0;
};

}  // namespace CoreGame
