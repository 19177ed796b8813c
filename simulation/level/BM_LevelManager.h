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
//
// - Characters and orders are held weakly; lookups skip the dead, and the
//   map of orders forgets a destroyed character only where the id still
//   maps to it (a dead entry never answers).
// - TryFindFakeOrderByCharacter reads only the character's first order
//   entry: when that is a real order, the answer is none.
// - While prepared it is the model's ILevelCharactersTasks and the AI's
//   IBM_LevelManager.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakRef.h"
#include "model/state/ILevelCharactersTasks.h"
#include "simulation/ai/IBM_LevelManager.h"
#include "simulation/level/BM_CharatersEnergyOrdersMediator.h"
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
class BM_CharacterSpawn_NameRandomizer;
class BM_Order_Fake;
class IBM_InteractionObject;

class BM_LevelManager final : public CoreGame::SceneComponentSingleton<BM_LevelManager>,
                              public GameModels::ILevelCharactersTasks,
                              public IBM_LevelManager {
 public:
  using PlayerTask = GameModels::Base::Tasks::BM_Task;
  using TaskPtr = std::shared_ptr<PlayerTask>;
  using CharacterRef = CoreGame::WeakRef<IV_Character>;

  static constexpr int32_t cMaxCustomersOnScene = 30;
  static constexpr float cShowTargetGlowLifetime = 2.0f;

  // The camera glides to look at `target` (through the rig's movable
  // steering; nothing without a camera rig), and the target glows for
  // 2 s through the view's IV_LogicUtils (none installed: no glow).
  static void ShowTarget(Engine::SceneObject& target);

  BM_LevelManager();
  ~BM_LevelManager() override;

  // ---- registration ----
  void RegistryInteractionObject(IBM_InteractionObject& interactionObject) override;
  void UnregistryInteractionObject(IBM_InteractionObject& interactionObject) override;
  void RegistryCharacter(IV_Character& character);
  void UnregistryCharacter(IV_Character& character);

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
  // Some production object stores the token (an object whose Storage
  // interaction serves it).
  bool HasProductionWithTokenTypeId(const std::string& storedTokenTypeId) const;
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
  std::vector<CoreGame::WeakRef<Engine::SceneObject>> goAwayPoints;
  const std::vector<std::shared_ptr<BM_Goal>>& Goals() const { return goals; }
  void AddPoolGoal(std::shared_ptr<BM_Goal> goal) { goals.push_back(std::move(goal)); }

  // ---- steps of the frame and of preparation ----
  void InitOrders();
  // Builds the visitor names randomizer from the view data's name groups
  // and installs it as the model's IUserNamesRandomizer until despawn.
  // Throws for a name group without a name or a surname.
  void InitNamesRandomizer();
  BM_CharacterSpawn_NameRandomizer* UserNamesRandomizer() const {
    return userNamesRandomizer.get();
  }
  void OrdersCompleteProcess();
  void UpdateOrders() { OrdersCompleteProcess(); }
  void UpdateGoals();

  BM_CharatersEnergyOrdersMediator& CharacterdTasksMediator() { return characterdTasksMediator; }
  const std::vector<std::unique_ptr<BM_Order_Fake>>& FakeOrders() const { return fakeOrders; }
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
  void UninstallNamesRandomizer();

  std::vector<std::pair<uint32_t, CharacterRef>> charactersByOrder;
  std::vector<CharacterEntry> characters;
  std::vector<std::shared_ptr<BM_Goal>> goals;
  std::vector<CoreGame::WeakRef<IBM_Character>> charactersOutside;
  std::vector<std::pair<int32_t, IBM_InteractionObject*>> allObjects;
  std::vector<std::pair<int32_t, IBM_InteractionObject*>> outsideObjects;
  // Reused by every search so a steady frame allocates nothing.
  std::vector<IBM_InteractionObject*> searchScratch;
  std::vector<std::unique_ptr<BM_Order_Fake>> fakeOrders;
  std::vector<std::pair<std::string, TaskPtr>> realTasksByCharacter;
  BM_CharatersEnergyOrdersMediator characterdTasksMediator;
  std::unique_ptr<BM_CharacterSpawn_NameRandomizer> userNamesRandomizer;
};
