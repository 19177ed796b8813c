#pragma once
// IUI_LoadingMessageBoxWidget: the system error box (a header, a message and
// one button) shown during loading; a UI widget that also implements this
// face. With hideOnAction the box closes when its button is pressed; the
// callback runs on the press. Main thread only.
#include <string>

#include "core/events/WeakDelegate.h"

namespace CoreGame {

class IUI_LoadingMessageBoxWidget {
 public:
  virtual ~IUI_LoadingMessageBoxWidget() = default;
  virtual void Show(const std::string& header,
                    const std::string& message,
                    const std::string& okButton,
                    bool hideOnAction,
                    WeakDelegateArgs0 actionCallback) = 0;
  virtual void Hide() = 0;
};

}  // namespace CoreGame
