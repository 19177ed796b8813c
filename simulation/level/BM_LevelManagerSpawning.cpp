// The level manager's characters: building the spawner, its first wave
// when the app state has loaded, event visitors, and the per-frame step.
#include <memory>
#include <string>
#include <utility>

#include "client_view_data/view_data_characters.pb.h"
#include "client_view_data/view_data_narrative.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"

#include "core/Exceptions.h"
#include "core/app/AppState.h"
#include "core/logging/LogManager.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Clock.h"
#include "model/state/BM_Event.h"
#include "model/state/BM_Events.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/IUserNamesRandomizer.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/level/BM_CharacterSpawnData_Generated.h"
#include "simulation/level/BM_CharacterSpawnData_Story.h"
#include "simulation/level/BM_CharacterSpawnData_Stuff.h"
#include "simulation/level/BM_CharacterSpawnGroup_Event.h"
#include "simulation/level/BM_CharacterSpawnGroup_Generating.h"
#include "simulation/level/BM_CharacterSpawnGroup_Unique.h"
#include "simulation/level/BM_CharacterSpawn_UserGroupRandomizer.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelArea.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/IBM_CharacterSpawnLevel.h"

namespace {

const std::string kCommon = "Common";

CoreGame::ILog& LevelManagerSpawningLog() {
  static const auto log = CoreGame::LogManager::GetLogger("BM_LevelManager");
  return *log;
}

// The level manager as spawning sees it. The goals are the manager's own
// builders. The level areas are not registered with the manager yet, so
// their counts answer none: the first wave queues every customer at the
// entrance, and no event can have a group.
class LevelManagerSpawnLevel final : public IBM_CharacterSpawnLevel {
 public:
  explicit LevelManagerSpawnLevel(BM_LevelManager& manager) : level(&manager) {}

  void CreateGoal_ComeInsideAndMakeOrder(IBM_Character& customer) override {
    level->CreateGoal_ComeInsideAndMakeOrder(customer);
  }
  void CreateGoal_AlreadyInQueue(IBM_Character& customer) override {
    level->CreateGoal_AlreadyInQueue(customer);
  }
  void CreateGoal_EatOrGoAway_Forced(IBM_Character& customer) override {
    level->CreateGoal_EatOrGoAway(customer, nullptr, true);
  }
  void CreateGoal_GoAway_Despawn(IBM_Character& character) override {
    level->CreateGoal_GoAway(character, eSource::FreeWill, eMovementType::NotSpecified,
                             std::nullopt, std::string(), std::string());
  }
  int32_t GetSpecificTypeInteractionsCount(eInteractionType interactionType,
                                           const std::string& userGroupTypeId) override {
    return level->GetSpecificTypeInteractionsCount(interactionType, userGroupTypeId);
  }
  int32_t GetSpecificCharactersInsideCount(const std::string& characterTypeId) override {
    return level->GetSpecificCharactersInsideCount(characterTypeId);
  }
  void LetComeIn(IBM_Character& character, const std::string& userGroupTypeId) override {
    (void)level->FindFirstLevelArea(userGroupTypeId).TryComeIn(character);
  }
  // Subscribes before it reads the count, then returns the current number of eating places as the
  // starting value; later changes reach the callback. The listener is registered with the caller's
  // storage.
  int32_t WatchEatingPlaces(const std::string& userGroupTypeId,
                            CoreGame::WeakCallbacksStorage& storage,
                            CoreGame::Callback<int32_t> eatingPlacesChanged) override {
    BM_LevelArea& area = level->FindFirstLevelArea(userGroupTypeId);
    area.EatingPlacesChanged().AddListener(storage, std::move(eatingPlacesChanged));
    return area.GetSpecificTypeInteractionsCount(eInteractionType::EatingPlace);
  }

 private:
  // Not owned. SpawnLevel() keeps this adapter in a member of the same manager, so the pointer
  // does not outlive its target.
  BM_LevelManager* level;
};

// An empty path is refused too, so a blank name in the view data fails here. The what text goes
// into the message and is also the exception's second argument.
void CheckPath(const std::string& path, const std::string& what) {
  if (path.empty() || !Engine::Resources::IsSafePath(path))
    throw CoreGame::ArgumentException(
        "The " + what + " '" + path + "' is not a resource path inside the content root.", what);
}

}  // namespace

void BM_LevelManager::SetUserNamesRandomizer(
    std::unique_ptr<GameModels::Base::Tasks::IUserNamesRandomizer> randomizer) {
  UninstallNamesRandomizer();
  userNamesRandomizer = std::move(randomizer);
}

// Call this before InitCharacters: the factories built there capture a reference to the current
// level, and replacing it destroys the one they refer to.
void BM_LevelManager::SetSpawnLevel(std::unique_ptr<IBM_CharacterSpawnLevel> level) {
  spawnLevel = std::move(level);
}

// Creates the default adapter on first use unless SetSpawnLevel has supplied another level, so
// callers need no null check.
IBM_CharacterSpawnLevel& BM_LevelManager::SpawnLevel() {
  if (!spawnLevel)
    spawnLevel = std::make_unique<LevelManagerSpawnLevel>(*this);
  return *spawnLevel;
}

