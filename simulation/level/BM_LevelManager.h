#pragma once
// BM_LevelManager: the restaurant scene's director, a scene singleton. It
// knows the characters and interaction objects that register with it, keeps
// the pool of goals no character owns yet, the fake orders of decorative
// visitors, the real tasks characters carry and which character carries
// which order; it owns the energy orders mediator.
//
// Each frame (OnUpdate): due fake orders leave the list; invalid pool goals
// complete as Failed and completed ones leave the pool; an unowned goal goes
// to the first registered character that accepts it (registration order).
// What can no longer act leaves without a word, so the lists stay bounded:
// an unowned goal whose next step's own object is gone, and an endless fake
// order whose visitor is gone once no goal holds it.
//
// - Characters and orders are held weakly; lookups skip the dead, and the
//   map of orders forgets a destroyed character only where the id still
//   maps to it (a dead entry never answers).
// - Areas answer in registration order: object lookups, counts and the
//   searches of free-will tasks go to them first, then to the outside
//   objects; outside tasks search every registered object.
// - TryFindFakeOrderByCharacter reads only the character's first order
//   entry: when that is a real order, the answer is none.
// - Its scene-singleton record is the IBM_LevelManager seam's slot, which
//   is also the model's ILevelCharactersTasks: it answers both from the
//   moment it is added to the scene until it goes.
// - Spawning: preparation builds the character spawner (InitCharacters);
//   the first wave comes when the app state has loaded; each frame the
//   spawner steps after the goals unless the narrative disables customer
//   spawning, which holds back every group (staff included). While built,
//   the spawner is the environment editor's IBM_CharacterSpawner and the
//   names randomizer the task details' IUserNamesRandomizer.
// - The scene outlives a desync reload. Once prepared, at each desync the
//   manager disposes its spawner, removes the characters it spawned (they
//   carry the old model's tasks) and resets the mediator; once the reload's
//   main part has built the new model it runs its preparation steps again.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/app/ModelFollower.h"
#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "simulation/ai/IBM_LevelManager.h"
#include "simulation/level/BM_CharatersEnergyOrdersMediator.h"
#include "simulation/level/BM_InteractionsByType.h"
#include "simulation/level/IV_Character.h"
#include "simulation/motion/BM_AnimationConstants.h"

namespace GameModels {
class IBM_Order;
class IBM_OrderTask;
class BM_Recipe;
class BM_SubTask_Order;
}  // namespace GameModels
namespace Engine {
class SceneObject;
}
class BM_LevelArea;
namespace GameModels::Base::Tasks {
class IUserNamesRandomizer;
}
namespace client_view_data {
class ViewData_GeneratedCharacters;
class ViewData_SpecificCharactersData;
class ViewData_CharacterPersonalized;
}  // namespace client_view_data
class BM_Order_Fake;
class BM_CharacterSpawner;
class BM_CharacterSpawn_UserGroupRandomizer;
class IBM_CharacterSpawnLevel;
class IBM_InteractionObject;

