/*
 * Builds running actions from records through a table keyed by the record's runtime class. The
 * constructor fills the table through Register; CreateAction looks the class up and calls the
 * stored maker, or throws with the name from ShortTypeName. A new action kind needs its own
 * Register line in the constructor, or its record throws when the action is created.
 */
#include "simulation/ai/actions/BM_InteractionActionsFactory.h"

#include <cstdlib>

#include <cxxabi.h>

#include "core/Exceptions.h"
#include "simulation/ai/actions/BM_AskForOrderAction.h"
#include "simulation/ai/actions/BM_ChangeAnimStateAction.h"
#include "simulation/ai/actions/BM_CraftItemAction.h"
#include "simulation/ai/actions/BM_DriveAction.h"
#include "simulation/ai/actions/BM_EatOrderAction.h"
#include "simulation/ai/actions/BM_GiveProductAction.h"
#include "simulation/ai/actions/BM_LevelEntranceAction.h"
#include "simulation/ai/actions/BM_LookAtAction.h"
#include "simulation/ai/actions/BM_MoveAction.h"
#include "simulation/ai/actions/BM_SimpleAction.h"
#include "simulation/ai/actions/BM_StartProductionAction.h"
#include "simulation/ai/actions/BM_TakeOrderAction.h"
#include "simulation/ai/actions/BM_WaitInUsersQueueAction.h"

namespace sd = GameModels::Base::Level::AI::Interactions::Actions::StaticData;

template <class TData, class TAction>
void BM_InteractionActionsFactory::Register() {
  // A lambda without captures converts to the plain function pointer Maker. Registering a record
  // class twice would keep the later action.
  actionsTypes[std::type_index(typeid(TData))] = [](const SD_Action& data, IBM_Character& character,
                                                    AITask& aiTask, BM_Interaction& used) {
    // The cast needs no run-time check, because a maker is found only under the exact class TData.
    return std::unique_ptr<BM_InteractionAction>(
        std::make_unique<TAction>(static_cast<const TData&>(data), character, aiTask, used));
  };
}

BM_InteractionActionsFactory::BM_InteractionActionsFactory() {
  Register<sd::SD_SimpleAction, BM_SimpleAction>();
  Register<sd::SD_MoveAction, BM_MoveAction>();
  Register<sd::SD_DriveAction, BM_DriveAction>();
  Register<sd::SD_GiveProductAction, BM_GiveProductAction>();
  Register<sd::SD_TakeOrderAction, BM_TakeOrderAction>();
  Register<sd::SD_TakeProductAction, BM_TakeProductAction>();
  Register<sd::SD_EatOrderAction, BM_EatOrderAction>();
  Register<sd::SD_StartProductionAction, BM_StartProductionAction>();
  Register<sd::SD_WaitInUsersQueueAction, BM_WaitInUsersQueueAction>();
  Register<sd::SD_LevelEntranceAction, BM_LevelEntranceAction>();
  Register<sd::SD_AskForOrderAction, BM_AskForOrderAction>();
  Register<sd::SD_ActionCraftItem, BM_CraftItemAction>();
  Register<sd::SD_ChangeAnimStateAction, BM_ChangeAnimStateAction>();
  Register<sd::SD_LookAtAction, BM_LookAtAction>();
}

std::unique_ptr<BM_InteractionAction> BM_InteractionActionsFactory::CreateAction(
    const SD_Action& actionData,
    AITask& task,
    BM_Interaction& interaction,
    IBM_Character& owner) const {
  // SD_Action must be polymorphic for this: typeid then yields the record's real class instead of
  // SD_Action itself.
  auto found = actionsTypes.find(std::type_index(typeid(actionData)));
  if (found == actionsTypes.end())
    throw CoreGame::Exception("Interaction Action type didn't register for '" +
                              ShortTypeName(typeid(actionData)) + "'!");
  // The maker takes the owner before the task, unlike this method. The action keeps a reference to
  // the record, which must outlive it.
  return found->second(actionData, owner, task, interaction);
}

std::string BM_InteractionActionsFactory::ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // The name is copied into a string before the buffer is freed; a failed demangling falls back to
  // the raw name.
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  std::free(demangled);  // allocated by the ABI's demangler
  const auto colon = name.rfind("::");
  // In "A::B::C" the last separator is at 4, so the text from 6 on, "C", is returned.
  return colon == std::string::npos ? name : name.substr(colon + 2);
}
