/*
 * Takes story characters under a cutscene's control, brings them into the level, hangs quests and
 * messages on them, and cleans up when the machine ends. Characters come through spawner
 * callbacks, so the entries only place requests and the arrival handlers do the work. An action
 * with a ready or start event finishes early and sends the event later; without one, the finish
 * itself marks the moment. Views are held weakly and the level manager may already be gone at
 * disposal, so both are tested before use. A group of characters shares one reference-counted
 * record that can outlive its action.
 */
#include "view/cutscenes/actions/story/CS_StoryCharacterActions.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "client_view_data/view_data_narrative.pb.h"

#include "core/Exceptions.h"
#include "core/view/CameraManager.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Root.h"
#include "model/state/BM_StorySeason.h"
#include "model/state/GameModelsRoot.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelArea.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/motion/BM_AITypes.h"
#include "simulation/motion/BM_AnimationConstants.h"
#include "view/cutscenes/actions/story/CS_StoryQuests.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_InteractionElement.h"
#include "view/ui/hud/UI_MessageElement.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/environment/V_Character.h"
#include "view/world/input/V_LobbyGameControl.h"

namespace CoreGame {

void CS_SpawnStoryCharacter::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("characterName", characterName);
  visitor.Field("storyId", storyId);
  visitor.Field("resultCharacterObject", resultCharacterObject);
  visitor.Field("characterReadyEvent", characterReadyEvent);
  visitor.Field("areaUserGroup", areaUserGroup);
  visitor.Field("clearPreviousOutsideGoals", clearPreviousOutsideGoals);
  visitor.Field("isReleaseControlWhenCutsceneEnd", isReleaseControlWhenCutsceneEnd);
  visitor.Field("isGoAwayWhenCutsceneEnd", isGoAwayWhenCutsceneEnd);
}

std::optional<std::string> CS_SpawnStoryCharacter::Validate() const {
  if (IsNullOrNone(characterName))
    return std::string("'characterName' is null.");
  if (IsNullOrNone(storyId))
    return std::string("'storyId' is null.");
  // An output has no value yet at this point, so only its binding is tested, not its content.
  if (resultCharacterObject.IsNone())
    return std::string("'resultCharacterObject' is none.");
  return std::nullopt;
}

void CS_SpawnStoryCharacter::OnEnterImpl() {
  // Drops a delivery still pending from an earlier entry, which would otherwise report its
  // character into this one.
  WeakCallbacks().Clear();
  BM_CharacterSpawner* spawner = BM_LevelManager::Instance().CharacterSpawner();
  ErrorChecker().IsNotNull(spawner);
  const bool locked = spawner->LockControlOverCharacter(
      storyId.Get(), characterName.Get(),
      WeakCallbacks().CreateDelegate<IV_Character*>([this](IV_Character* character) {
        if (auto* view = dynamic_cast<V_Character*>(character))
          OnReady(*view);
      }));
  ErrorChecker().IsTrue(locked);
  // With an event the machine need not wait here and the event follows on arrival; without one,
  // OnReady does the finishing. The state is tested because the character may already have been
  // delivered inside the lock call.
  if (!characterReadyEvent.empty() && IsEntered() && !IsFinished())
    Finish();
}

void CS_SpawnStoryCharacter::OnReady(V_Character& character) {
  IBM_Character* ai = character.CharacterInteraction();
  if (ai != nullptr) {
    // Only goals that came from outside are removed; goals from other sources stay.
    if (clearPreviousOutsideGoals.Get())
      if (auto* object = dynamic_cast<BM_CharacterInteractionObject*>(ai))
        object->RemoveGoals([](const BM_Goal& goal) { return goal.Source() == eSource::Outside; });
    if (!areaUserGroup.Get().empty())
      BM_LevelManager::Instance().FindFirstLevelArea(areaUserGroup.Get()).ForceComeIn(*ai);
  }
  received = WeakRef<V_Character>(&character);
  // Written before the event or the finish, so that the next state can already read the character.
  resultCharacterObject.Set(&character.GetSceneObject());
  // One delivery is enough: a repeated callback would send the event again.
  WeakCallbacks().Clear();
  if (!characterReadyEvent.empty())
    SendEvent(characterReadyEvent);
  else if (IsEntered() && !IsFinished())
    Finish();
}