// Collects the view data and hands it to the overload below, whose exceptions end here as a log
// entry. After a failure while building, characterSpawner is empty, and the per-frame step and the
// callbacks return early.
void BM_LevelManager::InitCharacters() {
  const CoreGameImpl::ClientConfigsAccessor* client =
      CoreGameImpl::ClientConfigsAccessor::Instance();
  CharactersViewData data;
  if (client != nullptr) {
    data.Generated = client->GeneratedCharactersData();
    data.Specific = client->SpecificCharactersData();
    data.FindPersonalized = [client](const std::string& typeId) {
      return client->PersonalizedCharactersData().TryFind(typeId);
    };
    if (const client_view_data::ViewData_GlobalPrefabs* prefabs = client->PrefabsGlobal())
      data.GlobalHudPrefabName = prefabs->prefab_character_hud();
  }
  // A level without its characters' view data still runs; the error says
  // what is missing.
  try {
    InitCharacters(data);
  } catch (const std::exception& e) {
    LevelManagerSpawningLog().Error("The level's characters were not built.", e);
  }
}

// Tears down the previous characters first, then checks the data, builds the three groups and
// installs the spawner. An exception during the checks or the building therefore leaves the level
// with no characters rather than the old ones.
void BM_LevelManager::InitCharacters(const CharactersViewData& viewData) {
  ClearCharacters();
  if (viewData.Generated == nullptr)
    throw CoreGame::NullReferenceException(
        "The characters' view data has no generated characters.");
  if (viewData.Specific == nullptr)
    throw CoreGame::NullReferenceException("The characters' view data has no specific characters.");
  if (!userNamesRandomizer)
    throw CoreGame::InvalidOperationException("No names randomizer for the visitor name groups.");
  CheckPath(viewData.GlobalHudPrefabName, "prefab_character_hud");
  for (const auto& group : viewData.Generated->groups())
    for (const std::string& prefab : group.prefabnames())
      CheckPath(prefab, "visitor template");
  // Looks up one character and checks its paths before any spawn data uses them. A missing entry
  // throws, while an empty custom HUD name is allowed and skips its check. The result is a copy,
  // since the lambda's deduced return type drops the reference.
  auto personalized = [&](const std::string& typeId) {
    const client_view_data::ViewData_CharacterPersonalized* found =
        viewData.FindPersonalized ? viewData.FindPersonalized(typeId) : nullptr;
    if (found == nullptr)
      throw CoreGame::NullReferenceException("Element with " + typeId + " not found.");
    CheckPath(found->prefabname(), "character template");
    if (!found->customhudprefabname().empty())
      CheckPath(found->customhudprefabname(), "character HUD");
    return *found;
  };

  IBM_CharacterSpawnLevel& level = SpawnLevel();
  Engine::SceneObject* node = &GetSceneObject();
  const std::string hud = viewData.GlobalHudPrefabName;
  // Kept for OnActiveEventChanged, which builds event groups later, when this view data is no
  // longer at hand.
  characterHudPrefabName = hud;
  auto randomizer = std::make_unique<BM_CharacterSpawn_UserGroupRandomizer>(*viewData.Generated);

  auto stuff = std::make_unique<BM_CharacterSpawnGroup_Unique>(kCommon, spawnCharactersCooldown,
                                                               node, employeesSpawnPoint.Get());
  for (const std::string& typeId :
       {viewData.Specific->charactercooktypeid(), viewData.Specific->characterwaitertypeid()})
    stuff->AddSpawnData(std::make_unique<BM_CharacterSpawnData_Stuff>(kCommon, level, typeId,
                                                                      personalized(typeId), hud));
  stuff->UpdateMaxCount(2);

  auto story = std::make_unique<BM_CharacterSpawnGroup_Unique>(
      kCommon, spawnCharactersCooldown, node, storyCharacterSpawnPoint.Get());
  for (const std::string& typeId : viewData.Specific->storycharacterstypeids())
    story->AddSpawnData(std::make_unique<BM_CharacterSpawnData_Story>(kCommon, level, typeId,
                                                                      personalized(typeId), hud));

  // Raw pointers are taken before the randomizer is moved into its member. The move passes on
  // ownership without relocating the object, so the factory's pointer stays valid until
  // ClearCharacters resets it.
  BM_CharacterSpawn_UserGroupRandomizer* groups = randomizer.get();
  GameModels::Base::Tasks::IUserNamesRandomizer* names = userNamesRandomizer.get();
  // The HUD name is captured by value because the factory outlives this function; the spawn level
  // is captured by reference and must live as long as the group.
  auto factory = [&level, groups, names, hud](Engine::SceneObject*, const std::string& userGroup) {
    return std::make_unique<BM_CharacterSpawnData_Generated>(userGroup, level, *groups, *names,
                                                             hud);
  };
  auto customers = std::make_unique<BM_CharacterSpawnGroup_Generating>(
      kCommon, spawnCharactersCooldown, node, customerSpawnPoint.Get(), factory);
  customers->MountSpawnResourceController(&characterdTasksMediator);

  userGroupRandomizer = std::move(randomizer);
  characterSpawner = std::make_unique<BM_CharacterSpawner>(std::move(stuff), std::move(customers),
                                                           std::move(story));
  IBM_CharacterSpawner::SetInstance(characterSpawner.get());
  GameModels::Base::Tasks::IUserNamesRandomizer::SetInstance(userNamesRandomizer.get());

  CoreGame::AppState::StatePreCompleteLoadingEvent().AddListener(
      spawnerCallbacks, [this](CoreGame::AppState*) { OnCharactersLoadingCompleted(); }, true);
  // If the state had loaded before the listener was added, the first wave is started directly.
  // Should the event fire as well, the charactersLoadingCompleted flag makes the second call
  // return at once.
  if (CoreGame::AppState::IsStateLoaded())
    OnCharactersLoadingCompleted();
}

