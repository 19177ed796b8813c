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
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakRef.h"
#include "model/state/ILevelCharactersTasks.h"
#include "simulation/ai/IBM_LevelManager.h"
#include "simulation/level/BM_CharatersEnergyOrdersMediator.h"
#include "simulation/level/IV_Character.h"

namespace GameModels {
class IBM_Order;
}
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

  ~BM_LevelManager() override;

  // ---- registration ----
  void RegistryInteractionObject(IBM_InteractionObject& interactionObject);
  void UnregistryInteractionObject(IBM_InteractionObject& interactionObject);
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
  bool HasAvailableObjectForUse(AITask& task, IBM_Character& user) override;
  IBM_Interaction* TryFindBestInteraction(AITask& task,
                                          IBM_Character& user,
                                          eInteractionSearchType searchType) override;

  // ---- goals ----
  std::shared_ptr<BM_Goal> CreateGoal_Default() override;
  void CreateGoal_StayAngry(IBM_Character& customer) override;
  void CreateGoal_TakeOrder(IBM_Character& customer, BM_Order_Fake& order);
  const std::vector<std::shared_ptr<BM_Goal>>& Goals() const { return goals; }
  void AddPoolGoal(std::shared_ptr<BM_Goal> goal) { goals.push_back(std::move(goal)); }

  // ---- steps of the frame and of preparation ----
  void InitOrders();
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

  std::vector<std::pair<uint32_t, CharacterRef>> charactersByOrder;
  std::vector<CharacterEntry> characters;
  std::vector<std::shared_ptr<BM_Goal>> goals;
  std::vector<CoreGame::WeakRef<IBM_Character>> charactersOutside;
  std::vector<std::pair<int32_t, IBM_InteractionObject*>> allObjects;
  std::vector<std::pair<int32_t, IBM_InteractionObject*>> outsideObjects;
  std::vector<std::unique_ptr<BM_Order_Fake>> fakeOrders;
  std::vector<std::pair<std::string, TaskPtr>> realTasksByCharacter;
  BM_CharatersEnergyOrdersMediator characterdTasksMediator;
};
