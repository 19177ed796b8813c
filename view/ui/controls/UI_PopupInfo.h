#pragma once
// Information popups: a small panel with a header and a description shown
// over a UI element while a finger holds it.
//
// UI_PopupInfoObject marks an element as a target (its two text ids, kept
// in lower case; a blank description reads "default"). Held for 0.1 s of
// game time it shows the scene's one popup at itself (or its targetPoint);
// lifting the finger hides it, so a shorter press shows nothing. The popup
// comes from UI_GlobalWidgetsStorage, the scene singleton that hands it out.
//
// UI_PopupInfo plays its own clips (the Animation on its object, clips
// picked by position, played at speed 3, each ending with an event:
// "AppearAnimationFinished", "DisappearAnimationFinished"):
//   Invisible -> Showing (appear) -> Visible -> Hiding (disappear) -> Invisible.
// A hide while appearing leaves from the mirrored point of the disappear
// clip; a show while disappearing shows again, for the waiting target, once
// the disappear clip ends. A target set while the appear clip runs, a show
// then, or a hide while disappearing is refused and logged as "Issue" (it
// reaches it from a pointer handler, which must not throw). The panel's
// height follows the description's lines and it is kept on the screen
// horizontally; it never takes taps. Main thread only.
#include <string>

#include "core/components/SceneComponentSingleton.h"
#include "engine/animation/Animation.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/ui/framework/UI_Widget.h"

namespace client_view_data {
class ViewData_Token;
}
namespace GameModels {
class BM_Reward;
}

namespace Client::View::UI::Widgets {

class UI_PopupInfo;

namespace PopupInfo {

class UI_PopupInfoObject : public CoreGame::UI_Behaviour,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler {
 public:
  static constexpr float cLongClickTime = 0.1f;
  static constexpr const char* cDefaultDescriptionId = "default";

  ~UI_PopupInfoObject() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void Set(const std::string& headerId, const std::string& descriptionId);
  const std::string& HeaderId() const { return headerId; }
  const std::string& DescriptionId() const { return descriptionId; }
  Engine::Transform& TargetPoint();
  void OnShow();
  void OnHide();

  void OnPointerDown(Engine::PointerEventData& eventData) override;
  void OnPointerUp(Engine::PointerEventData& eventData) override;

  // ---- editor settings ----
  std::string headerId;
  std::string descriptionId;
  Engine::Ref<Engine::Transform> targetPoint;

 protected:
  void OnUpdate() override;

 private:
  UI_PopupInfo* Popup();

  bool waitLongClick = false;
  double startDownTime = 0.0;
};

}  // namespace PopupInfo

enum class V_CommonState { Invisible = 0, Showing = 1, Visible = 2, Hiding = 3 };

class UI_PopupInfo : public CoreGame::UI_Widget {
 public:
  UI_PopupInfo();
  ~UI_PopupInfo() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void SetTarget(PopupInfo::UI_PopupInfoObject* targetObject);
  void SetCurrentTargetObject(PopupInfo::UI_PopupInfoObject* value);
  void AppearAnimationFinished();
  void DisappearAnimationFinished();
  // The clip at that position of the animation's clip list; past its end
  // an out-of-range error.
  Engine::AnimationState& GetClipByIndex(int index);
  void SetView();
  void SetPos(glm::vec2 pos, float xPivot);

  // Up only for a hold: a popup shown at start, with no target, would sit
  // over the middle of the screen until a hold ended.
  bool IsActiveOnStart() const override { return false; }

  V_CommonState State() const { return currentState; }
  PopupInfo::UI_PopupInfoObject* CurrentTarget() const { return currentTargetObject.Target(); }
  PopupInfo::UI_PopupInfoObject* NextTarget() const { return nextTargetObject.Target(); }

  // ---- editor settings ----
  Engine::Ref<Engine::RectTransform> popupWidget;
  Engine::Ref<Engine::Animation> popupWidgetAnimation;
  Engine::Ref<Engine::Image> background;
  Engine::Ref<Engine::TextLabel> HeaderLabel;
  Engine::Ref<Engine::TextLabel> DescriptionLabel;
  float heightWithoutText = 158.0f;
  float heightOneLine = 46.0f;
  int32_t appearAnimationNumber = 0;
  int32_t disappearAnimationNumber = 1;

 protected:
  void InitialPrepare() override;
  void StartShowing(bool isInstant) override;
  void StartHiding(bool isInstant) override;

 private:
  void PlayFrom(Engine::AnimationState* clip, float time);
  // The panel is up only between a show and the end of its disappearing.
  void ShowPanel(bool show);

  Engine::AnimationState* appearAnimationClip = nullptr;
  Engine::AnimationState* disappearAnimationClip = nullptr;
  CoreGame::WeakRef<PopupInfo::UI_PopupInfoObject> currentTargetObject;
  CoreGame::WeakRef<PopupInfo::UI_PopupInfoObject> nextTargetObject;
  bool waitHiding = false;
  V_CommonState currentState = V_CommonState::Invisible;
};

// Fills the information target among a component's children (its own
// object first). The "WithWarning" forms log when there is none.
class UI_PopupInfoHelper {
 public:
  static void SetPopup(CoreGame::UI_Behaviour& component,
                       const client_view_data::ViewData_Token& token);
  static void SetPopup(CoreGame::UI_Behaviour& component, const GameModels::BM_Reward& bmReward);
  static void SetPopup(CoreGame::UI_Behaviour& component,
                       const std::string& headerId,
                       const std::string& descriptionId);
  static void SetPopupWithWarning(CoreGame::UI_Behaviour& component,
                                  const client_view_data::ViewData_Token& token);
  static void SetPopupWithWarning(CoreGame::UI_Behaviour& component,
                                  const GameModels::BM_Reward& bmReward);
  static void SetPopupWithWarning(CoreGame::UI_Behaviour& component,
                                  const std::string& headerId,
                                  const std::string& descriptionId);
  static void SetPopupByEnvObject(CoreGame::UI_Behaviour& component,
                                  const std::string& envObjTypeId);

 private:
  static bool TrySet(CoreGame::UI_Behaviour& component,
                     const std::string& headerId,
                     const std::string& descriptionId,
                     bool warn);
};

}  // namespace Client::View::UI::Widgets

namespace CoreGame {

// The scene's shared widgets: the one information popup.
class UI_GlobalWidgetsStorage : public SceneComponentSingleton<UI_GlobalWidgetsStorage> {
 public:
  ~UI_GlobalWidgetsStorage() override;
  void Describe(Engine::FieldVisitor& visitor) override;
  Client::View::UI::Widgets::UI_PopupInfo* PopInfo() const { return popInfo.Get(); }

  Engine::Ref<Client::View::UI::Widgets::UI_PopupInfo> popInfo;
};

}  // namespace CoreGame