void CS_SpawnStoryCharacter::OnDispose() {
  CS_Action::OnDispose();
  V_Character* character = received.Target();
  // The reference is empty when the character never arrived or has been destroyed since; in both
  // cases there is nobody to let go.
  if (character == nullptr || !BM_LevelManager::IsAlive())
    return;
  BM_LevelManager& level = BM_LevelManager::Instance();
  IBM_Character* ai = character->CharacterInteraction();
  // The two flags work independently. When both are set, control and free will are given back
  // first and the goal to leave is created after that.
  if (isReleaseControlWhenCutsceneEnd.Get()) {
    if (BM_CharacterSpawner* spawner = level.CharacterSpawner())
      spawner->ReleaseControlOverCharacter(storyId.Get(), character);
    if (ai != nullptr)
      ai->EnableFreeWill(true);
  }
  if (isGoAwayWhenCutsceneEnd.Get() && ai != nullptr)
    level.CreateGoal_GoAway(*ai, eSource::Outside, eMovementType::NotSpecified, std::nullopt,
                            std::string(), std::string());
}

// ---- characters cutscene ----

struct CS_InitCharactersCutscene::Cast {
  // Held by value, so a callback that comes after the action's end does not depend on the load
  // item.
  client_view_data::ViewData_CharactersCutscene data;
  // Needed after the action is gone as well: a late character is released under this id.
  std::string storyId;
  std::vector<WeakRef<V_Character>> characters;  // by entry
  // Kept apart from the weak references: an entry whose character has since been destroyed still
  // counts as arrived.
  std::vector<bool> arrived;
  size_t arrivedCount = 0;
  // Runs behind arrivedCount while a character is still carrying out its sit goal.
  size_t readyCount = 0;
  CS_InitCharactersCutscene* action = nullptr;  // null once disposed
};

namespace {

// The spawner keeps its lock callbacks past the action; they live here.
WeakCallbacksStorage& LateArrivals() {
  // Being static, it does not expire with an action. From the action's own storage, a character
  // delivered after the end would reach no callback and would stay locked.
  static WeakCallbacksStorage storage;
  return storage;
}

// Serves both characters that arrive too late and those let go at disposal. Control goes back to
// the spawner before free will is switched on.
void Release(const std::string& storyId, V_Character& character) {
  if (!BM_LevelManager::IsAlive())
    return;
  if (BM_CharacterSpawner* spawner = BM_LevelManager::Instance().CharacterSpawner())
    spawner->ReleaseControlOverCharacter(storyId, &character);
  if (IBM_Character* ai = character.CharacterInteraction())
    ai->EnableFreeWill(true);
}

}  // namespace

// Spawner callbacks may still hold the cast, so its back pointer is cleared here too, in case the
// action is destroyed without being disposed; they would otherwise call into a dead object.
CS_InitCharactersCutscene::~CS_InitCharactersCutscene() {
  if (cast != nullptr)
    cast->action = nullptr;
}

void CS_InitCharactersCutscene::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("charactersReadyEvent", charactersReadyEvent);
  visitor.Field("innerFsmTemplatePath", innerFsmTemplatePath);
  visitor.Field("interactionCharacter", interactionCharacter);
  visitor.Field("allCharacters", allCharacters);
}

void CS_InitCharactersCutscene::OnEnterImpl() {
  WeakCallbacks().Clear();
  // Cuts the cast of an earlier entry loose: its outstanding characters are then released on
  // arrival instead of being counted into the new cast.
  if (cast != nullptr)
    cast->action = nullptr;
  cast.reset();
  ErrorChecker().IsTrue(!charactersReadyEvent.empty());
  CS_LoadItem* item = CS_Manager::Instance().TryGetLoadItem(Owner());
  ErrorChecker().IsNotNull(item);
  const client_view_data::ViewData_NarrativeStage& stage = item->ClientStaticData();
  ErrorChecker().IsTrue(stage.has_cutscenedata());
  ErrorChecker().IsTrue(stage.cutscenedata().has_characterscutscene());
  cast = std::make_shared<Cast>();
  cast->data = stage.cutscenedata().characterscutscene();
  cast->storyId = stage.cutscenedata().storyid();
  cast->action = this;
  // All slots exist before the first lock, because a character may be delivered inside the lock
  // call. With three entries, such a first arrival makes one of three, so the action does not
  // finish early.
  const size_t count = static_cast<size_t>(cast->data.characters_size());
  cast->characters.resize(count);
  cast->arrived.resize(count, false);
  innerFsmTemplatePath.Set(cast->data.innercutsceneprefab());
  // OnArrived only appends, so characters of an earlier entry would otherwise stay in the list.
  if (allCharacters.Get() != nullptr)
    allCharacters.Get()->clear();
  BM_CharacterSpawner* spawner = BM_LevelManager::Instance().CharacterSpawner();
  ErrorChecker().IsNotNull(spawner);
  for (size_t i = 0; i < count; ++i) {
    // Each callback owns a share of the cast, which keeps the record alive until the last callback
    // is gone, whatever happens to the action.
    std::shared_ptr<Cast> shared = cast;
    const bool locked = spawner->LockControlOverCharacter(
        cast->storyId, cast->data.characters(static_cast<int>(i)).characterid(),
        LateArrivals().CreateDelegate<IV_Character*>([shared, i](IV_Character* character) {
          auto* view = dynamic_cast<V_Character*>(character);
          if (view == nullptr)
            return;
          if (shared->action != nullptr)
            shared->action->OnArrived(i, *view);
          else
            Release(shared->storyId, *view);  // the cutscene ended meanwhile
        }));
    ErrorChecker().IsTrue(locked);
  }
  // Without entries no callback will ever come, so the readiness and the finish have to be given
  // here.
  if (count == 0) {
    SendEvent(charactersReadyEvent);
    if (IsEntered() && !IsFinished())
      Finish();
  }
}

