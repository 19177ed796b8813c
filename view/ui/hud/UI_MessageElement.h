#pragma once
// UI_MessageElement: a bubble that shows a timed message (an icon and or a
// text) and closes itself when the message's lifetime ends.
//
// - ShowMessage(lifetime): first closes an expired message (the lifetime
//   check below), then starts the new one now (frame clock: scaled seconds
//   since start); with IsAutoShow the element shows (not instantly); then
//   AddMessageEvent fires. A new message replaces the running one.
// - The icon and text forms set the icon (unset hides it) and the text
//   (empty hides it) first; the Raw forms also store the per-frame update
//   callback (none for the icon-only form), the others keep it.
// - Each tick while active, after following its parent: when a message
//   runs and its time is past, or the element is not active and enabled,
//   the message ends (both times 0), the element hides (instantly when not
//   active and enabled) and CompleteEvent fires; otherwise, while a message
//   shows, the update callback is called.
// - Hide ends the message too (no CompleteEvent).
// It is the character view's IUI_MessageElement. Main thread only.
#include <string>

#include "view/ui/hud/UI_InfoElement.h"
#include "view/world/ui/IUI_CharacterHUD.h"

namespace CoreGame {

class UI_MessageElement : public UI_InfoElement, public IUI_MessageElement {
 public:
  using UI_InfoElement::Show;

  void Describe(Engine::FieldVisitor& visitor) override;

  void ShowMessage(float lifetime);
  void ShowMessage(const Engine::AssetRef& messageIcon, float lifetime);
  void ShowMessage(const std::string& messageText, float lifetime);
  void ShowMessage(const Engine::AssetRef& messageIcon,
                   const std::string& messageText,
                   float lifetime);
  void ShowRawMessage(const Engine::AssetRef& messageIcon, float lifetime);
  void ShowRawMessage(const Engine::AssetRef& messageIcon,
                      const std::string& messageText,
                      float lifetime,
                      UpdateCallback messageUpdateCallback);
  void Hide(bool isInstant) override;

  bool IsActive() const { return visualCooldown > 0.0f; }
  bool IsAutoShow() const { return isAutoShow; }
  void SetIsAutoShow(bool value) { isAutoShow = value; }
  IWeakEventArgs1<UI_MessageElement*>& AddMessageEvent() { return addMessageEvent; }
  float VisualCooldown() const { return visualCooldown; }

  // IUI_MessageElement
  void ShowRawMessage(const std::string& messageText,
                      float lifetime,
                      UpdateCallback messageUpdateCallback) override;
  void SetText(const std::string& messageText) override { UI_InfoElement::SetText(messageText); }
  void Show() override { Show(false); }
  IWeakEventArgs0& HideEvent() override { return UI_Behaviour::HideEvent(); }

  bool isAutoShow = true;

 protected:
  void OnUpdate() override;

 private:
  void CheckLifetime();

  double startShowTime = 0.0;
  float visualCooldown = 0.0f;
  UpdateCallback updateMessageEvent;
  WeakEventArgs1<UI_MessageElement*> addMessageEvent;
};

}  // namespace CoreGame
