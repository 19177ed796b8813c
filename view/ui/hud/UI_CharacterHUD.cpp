/*
 * Puts at most one loaded bubble beside a character's chat bubble and decides which of the two is
 * visible. SetTask and SetQuest drop the current bubble, LoadBubble numbers the request, and a
 * handler for the arrived template adds the element, passes it to Adopt and refreshes the view.
 * The tick recomputes availability, whose change event leads back to UpdateView, as do the chat
 * bubble's own events. The handlers read owner on arrival, and a template may arrive inside the
 * load call, so owner must be set before LoadBubble runs.
 */
#include "view/ui/hud/UI_CharacterHUD.h"

#include "client_ai_data/ai_data.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"
#include "config_game/config_reward.pb.h"

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "core/components/EntityExtension.h"
#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/tasks/BM_Task.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "simulation/ai/BM_Action.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/ai/BM_InteractionBehaviour.h"
#include "simulation/ai/SD_Action.h"
#include "simulation/motion/BM_AITypes.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/hud/UI_InteractionElement_Order.h"
#include "view/ui/hud/UI_InteractionElement_Quest.h"
#include "view/world/environment/V_Character.h"
#include "view/world/input/V_LobbyGameControl.h"
#include "view/world/services/IV_AudioManager.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

// The logger is fetched on the first call and kept in a function-local static, so nothing is
// looked up until there is something to log.
ILog& CharacterHUDLog() {
  static const auto log = LogManager::GetLogger("UI_CharacterHUD");
  return *log;
}

// Missing configs and a missing prefab table both give an empty path, which LoadBubble reports as
// an unconfigured template.
std::string BubbleTemplatePath() {
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  const auto* prefabs = accessor != nullptr ? accessor->PrefabsGlobal() : nullptr;
  return prefabs != nullptr ? prefabs->prefab_character_hud_available_action() : std::string();
}

// The name doubles as a record id: Init hands it to ShowMessage, which looks it up in
// AiCharacterMessageData, so the spelling must match the record's key.
const char* SystemMessageName(eAISystemMessage message) {
  switch (message) {
    case eAISystemMessage::DestinationBlocked:
      return "DestinationBlocked";
  }
  return "";
}

}  // namespace

UI_CharacterHUD::UI_CharacterHUD() = default;

// The token is ended here, while this class's members still exist; a base destructor would run
// only after they are gone.
UI_CharacterHUD::~UI_CharacterHUD() {
  KillLifeToken();
}

void UI_CharacterHUD::Describe(Engine::FieldVisitor& visitor) {
  UI_Behaviour::Describe(visitor);
  visitor.Field("messageHUD", messageHUD);
  visitor.Field("clickAudioType", clickAudioType);
}

void UI_CharacterHUD::OnConstructed() {
  UI_Behaviour::OnConstructed();
  // Without a bubble there is nothing to enable or disable, so a change of availability is then
  // ignored.
  isAvailableForInteraction.InstantChangeEvent().AddListener(
      WeakCallbacks(), {this, [this](AvailableProperty::EventArg) {
                          if (currentAvailableInteraction.Get() != nullptr)
                            UpdateView();
                        }});
}

void UI_CharacterHUD::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  UI_MessageElement* message = messageHUD.Get();
  if (message == nullptr)
    return;
  // Auto-show is turned off because UpdateView decides when the chat bubble appears, weighing it
  // against the interaction bubble.
  message->SetIsAutoShow(false);
  message->Hide(true);
  // Both ends of a message refresh the view: its arrival hides the interaction bubble, its
  // completion brings that bubble back.
  message->AddMessageEvent().AddListener(WeakCallbacks(),
                                         {this, [this](UI_MessageElement*) { UpdateView(); }});
  message->CompleteEvent().AddListener(WeakCallbacks(),
                                       {this, [this](UI_InfoElement*) { UpdateView(); }});
}

void UI_CharacterHUD::Init(V_Character& character) {
  owner = WeakRef<V_Character>(&character);
  if (UI_MessageElement* message = messageHUD.Get())
    if (Engine::Transform* anchor = character.HudTransform())
      message->Init(*anchor);
  // A character without an interaction object still gets its anchor and owner; it just has no AI
  // messages to listen to.
  if (BM_CharacterInteractionObject* interaction = character.CharacterInteractionObject()) {
    interaction->OnAIMessageSended().AddListener(
        WeakCallbacks(),
        {this, [this](const std::string& id) { ShowMessage(id, cMessageShowTime); }});
    interaction->OnAISystemMessageSended().AddListener(
        WeakCallbacks(), {this, [this](eAISystemMessage message) {
                            ShowMessage(SystemMessageName(message), cMessageShowTime);
                          }});
  }
}