void CS_InitCharactersCutscene::OnArrived(size_t entry, V_Character& character) {
  // A second delivery for the same entry must not raise the counters, or the cast would look
  // complete while somebody is still missing.
  if (entry >= cast->characters.size() || cast->arrived[entry])
    return;
  const auto& data = cast->data.characters(static_cast<int>(entry));
  cast->arrived[entry] = true;
  cast->characters[entry] = WeakRef<V_Character>(&character);
  ++cast->arrivedCount;
  IBM_Character* ai = character.CharacterInteraction();
  if (ai != nullptr) {
    if (auto* object = dynamic_cast<BM_CharacterInteractionObject*>(ai))
      object->RemoveGoals([](const BM_Goal& goal) { return goal.Source() == eSource::Outside; });
    // An empty group in the stage data falls back to the "Common" area.
    const std::string& group = cast->data.areausergroup();
    BM_LevelManager::Instance()
        .FindFirstLevelArea(group.empty() ? "Common" : group)
        .ForceComeIn(*ai);
  }
  // When several entries carry this mark, the last one to arrive stays in the variable.
  if (data.isusedforinteraction())
    interactionCharacter.Set(&character.GetSceneObject());
  // The list follows the order of arrival, not of the entries: if entry 1 comes before entry 0, it
  // stands first.
  if (std::vector<Engine::Fsm::ArrayElement>* all = allCharacters.Get())
    all->push_back(Engine::Fsm::ObjectRef(&character.GetSceneObject()));
  // Stays null when the entry has no place to sit or the character has no interaction; such a
  // character is ready on arrival. Otherwise readiness waits for the goal to complete, and its
  // result is not looked at, so a seat not reached does not hold up the cast.
  std::shared_ptr<BM_Goal> sit;
  if (data.has_vipplaceinteraction() && ai != nullptr)
    sit = BM_LevelManager::Instance().CreateGoal_ChangeAnimState(
        data.vipplaceinteraction().isalreadysitting(), *ai, eAnimationStateType::Sit, nullptr,
        std::nullopt,
        static_cast<eMovementType>(data.vipplaceinteraction().preferredmovementtype()));
  // Readiness is reported before the finish, so that a cast ready on
  // arrival takes the ready event's transition.
  if (sit != nullptr)
    sit->OnComplete().AddListener(WeakCallbacks(), [this](eResult) { OnReady(); });
  else
    OnReady();
  // The finish counts arrivals, not readiness: with two characters present and one still on its
  // way to the seat, the action finishes and the ready event follows later. The cast is tested
  // again because OnReady may have sent an event that changed the action's state.
  if (cast != nullptr && cast->arrivedCount == cast->characters.size() && IsEntered() &&
      !IsFinished())
    Finish();
}

void CS_InitCharactersCutscene::OnReady() {
  // With three characters the first two calls return at counts 1 and 2, and the third goes on to
  // send the event.
  if (++cast->readyCount < cast->characters.size())
    return;
  WeakCallbacks().Clear();
  SendEvent(charactersReadyEvent);
}

