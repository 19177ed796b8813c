#pragma once
// BM_InteractionBehaviour: one use of an interaction by a character: the
// walk of one action tree. It starts at the tree's root, makes each node's
// action through the shared factory and starts it; each frame it updates
// the current action and, once that action completed, moves in the same
// frame to the node its result names (success or failure branch).
//
// - A missing node completes the walk: the current action is broken off
//   (after its own finish when the tree ran out) and the character stops
//   using the interaction, freeing its place or queue place.
// - A gone or disabled interaction completes the walk the same way and
//   marks it broken (IsBreaked).
// - Reset completes the walk.
// - An unknown tree id or an unregistered action record raises at
//   construction; a record without an action met later in the walk is
//   logged and completes the walk, so no place stays taken.
// The owner (the character holding this behaviour) outlives it. Main
// thread only.
#include <memory>
#include <string>

#include "core/events/WeakRef.h"
#include "engine/assets/StaticDataObject.h"
#include "engine/platform/RecycledBlocks.h"
#include "simulation/ai/IBM_Behaviour.h"
#include "simulation/ai/SD_ActionTree.h"

namespace GameModels::Base::Level::AI::Tasks {
class BM_Task;
}
class BM_Action;
class BM_Interaction;
class BM_InteractionAction;
class BM_InteractionActionsFactory;
class IBM_Character;

class BM_InteractionBehaviour final : public IBM_Behaviour, public Engine::RecycledStorage {
 public:
  using AITask = GameModels::Base::Level::AI::Tasks::BM_Task;
  using SD_ActionTree = GameModels::Base::Level::AI::Behaviours::StaticData::SD_ActionTree;

  BM_InteractionBehaviour(IBM_Character& owner,
                          AITask& task,
                          BM_Interaction& interaction,
                          const std::string& treeId);
  ~BM_InteractionBehaviour() override;

  // Makes interactions start this behaviour for their users. A tree that
  // cannot start is logged and the user let go, so the place is not lost.
  static void Install();
  static const BM_InteractionActionsFactory& Factory();

  bool IsCompleted() const override { return isCompleted; }
  bool IsBreaked() const override { return isBreaked; }
  // The running action's class and the object's type id ("None" without).
  std::string CurrentActionInfo() const override;
  BM_Action* CurrentAction() const;
  const SD_ActionTree* CurrentBranch() const { return currentBranch; }
  void Reset() override { Complete(); }
  void Update(float deltaTime) override;

 private:
  void StartBranch(const SD_ActionTree* branch);
  void Complete();

  IBM_Character& owner;
  AITask& task;
  CoreGame::WeakRef<BM_Interaction> interaction;
  // The trees this run started from, alive while it runs even when the
  // static data is read again meanwhile.
  std::shared_ptr<const Engine::DataMap<SD_ActionTree>> trees;
  const SD_ActionTree& treeData;
  const SD_ActionTree* currentBranch = nullptr;
  std::unique_ptr<BM_InteractionAction> currentAction;
  bool isCompleted = false;
  bool isBreaked = false;
};
