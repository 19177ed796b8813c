#pragma once
// UI_Notifications: the scene singleton that puts short messages over the
// game without a screen: a toast, a text tip, a reward tip and the edge
// pointer toward an off-screen target. Each kind is one reused widget; new
// data replaces what is up.
//
// The pointer's urgency: callers pass the target's remaining milliseconds
// (4294967295: none). A held target's remaining time is re-taken at the
// moment a new request is compared, from the deadline kept when it was
// taken, so two requests are compared as of the same moment. A target that
// is destroyed releases the pointer (hidden, no time held).
// While it lives it is the world view's IUI_Notifications, and its text tip
// the world's IUI_TextTipNotification. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "engine/assets/AssetRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_NotificationWidget.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/framework/SceneUiSingleton.h"
#include "view/world/ui/IUI_Notifications.h"

namespace Engine {
class Camera;
}

namespace GameModels {
class BM_RewardList;
}

namespace CoreGame {

class UI_Style;

std::string_view NotificationStyleName(eNotificationStyleType type);

class UI_TextNotification : public UI_NotificationWidget {
 public:
  ~UI_TextNotification() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountModel(const std::string& localizedText);
  void SetStyle(UI_Style* style) override;

  Engine::Ref<Engine::Image> background;
  Engine::Ref<Engine::TextLabel> description;
  float scaleDuration = 0.15f;
  float flyHeight = 150.0f;
  float flyDuration = 2.0f;
  glm::vec2 backgroundExtraSize{10.0f, -10.0f};

 protected:
  void OnConstructed() override;
  Engine::TweenRef<Engine::Sequence> CreateTween_ShowImpl() override;
  Engine::TweenRef<Engine::Sequence> CreateTween_HideImpl() override;

 private:
  glm::vec3 defaultLocalPosition{0.0f};
  float flyYPos = 0.0f;
};

class UI_TextTipNotification : public UI_NotificationWidget, public IUI_TextTipNotification {
 public:
  ~UI_TextTipNotification() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::string& localizedText,
                 const glm::vec3& position,
                 bool flipX,
                 bool flipY);
  void MountData(const std::string& localizedText) override;
  void ApplyFlip(glm::vec2 flip);

  Engine::Ref<Engine::Transform> container;
  Engine::Ref<Engine::TextLabel> message;
  Engine::Ref<UI_Button> closeButton;

 protected:
  void InitialPrepare() override;
};

class UI_RewardTipNotification : public UI_NotificationWidget {
 public:
  ~UI_RewardTipNotification() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::string& textKey,
                 const GameModels::BM_RewardList& rewards,
                 const glm::vec3& position);

  Engine::Ref<Engine::TextLabel> titleText;
  Engine::Ref<UI_RewardWidget> rewardWidget;
};

class UI_PointerNotification : public UI_Widget {
 public:
  ~UI_PointerNotification() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const Engine::AssetRef& iconSprite,
                 Engine::Transform& target,
                 Engine::Camera* uiCam,
                 Engine::Camera* navigationCam);
  void CorrectParent(bool handShowed);
  void UpdatePointer(bool isInstant);
  Engine::Transform* Target() const { return target.Target(); }
  // The target was set and has been destroyed since.
  bool HasLostTarget() const { return hadTarget && target.Target() == nullptr; }
  void ForgetTarget();

  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Button> clickButton;
  Engine::Ref<UI_Widget> view;
  float positionDampTime = 0.1f;
  float rotationDampTime = 0.1f;
  float bottomOffsetWithHand = 350.0f;
  float bottomOffsetWithoutHand = 290.0f;

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;
  void OnUpdate() override;

 private:
  void OnClicked();

  WeakRef<Engine::Transform> target;
  bool hadTarget = false;
  WeakRef<Engine::Camera> uiCamera;
  WeakRef<Engine::Camera> navigationCamera;
  glm::vec2 positionVelocity{0.0f};
  glm::vec2 directionVelocity{0.0f};
};

