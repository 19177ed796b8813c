/*
 * Resolves the class names found in tree data and keeps the loaded trees behind one replaceable
 * shared pointer. InstallCreator only hands the config accessor a callback; when that runs, the
 * new instance's constructor calls ReadFile, which parses with Registry and then swaps the pointer
 * in stored. FindTreeData looks in whichever map is current, so before the first successful read
 * it raises for any id.
 */
#include "simulation/ai/SD_ActionTreesData.h"

#include "core/logging/LogManager.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "simulation/ai/SD_InteractionAction.h"
#include "simulation/ai/StaticDataFile.h"

namespace GameModels::Base::Level::AI::Behaviours::StaticData {

namespace {

// The trailing dot matters, because Named joins prefix and class name with nothing between them.
// These are the spellings used in the data and not the C++ namespaces, so moving a class in C++
// must leave them alone.
constexpr std::string_view cBehaviours = "GameModels.Base.Level.AI.Behaviours.StaticData.";
constexpr std::string_view cActions = "GameModels.Base.Level.AI.Interactions.Actions.StaticData.";

std::string Named(std::string_view space, std::string_view name) {
  return std::string(space) + std::string(name);
}

}  // namespace

const Engine::StaticDataRegistry& SD_ActionTreesData::Registry() {
  namespace actions = Interactions::Actions::StaticData;
  // Built once, on the first call, by a lambda run in place: the registry can be filled inside it
  // and is const afterwards.
  static const Engine::StaticDataRegistry registry = [] {
    Engine::StaticDataRegistry r("Simulation");
    r.Register<SD_ActionTree>(Named(cBehaviours, "SD_ActionTree"));
    r.Register<SD_Action>(Named(cBehaviours, "SD_Action"));
    r.Register<SD_TipMessage>(Named(cBehaviours, "SD_TipMessage"));
    r.Register<SD_TipMessage_CustomMessageDontHaveSeatPlaces>(
        Named(cBehaviours, "SD_TipMessage_CustomMessageDontHaveSeatPlaces"));
    // A new action kind needs its own line here as well as its class, otherwise a tree naming it
    // fails to read, and with it the whole resource.
    r.Register<actions::SD_InteractionAction>(Named(cActions, "SD_InteractionAction"));
    r.Register<actions::SD_ActionMessage>(Named(cActions, "SD_ActionMessage"));
    r.Register<actions::SD_ActionMessageRepeated>(Named(cActions, "SD_ActionMessageRepeated"));
    r.Register<actions::SD_SimpleAction>(Named(cActions, "SD_SimpleAction"));
    r.Register<actions::SD_MoveAction>(Named(cActions, "SD_MoveAction"));
    r.Register<actions::SD_DriveAction>(Named(cActions, "SD_DriveAction"));
    r.Register<actions::SD_GiveProductAction>(Named(cActions, "SD_GiveProductAction"));
    r.Register<actions::SD_TakeOrderAction>(Named(cActions, "SD_TakeOrderAction"));
    r.Register<actions::SD_TakeProductAction>(Named(cActions, "SD_TakeProductAction"));
    r.Register<actions::SD_EatOrderAction>(Named(cActions, "SD_EatOrderAction"));
    r.Register<actions::SD_StartProductionAction>(Named(cActions, "SD_StartProductionAction"));
    r.Register<actions::SD_WaitInUsersQueueAction>(Named(cActions, "SD_WaitInUsersQueueAction"));
    r.Register<actions::SD_LevelEntranceAction>(Named(cActions, "SD_LevelEntranceAction"));
    r.Register<actions::SD_AskForOrderAction>(Named(cActions, "SD_AskForOrderAction"));
    r.Register<actions::SD_ActionCraftItem>(Named(cActions, "SD_ActionCraftItem"));
    r.Register<actions::SD_ChangeAnimStateAction>(Named(cActions, "SD_ChangeAnimStateAction"));
    r.Register<actions::SD_LookAtAction>(Named(cActions, "SD_LookAtAction"));
    r.Register<actions::SD_RemoveProductAction>(Named(cActions, "SD_RemoveProductAction"));
    return r;
  }();
  return registry;
}

// Returned by reference so that ReadFile can replace the pointer itself. It starts with an empty
// map, so Data and FindTreeData can dereference it even before a read.
std::shared_ptr<Engine::DataMap<SD_ActionTree>>& SD_ActionTreesData::stored() {
  static std::shared_ptr<Engine::DataMap<SD_ActionTree>> current =
      std::make_shared<Engine::DataMap<SD_ActionTree>>();
  return current;
}

void SD_ActionTreesData::ReadFile() {
  static const auto log = CoreGame::LogManager::GetLogger("SD_ActionTreesData");
  // A new map: behaviours still running hold the one they started from.
  stored() = std::make_shared<Engine::DataMap<SD_ActionTree>>(
      StaticDataFile::ReadMap<SD_ActionTree>(cDataPath, Registry(), *log));
}

// The result points into the current map. A caller that keeps it beyond the next ReadFile must
// also keep the pointer from Hold, taken while that same map was current.
const SD_ActionTree& SD_ActionTreesData::FindTreeData(const std::string& treeId) {
  return StaticDataFile::FindRecord(*stored(), "tree", treeId);
}

void SD_ActionTreesData::InstallCreator() {
  CoreGameImpl::ClientConfigsAccessor::SetStaticDataCreator(
      CoreGameImpl::ClientConfigsAccessor::eStaticData::ActionTreesData, [] { CreateInstance(); });
}

}  // namespace GameModels::Base::Level::AI::Behaviours::StaticData
