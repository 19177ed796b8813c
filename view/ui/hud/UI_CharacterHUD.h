#pragma once
// UI_CharacterHUD: a character's HUD: its chat bubble (messageHUD, part of
// the template) and at most one interaction bubble (an order or a quest
// bubble made from the PrefabCharacterHudAvailableAction template).
//
// - Init(character): the chat bubble follows the character's HUD anchor;
//   the character's AI messages and AI system messages show for 3 s.
// - SetTask: the bubble already showing that task only calls the ready
//   callback again; otherwise the current bubble goes (a load in flight is
//   cancelled), the template loads under the HUD, gets an order bubble
//   (OrderInteractionElementType), initialised with the task, the anchor,
//   cBubbleOffset and the character's name, tagged "UI_InteractionHud_"
//   + the character's uid; then the ready callback. The bubble goes when
//   its task is accomplished.
// - SetQuest: a quest bubble the same way; its tap calls the start
//   callback with the character and removes the bubble.
// - View: while a chat message is active the bubble hides and the chat
//   bubble shows, else the other way round; the bubble is enabled exactly
//   while isAvailableForInteraction, which each tick becomes "a bubble is
//   there, it is ready to tap and scene-overlay input is on" (on when the
//   scene has no lobby game control).
// - IsReadyToTap: the bubble's readiness; else false while the hand widget
//   is open (followed through the hand's change event); else whether the character's current action
//   carries a tip. OnTap plays clickAudioType and starts the bubble's interaction when it is ready
//   (no latch, no click animation).
// - ShowMessage(id, seconds): the AI message record's icon and localised
//   text. An unknown id shows nothing and answers false, so a caller that
//   would wait for the hide knows none comes (the AI's chat ids without a
//   record stay quiet; a cutscene reports its own).
// A template that arrives for a HUD that is gone, or for a request that was
// replaced, is destroyed; a despawned HUD (back to its pool) has no bubble.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <glm/glm.hpp>

#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/ui/hud/UI_HandStateWatch.h"
#include "view/ui/hud/UI_InteractionElement.h"
#include "view/ui/hud/UI_MessageElement.h"
#include "view/world/environment/V_Character.h"
#include "view/world/ui/IUI_CharacterHUD.h"

namespace CoreGame {

class UI_CharacterHUD : public UI_Behaviour, public IUI_CharacterHUD {
 public:
  using Task = GameModels::Base::Tasks::BM_Task;
  using AvailableProperty = IEventedProperty<UI_CharacterHUD, bool>;
  using CharacterCallback = std::optional<WeakDelegateArgs1<V_Character*>>;

  static constexpr float cMessageShowTime = 3.0f;
  static inline const glm::vec3 cBubbleOffset{0.0f, 0.65f, 0.0f};

  UI_CharacterHUD();
  ~UI_CharacterHUD() override;

  void Describe(Engine::FieldVisitor& visitor) override;

  // IUI_CharacterHUD
  const Engine::LifeToken& GetLifeToken() const override { return UI_Behaviour::GetLifeToken(); }
  Engine::SceneObject& SceneNode() override { return GetSceneObject(); }
  void Init(V_Character& character) override;
  void SetTask(const std::shared_ptr<Task>& taskModel,
               V_Character& character,
               ReadyCallback readyCallback) override;
  bool IsReadyToTap() override;
  void OnTap() override;
  bool ShowsOrderBubble() const override;
  Engine::SceneObject* ShownInteractionBubble() override;
  IUI_MessageElement& MessageHUD() override;

  void SetQuest(V_Character& character,
                CharacterCallback readyCallback,
                CharacterCallback startInteractionCallback);
  void ResetCurrentAvailableInteraction();
  bool ShowMessage(const std::string& characterMessageId, float showTime);

  // The bubble class made for order tasks.
  virtual std::type_index OrderInteractionElementType() const;

  UI_MessageElement* MessageElement() const { return messageHUD.Get(); }
  UI_InteractionElement* CurrentAvailableInteraction() const {
    return currentAvailableInteraction.Get();
  }
  void SetCurrentAvailableInteraction(UI_InteractionElement* element) {
    currentAvailableInteraction = element;
  }
  bool IsLoading() const { return loader.has_value() || loading; }
  AvailableProperty& IsAvailableForInteraction() { return isAvailableForInteraction; }
  V_Character* Owner() const { return owner.Target(); }
  void UpdateView();

  Engine::Ref<UI_MessageElement> messageHUD;
  eAudioEventType clickAudioType = eAudioEventType::ButtonClick;

 protected:
  void OnConstructed() override;
  void InitialPrepare() override;
  void OnUpdate() override;
  void ClearBeforeDespawn() override;

 private:
  using Arrived = std::function<void(Engine::SceneObject&)>;
  void LoadBubble(Arrived arrived);
  void CancelLoad();
  void OnOrderBubbleLoaded(Engine::SceneObject& loaded,
                           const std::weak_ptr<Task>& task,
                           ReadyCallback readyCallback);
  void OnQuestBubbleLoaded(Engine::SceneObject& loaded,
                           CharacterCallback readyCallback,
                           CharacterCallback startInteractionCallback);
  void Adopt(Engine::SceneObject& loaded, UI_InteractionElement& element);
  bool IsSceneOverlayControlEnabled() const;

  Engine::Ref<UI_InteractionElement> currentAvailableInteraction;
  UI_HandStateWatch handWatch;
  CoreGameImpl::ResourceManager::Handle<Engine::SceneObject> loader;
  bool loading = false;
  // Each request gets a number; a template that arrives for an older one is
  // dropped.
  uint32_t loadRequest = 0;
  WeakRef<V_Character> owner;
  EventedProperty<UI_CharacterHUD, bool> isAvailableForInteraction{true, this};
  WeakCallbacksStorage bubbleCallbacks;
  // The last message's text: a customer's every message reuses its storage.
  std::string messageText;
};

}  // namespace CoreGame