// Does its work once per InitCharacters; ClearCharacters resets the flag. Limits come first, then
// the active event, and the first wave last, so that it spawns with the maximums and the event
// group already in place.
void BM_LevelManager::OnCharactersLoadingCompleted() {
  if (!characterSpawner || charactersLoadingCompleted)
    return;
  charactersLoadingCompleted = true;
  IBM_CharacterSpawnLevel& level = SpawnLevel();
  // With three Story interactions in Common, for example, the story group's maximum becomes 3.
  characterSpawner->StorySpawnGroup().UpdateMaxCount(
      level.GetSpecificTypeInteractionsCount(eInteractionType::Story, kCommon));
  characterSpawner->CustomersSpawnGroup().UpdateMaxCount(cMaxCustomersOnScene);

  // Customers spawn by default: a run without a models root, or a root without a narrative, leaves
  // this true.
  bool spawnCustomers = true;
  if (GameModels::GameModelsRoot* holder = GameModels::GameModelsRoot::Instance()) {
    GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
    root.Events().CurrentActiveEvent().ChangeEvent().AddListener(
        spawnerCallbacks, [this](auto*) { OnActiveEventChanged(); }, false);
    // The direct call applies an event that is already active; the listener above covers later
    // changes.
    OnActiveEventChanged();
    if (GameModels::BM_Narrative* narrative = root.Narrative())
      spawnCustomers = !narrative->IsCustomersSpawnDisabled().Value();
    (void)holder;
  }
  characterSpawner->SpawnCharactersInside(spawnCustomers, level);
}

void BM_LevelManager::OnActiveEventChanged() {
  if (!characterSpawner || GameModels::GameModelsRoot::Instance() == nullptr)
    return;
  const auto& current =
      GameModels::GameModelsRoot::BaseRoot().Events().CurrentActiveEvent().Value();
  IBM_CharacterSpawnLevel& level = SpawnLevel();
  BM_CharacterSpawn_UserGroupRandomizer* groups = userGroupRandomizer.get();
  GameModels::Base::Tasks::IUserNamesRandomizer* names = userNamesRandomizer.get();
  // No active event is passed as an empty id. The outer lambda captures locals by reference, so it
  // must be run before SetActiveEvent returns, whereas the inner factory copies the pointers and
  // HUD name it needs afterwards.
  characterSpawner->SetActiveEvent(
      current ? current->EventTypeId() : std::string(), [&](const std::string& eventTypeId) {
        const std::string hud = characterHudPrefabName;
        auto factory = [&level, groups, names, hud](Engine::SceneObject*,
                                                    const std::string& userGroup) {
          return std::make_unique<BM_CharacterSpawnData_Generated>(userGroup, level, *groups,
                                                                   *names, hud);
        };
        return std::make_unique<BM_CharacterSpawnGroup_Event>(
            eventTypeId, spawnCharactersCooldown, &GetSceneObject(), customerSpawnPoint.Get(),
            factory, level);
      });
}

// While the narrative disables customer spawning, the whole spawner step is skipped, staff and
// story groups included, and the skipped frames' delta time is not added up for later.
void BM_LevelManager::UpdateCharacters() {
  if (!characterSpawner)
    return;
  if (GameModels::GameModelsRoot::Instance() != nullptr)
    if (GameModels::BM_Narrative* narrative = GameModels::GameModelsRoot::BaseRoot().Narrative())
      if (narrative->IsCustomersSpawnDisabled().Value())
        return;
  characterSpawner->Update(Engine::Time::DeltaTime());
}

// Can be called with nothing built. Listeners go first so that no callback reaches a spawner being
// torn down. The spawn level and the names randomizer are kept, which lets InitCharacters build
// again.
void BM_LevelManager::ClearCharacters() {
  spawnerCallbacks.Clear();
  charactersLoadingCompleted = false;
  // Only this manager's own spawner is unregistered; if another has been installed since, it
  // stays.
  if (IBM_CharacterSpawner::Instance() == characterSpawner.get())
    IBM_CharacterSpawner::SetInstance(nullptr);
  if (characterSpawner) {
    characterSpawner->Dispose();
    characterSpawner.reset();
  }
  // Released after the spawner, whose customer factory holds a raw pointer to it.
  userGroupRandomizer.reset();
}