// Returns a reference, so a missing chat bubble has to be an exception; callers that can do
// without one use MessageElement(), which may return null.
IUI_MessageElement& UI_CharacterHUD::MessageHUD() {
  UI_MessageElement* message = messageHUD.Get();
  if (message == nullptr)
    throw NullReferenceException("UI_CharacterHUD has no message bubble.");
  return *message;
}

std::type_index UI_CharacterHUD::OrderInteractionElementType() const {
  return typeid(UI_InteractionElement_Order);
}

// Tests the element's dynamic type, so subclasses of the order bubble count too. A bubble hidden
// behind a chat message still answers true, unlike in ShownInteractionBubble.
bool UI_CharacterHUD::ShowsOrderBubble() const {
  return dynamic_cast<const UI_InteractionElement_Order*>(currentAvailableInteraction.Get()) !=
         nullptr;
}

Engine::SceneObject* UI_CharacterHUD::ShownInteractionBubble() {
  UI_InteractionElement* shown = currentAvailableInteraction.Get();
  // ActiveInHierarchy also depends on the parents, so a bubble under an inactive HUD does not
  // count as shown.
  if (shown == nullptr || !shown->GetSceneObject().ActiveInHierarchy())
    return nullptr;
  return &shown->GetSceneObject();
}

bool UI_CharacterHUD::IsSceneOverlayControlEnabled() const {
  // A scene without the lobby's game control (headless runs, tests) takes
  // scene input as on.
  return !V_LobbyGameControl::IsAlive() ||
         V_LobbyGameControl::Instance().IsSceneOverlayControlEnabled();
}

void UI_CharacterHUD::OnUpdate() {
  UI_Behaviour::OnUpdate();
  UI_InteractionElement* bubble = currentAvailableInteraction.Get();
  // With no bubble the value falls to false. A bubble arriving after such a tick is therefore
  // first disabled by UpdateView; the next tick that finds it ready sets true, and the change
  // event runs UpdateView again to enable it.
  isAvailableForInteraction.SetValue(bubble != nullptr && bubble->IsReadyToTap() &&
                                     IsSceneOverlayControlEnabled());
}

void UI_CharacterHUD::UpdateView() {
  UI_MessageElement* message = messageHUD.Get();
  UI_InteractionElement* bubble = currentAvailableInteraction.Get();
  // An active chat message wins over the interaction bubble. Either element may be missing, and
  // the other is still handled.
  if (message != nullptr && message->IsActive()) {
    if (bubble != nullptr)
      bubble->Hide(false);
    message->Show(false);
  } else {
    if (message != nullptr)
      message->Hide(false);
    if (bubble != nullptr)
      bubble->Show(false);
  }
  if (bubble == nullptr)
    return;
  // Set even while the bubble is hidden behind a message, so it comes back in the right state.
  if (isAvailableForInteraction.Value())
    bubble->Enable();
  else
    bubble->Disable();
}

// True means that a record was found and handed to the chat bubble. The view is not refreshed
// here; the AddMessageEvent listener from InitialPrepare does that.
bool UI_CharacterHUD::ShowMessage(const std::string& characterMessageId, float showTime) {
  UI_MessageElement* message = messageHUD.Get();
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  if (message == nullptr || accessor == nullptr)
    return false;
  const auto* record = accessor->AiCharacterMessageData().TryFind(characterMessageId);
  if (record == nullptr)
    return false;
  // Static, so that the reference bound below for a record without an icon refers to an object
  // that outlives this call.
  static const Engine::AssetRef none;
  const Engine::AssetRef& icon = record->messageicon().empty()
                                     ? none
                                     : UI_CommonIconsStorage::GetSprite(record->messageicon());
  Kelvra::Game::LocalizationManager::GetText(record->messagetext(), messageText);
  message->ShowMessage(icon, messageText, showTime);
  return true;
}

// Raising the number makes a callback still under way fail its comparison in LoadBubble, even if
// disposing the handle does not stop it. Calling this with no load pending only uses up a number.
void UI_CharacterHUD::CancelLoad() {
  ++loadRequest;
  loading = false;
  if (loader)
    loader->Dispose();
  loader.reset();
}

