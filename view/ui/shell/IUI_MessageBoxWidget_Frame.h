#pragma once
// IUI_MessageBoxWidget_Frame: the message box (widget type MessageBox), a
// screen widget that also implements this face. The answer box: a message
// and a header with an OK and a cancel button (texts already localised);
// the callback gets true for OK, false for cancel or close. The caller shows
// the frame. Main thread only.
#include <string>

#include "core/events/WeakDelegate.h"

namespace CoreGame {

class IUI_MessageBoxWidget_Frame {
 public:
  virtual ~IUI_MessageBoxWidget_Frame() = default;
  virtual void MountData(const std::string& messageLocalizedText,
                         const std::string& headerLocalizedText,
                         const std::string& okButtonLocalizedText,
                         const std::string& cancelButtonLocalizedText,
                         WeakDelegateArgs1<bool> closeButtonCallback) = 0;
};

}  // namespace CoreGame
