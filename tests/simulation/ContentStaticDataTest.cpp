// Every static-data document of the sample content reads through the real
// readers, so a broken tree or proxy kind fails the test run.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client_ai_data/ai_data.pb.h"

#include "schemas/support/MessageJson.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "simulation/SimulationStaticData.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/SD_ActionTreesData.h"
#include "simulation/ai/SD_InteractionAction.h"
#include "simulation/ai/actions/BM_InteractionActionsFactory.h"
#include "simulation/ai/tasks/BM_DummyTask.h"
#include "simulation/level/SD_ProxyData.h"
#include "simulation/motion/BM_AITypes.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/simulation/support/AiFakes.h"
#include "tests/support/SourceFiles.h"

namespace {

using GameModels::Base::Level::AI::Behaviours::StaticData::SD_ActionTree;
using GameModels::Base::Level::AI::Behaviours::StaticData::SD_ActionTreesData;

namespace actions = GameModels::Base::Level::AI::Interactions::Actions::StaticData;

// What the factory needs to make an action: a task, an interaction on an
// object and a user.
struct ActionMaking {
  ActionMaking() { seat.Init(table); }
  BM_InteractionActionsFactory factory;
  SimTest::FakeInteractionObject table;
  SimTest::FakeCharacter user;
  BM_Interaction seat;
  GameModels::Base::Level::AI::Tasks::BM_DummyTask task{"Any"};
};

// Every node names an interaction action kind that the factory makes.
void ExpectMakeableActions(const SD_ActionTree& node,
                           const std::string& where,
                           ActionMaking& making) {
  const auto* action = dynamic_cast<const actions::SD_InteractionAction*>(node.ActionInfo.Get());
  EXPECT_NE(action, nullptr) << where << ": no interaction action";
  if (action != nullptr) {
    EXPECT_NO_THROW(making.factory.CreateAction(*action, making.task, making.seat, making.user))
        << where << ": a kind without an action";
  }
  if (node.SuccessfulResultNextAction)
    ExpectMakeableActions(*node.SuccessfulResultNextAction, where + "/ok", making);
  if (node.FailedResultNextAction)
    ExpectMakeableActions(*node.FailedResultNextAction, where + "/failed", making);
}

// Whether any node of the tree runs an action of kind T.
template <class T>
bool TreeRuns(const SD_ActionTree& node) {
  if (dynamic_cast<const T*>(node.ActionInfo.Get()) != nullptr)
    return true;
  return (node.SuccessfulResultNextAction && TreeRuns<T>(*node.SuccessfulResultNextAction)) ||
         (node.FailedResultNextAction && TreeRuns<T>(*node.FailedResultNextAction));
}

TEST(ContentStaticData, TheSampleTreesAndProxiesReadAtConfigInit) {
  CoreGameTest::CoreTestRuntime runtime(TestSupport::ContentResources());
  InstallSimulationStaticData();
  CoreGameImpl::ClientConfigsAccessor accessor;
  ASSERT_NO_THROW(accessor.OnInit());
  ASSERT_NE(SD_ActionTreesData::Instance(), nullptr);
  ASSERT_NE(SD_ProxyData::Instance(), nullptr);

  // Interactions queue with this tree unless they name another.
  EXPECT_NO_THROW(SD_ActionTreesData::FindTreeData("WaitInQueue"));
  ActionMaking making;
  for (const auto& [id, tree] : SD_ActionTreesData::Data().RawEntries()) {
    ExpectMakeableActions(static_cast<const SD_ActionTree&>(*tree), id, making);
  }
  EXPECT_NO_THROW(SD_ProxyData::Find("EnvObject"));

  // A tree serves one task: asking for the order at a seat ends there, and
  // eating the served order is a tree of its own (an eat action started for
  // the order-making task fails at once).
  const SD_ActionTree& order = SD_ActionTreesData::FindTreeData("CustomerSitAndOrder");
  EXPECT_TRUE(TreeRuns<actions::SD_AskForOrderAction>(order));
  EXPECT_FALSE(TreeRuns<actions::SD_EatOrderAction>(order));
  const SD_ActionTree& eat = SD_ActionTreesData::FindTreeData("CustomerEat");
  EXPECT_NE(dynamic_cast<const actions::SD_EatOrderAction*>(eat.ActionInfo.Get()), nullptr);
  EXPECT_FALSE(TreeRuns<actions::SD_AskForOrderAction>(eat));

  UninstallSimulationStaticData();
}

// The action trees named by the interactions of one template or scene,
// with where each stands.
void CollectNamedTrees(const nlohmann::json& node,
                       const std::string& where,
                       std::set<std::pair<std::string, std::string>>& trees) {
  if (node.is_object()) {
    if (const auto it = node.find("interactions"); it != node.end() && it->is_array()) {
      for (const auto& interaction : *it) {
        trees.emplace(interaction.value("usersQueueTreeId", std::string("WaitInQueue")), where);
        for (const auto& info : interaction.value("behavioursInfo", nlohmann::json::array())) {
          trees.emplace(info.value("ActionTreeId", std::string()), where);
          trees.emplace(info.value("ForceActionTreeId", std::string()), where);
        }
      }
    }
    for (const auto& [key, value] : node.items())
      CollectNamedTrees(value, where, trees);
  } else if (node.is_array()) {
    for (const auto& value : node)
      CollectNamedTrees(value, where, trees);
  }
}

TEST(ContentStaticData, EveryTreeTheLevelNamesIsInTheData) {
  const std::filesystem::path resources = TestSupport::ContentResources();
  CoreGameTest::CoreTestRuntime runtime(resources);
  InstallSimulationStaticData();
  CoreGameImpl::ClientConfigsAccessor accessor;
  ASSERT_NO_THROW(accessor.OnInit());

  std::set<std::pair<std::string, std::string>> trees;
  std::vector<std::filesystem::path> files{resources / "Scenes" / "Restaurant.json"};
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(resources / "Prefabs" / "Level"))
    if (entry.path().extension() == ".json")
      files.push_back(entry.path());
  for (const auto& entry :
       std::filesystem::directory_iterator(resources / "Prefabs" / "Characters"))
    files.push_back(entry.path());
  for (const auto& file : files) {
    std::ifstream in(file);
    CollectNamedTrees(nlohmann::json::parse(in), file.filename().string(), trees);
  }
  size_t named = 0;
  for (const auto& [tree, where] : trees) {
    if (tree.empty())
      continue;  // no queue, or no forced tree
    ++named;
    EXPECT_NO_THROW(SD_ActionTreesData::FindTreeData(tree)) << where << " names " << tree;
  }
  // The seats' two, the door's three, the street's and the staff posts'.
  EXPECT_GE(named, 7u);
  UninstallSimulationStaticData();
}