// One message of a stack of icon messages: an icon, a header and a text,
// staying `lifetime` seconds; a tap calls its click callback. Nothing mounts
// one yet (UI_Notifications::AddNotification adds nothing).
class UI_IconMessageNotification : public UI_NotificationWidget {
 public:
  ~UI_IconMessageNotification() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  // `isNarrative` changes nothing.
  void MountData(float lifetime,
                 const std::string& textKey,
                 const std::string& iconName,
                 const std::string& headerTextKey,
                 bool isNarrative,
                 WeakDelegateArgs0 clickCallback);

  Engine::Ref<Engine::Image> background;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Image> headerBackground;
  Engine::Ref<Engine::TextLabel> description;
  Engine::Ref<Engine::TextLabel> headerLabel;
  Engine::Ref<Engine::Button> clickBtn;
  float headerExtraSize = 40.0f;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;
  // Pops past full size and settles; shrinks and fades in a quarter of the
  // hide time.
  Engine::TweenRef<Engine::Sequence> CreateTween_ShowImpl() override;
  Engine::TweenRef<Engine::Sequence> CreateTween_HideImpl() override;

 private:
  WeakDelegateArgs0 clickCallback;
};

// A plain timed tip: scales in over showTime, stays stayTime and scales
// out over hideTime (with stayTime 0 it stays until hidden). A new show,
// hide or position first completes the running tween. Nothing mounts one
// yet.
class UI_TipNotification : public UI_Widget {
 public:
  ~UI_TipNotification() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountPosition(const glm::vec3& position);
  void ClearTween(bool withComplete);
  bool IsAutoHide() const { return stayTime > 0.0f; }

  float stayTime = 1.5f;
  float showTime = 1.0f;
  float hideTime = 1.0f;

 protected:
  void ClearBeforeDespawn() override;
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;

 private:
  Engine::TweenRef<Engine::Tween> tween;
};

class UI_Notifications : public SceneUiSingleton<UI_Notifications, IUI_Notifications>,
                         public IUI_Notifications {
 public:
  static constexpr uint32_t cNoFinishTime = 4294967295u;
  // One slot: the world view's seam records the scene singleton.
  using SceneUiSingleton<UI_Notifications, IUI_Notifications>::Instance;

  UI_Notifications();
  ~UI_Notifications() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void ShowTextNotification(const std::string& localizedText,
                            eNotificationStyleType styleType) override;
  void ShowTextTipNotification(const std::string& localizedText,
                               const glm::vec3& position,
                               bool flipX,
                               bool flipY) override;
  void ShowRewardTipNotification(const std::string& textKey,
                                 const GameModels::BM_RewardList& rewards,
                                 const glm::vec3& position);
  void ShowPointerNotification(const Engine::AssetRef& iconSprite,
                               Engine::Transform& target,
                               uint32_t finishTime);
  void HidePointerNotification(const Engine::Transform& target);
  // The icon-message stack is not driven: nothing is added or laid out.
  void AddNotification(const std::string&,
                       const std::string&,
                       const std::string&,
                       bool,
                       const WeakDelegateArgs0&) {}
  const std::vector<std::unique_ptr<UI_IconMessageNotification>>& Notifications() const {
    return notifications;
  }
  // The held target's remaining milliseconds now (cNoFinishTime: none held).
  uint32_t PointerFinishTime() const;

  Engine::Ref<UI_TextNotification> textNotification;
  Engine::Ref<UI_TextTipNotification> textTipNotification;
  Engine::Ref<UI_RewardTipNotification> rewardTipNotification;
  // The beauty progress notification; held by its base, since its class
  // lives above this folder.
  Engine::Ref<UI_NotificationWidget> beautyLevelNotification;
  Engine::Ref<UI_PointerNotification> pointerNotification;
  Engine::Ref<Engine::RectTransform> anchor;
  int maxCount = 3;
  float lifetime = 3.0f;
  float moveSpeed = 5.0f;
  float spacing = 40.0f;

 protected:
  void InitialPrepare() override;
  void OnUpdate() override;

 private:
  void CorrectPointerParent(bool handShowed);
  void ReleaseLostPointerTarget();

  // Server time in ms at which the held target's time runs out; empty: none.
  std::optional<int64_t> pointerDeadlineMs;
  // The icon-message stack (see AddNotification).
  std::vector<std::unique_ptr<UI_IconMessageNotification>> notifications;
};

}  // namespace CoreGame
