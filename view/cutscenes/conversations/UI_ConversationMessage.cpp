/*
 * Shows one conversation line in a panel that slides in, plays its text and slides out again.
 * MountData stores the text key and sets up the arrow; an inactive panel is shown first and starts
 * its text in OnCompleteShowing, while an active one starts it directly. Entrance and exit share a
 * single sequence reference, and a new animation finishes the old one before it begins. Both are
 * built around defaultAnchoredPos, which is recorded at construction. The off-screen position
 * helper here also serves the character bubbles.
 */
#include "view/cutscenes/conversations/UI_ConversationMessage.h"

#include <algorithm>
#include <exception>

#include "core/events/WeakRef.h"
#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/world/toolkit/VA_Utils.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

ILog& ConversationMessageLog() {
  static const auto log = LogManager::GetLogger("UI_ConversationMessage");
  return *log;
}

// Distance above the resting place from which a message without an inner arrow drops in; a resting
// y of 100 gives a start at 300.
constexpr float kDropHeight = 200.0f;

}  // namespace

// Without a UI manager or its root rectangle there are no bounds to measure, so the target is
// simply 4000 units below the given position, whatever the direction. Otherwise direction must be
// the number of an eAnimDirection value.
glm::vec3 ConversationOutPosition(const Engine::RectTransform& rect,
                                  const glm::vec3& position,
                                  int32_t direction) {
  IUI_Manager* ui = IUI_Manager::Instance();
  if (ui == nullptr || ui->RootRect() == nullptr)
    return position + glm::vec3(0.0f, -4000.0f, 0.0f);
  return VA_Utils::GetTargetOutPosition(rect, position, static_cast<eAnimDirection>(direction));
}

UI_ConversationMessage::~UI_ConversationMessage() {
  if (Engine::Sequence* running = sequence.Get())
    running->Kill();
  MarkDestroyed();
}

void UI_ConversationMessage::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("defaultHeaderStyle", defaultHeaderStyle);
  visitor.Field("innerHeaderStyle", innerHeaderStyle);
  visitor.Field("outerHeaderStyle", outerHeaderStyle);
  visitor.Field("header", header);
  visitor.Field("headerShadow", headerShadow);
  visitor.Field("speakerName", speakerName);
  visitor.Field("messageAnimation", messageAnimation);
  visitor.Field("innerArrow", innerArrow);
  visitor.Field("outerArrow", outerArrow);
  visitor.Field("flipArrowPos", flipArrowPos);
  visitor.Field("defaultSpeakerXPos", defaultSpeakerXPos);
  visitor.Field("showDuration", showDuration);
  visitor.Field("showDelay", showDelay);
  visitor.Field("showMoveEase", showMoveEase);
  visitor.Field("hideDuration", hideDuration);
  visitor.Field("hideDelay", hideDelay);
  visitor.Field("hideMoveEase", hideMoveEase);
  visitor.Field("messageFitter", messageFitter);
}

// Null when the transform is not a rectangle; the methods here check for that and skip their
// movement.
Engine::RectTransform* UI_ConversationMessage::Rect() {
  return GetSceneObject().GetTransform().AsRect();
}

float UI_ConversationMessage::PanelWidth() {
  Engine::RectTransform* rect = Rect();
  return rect != nullptr ? rect->GetRect().width : 0.0f;
}

// The resting position must be recorded before any animation moves the panel. Both animations and
// the final reset return to it, so a value taken mid-slide would shift the panel for good.
void UI_ConversationMessage::OnConstructed() {
  UI_Widget::OnConstructed();
  if (Engine::RectTransform* rect = Rect())
    defaultAnchoredPos = rect->AnchoredPosition3D();
}

void UI_ConversationMessage::InitialPrepare() {
  UI_Widget::InitialPrepare();
  // Removes earlier registrations so that preparing again does not report each completion or
  // resize twice.
  partsCallbacks.Clear();
  if (UI_DialogTextAnimation* text = messageAnimation.Get())
    text->OnComplete().AddListener(partsCallbacks, [this] {
      onComplete.Invoke();
      isCompleted = true;
    });
  if (UI_TextFitter* fitter = messageFitter.Get())
    fitter->OnResize().AddListener(partsCallbacks, [this] { onMessageResize.Invoke(); });
}

// Null when the panel has no text animation, so callers must check before adding a listener.
IWeakEventArgs1<const DialogEventArgs&>* UI_ConversationMessage::DialogEvent() {
  UI_DialogTextAnimation* text = messageAnimation.Get();
  return text != nullptr ? &text->DialogEvent() : nullptr;
}

