/*
 * Runs one action tree for one character on one interaction, and gives interactions the maker that
 * begins such a run. The constructor starts the root's action; Update then drives the running
 * action and lets its result choose the next node. Complete ends a run, whether the tree ran out,
 * the interaction went away or Reset was called, and gives up the character's place. A constructor
 * that throws on a bad tree leaves no object to do that, so the maker frees the place itself.
 */
#include "simulation/ai/BM_InteractionBehaviour.h"

#include <exception>

#include "core/logging/LogManager.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/SD_ActionTreesData.h"
#include "simulation/ai/actions/BM_InteractionAction.h"
#include "simulation/ai/actions/BM_InteractionActionsFactory.h"

namespace {

CoreGame::ILog& InteractionBehaviourLog() {
  static const auto log = CoreGame::LogManager::GetLogger("BM_InteractionBehaviour");
  return *log;
}

}  // namespace

// The member order matters: trees is declared ahead of treeData, so the tree set is held before
// the lookup and the reference into it stays valid for the whole run.
BM_InteractionBehaviour::BM_InteractionBehaviour(IBM_Character& character,
                                                 AITask& aiTask,
                                                 BM_Interaction& used,
                                                 const std::string& treeId)
    : owner(character),
      task(aiTask),
      interaction(&used),
      trees(GameModels::Base::Level::AI::Behaviours::StaticData::SD_ActionTreesData::Hold()),
      treeData(
          GameModels::Base::Level::AI::Behaviours::StaticData::SD_ActionTreesData::FindTreeData(
              treeId)) {
  StartBranch(&treeData);
}

BM_InteractionBehaviour::~BM_InteractionBehaviour() = default;

const BM_InteractionActionsFactory& BM_InteractionBehaviour::Factory() {
  static const BM_InteractionActionsFactory factory;
  return factory;
}

void BM_InteractionBehaviour::Install() {
  BM_Interaction::SetBehaviourMaker(
      [](IBM_Character& user, AITask& aiTask, BM_Interaction& used,
         const std::string& treeId) -> std::unique_ptr<IBM_Behaviour> {
        try {
          return std::make_unique<BM_InteractionBehaviour>(user, aiTask, used, treeId);
        } catch (const std::exception& e) {
          InteractionBehaviourLog().Error(e.what());
          used.StopUsing(user);
          return nullptr;
        }
      });
}

BM_Action* BM_InteractionBehaviour::CurrentAction() const {
  return currentAction.get();
}

std::string BM_InteractionBehaviour::CurrentActionInfo() const {
  const BM_InteractionAction* action = currentAction.get();
  std::string text = action != nullptr
                         ? BM_InteractionActionsFactory::ShortTypeName(typeid(*action))
                         : std::string("Null");
  BM_Interaction* used = interaction.Target();
  IBM_InteractionObject* object = used != nullptr ? used->Object() : nullptr;
  return text + " \nObjTypeID: " + (object != nullptr ? object->TypeId() : std::string("None"));
}

void BM_InteractionBehaviour::StartBranch(const SD_ActionTree* branch) {
  if (branch == nullptr || branch->ActionInfo.Get() == nullptr) {
    Complete();
    return;
  }
  BM_Interaction* used = interaction.Target();
  if (used == nullptr) {
    isBreaked = true;
    Complete();
    return;
  }
  currentBranch = branch;
  // The last action is dropped before its successor is made.
  currentAction.reset();
  // If this throws, currentAction stays empty, which Complete allows for.
  currentAction = Factory().CreateAction(*branch->ActionInfo.Get(), task, *used, owner);
  currentAction->Start();
}

void BM_InteractionBehaviour::Update(float deltaTime) {
  if (isCompleted)
    return;
  BM_Interaction* used = interaction.Target();
  if (used == nullptr || !used->Enabled()) {
    isBreaked = true;
    Complete();
    return;
  }
  currentAction->Update(deltaTime);
  if (currentAction->State() != eProcessState::Completed)
    return;
  try {
    // The result is read before StartBranch drops the finished action. The successor is started in
    // this call but gets its first Update on the next one.
    StartBranch(currentBranch->Next(currentAction->Result()));
  } catch (const std::exception& e) {
    InteractionBehaviourLog().Error(e.what());
    Complete();
  }
}

// isCompleted is set first, so an Update arriving while the action breaks off or the place is
// freed returns at once. A second call, such as Reset after a finished run, finds no action and
// only repeats StopUsing.
void BM_InteractionBehaviour::Complete() {
  isCompleted = true;
  if (currentAction) {
    currentAction->Break();
    currentAction.reset();
  }
  if (BM_Interaction* used = interaction.Target())
    used->StopUsing(owner);
  currentBranch = nullptr;
}
