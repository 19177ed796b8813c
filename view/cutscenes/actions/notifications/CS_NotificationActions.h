#pragma once
// The actions that reach outside the restaurant scene, each finishing on
// entry: local notifications (initialise, enable, read the switch, schedule
// by a delay or by the stage's wait, cancel), the rating request, a text
// replaced by a localised one, and the previous screen.
// - CS_SetupLocalNotificationForWait schedules after the whole WaitTime of
//   the stage's wait sub-task; a completed stage task schedules nothing.
// - CS_ChangeText sets the first text label under `uiObject` (a second one
//   is warned about); none is an error.
// - CS_PlayVideo is the one that may wait: it shows the video screen and,
//   once the screen is there, plays `clipName` with `subtitlesId` and
//   `autoHide`. With `wait` it finishes at the end of playback, else at
//   once (the clip still starts when the screen is ready). Its check:
//   "Invalid clip name!".
// - CS_ShowPreviousScreen frees the no-new-screens mode of the stage's main
//   machine first.
// The configuration checks: "'textKey' is null or empty." and "'uiObject'
// is null or empty.".
#include <chrono>
#include <optional>
#include <string>

#include "view/cutscenes/actions/base/CS_Action.h"

namespace CoreGame {

class CS_InitLocalNotifications final : public CS_Action {
 protected:
  void OnEnterImpl() override;
};

class CS_EnableLocalNotifications_Action final : public CS_Action {
 protected:
  void OnEnterImpl() override;
};

class CS_LocalNotificationEnabled final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("resultState", resultState);
  }
  Engine::Fsm::BoolParam resultState{Engine::Fsm::kOutput};

 protected:
  void OnEnterImpl() override;
};

// The texts of a notification.
class CS_NotificationTextsAction : public CS_Action {
 public:
  CS_NotificationTextsAction() = default;
  CS_NotificationTextsAction(const CS_NotificationTextsAction& other)
      : CS_Action(other),
        notificationId(other.notificationId),
        notificationTitleKey(other.notificationTitleKey),
        notificationBodyKey(other.notificationBodyKey) {}
  ~CS_NotificationTextsAction() override = 0;

  Engine::Fsm::IntParam notificationId{0};
  Engine::Fsm::StringParam notificationTitleKey;
  Engine::Fsm::StringParam notificationBodyKey;

 protected:
  void DescribeTexts(Engine::FieldVisitor& visitor) {
    visitor.Field("notificationId", notificationId);
    visitor.Field("notificationTitleKey", notificationTitleKey);
    visitor.Field("notificationBodyKey", notificationBodyKey);
  }
  void Schedule(std::chrono::milliseconds delay) const;
};

inline CS_NotificationTextsAction::~CS_NotificationTextsAction() = default;

class CS_SetupLocalNotification final : public CS_NotificationTextsAction {
 public:
  CS_SetupLocalNotification() = default;
  CS_SetupLocalNotification(const CS_SetupLocalNotification& other)
      : CS_NotificationTextsAction(other),
        addDays(other.addDays),
        addHours(other.addHours),
        addMinutes(other.addMinutes),
        addSeconds(other.addSeconds) {}
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("addDays", addDays);
    visitor.Field("addHours", addHours);
    visitor.Field("addMinutes", addMinutes);
    visitor.Field("addSeconds", addSeconds);
    DescribeTexts(visitor);
  }
  Engine::Fsm::IntParam addDays{0};
  Engine::Fsm::IntParam addHours{0};
  Engine::Fsm::IntParam addMinutes{0};
  Engine::Fsm::IntParam addSeconds{0};

  // The delay the settings give.
  std::chrono::milliseconds Delay() const;

 protected:
  void OnEnterImpl() override;
};

class CS_SetupLocalNotificationForWait final : public CS_NotificationTextsAction {
 public:
  void Describe(Engine::FieldVisitor& visitor) override { DescribeTexts(visitor); }

 protected:
  void OnEnterImpl() override;
};

class CS_CancelLocalNotification final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("notificationId", notificationId);
  }
  Engine::Fsm::IntParam notificationId{0};

 protected:
  void OnEnterImpl() override;
};

class CS_PlayVideo final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("clipName", clipName);
    visitor.Field("subtitlesId", subtitlesId);
    visitor.Field("autoHide", autoHide);
    visitor.Field("wait", wait);
  }
  std::optional<std::string> Validate() const override;

  Engine::Fsm::StringParam clipName{std::string()};
  Engine::Fsm::StringParam subtitlesId{std::string()};
  Engine::Fsm::BoolParam autoHide{false};
  Engine::Fsm::BoolParam wait{true};

 protected:
  void OnEnterImpl() override;
};

class CS_RateRequest_Action final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("requestRate", requestRate);
  }
  Engine::Fsm::BoolParam requestRate{true};

 protected:
  void OnEnterImpl() override;
};

class CS_ChangeText final : public CS_Action {
 public:
  CS_ChangeText() = default;
  CS_ChangeText(const CS_ChangeText& other)
      : CS_Action(other), uiObject(other.uiObject), textKey(other.textKey) {}
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("uiObject", uiObject);
    visitor.Field("textKey", textKey);
  }
  std::optional<std::string> Validate() const override {
    if (IsNullOrNone(textKey))
      return std::string("'textKey' is null or empty.");
    if (uiObject.IsNone())
      return std::string("'uiObject' is null or empty.");
    return std::nullopt;
  }
  Engine::Fsm::ObjectParam uiObject;
  Engine::Fsm::StringParam textKey;

 protected:
  void OnEnterImpl() override;
};

class CS_ShowPreviousScreen final : public CS_Action {
 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