void UI_ConversationMessage::MountData(const std::string& textKey,
                                       const std::string& speakerNameKey,
                                       eMessageArrowType type) {
  // The default speaker position is a fraction of the panel width: 0.25 on a panel 800 wide gives
  // 200.
  MountData(textKey, speakerNameKey, type, defaultSpeakerXPos * PanelWidth());
}

void UI_ConversationMessage::MountData(const std::string& textKey,
                                       const std::string& speakerNameKey,
                                       eMessageArrowType type,
                                       float speakerXPos) {
  // Must come before the key is stored, because ClearMessage empties messageTextKey.
  ClearMessage();
  messageTextKey = textKey;
  if (Engine::TextLabel* name = speakerName.Get())
    name->SetText(Kelvra::Game::LocalizationManager::GetText(speakerNameKey));
  // The arrow is set before the panel is shown because OnStartShowing reads arrowType to choose
  // the side it enters from.
  MountArrow(type, speakerXPos);
  if (IsActiveSelf().Value()) {
    if (UI_DialogTextAnimation* text = messageAnimation.Get())
      text->MountData(messageTextKey);
  } else {
    // The text is not started here; OnCompleteShowing does that with the stored key once the panel
    // has arrived.
    ShowWidget(true);
  }
}

// Both arrows are switched on each call, so changing type hides the other one, and None hides both
// and selects the default header style.
void UI_ConversationMessage::MountArrow(eMessageArrowType type, float speakerXPos) {
  if (Engine::RectTransform* inner = innerArrow.Get())
    inner->GetSceneObject().SetActive(type == eMessageArrowType::Inner);
  if (Engine::RectTransform* outer = outerArrow.Get())
    outer->GetSceneObject().SetActive(type == eMessageArrowType::Outer);
  arrowType = type;
  Engine::RectTransform* arrow = type == eMessageArrowType::Inner   ? innerArrow.Get()
                                 : type == eMessageArrowType::Outer ? outerArrow.Get()
                                                                    : nullptr;
  if (arrow != nullptr) {
    const float width = PanelWidth();
    // The arrow is mirrored only when the speaker is strictly past the threshold. With a width of
    // 800 and flipArrowPos 0.5, 500 is mirrored and 400 is not.
    arrow->SetLocalScale(speakerXPos > width * flipArrowPos ? glm::vec3(-1.0f, 1.0f, 1.0f)
                                                            : glm::vec3(1.0f));
    glm::vec2 position = arrow->AnchoredPosition();
    // Keeps the arrow on the panel: at width 800, 900 becomes 800 and -20 becomes 0. The inner max
    // holds the upper bound at 0 or more, since clamp is undefined when the bounds are reversed.
    position.x = std::clamp(speakerXPos, 0.0f, std::max(width, 0.0f));
    arrow->SetAnchoredPosition(position);
  }
  const std::string& styleName = type == eMessageArrowType::Outer   ? outerHeaderStyle
                                 : type == eMessageArrowType::Inner ? innerHeaderStyle
                                                                    : defaultHeaderStyle;
  // With no style name the header keeps the colours it already has; a style that fails to load is
  // logged below, and the message is still shown.
  if (styleName.empty())
    return;
  try {
    UI_Style style = UI_StylesStorage::GetStyle(styleName);
    SetStyle(&style);
  } catch (const std::exception& error) {
    ConversationMessageLog().Error("The message header style '" + styleName +
                                   "' is missing: " + error.what());
  }
}

void UI_ConversationMessage::SetStyle(UI_Style* style) {
  if (style == nullptr)
    return;
  if (Engine::Image* image = header.Get())
    image->SetColor(style->ContentColor());
  if (Engine::Image* shadow = headerShadow.Get())
    shadow->SetColor(style->BackgroundColor());
  if (Engine::TextLabel* name = speakerName.Get())
    name->SetColor(style->TextColor());
}

// The reference is emptied before Complete because finishing an exit can lead back here through
// OnCompleteHiding and ClearMessage; the nested call then finds nothing to complete.
void UI_ConversationMessage::CompleteSequence() {
  Engine::Sequence* running = sequence.Get();
  sequence.Reset();
  if (running != nullptr)
    running->Complete();
}

// The animation is finished first because the end of an entrance starts the text from
// messageTextKey. Clearing text and key afterwards also removes whatever that started.
void UI_ConversationMessage::ClearMessage() {
  CompleteSequence();
  if (UI_DialogTextAnimation* text = messageAnimation.Get())
    text->Clear();
  isCompleted = false;
  messageTextKey.clear();
}

