#pragma once
// IUI_MessageBoxWidget_Frame: the message box (widget type MessageBox), a
// screen widget that also implements this face. The answer box: a message
// and a header with an OK and a cancel button (texts already localised);
// the callback gets true for OK, false for cancel or close. The buy box: no
// OK button, a cancel button (hidden when its text is empty) and a buy
// button mounted with a price list and an operation (an empty list shows
// as the empty price, and can be bought); a tap on the buy button runs the
// operation's request and closes the box with true. The caller shows the
// frame. Main thread only.
#include <string>

#include "core/events/WeakDelegate.h"

namespace GameModels {
class BM_PriceList;
class M_AbstractOperationData;
}  // namespace GameModels

namespace CoreGame {

class IUI_MessageBoxWidget_Frame {
 public:
  virtual ~IUI_MessageBoxWidget_Frame() = default;
  virtual void MountData(const std::string& messageLocalizedText,
                         const std::string& headerLocalizedText,
                         const std::string& okButtonLocalizedText,
                         const std::string& cancelButtonLocalizedText,
                         WeakDelegateArgs1<bool> closeButtonCallback) = 0;
  virtual void MountData(const std::string& messageLocalizedText,
                         const std::string& headerLocalizedText,
                         const std::string& buyButtonLocalizedText,
                         const std::string& cancelButtonLocalizedText,
                         GameModels::BM_PriceList& priceList,
                         GameModels::M_AbstractOperationData& operationData,
                         WeakDelegateArgs1<bool> closeButtonCallback) = 0;
};

}  // namespace CoreGame