void CS_InitCharactersCutscene::OnDispose() {
  CS_Action::OnDispose();
  if (cast == nullptr)
    return;
  // From here on, a character that arrives is released by its own callback instead of being handed
  // to this action.
  cast->action = nullptr;
  if (!BM_LevelManager::IsAlive())
    return;
  BM_LevelManager& level = BM_LevelManager::Instance();
  for (size_t i = 0; i < cast->characters.size(); ++i) {
    const auto& data = cast->data.characters(static_cast<int>(i));
    V_Character* character = cast->characters[i].Target();
    // Only entries marked to go away are sent off and released here; an arrived character without
    // the mark is left as it stands.
    if (!data.goaway() || character == nullptr)
      continue;  // not arrived: released when it comes
    if (IBM_Character* ai = character->CharacterInteraction())
      level.CreateGoal_GoAway(*ai, eSource::Outside,
                              static_cast<eMovementType>(data.goawaypreferredmovementtype()),
                              std::nullopt, std::string(), std::string());
    Release(cast->storyId, *character);
  }
}

void CS_InteractionWithCharacter::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("characterObject", characterObject);
  visitor.Field("isEnable", isEnable);
  visitor.Field("startInteractionEvent", startInteractionEvent);
  visitor.Field("seasonIndex", seasonIndex);
  visitor.Field("questDetailsId", questDetailsId);
  visitor.Field("resultInteractionObject", resultInteractionObject);
}

void CS_InteractionWithCharacter::OnEnterImpl() {
  WeakCallbacks().Clear();
  Engine::SceneObject* object = characterObject.Get();
  ErrorChecker().IsNotNull(object);
  V_Character* view = object->GetComponent<V_Character>();
  ErrorChecker().IsNotNull(view);
  auto* hud = dynamic_cast<UI_CharacterHUD*>(view->Hud());
  ErrorChecker().IsNotNull(hud);
  // Switching the interaction off needs no callback, so it finishes at once and sends no event.
  if (!isEnable.Get()) {
    hud->ResetCurrentAvailableInteraction();
    Finish();
    return;
  }
  // The first callback reports that the interaction is shown, the second that it was started. Both
  // hang on the action's storage, so clearing it silences them together.
  hud->SetQuest(
      *view,
      WeakDelegateArgs1<V_Character*>(WeakCallbacks(),
                                      [this](V_Character* ready) {
                                        if (ready != nullptr)
                                          OnReady(*ready);
                                      }),
      WeakDelegateArgs1<V_Character*>(WeakCallbacks(), [this](V_Character*) { OnStart(); }));
}

void CS_InteractionWithCharacter::OnReady(V_Character& character) {
  if (auto* hud = dynamic_cast<UI_CharacterHUD*>(character.Hud()))
    if (UI_InteractionElement* bubble = hud->CurrentAvailableInteraction())
      resultInteractionObject.Set(&bubble->GetSceneObject());
  // With a start event the action finishes as soon as the interaction is ready; without one it
  // stays open until OnStart.
  if (!startInteractionEvent.empty() && IsEntered() && !IsFinished())
    Finish();
  const std::string& quest = questDetailsId.Get();
  // A non-zero id means a quest is already held, so a repeated ready call does not add a second
  // one.
  if (quest.empty() || questId != 0)
    return;
  const std::optional<int32_t> added = AddCharacterQuest(seasonIndex.Get(), quest, character);
  // An unknown season costs only the quest: it is logged, and the interaction goes on.
  if (!added) {
    CS_Manager::Logger().Error("State '" + StateName() + "': no story season " +
                               std::to_string(seasonIndex.Get()) + " for the quest '" + quest +
                               "'.");
    return;
  }
  // Remembered because the parameter may have another value by the time the quest is removed, and
  // removal must name the season it was added to.
  questSeason = seasonIndex.Get();
  questId = *added;
}

void CS_InteractionWithCharacter::OnStart() {
  WeakCallbacks().Clear();
  if (!startInteractionEvent.empty())
    SendEvent(startInteractionEvent);
  else if (IsEntered() && !IsFinished())
    Finish();
  RemoveQuest();
}

// Runs at the start of the interaction and again at disposal. The id is reset to 0, the mark for
// no quest held, so the second run does not name the same quest again.
void CS_InteractionWithCharacter::RemoveQuest() {
  RemoveCharacterQuest(questSeason, questId);
  questId = 0;
}

void CS_InteractionWithCharacter::OnDispose() {
  CS_Action::OnDispose();
  RemoveQuest();
}