// May be called with no bubble and no load. It does not refresh the view, so a caller that stays
// on screen follows it with UpdateView.
void UI_CharacterHUD::ResetCurrentAvailableInteraction() {
  CancelLoad();
  // Listeners go before the bubble is destroyed, so a completion raised during the teardown cannot
  // re-enter this HUD.
  bubbleCallbacks.Clear();
  if (UI_InteractionElement* bubble = currentAvailableInteraction.Get())
    BaseUtils::Destroy(&bubble->GetSceneObject());
  currentAvailableInteraction = nullptr;
}

void UI_CharacterHUD::LoadBubble(Arrived arrived) {
  const std::string path = BubbleTemplatePath();
  // Returns before a number is taken, and neither the arrival handler nor the caller's ready
  // callback runs.
  if (path.empty()) {
    CharacterHUDLog().Error("No interaction bubble template is configured.");
    return;
  }
  const uint32_t request = ++loadRequest;
  // Must be set before Load, because the callback may run inside that call and clears the flag;
  // set afterwards, the HUD would report a load that has already finished.
  loading = true;
  // The handle is kept only if this request is still pending when Load returns. If the arrival ran
  // inside the call and its handler started another load, loading is true again but the numbers
  // differ, so the older handle does not replace the newer one.
  auto handle = CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
      path, WeakCallbacks(),
      Callback<Engine::SceneObject*>(
          this,
          [this, request, arrived = std::move(arrived)](Engine::SceneObject* loaded) {
            // For example, a first SetTask on a fresh HUD cancels (1) and loads as request 2; a
            // second one cancels (3) and loads as 4. The template arriving with 2 does not match 4
            // and is destroyed here, leaving the loading state of request 4 untouched.
            if (request != loadRequest) {
              if (loaded != nullptr)
                BaseUtils::Destroy(loaded);
              return;
            }
            loading = false;
            loader.reset();
            if (loaded != nullptr)
              arrived(*loaded);
          }),
      &GetSceneObject());
  // A load served inside the call has already arrived.
  if (loading && request == loadRequest)
    loader = std::move(handle);
}

// Throws on a null task before anything changes. A repeat for the same task while its template is
// still loading finds no bubble to match, so it starts the load over and the first ready callback
// is dropped with the old request.
void UI_CharacterHUD::SetTask(const std::shared_ptr<Task>& taskModel,
                              V_Character& character,
                              ReadyCallback readyCallback) {
  if (!taskModel)
    throw ArgumentNullException("taskModel");
  if (UI_InteractionElement* bubble = currentAvailableInteraction.Get();
      bubble != nullptr && bubble->IsActualModel(taskModel.get())) {
    if (readyCallback)
      readyCallback->TryInvoke();
    return;
  }
  ResetCurrentAvailableInteraction();
  owner = WeakRef<V_Character>(&character);
  // Held weakly, so a pending load does not keep a finished task alive; OnOrderBubbleLoaded locks
  // it again on arrival.
  std::weak_ptr<Task> task = taskModel;
  LoadBubble([this, task, readyCallback = std::move(readyCallback)](Engine::SceneObject& loaded) {
    OnOrderBubbleLoaded(loaded, task, readyCallback);
  });
}

// Callers initialise the element first and call UpdateView afterwards, since UpdateView reads the
// field assigned at the end here.
void UI_CharacterHUD::Adopt(Engine::SceneObject& loaded, UI_InteractionElement& element) {
  loaded.SetParent(&GetSceneObject(), false);
  if (V_Character* character = owner.Target())
    element.RegisterDynamicGameTag(
        {std::string(UI_InteractionElement::cInteractionHudTag) + character->InstanceUid()});
  currentAvailableInteraction = &element;
}

