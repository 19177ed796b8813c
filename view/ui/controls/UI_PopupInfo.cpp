#include "view/ui/controls/UI_PopupInfo.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "client_view_data/view_data_env_objects.pb.h"
#include "client_view_data/view_data_tokens.pb.h"

#include "core/Exceptions.h"
#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_Reward.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UiTextHelpers.h"

namespace Client::View::UI::Widgets {

namespace {

CoreGame::ILog& PopupInfoLog() {
  static const auto log = CoreGame::LogManager::GetLogger("UI_PopupInfo");
  return *log;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

using CoreGame::UiHelpers::IsBlank;

// A refused step of the popup's cycle: said, never thrown, since pointer
// handlers reach it.
void Issue(const char* where) {
  PopupInfoLog().Error(std::string("Issue (") + where + ")");
}

}  // namespace

namespace PopupInfo {

UI_PopupInfoObject::~UI_PopupInfoObject() {
  MarkDestroyed();
}

void UI_PopupInfoObject::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("headerId", headerId);
  visitor.Field("descriptionId", descriptionId);
  visitor.Field("targetPoint", targetPoint);
}

void UI_PopupInfoObject::Set(const std::string& header, const std::string& description) {
  headerId = Lower(header);
  descriptionId = Lower(IsBlank(description) ? std::string(cDefaultDescriptionId) : description);
}

Engine::Transform& UI_PopupInfoObject::TargetPoint() {
  Engine::Transform* point = targetPoint.Get();
  return point != nullptr ? *point : GetTransform();
}

UI_PopupInfo* UI_PopupInfoObject::Popup() {
  if (!CoreGame::UI_GlobalWidgetsStorage::IsAlive()) {
    // The storage is found by its scene search the first time.
    try {
      (void)CoreGame::UI_GlobalWidgetsStorage::Instance();
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  return CoreGame::UI_GlobalWidgetsStorage::Instance().PopInfo();
}

void UI_PopupInfoObject::OnPointerDown(Engine::PointerEventData& /*eventData*/) {
  startDownTime = Engine::Time::TimeSinceStart();
  waitLongClick = true;
}

void UI_PopupInfoObject::OnUpdate() {
  UI_Behaviour::OnUpdate();
  if (!waitLongClick)
    return;
  if (Engine::Time::TimeSinceStart() - startDownTime >= static_cast<double>(cLongClickTime)) {
    waitLongClick = false;
    OnShow();
  }
}

void UI_PopupInfoObject::OnPointerUp(Engine::PointerEventData& /*eventData*/) {
  waitLongClick = false;
  OnHide();
}

void UI_PopupInfoObject::OnShow() {
  UI_PopupInfo* popup = Popup();
  if (popup == nullptr) {
    PopupInfoLog().Warn("No information popup in the scene for '" + GetSceneObject().Name() + "'.");
    return;
  }
  popup->SetTarget(this);
  popup->ShowWidget(true);
}

void UI_PopupInfoObject::OnHide() {
  if (UI_PopupInfo* popup = Popup())
    popup->ShowWidget(false);
}

}  // namespace PopupInfo

// ---- the popup ----

UI_PopupInfo::UI_PopupInfo() {
  RegisterNamedOperation("AppearAnimationFinished",
                         [this](const std::string&) { AppearAnimationFinished(); });
  RegisterNamedOperation("DisappearAnimationFinished",
                         [this](const std::string&) { DisappearAnimationFinished(); });
}

UI_PopupInfo::~UI_PopupInfo() {
  MarkDestroyed();
}

void UI_PopupInfo::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("popupWidget", popupWidget);
  visitor.Field("popupWidgetAnimation", popupWidgetAnimation);
  visitor.Field("background", background);
  visitor.Field("HeaderLabel", HeaderLabel);
  visitor.Field("DescriptionLabel", DescriptionLabel);
  visitor.Field("heightWithoutText", heightWithoutText);
  visitor.Field("heightOneLine", heightOneLine);
  visitor.Field("appearAnimationNumber", appearAnimationNumber);
  visitor.Field("disappearAnimationNumber", disappearAnimationNumber);
}

Engine::AnimationState& UI_PopupInfo::GetClipByIndex(int index) {
  Engine::Animation* animation = popupWidgetAnimation.Get();
  const char* wrong = "Wrong value: 'appearAnimationNumber' or 'disappearAnimationClip';";
  if (animation == nullptr || index < 0)
    throw CoreGame::Exception(wrong);
  // The clip list's own order is the asset's.
  const Engine::Resources* resources = Engine::Resources::Current();
  const std::optional<std::string> text = resources != nullptr && animation->clips.IsSet()
                                              ? resources->LoadText(animation->clips.Path())
                                              : std::nullopt;
  const std::vector<Engine::AnimationClip> clips =
      text ? Engine::Animation::ClipsFromJson(*text, animation->clips.Path())
           : std::vector<Engine::AnimationClip>{};
  if (static_cast<size_t>(index) >= clips.size())
    throw CoreGame::Exception(wrong);
  Engine::AnimationState* state = animation->GetState(clips[static_cast<size_t>(index)].name);
  if (state == nullptr)
    throw CoreGame::Exception(wrong);
  return *state;
}

void UI_PopupInfo::InitialPrepare() {
  UI_Widget::InitialPrepare();
  appearAnimationClip = &GetClipByIndex(appearAnimationNumber);
  disappearAnimationClip = &GetClipByIndex(disappearAnimationNumber);
  appearAnimationClip->speed = 3.0f;
  disappearAnimationClip->speed = 3.0f;
}

void UI_PopupInfo::ShowPanel(bool show) {
  if (Engine::RectTransform* panel = popupWidget.Get())
    panel->GetSceneObject().SetActive(show);
}

void UI_PopupInfo::PlayFrom(Engine::AnimationState* clip, float time) {
  Engine::Animation* animation = popupWidgetAnimation.Get();
  if (animation == nullptr || clip == nullptr)
    return;
  animation->Play(clip->Name());
  clip->time = time;
}

void UI_PopupInfo::SetTarget(PopupInfo::UI_PopupInfoObject* target) {
  switch (currentState) {
    case V_CommonState::Invisible:
      SetCurrentTargetObject(target);
      break;
    case V_CommonState::Visible:
    case V_CommonState::Hiding:
      nextTargetObject = target;
      break;
    case V_CommonState::Showing:
      Issue("a new target while appearing");
      break;
  }
}

void UI_PopupInfo::SetCurrentTargetObject(PopupInfo::UI_PopupInfoObject* value) {
  currentTargetObject = value;
  nextTargetObject = nullptr;
  SetView();
}

void UI_PopupInfo::StartShowing(bool isInstant) {
  switch (currentState) {
    case V_CommonState::Invisible:
      waitHiding = false;
      currentState = V_CommonState::Showing;
      // The panel must be up for its clip to run.
      UI_Widget::StartShowing(true);
      ShowPanel(true);
      PlayFrom(appearAnimationClip, 0.0f);
      break;
    case V_CommonState::Showing:
      Issue("shown while appearing");
      break;
    case V_CommonState::Visible:
      UI_Widget::StartShowing(isInstant);
      break;
    case V_CommonState::Hiding:
      waitHiding = true;
      break;
  }
}

void UI_PopupInfo::StartHiding(bool isInstant) {
  switch (currentState) {
    case V_CommonState::Invisible:
      ShowPanel(false);
      UI_Widget::StartHiding(isInstant);
      break;
    case V_CommonState::Showing: {
      currentState = V_CommonState::Hiding;
      const float reached = appearAnimationClip != nullptr ? appearAnimationClip->time : 0.0f;
      const float length = appearAnimationClip != nullptr ? appearAnimationClip->Length() : 0.0f;
      if (Engine::Animation* animation = popupWidgetAnimation.Get())
        animation->Stop();
      const float part = length > 0.0f ? 1.0f - reached / length : 0.0f;
      PlayFrom(
          disappearAnimationClip,
          part * (disappearAnimationClip != nullptr ? disappearAnimationClip->Length() : 0.0f));
      break;
    }
    case V_CommonState::Visible:
      currentState = V_CommonState::Hiding;
      PlayFrom(disappearAnimationClip, 0.0f);
      break;
    case V_CommonState::Hiding:
      Issue("hidden while disappearing");
      break;
  }
}

void UI_PopupInfo::AppearAnimationFinished() {
  currentState = V_CommonState::Visible;
  if (Engine::RectTransform* panel = popupWidget.Get()) {
    std::vector<Engine::Graphic*> panelGraphics;
    panel->GetSceneObject().GetComponentsInChildren(panelGraphics, true);
    for (Engine::Graphic* graphic : panelGraphics)
      graphic->SetRaycastTarget(false);
  }
}

void UI_PopupInfo::DisappearAnimationFinished() {
  currentState = V_CommonState::Invisible;
  if (waitHiding) {
    waitHiding = false;
    SetCurrentTargetObject(nextTargetObject.Target() != nullptr ? nextTargetObject.Target()
                                                                : currentTargetObject.Target());
    StartShowing(false);
    return;
  }
  ShowPanel(false);
  UI_Widget::StartHiding(true);
}

void UI_PopupInfo::SetView() {
  PopupInfo::UI_PopupInfoObject* target = currentTargetObject.Target();
  if (target == nullptr)
    return;
  using Kelvra::Game::LocalizationManager;
  if (Engine::TextLabel* header = HeaderLabel.Get())
    header->SetText(LocalizationManager::GetText(target->HeaderId()));
  Engine::TextLabel* description = DescriptionLabel.Get();
  int lines = 0;
  if (description != nullptr) {
    description->SetText(LocalizationManager::GetText(target->DescriptionId()));
    lines = description->LineCount();
  }
  Engine::RectTransform* panel = popupWidget.Get();
  if (panel == nullptr)
    return;
  panel->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical,
                                   heightWithoutText + heightOneLine * static_cast<float>(lines));
  const glm::vec3 at = target->TargetPoint().Position();
  const glm::vec2 point{at.x, at.y};
  SetPos(point, 0.5f);
  const float w = static_cast<float>(Engine::Screen::Width());
  const float r = panel->GetRect().width;
  const float x = panel->AnchoredPosition().x;
  if (x < -w / 2.0f + r / 2.0f)
    SetPos(point, 0.0f);
  else if (x > w / 2.0f - r / 2.0f)
    SetPos(point, 1.0f);
}

void UI_PopupInfo::SetPos(glm::vec2 pos, float xPivot) {
  Engine::RectTransform* panel = popupWidget.Get();
  if (panel == nullptr)
    return;
  panel->SetPivot({xPivot, panel->Pivot().y});
  const glm::vec3 now = panel->Position();
  panel->SetPosition({pos.x, pos.y, now.z});
}

// ---- filling targets ----

bool UI_PopupInfoHelper::TrySet(CoreGame::UI_Behaviour& component,
                                const std::string& headerId,
                                const std::string& descriptionId,
                                bool warn) {
  auto* target =
      component.GetSceneObject().GetComponentInChildren<PopupInfo::UI_PopupInfoObject>(true);
  if (target == nullptr) {
    if (warn)
      PopupInfoLog().Error("'" + component.GetSceneObject().Name() +
                           "'-object can't find 'UI_PopupInfoObject'-script in hierarchy.");
    return false;
  }
  target->Set(headerId, descriptionId);
  return true;
}

void UI_PopupInfoHelper::SetPopup(CoreGame::UI_Behaviour& component,
                                  const client_view_data::ViewData_Token& token) {
  TrySet(component, token.textname(), token.textdescription(), false);
}

void UI_PopupInfoHelper::SetPopup(CoreGame::UI_Behaviour& component,
                                  const GameModels::BM_Reward& bmReward) {
  TrySet(component, bmReward.TextName(), bmReward.TextDescription(), false);
}

void UI_PopupInfoHelper::SetPopup(CoreGame::UI_Behaviour& component,
                                  const std::string& headerId,
                                  const std::string& descriptionId) {
  TrySet(component, headerId, descriptionId, false);
}

void UI_PopupInfoHelper::SetPopupWithWarning(CoreGame::UI_Behaviour& component,
                                             const client_view_data::ViewData_Token& token) {
  TrySet(component, token.textname(), token.textdescription(), true);
}

void UI_PopupInfoHelper::SetPopupWithWarning(CoreGame::UI_Behaviour& component,
                                             const GameModels::BM_Reward& bmReward) {
  TrySet(component, bmReward.TextName(), bmReward.TextDescription(), true);
}

void UI_PopupInfoHelper::SetPopupWithWarning(CoreGame::UI_Behaviour& component,
                                             const std::string& headerId,
                                             const std::string& descriptionId) {
  TrySet(component, headerId, descriptionId, true);
}

void UI_PopupInfoHelper::SetPopupByEnvObject(CoreGame::UI_Behaviour& component,
                                             const std::string& envObjTypeId) {
  const client_view_data::ViewData_EnvObject& view =
      CoreGameImpl::ClientConfigsAccessor::Instance()->EnvObjectsData().Find(envObjTypeId);
  TrySet(component, view.textname(), view.textdescription(), true);
}

}  // namespace Client::View::UI::Widgets

namespace CoreGame {

UI_GlobalWidgetsStorage::~UI_GlobalWidgetsStorage() {
  MarkDestroyed();
}

void UI_GlobalWidgetsStorage::Describe(Engine::FieldVisitor& visitor) {
  SceneComponentSingleton::Describe(visitor);
  visitor.Field("popInfo", popInfo);
}

}  // namespace CoreGame