void UI_ConversationMessage::OnStartShowing(bool isInstant) {
  Engine::RectTransform* rect = Rect();
  Engine::CanvasGroup* group = ElementCanvasGroup();
  if (isInstant || rect == nullptr) {
    if (group != nullptr)
      group->SetAlpha(1.0f);
    OnCompleteShowing();
    return;
  }
  // An unfinished animation is completed before the position is read below, so the new start is
  // worked out from a settled panel.
  CompleteSequence();
  if (group != nullptr)
    group->SetAlpha(0.0f);
  const glm::vec3 current = rect->AnchoredPosition3D();
  // An inner arrow brings the panel in from the bottom edge; any other type drops it from above
  // while keeping x and z. Both end at the resting position.
  const glm::vec3 start =
      arrowType == eMessageArrowType::Inner
          ? ConversationOutPosition(*rect, current, static_cast<int32_t>(eAnimDirection::Bottom))
          : glm::vec3(current.x, defaultAnchoredPos.y + kDropHeight, current.z);
  rect->SetAnchoredPosition3D(start);
  auto made = Engine::Tweens::NewSequence();
  auto move = Engine::Tweens::AnchorPos3D(*rect, defaultAnchoredPos, showDuration);
  move->SetEase(showMoveEase);
  made->Insert(0.0f, *move);
  if (group != nullptr) {
    auto fade = Engine::Tweens::Fade(*group, 1.0f, showDuration);
    fade->SetEase(Engine::Ease::OutQuad);
    made->Insert(0.0f, *fade);
  }
  // Start position and zero alpha are already applied, so a panel with a canvas group stays
  // invisible during the delay instead of flashing at its resting place.
  made->SetDelay(showDelay);
  made->SetLink(GetSceneObject());
  WeakRef<UI_ConversationMessage> self(this);
  made->OnComplete([self] {
    if (UI_ConversationMessage* panel = self.Target()) {
      panel->sequence.Reset();
      panel->OnCompleteShowing();
    }
  });
  sequence = made;
}

// The text begins only here for a newly shown panel, so no part of it plays while the panel is
// still moving.
void UI_ConversationMessage::OnCompleteShowing() {
  UI_Widget::OnCompleteShowing();
  if (UI_DialogTextAnimation* text = messageAnimation.Get())
    text->MountData(messageTextKey);
}

void UI_ConversationMessage::OnStartHiding(bool isInstant) {
  Engine::RectTransform* rect = Rect();
  if (isInstant || rect == nullptr) {
    OnCompleteHiding();
    return;
  }
  CompleteSequence();
  // The exit starts from the resting place even if the entrance was cut short, and always heads
  // for the bottom, whichever way the panel came in.
  rect->SetAnchoredPosition3D(defaultAnchoredPos);
  auto made = Engine::Tweens::NewSequence();
  auto move = Engine::Tweens::AnchorPos3D(
      *rect,
      ConversationOutPosition(*rect, defaultAnchoredPos,
                              static_cast<int32_t>(eAnimDirection::Bottom)),
      hideDuration);
  move->SetEase(hideMoveEase);
  made->Insert(0.0f, *move);
  if (Engine::CanvasGroup* group = ElementCanvasGroup()) {
    auto fade = Engine::Tweens::Fade(*group, 0.0f, hideDuration);
    fade->SetEase(Engine::Ease::OutQuad);
    made->Insert(0.0f, *fade);
  }
  made->SetDelay(hideDelay);
  made->SetLink(GetSceneObject());
  WeakRef<UI_ConversationMessage> self(this);
  made->OnComplete([self] {
    if (UI_ConversationMessage* panel = self.Target()) {
      panel->sequence.Reset();
      panel->OnCompleteHiding();
    }
  });
  sequence = made;
}

// Shared end of instant and animated hiding. The panel is put back at rest so the next showing
// does not start off screen, and the event comes last so that a listener can mount a new message
// without this clean-up wiping it.
void UI_ConversationMessage::OnCompleteHiding() {
  if (Engine::RectTransform* rect = Rect())
    rect->SetAnchoredPosition3D(defaultAnchoredPos);
  UI_Widget::OnCompleteHiding();
  ClearMessage();
  MountArrow(eMessageArrowType::None, 0.0f);
  if (Engine::TextLabel* name = speakerName.Get())
    name->SetText("");
  onCompleteHide.Invoke();
}

// Finishes the panel's movement first, then spends the skip on the text: a playing part is
// completed, otherwise the next step is shown. False means the text had nothing left to skip, even
// if a movement was just cut short.
bool UI_ConversationMessage::TrySkip() {
  CompleteSequence();
  if (isCompleted)
    return false;
  UI_DialogTextAnimation* text = messageAnimation.Get();
  if (text == nullptr)
    return false;
  if (text->IsPlaying()) {
    text->CompleteAnim();
    return true;
  }
  if (text->HasSteps()) {
    text->ShowNextStep();
    return true;
  }
  return false;
}

}  // namespace CoreGame