class BM_LevelManager final : public CoreGame::SceneComponentSingleton<BM_LevelManager,
                                                                       CoreGame::GameBehaviour,
                                                                       IBM_LevelManager>,
                              public IBM_LevelManager {
 public:
  using Singleton =
      CoreGame::SceneComponentSingleton<BM_LevelManager, CoreGame::GameBehaviour, IBM_LevelManager>;
  // The scene singleton read from the seam's slot.
  using Singleton::Instance;
  using PlayerTask = GameModels::Base::Tasks::BM_Task;
  using TaskPtr = std::shared_ptr<PlayerTask>;
  using CharacterRef = CoreGame::WeakRef<IV_Character>;

  static constexpr int32_t cMaxCustomersOnScene = 30;
  static constexpr float cShowTargetGlowLifetime = 2.0f;

  // The camera glides to look at `target` (through the rig's movable
  // steering; nothing without a camera rig), and the target glows for
  // 2 s through the view's IV_LogicUtils (none installed: no glow). A
  // registered character's shown interaction bubble glows for 2 s too.
  static void ShowTarget(Engine::SceneObject& target);

  BM_LevelManager();
  ~BM_LevelManager() override;
  void Describe(Engine::FieldVisitor& v) override;

  // ---- registration ----
  void RegistryInteractionObject(IBM_InteractionObject& interactionObject) override;
  void UnregistryInteractionObject(IBM_InteractionObject& interactionObject) override;
  void RegistryCharacter(IV_Character& character);
  void UnregistryCharacter(IV_Character& character);
  void RegisterLevelArea(BM_LevelArea& levelArea);
  void UnregisterLevelArea(BM_LevelArea& levelArea);
  // A character already on the outside list is not added twice.
  void AddOutsideCharacter(IBM_Character& character);
  void RemoveOutsideCharacter(IBM_Character& character);
  const std::vector<CoreGame::WeakRef<IBM_Character>>& CharactersOutside() const {
    return charactersOutside;
  }

  // ---- orders ----
  std::string AddCharacterSpecificOrder(const std::string& charInstanceId,
                                        TaskPtr task,
                                        BM_CharatersEnergyOrdersMediator::AssignDelegate callback);
  void RemoveCharacterSpecificOrder(const std::string& charInstanceId,
                                    const std::optional<std::string>& regKey);
  std::string AddFirstPriorityCustomOrder(
      TaskPtr task,
      int32_t priority,
      BM_CharatersEnergyOrdersMediator::AssignDelegate callback);
  void RemoveFirstPriorityCustomOrder(const std::optional<std::string>& regKey);
  bool HasAvailableOrder() override;
  bool IsVisitorOfAnEndedEvent(const IBM_Character& character) override;
  // Throws "Element with {0} not found." for a customer that is not registered.
  GameModels::IBM_Order* SetOrderForCustomer(IBM_Character& customer);
  void GiveRealTaskToCharacter(IV_Character& character,
                               const TaskPtr& selectedOrder,
                               bool isFromCutscene,
                               IV_Character::ReadyCallback readyCallback);
  BM_Order_Fake& SetFakeOrderForCharacter(IV_Character& character, bool isInfinity);
  void StoreCharacterByOrder(uint32_t orderId, IV_Character& character);
  bool TrySatisfyOrder_Fake(uint32_t orderGameCycleUniqueId,
                            const std::string& product,
                            uint32_t count) override;

  // ---- lookups ----
  IV_Character* TryGetCharacterByOrder(uint32_t orderGameCycleUniqueId);
  IBM_Character* TryGetCustomerByOrder(uint32_t orderGameCycleUniqueId);
  GameModels::IBM_Order* TryFindFakeOrderByCharacter(IV_Character& character);
  TaskPtr TryFindRealTaskByCharacter(const std::string& characterUid) const;
  TaskList GetAllCharactersTasks() override;
  using OrdersList = std::vector<GameModels::BM_SubTask_Order*>;
  using VisitorMatch =
      std::function<bool(IV_Character& character, PlayerTask& task, const OrdersList& orders)>;
  // True for a registered character whose HUD shows an order bubble and
  // whose real task is not completed and has order sub-tasks; outputs the
  // test did not reach stay none.
  bool TryFindVisitorWithActiveOrders(const std::string& characterUid,
                                      IV_Character*& character,
                                      TaskPtr& task,
                                      OrdersList& orders);
  // The first matching visitor whose task is available, else the last
  // matching one, else none.
  IV_Character* TryFindCharacterBy(const VisitorMatch& match);
  // ---- visitor focus: ShowTarget of the TryFindCharacterBy visitor; true
  // when one was found. Any order sub-task of the visitor may match; the
  // reward-token finder looks at the task's rewards only.
  bool TryFindAndShowVisitor(const VisitorMatch& match);
  bool TryFindAndShowVisitorWithOrderResultToken(const std::string& tokenTypeId);
  bool TryFindAndShowVisitorWithOrder(const std::string& tasksGroupId, bool onlySpecial);
  bool TryFindAndShowVisitorWithOrderWithIngredientToken(const std::string& tokenTypeId);
  // A portion without a recipe, or a recipe without tags, does not match.
  bool TryFindAndShowVisitorWithRecipeTag(const std::string& recipeTag);
  bool TryFindAndShowVisitorWithTaskWithRewardToken(const std::string& tokenTypeId);
  // ---- areas ----
  const std::vector<CoreGame::WeakRef<BM_LevelArea>>& LevelAreas() const { return levelAreas; }
  // The object from the first area holding it; outside objects are not searched.
  IBM_InteractionObject* GetObject(int32_t objInstanceId) const;
  // Throws InvalidOperationException when no area admits the group.
  BM_LevelArea& FindFirstLevelArea(const std::string& userGroupTypeId) const;
  int32_t GetSpecificTypeInteractionsCount(eInteractionType interactionType,
                                           const std::string& userGroupTypeId) const;
  int32_t GetSpecificCharactersInsideCount(const std::string& characterTypeId) const;
  bool HasProductionWithTokenTypeId(const std::string& storedTokenTypeId) const;
  const BM_InteractionsByType& AllInteractions() const { return allInteractions; }
  IBM_InteractionObject* FindObjectByInteraction(eInteractionType type,
                                                 const std::string& objectTypeId) override;
  bool HasAvailableObjectForUse(AITask& task, IBM_Character& user) override;
  IBM_Interaction* TryFindBestInteraction(AITask& task,
                                          IBM_Character& user,
                                          eInteractionSearchType searchType) override;

  // ---- goals ----
  std::shared_ptr<BM_Goal> CreateGoal_Default() override;
  void CreateGoal_StayAngry(IBM_Character& customer) override;
  void CreateGoal_TakeOrder(IBM_Character& customer, BM_Order_Fake& order);
  void CreateGoal_ComeInsideAndMakeOrder(IBM_Character& customer);
  void CreateGoal_AlreadyInsideAndMakeOrder(IBM_Character& customer);
  void CreateGoal_AlreadyInQueue(IBM_Character& customer);
  // `externalOrder` null: the mediator's next task for the customer.
  void CreateGoal_EatOrGoAway(IBM_Character& customer,
                              GameModels::BM_SubTask_Order* externalOrder,
                              bool isForced) override;
  void CreateGoal_UnavailableRecipe(GameModels::IBM_Order& order,
                                    CoreGame::WeakRef<GameModels::IBM_OrderTask> orderTask);
  // Item goals, all into the pool. The customer of an order is the one
  // carrying it (TryGetCustomerByOrder); none leaves the hand-over without
  // a target.
  void CreateGoal_ServeProduct(IBM_InteractionObject& fromObj,
                               GameModels::IBM_Order& order,
                               std::shared_ptr<const IBM_Item> item,
                               uint32_t count) override;
  void CreateGoal_MakeFood(GameModels::IBM_Order& order, GameModels::BM_Recipe& recipe);
  void CreateGoal_MakeDrink(GameModels::IBM_Order& order, GameModels::BM_Recipe& recipe);
  // One food or drink goal per dish of the portion, by the first product
  // group of the dish's token view data; a recipe that is missing, cannot be
  // made here, or a dish of no product group gives one unavailable-recipe
  // goal. Throws when the dish has no token view data.
  void CreateGoal_MakeProduct(GameModels::IBM_Order& order,
                              GameModels::IBM_OrderTask& orderTask) override;
  void CreateGoal_DeliveryProduct(IBM_InteractionObject& fromObj,
                                  IBM_InteractionObject& toObj,
                                  std::shared_ptr<const IBM_Item> item,
                                  uint32_t count,
                                  eRole availableForRole) override;
  // False for no recipe; else every ingredient is stored by some production.
  bool IsRecipeAvailable(const GameModels::BM_Recipe* recipe) const;
  // Throws when no point is given and the scene has no go-away point.
  void CreateGoal_GoAway(IBM_Character& character,
                         eSource source,
                         eMovementType preferredMoveType,
                         std::optional<glm::vec3> overridedGoAwayPoint,
                         const std::string& goOutsideOverrideTaskTypeId,
                         const std::string& goAwayOverrideTaskTypeId);
  void CreateGoal_GoAway_NoOrder(IBM_Character& character);
  void CreateGoal_GoAway_OrderTimeCome(IBM_Character& character, bool orderIsCompleted);
  std::shared_ptr<BM_Goal> CreateGoal_Eat(bool isForced,
                                          IBM_Character& customer,
                                          GameModels::IBM_Order& order,
                                          IBM_InteractionObject* target,
                                          std::optional<std::string> usePointName,
                                          eMovementType preferredMoveType);
  std::shared_ptr<BM_Goal> CreateGoal_MoveTo(IBM_Character& customer,
                                             const glm::vec3& moveToPosition,
                                             bool isRun);
  std::shared_ptr<BM_Goal> CreateGoal_DriveTo(IBM_Character& customer,
                                              const glm::vec3& driveToPosition,
                                              IBM_InteractionObject* target,
                                              eMovementType preferredMoveType);
  std::shared_ptr<BM_Goal> CreateGoal_LookAt(IBM_Character& customer, Engine::SceneObject* target);
  std::shared_ptr<BM_Goal> CreateGoal_ChangeAnimState(const std::string& taskTypeId,
                                                      bool isForced,
                                                      IBM_Character& customer,
                                                      IBM_InteractionObject* target,
                                                      std::optional<std::string> usePointName,
                                                      eMovementType preferredMoveType);
  std::shared_ptr<BM_Goal> CreateGoal_ChangeAnimState(bool isForced,
                                                      IBM_Character& customer,
                                                      eAnimationStateType animStateType,
                                                      IBM_InteractionObject* target,
                                                      std::optional<std::string> usePointName,
                                                      eMovementType preferredMoveType);

  // Set in the scene: where leaving characters walk to.
  Engine::RefList<Engine::SceneObject> goAwayPoints;
  const std::vector<std::shared_ptr<BM_Goal>>& Goals() const { return goals; }
  void AddPoolGoal(std::shared_ptr<BM_Goal> goal) { JoinPool(std::move(goal)); }

  // ---- steps of the frame and of preparation ----
  void InitOrders();
  // Builds the visitor names randomizer from the view data's name groups
  // and installs it as the model's IUserNamesRandomizer until despawn.
  // Throws for a name group without a name or a surname.
  void InitNamesRandomizer();
  void OrdersCompleteProcess();
  void UpdateOrders() { OrdersCompleteProcess(); }
  void UpdateGoals();

  // ---- spawning ----
  // The view data the spawner is built from.
  struct CharactersViewData {
    const client_view_data::ViewData_GeneratedCharacters* Generated = nullptr;
    const client_view_data::ViewData_SpecificCharactersData* Specific = nullptr;
    // The personalized character of a type id, or null.
    std::function<const client_view_data::ViewData_CharacterPersonalized*(const std::string&)>
        FindPersonalized;
    std::string GlobalHudPrefabName;
  };
  // Reads the view data from the client configs. A missing record, a
  // missing personalized character ("Element with {0} not found.") or a
  // template path outside the content root is an error naming it.
  void InitCharacters();
  void InitCharacters(const CharactersViewData& viewData);
  void UpdateCharacters();
  void ClearCharacters();
  BM_CharacterSpawner* CharacterSpawner() const { return characterSpawner.get(); }
  GameModels::Base::Tasks::IUserNamesRandomizer* UserNamesRandomizer() const {
    return userNamesRandomizer.get();
  }
  // The visitors' look and name-group picker (which templates are in use);
  // built by InitCharacters.
  const BM_CharacterSpawn_UserGroupRandomizer* UserGroupRandomizer() const {
    return userGroupRandomizer.get();
  }
  // The names randomizer of the visitor name groups; set before
  // InitCharacters.
  void SetUserNamesRandomizer(std::unique_ptr<GameModels::Base::Tasks::IUserNamesRandomizer> r);
  // What the spawner asks of the level; the level manager's own by default.
  void SetSpawnLevel(std::unique_ptr<IBM_CharacterSpawnLevel> level);
  IBM_CharacterSpawnLevel& SpawnLevel();
  // Set in the scene.
  Engine::Ref<Engine::SceneObject> employeesSpawnPoint;
  Engine::Ref<Engine::SceneObject> customerSpawnPoint;
  Engine::Ref<Engine::SceneObject> storyCharacterSpawnPoint;

  BM_CharatersEnergyOrdersMediator& CharacterdTasksMediator() { return characterdTasksMediator; }
  const std::vector<std::unique_ptr<BM_Order_Fake>>& FakeOrders() const { return fakeOrders; }
  // Records in the manager's own callback storage.
  std::size_t OwnListenerCount() { return WeakCallbacks().Count(); }
  float spawnCharactersCooldown = 5.0f;

 protected:
  void InitialPrepare() override;
  void OnUpdate() override;
  void ClearBeforeDespawn() override;

 private:
  struct CharacterEntry {
    std::string uid;
    CharacterRef character;
  };
  IV_Character* FindCharacter(const std::string& uid) const;
  void OnCharactersLoadingCompleted();
  void OnActiveEventChanged();
  // An endless fake order whose visitor is gone and that no goal holds.
  bool IsEndlessOrderLeftBehind(const BM_Order_Fake& order) const;
  // Goals enter and leave the pool only here, where a fake order counts the
  // pool goals on it.
  void JoinPool(std::shared_ptr<BM_Goal> goal);
  void LeavePool(std::size_t index);
  // An unowned goal whose next step's fixed object is gone.
  static bool CanNeverBeTaken(const BM_Goal& goal);
  void UninstallNamesRandomizer();
  void FollowReloads();
  void ReleaseModel();

  // A listener an order adds to the manager's storage, ended once it can no
  // longer act: when the event's owner is gone, or the customer it serves.
  struct OrderListener {
    CoreGame::WeakRef<Engine::WeakReferenceable> source;
    CoreGame::WeakRef<IBM_Character> customer;
    bool servesCustomer = false;
    std::weak_ptr<CoreGame::WeakCallbackAbstract> record;
  };
  // `customer` null: the listener acts while its source lives.
  void WatchOrderListener(Engine::WeakReferenceable& source,
                          IBM_Character* customer,
                          std::shared_ptr<CoreGame::WeakCallbackAbstract> record);

  std::vector<OrderListener> orderListeners;
  std::vector<std::pair<uint32_t, CharacterRef>> charactersByOrder;
  std::vector<CharacterEntry> characters;
  std::vector<std::shared_ptr<BM_Goal>> goals;
  std::vector<CoreGame::WeakRef<IBM_Character>> charactersOutside;
  std::vector<CoreGame::WeakRef<BM_LevelArea>> levelAreas;
  BM_InteractionsByType allInteractions;
  std::vector<std::pair<int32_t, IBM_InteractionObject*>> allObjects;
  std::vector<std::pair<int32_t, IBM_InteractionObject*>> outsideObjects;
  // Reused by every search so a steady frame allocates nothing.
  std::vector<IBM_InteractionObject*> searchScratch;
  std::vector<IBM_Interaction*> searchAnswers;
  std::vector<IBM_Character*> offerScratch;
  std::vector<std::unique_ptr<BM_Order_Fake>> fakeOrders;
  std::vector<std::pair<std::string, TaskPtr>> realTasksByCharacter;
  BM_CharatersEnergyOrdersMediator characterdTasksMediator;
  std::unique_ptr<IBM_CharacterSpawnLevel> spawnLevel;
  std::unique_ptr<GameModels::Base::Tasks::IUserNamesRandomizer> userNamesRandomizer;
  std::unique_ptr<BM_CharacterSpawn_UserGroupRandomizer> userGroupRandomizer;
  std::unique_ptr<BM_CharacterSpawner> characterSpawner;
  // The spawner's listeners on the app state and the events model.
  CoreGame::WeakCallbacksStorage spawnerCallbacks;
  // Releases the model at each desync and prepares again on the new one.
  CoreGame::ModelFollower reloadFollower;
  bool charactersLoadingCompleted = false;
  std::string characterHudPrefabName;
};
