/*
 * Shows a message for a limited time and runs an optional callback on updates while it lasts. The
 * ShowMessage and ShowRawMessage overloads set the icon, text or callback and end in
 * ShowMessage(lifetime), which starts the clock; OnUpdate then checks it through CheckLifetime.
 */
#include "view/ui/hud/UI_MessageElement.h"

#include "engine/platform/Clock.h"
#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

void UI_MessageElement::Describe(Engine::FieldVisitor& visitor) {
  UI_InfoElement::Describe(visitor);
  visitor.Field("isAutoShow", isAutoShow);
}

void UI_MessageElement::ShowMessage(float lifetime) {
  // A previous message that has run out is hidden and completed here, before its times are
  // overwritten. One still running is replaced without a completion.
  CheckLifetime();
  visualCooldown = lifetime;
  startShowTime = Engine::Time::TimeSinceStart();
  if (isAutoShow)
    Show(false);
  addMessageEvent.Invoke(this);
}

void UI_MessageElement::ShowMessage(const Engine::AssetRef& messageIcon, float lifetime) {
  SetIconSprite(messageIcon, false);
  ShowMessage(lifetime);
}

void UI_MessageElement::ShowMessage(const std::string& messageText, float lifetime) {
  UI_InfoElement::SetText(messageText);
  ShowMessage(lifetime);
}

void UI_MessageElement::ShowMessage(const Engine::AssetRef& messageIcon,
                                    const std::string& messageText,
                                    float lifetime) {
  SetIconSprite(messageIcon, false);
  UI_InfoElement::SetText(messageText);
  ShowMessage(lifetime);
}

void UI_MessageElement::ShowRawMessage(const Engine::AssetRef& messageIcon, float lifetime) {
  // The plain ShowMessage overloads leave the callback alone, so it is dropped here to keep an
  // earlier message's callback from running for this one.
  updateMessageEvent.reset();
  ShowMessage(messageIcon, lifetime);
}

void UI_MessageElement::ShowRawMessage(const std::string& messageText,
                                       float lifetime,
                                       UpdateCallback messageUpdateCallback) {
  updateMessageEvent = std::move(messageUpdateCallback);
  ShowMessage(messageText, lifetime);
}

void UI_MessageElement::ShowRawMessage(const Engine::AssetRef& messageIcon,
                                       const std::string& messageText,
                                       float lifetime,
                                       UpdateCallback messageUpdateCallback) {
  updateMessageEvent = std::move(messageUpdateCallback);
  ShowMessage(messageIcon, messageText, lifetime);
}

void UI_MessageElement::Hide(bool isInstant) {
  UI_InfoElement::Hide(isInstant);
  // With the cooldown at zero, CheckLifetime raises no completion for a message hidden early.
  startShowTime = 0.0;
  visualCooldown = 0.0f;
}

void UI_MessageElement::OnUpdate() {
  UI_InfoElement::OnUpdate();
  CheckLifetime();
}

void UI_MessageElement::CheckLifetime() {
  // A lifetime of zero or less never expires by itself, and its update callback is not run.
  if (visualCooldown <= 0.0f)
    return;
  const bool activeAndEnabled = IsActiveAndEnabled();
  // A message shown at 10 s for 3 s is still up at exactly 13 s and ends at the first check after
  // that. An inactive element ends at once and hides instantly.
  if (Engine::Time::TimeSinceStart() > startShowTime + static_cast<double>(visualCooldown) ||
      !activeAndEnabled) {
    startShowTime = 0.0;
    visualCooldown = 0.0f;
    Hide(!activeAndEnabled);
    // Raised last, so a listener that shows a new message does not have its times reset.
    RaiseComplete();
    return;
  }
  if (updateMessageEvent)
    updateMessageEvent->TryInvoke();
}

}  // namespace CoreGame
