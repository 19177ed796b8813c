#pragma once
// IUI_MessageBoxWidget_Frame: the message box (widget type MessageBox), a
// screen widget that also implements this face. Texts are already
// localised; the callback gets true for OK (or Buy), false for cancel or
// close, and a later mount drops it uncalled.
// - The answer box: a message and a header with an OK and a cancel button
//   (an empty label hides its button).
// - The purchase box: a Buy button that pays the price list through the
//   operation (hidden unless both are given; an empty label keeps the
//   button's own state labels) and a cancel button. Neither is owned; both
//   must outlive the mounting.
// The caller shows the frame. Main thread only.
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
                         GameModels::BM_PriceList* priceList,
                         GameModels::M_AbstractOperationData* operationData,
                         WeakDelegateArgs1<bool> closeButtonCallback) = 0;
};

}  // namespace CoreGame