// The message ids a node's messages can send, responses included.
void CollectMessageIds(const SD_ActionTree& node,
                       const std::string& where,
                       std::map<std::string, std::string>& ids) {
  if (const auto* action =
          dynamic_cast<const actions::SD_InteractionAction*>(node.ActionInfo.Get())) {
    const actions::SD_ActionMessage* const messages[] = {
        action->EnterMessage.Get(), action->StayMessage.Get(), action->ExitMessage.Get()};
    for (const actions::SD_ActionMessage* message : messages) {
      for (; message != nullptr; message = message->ResponseMessage.Get())
        for (const auto& [id, weight] : message->MessageWeights)
          ids.emplace(id, where);
    }
  }
  if (node.SuccessfulResultNextAction)
    CollectMessageIds(*node.SuccessfulResultNextAction, where + "/ok", ids);
  if (node.FailedResultNextAction)
    CollectMessageIds(*node.FailedResultNextAction, where + "/failed", ids);
}

// The ids the cutscene machines' show-message actions name ("Happy" unset).
void CollectCutsceneMessageIds(const nlohmann::json& node,
                               const std::string& where,
                               std::map<std::string, std::string>& ids) {
  if (node.is_object()) {
    if (node.value("$type", std::string()).starts_with("Cutscenes.CS_CharacterShowMessage,")) {
      const auto it = node.find("messageId");
      ids.emplace(it != node.end() ? it->value("value", std::string()) : std::string("Happy"),
                  where);
    }
    for (const auto& [key, value] : node.items())
      CollectCutsceneMessageIds(value, where, ids);
  } else if (node.is_array()) {
    for (const auto& value : node)
      CollectCutsceneMessageIds(value, where, ids);
  }
}

// A message without a record never shows its bubble (and a cutscene waiting
// on it never ends), so every id the trees, the walking characters and the
// cutscenes send has one, with an icon the common storage holds.
TEST(ContentStaticData, EveryMessageACharacterSendsHasARecord) {
  const std::filesystem::path root = TestSupport::SourceRoot() / "content";
  const std::filesystem::path resources = root / "resources";
  CoreGameTest::CoreTestRuntime runtime(resources);
  InstallSimulationStaticData();
  CoreGameImpl::ClientConfigsAccessor accessor;
  ASSERT_NO_THROW(accessor.OnInit());

  std::map<std::string, std::string> ids;
  for (const auto& [id, tree] : SD_ActionTreesData::Data().RawEntries())
    CollectMessageIds(static_cast<const SD_ActionTree&>(*tree), id, ids);
  // Waiting customers grow impatient; the seats ask for the order.
  EXPECT_EQ(ids.count("Impatient"), 1u);
  EXPECT_EQ(ids.count("Order"), 1u);
  // The system messages show under their names; the enum has one value.
  static_assert(static_cast<int>(eAISystemMessage::DestinationBlocked) == 0);
  ids.emplace("DestinationBlocked", "a blocked path");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(resources / "Fsm"))
    if (entry.path().extension() == ".json")
      CollectCutsceneMessageIds(nlohmann::json::parse(TestSupport::ReadWholeFile(entry.path())),
                                entry.path().filename().string(), ids);
  EXPECT_EQ(ids.count("Happy"), 1u);

  client_ai_data::AIData data;
  std::string error;
  ASSERT_TRUE(SchemaSupport::FromJson(
      TestSupport::ReadWholeFile(root / "configs" / "client" / "ai_data.json"), data, &error))
      << error;
  std::set<std::string> sprites;
  const nlohmann::json icons = nlohmann::json::parse(TestSupport::ReadWholeFile(
      resources / "App" / "SingletonsData" / "UI_CommonIconsStorage.json"));
  for (const auto& sprite : icons.at("spritesData"))
    sprites.insert(sprite.value("Name", std::string()));
  for (const auto& [id, where] : ids) {
    const auto it = data.charactermessagesaidata().find(id);
    ASSERT_NE(it, data.charactermessagesaidata().end()) << where << " sends " << id;
    if (!it->second.messageicon().empty()) {
      EXPECT_EQ(sprites.count(it->second.messageicon()), 1u)
          << id << ": " << it->second.messageicon();
    }
  }
  UninstallSimulationStaticData();
}

}  // namespace