void UI_CharacterHUD::OnOrderBubbleLoaded(Engine::SceneObject& loaded,
                                          const std::weak_ptr<Task>& task,
                                          ReadyCallback readyCallback) {
  V_Character* character = owner.Target();
  std::shared_ptr<Task> model = task.lock();
  Engine::Transform* anchor = character != nullptr ? character->HudTransform() : nullptr;
  // Character or task may have gone during the load; the template then has no owner, so it is
  // destroyed, and the ready callback is not called.
  if (character == nullptr || model == nullptr) {
    BaseUtils::Destroy(&loaded);
    return;
  }
  // The class comes from a virtual method, so the cast checks that an override really names a kind
  // of order bubble before Init is called on it.
  auto* element = dynamic_cast<UI_InteractionElement_Order*>(
      &EntityExtension::AddComponentAndInit(loaded, OrderInteractionElementType()));
  if (element == nullptr) {
    CharacterHUDLog().Error("The order bubble class is not an order bubble.");
    BaseUtils::Destroy(&loaded);
    return;
  }
  // A character without a HUD anchor carries the bubble on its own transform.
  element->Init(*model, anchor != nullptr ? *anchor : character->GetTransform(), cBubbleOffset,
                character->CharacterName());
  Adopt(loaded, *element);
  // Here the ready callback runs before UpdateView; for a quest bubble it runs after.
  if (readyCallback)
    readyCallback->TryInvoke();
  // Registered in bubbleCallbacks rather than WeakCallbacks(), so the listener ends with this
  // bubble and not with the HUD.
  element->CompleteEvent().AddListener(bubbleCallbacks, {this, [this](UI_InfoElement*) {
                                                           ResetCurrentAvailableInteraction();
                                                           UpdateView();
                                                         }});
  UpdateView();
}

void UI_CharacterHUD::SetQuest(V_Character& character,
                               CharacterCallback readyCallback,
                               CharacterCallback startInteractionCallback) {
  ResetCurrentAvailableInteraction();
  owner = WeakRef<V_Character>(&character);
  LoadBubble([this, readyCallback = std::move(readyCallback),
              start = std::move(startInteractionCallback)](Engine::SceneObject& loaded) {
    OnQuestBubbleLoaded(loaded, readyCallback, start);
  });
}

void UI_CharacterHUD::OnQuestBubbleLoaded(Engine::SceneObject& loaded,
                                          CharacterCallback readyCallback,
                                          CharacterCallback startInteractionCallback) {
  V_Character* character = owner.Target();
  if (character == nullptr) {
    BaseUtils::Destroy(&loaded);
    return;
  }
  auto& element = EntityExtension::AddComponentAndInit<UI_InteractionElement_Quest>(loaded);
  Engine::Transform* anchor = character->HudTransform();
  // The qualified call runs UI_AttachedHUD's own Init, without virtual dispatch and past any Init
  // declared further down the hierarchy.
  element.UI_AttachedHUD::Init(anchor != nullptr ? *anchor : character->GetTransform(),
                               cBubbleOffset);
  Adopt(loaded, element);
  element.Hide(false);
  element.CompleteEvent().AddListener(
      bubbleCallbacks, {this, [this, start = std::move(startInteractionCallback)](UI_InfoElement*) {
                          V_Character* who = owner.Target();
                          // The callback may end the storage it runs from: copy it first.
                          CharacterCallback callback = start;
                          // Cleaning up comes before the start callback. If that callback asks
                          // this HUD for a new bubble, a later reset would cancel the request it
                          // had just made.
                          ResetCurrentAvailableInteraction();
                          UpdateView();
                          if (callback && who != nullptr)
                            callback->TryInvoke(who);
                        }});
  UpdateView();
  if (readyCallback)
    readyCallback->TryInvoke(character);
}

// The order of checks matters: a ready bubble can be tapped even with the hand open, while the
// action's tip counts only with it closed.
bool UI_CharacterHUD::IsReadyToTap() {
  if (UI_InteractionElement* bubble = currentAvailableInteraction.Get())
    if (bubble->IsReadyToTap())
      return true;
  if (handWatch.IsOpen())
    return false;
  V_Character* character = owner.Target();
  BM_CharacterInteractionObject* interaction =
      character != nullptr ? character->CharacterInteractionObject() : nullptr;
  auto* behaviour = interaction != nullptr
                        ? dynamic_cast<BM_InteractionBehaviour*>(interaction->CurrentBehaviour())
                        : nullptr;
  const BM_Action* action = behaviour != nullptr ? behaviour->CurrentAction() : nullptr;
  return action != nullptr && static_cast<bool>(action->StaticData().TipMessage);
}

// The sound does not depend on the bubble. When a tip alone makes the HUD tappable, the tap has no
// further effect here.
void UI_CharacterHUD::OnTap() {
  if (clickAudioType != eAudioEventType::Empty)
    if (IV_AudioManager* audio = IV_AudioManager::Instance())
      audio->PlayEvent(clickAudioType, nullptr);
  if (UI_InteractionElement* bubble = currentAvailableInteraction.Get())
    if (bubble->IsReadyToTap())
      bubble->StartInteract();
}

void UI_CharacterHUD::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  // A HUD back in a pool must not come out still showing its last task.
  ResetCurrentAvailableInteraction();
}

}  // namespace CoreGame
