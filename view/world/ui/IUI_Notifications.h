#pragma once
// IUI_Notifications: the UI's short text notifications and tips as the
// world view shows them.
//
// - IUI_Notifications::ShowTextNotification(text, style): a short text in
//   a notification style (0 is the default). The slot is the UI layer's
//   notification service's scene-singleton record (held weakly; a fake is
//   held plainly until it uninstalls); with none installed nothing is
//   shown. ShowTextTipNotification: a tip
//   with a localised text at a UI position, flipped as asked.
// - IUI_TipsWidget (the frame of widget type Tips): the tip about missing
//   spices, the tip about a topping no placed appliance supplies (by the
//   topping's token type id), and a one-button tip of a message id (the button's text id, an
//   optional callback run by the button), each told by the character of an
//   id.
// - IUI_TextTipNotification: a text tip placed in the world; the template's
//   component implements it.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/events/SeamSlot.h"
#include "core/events/WeakDelegate.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

enum class eNotificationStyleType : int32_t {
  Notification_Default = 0,
  Notification_Positive = 1,
  Notification_Negative = 2
};

class IUI_Notifications {
 public:
  virtual ~IUI_Notifications() = default;
  virtual void ShowTextNotification(const std::string& text, eNotificationStyleType style) = 0;
  virtual void ShowTextTipNotification(const std::string& localizedText,
                                       const glm::vec3& position,
                                       bool flipX,
                                       bool flipY) = 0;

  static IUI_Notifications* Instance() { return Slot().Get(); }
  // A component is held weakly (gone once destroyed); nullptr uninstalls.
  template <class U>
  static void SetInstance(U* implementer) {
    Slot().Set(implementer);
  }
  static void SetInstance(std::nullptr_t) { Slot().Reset(); }

 private:
  static CoreGame::SeamSlot<IUI_Notifications>& Slot() {
    static CoreGame::SeamSlot<IUI_Notifications> slot;
    return slot;
  }
};

class IUI_TipsWidget {
 public:
  virtual ~IUI_TipsWidget() = default;
  virtual void ShowMessage_DontHaveSpices(const std::vector<std::string>& spiceIds,
                                          const std::string& characterId) = 0;
  virtual void ShowMessage_DontHaveTopping(const std::string& prodTypeId,
                                           const std::string& characterId) = 0;
  virtual void ShowMessage_Custom(const std::string& messageTextId,
                                  WeakDelegateArgs0 callback,
                                  const std::string& buttonTextId,
                                  const std::string& characterId) = 0;

  // The tips widget of the installed UI manager, or null.
  static IUI_TipsWidget* FromUiManager() {
    IUI_Manager* ui = IUI_Manager::Instance();
    if (ui == nullptr)
      return nullptr;
    return dynamic_cast<IUI_TipsWidget*>(ui->GetWidgetFrame(eWidgetType::Tips));
  }
};

class IUI_TextTipNotification {
 public:
  virtual ~IUI_TextTipNotification() = default;
  virtual void MountData(const std::string& text) = 0;
};

}  // namespace CoreGame