void CS_CharacterShowMessage::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("characterObject", characterObject);
  visitor.Field("messageId", messageId);
  visitor.Field("showTime", showTime);
  visitor.Field("completeShowEvent", completeShowEvent);
  visitor.Field("waitForShow", waitForShow);
  visitor.Field("isMessageSkippable", isMessageSkippable);
}

void CS_CharacterShowMessage::OnEnterImpl() {
  WeakCallbacks().Clear();
  Engine::SceneObject* object = characterObject.Get();
  ErrorChecker().IsNotNull(object);
  V_Character* view = object->GetComponent<V_Character>();
  ErrorChecker().IsNotNull(view);
  auto* hud = dynamic_cast<UI_CharacterHUD*>(view->Hud());
  ErrorChecker().IsNotNull(hud);
  character = WeakRef<V_Character>(view);
  const float seconds = showTime.Get();
  // Exactly zero means no time limit. The choice is stored because OnDispose must know whether it
  // has to end the message.
  isShownWithoutEnd = seconds == 0.0f;
  if (isShownWithoutEnd) {
    if (!hud->ShowMessage(messageId.Get(), std::numeric_limits<float>::max()))
      LogNoMessage(*view);
    Finish();
    return;
  }
  IUI_MessageElement& message = hud->MessageHUD();
  // Registered before the message is shown, so a hide that comes right away is not missed.
  message.HideEvent().AddListener(WeakCallbacks(), [this] { OnHidden(); });
  // A tap only hides the message; sending the event or finishing is left to OnHidden.
  if (isMessageSkippable.Get() && V_LobbyGameControl::IsAlive()) {
    UI_MessageElement* element = hud->MessageElement();
    V_LobbyGameControl::Instance().GlobalTapEvent().AddListener(WeakCallbacks(), [element] {
      if (element != nullptr)
        element->Hide(false);
    });
  }
  if (!hud->ShowMessage(messageId.Get(), seconds)) {
    // Nothing shows, so no hide will come: the machine goes on now.
    LogNoMessage(*view);
    WeakCallbacks().Clear();
    if (!completeShowEvent.empty())
      SendEvent(completeShowEvent);
    if (IsEntered() && !IsFinished())
      Finish();
    return;
  }
  // With showTime 2, waitForShow true and no event, the action stays open until OnHidden. With an
  // event, or with waitForShow false, it finishes here, and OnHidden later sends the event or
  // finds nothing left to do.
  if (!completeShowEvent.empty() || !waitForShow.Get())
    if (IsEntered() && !IsFinished())
      Finish();
}

void CS_CharacterShowMessage::LogNoMessage(const V_Character& view) const {
  CS_Manager::Logger().Error("State '" + StateName() + "', action '" + std::string(TypeName()) +
                             "': no message '" + messageId.Get() + "' for character '" +
                             view.InstanceUid() + "'; nothing is shown.");
}

void CS_CharacterShowMessage::OnHidden() {
  // Removes the tap listener along with the hide listener, so later taps no longer reach the
  // element through this action.
  WeakCallbacks().Clear();
  if (!completeShowEvent.empty())
    SendEvent(completeShowEvent);
  else if (IsEntered() && !IsFinished())
    Finish();
}

void CS_CharacterShowMessage::OnDispose() {
  CS_Action::OnDispose();
  // A timed message is left to run out by itself; only one shown without an end has to be stopped.
  if (!isShownWithoutEnd)
    return;
  // Shows the same message again for 0.1 seconds, which replaces the unlimited time with one that
  // runs out almost at once. A character already gone needs nothing.
  if (V_Character* view = character.Target())
    if (auto* hud = dynamic_cast<UI_CharacterHUD*>(view->Hud()))
      hud->ShowMessage(messageId.Get(), 0.1f);
}

void CS_CharactersSpawnControl::OnEnterImpl() {
  // Any missing link, from the models down to the narrative, becomes a null narrative, so one
  // check covers them all.
  GameModels::GameModelsRoot* models = GameModels::GameModelsRoot::Instance();
  GameModels::BM_Root* root = models != nullptr ? models->BaseModelRoot().Value().get() : nullptr;
  GameModels::BM_Narrative* narrative = root != nullptr ? root->Narrative() : nullptr;
  ErrorChecker().IsNotNull(narrative);
  narrative->SetCustomersSpawnState(isCustomersSpawnDisabled.Get());
  Finish();
}

}  // namespace CoreGame
