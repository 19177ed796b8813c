#pragma once
// BM_InteractionObject: a scene component a character can use (table,
// stove, entrance, vehicle ... and every character): its interactions, the
// behaviour running on it and the searches for an interaction.
//
// - AvailableForUse: some interaction matching the use point (empty
//   matches all) admits the user for the task type.
// - TryFindInteraction: after the task's target check, among the available
//   interactions matching the use point: Random picks uniformly from the
//   injected source, FirstAvailable the first, MoreAvailable the lowest
//   state type, then the lowest fill ratio (a full tie keeps the earlier).
// - A running behaviour is updated every frame; once completed,
//   OnCurrentBehaviourComplete runs and it is dropped.
// - IsValidFor: an object in no area serves everyone; in an area, only the
//   groups the area admits.
// - With a placed object's view (envObject, implementing IV_PlacedObject),
//   every real move of that object puts its use points on free floor
//   again and raises OnPositionChanged, so actions follow a moved table or
//   counter; the view learns of this object at its initial preparation
//   and hides usePointsContainer while the object is edited.
// - Its interactions come from the scene as records (`interactions`), or
//   are added in code; those of the scene are initialised with it at its
//   initial preparation.
// - It registers with the level manager after each spawn and unregisters
//   before each despawn (while the level lives); a despawn breaks its
//   behaviour off and disables and empties its interactions, a spawn
//   enables them again.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "engine/scene/RecordList.h"
#include "engine/scene/Ref.h"
#include "simulation/ai/BM_Inventory.h"
#include "simulation/ai/IBM_Behaviour.h"
#include "simulation/ai/IBM_Interaction.h"
#include "simulation/ai/IBM_InteractionObject.h"
#include "simulation/ai/IBM_LevelArea.h"

class BM_InteractionObject : public CoreGame::GameBehaviour, public virtual IBM_InteractionObject {
 public:
  BM_InteractionObject();
  ~BM_InteractionObject() override;

  const Engine::LifeToken& GetLifeToken() const override {
    return CoreGame::GameBehaviour::GetLifeToken();
  }
  int32_t InstanceId() const override;
  bool IsOutsideObject() const override { return isOutsideObject; }
  eInteractionHeightType InteractionHeightType() const override { return interactionHeightType; }
  Engine::SceneObject* UsePointsContainer() const { return usePointsContainer.Get(); }
  const std::string& TypeId() const override { return typeId; }
  IBM_LevelArea* CurrentLevelArea() const override { return currentLevelArea.Target(); }
  void UpdateCurrentLevelArea(IBM_LevelArea* levelArea) override;
  void Remove() override;
  // Raises OnAIMessageSended with the id.
  void SendAIMessage(const std::string& messageTypeId) override;
  CoreGame::WeakEvent<std::string>& OnAIMessageSended() { return onAIMessageSended; }
  // Raises OnAISystemMessageSended.
  void SendAISystemMessage(eAISystemMessage systemMessage) override;
  CoreGame::WeakEvent<eAISystemMessage>& OnAISystemMessageSended() {
    return onAISystemMessageSended;
  }
  Engine::SceneObject* SceneNode() const override { return &GetSceneObject(); }
  CoreGame::IWeakEvent<>& OnPositionChanged() override { return onPositionChanged; }
  bool IsValidFor(IBM_Character* user) override;
  bool HasInInventory(const IBM_Item& item, uint32_t count) override {
    return inventory.HasInInventory(item, count);
  }
  bool RemoveFromInventory(const std::shared_ptr<const IBM_Item>& item, uint32_t count) override {
    return inventory.RemoveFromInventory(item, count);
  }
  void AddToInventory(const std::shared_ptr<const IBM_Item>& item, uint32_t count) override {
    inventory.AddToInventory(item, count);
  }
  void RemoveFormInventory(const std::function<bool(const IBM_Item&)>& match) override {
    inventory.RemoveFormInventory<IBM_Item>(match);
  }
  const BM_Inventory& Inventory() const { return inventory; }
  bool AvailableForUse(const std::string& taskTypeId,
                       IBM_Character& user,
                       const std::string& usePointName) override;
  IBM_Interaction* TryFindInteraction(AITask& task,
                                      IBM_Character& user,
                                      eInteractionSearchType searchType,
                                      const std::string& usePointName) override;

  const std::vector<std::unique_ptr<IBM_Interaction>>& Interactions() const override {
    return interactions;
  }
  void AddInteraction(std::unique_ptr<IBM_Interaction> interaction) {
    interactions.push_back(std::move(interaction));
  }
  IBM_Behaviour* CurrentBehaviour() const { return currentBehaviour.get(); }
  void UpdateBehaviour(float deltaTime);

  std::string typeId;
  eInteractionHeightType interactionHeightType = eInteractionHeightType::Default;
  bool isOutsideObject = false;
  // The placed object's view; optional.
  Engine::Ref<Engine::Component> envObject;
  // Holds the use-point markers; the placed object's view shows or hides it.
  Engine::Ref<Engine::SceneObject> usePointsContainer;

  void Describe(Engine::FieldVisitor& v) override;

 protected:
  void InitialPrepare() override;
  void OnUpdate() override;
  void ResetAfterSpawn() override;
  void ClearBeforeDespawn() override;
  virtual void OnCurrentBehaviourComplete() {}

  std::vector<std::unique_ptr<IBM_Interaction>> interactions;
  std::unique_ptr<IBM_Behaviour> currentBehaviour;
  CoreGame::WeakRef<IBM_LevelArea> currentLevelArea;
  CoreGame::WeakEvent<std::string> onAIMessageSended;
  BM_Inventory inventory;
  CoreGame::WeakEvent<eAISystemMessage> onAISystemMessageSended;
  CoreGame::WeakEvent<> onPositionChanged;

 private:
  // The scene's face of `interactions`: every record read is a
  // BM_Interaction; interactions of other kinds added in code list nothing.
  class InteractionsField final : public Engine::RecordListField {
   public:
    explicit InteractionsField(std::vector<std::unique_ptr<IBM_Interaction>>& list) : list_(list) {}
    size_t Size() const override { return list_.size(); }
    void Resize(size_t size) override;
    void DescribeAt(size_t index, Engine::FieldVisitor& visitor) override;

   private:
    std::vector<std::unique_ptr<IBM_Interaction>>& list_;
  };
  InteractionsField interactionsField{interactions};
  // Candidates of the last search, kept to spare an allocation per frame.
  std::vector<IBM_Interaction*> candidates;
};
