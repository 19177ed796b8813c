// Every static-data document of the sample content reads through the real
// readers, so a broken tree or proxy kind fails the test run.
#include <gtest/gtest.h>

#include "shell/config/ClientConfigsAccessor.h"
#include "simulation/SimulationStaticData.h"
#include "simulation/ai/SD_ActionTreesData.h"
#include "simulation/ai/SD_InteractionAction.h"
#include "simulation/level/SD_ProxyData.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace {

using GameModels::Base::Level::AI::Behaviours::StaticData::SD_ActionTree;
using GameModels::Base::Level::AI::Behaviours::StaticData::SD_ActionTreesData;

namespace actions = GameModels::Base::Level::AI::Interactions::Actions::StaticData;

// Every node names an interaction action kind that has an action to make.
void ExpectMakeableActions(const SD_ActionTree& node, const std::string& where) {
  const auto* action = dynamic_cast<const actions::SD_InteractionAction*>(node.ActionInfo.Get());
  EXPECT_NE(action, nullptr) << where << ": no interaction action";
  EXPECT_EQ(dynamic_cast<const actions::SD_RemoveProductAction*>(action), nullptr)
      << where << ": a kind without an action";
  if (node.SuccessfulResultNextAction)
    ExpectMakeableActions(*node.SuccessfulResultNextAction, where + "/ok");
  if (node.FailedResultNextAction)
    ExpectMakeableActions(*node.FailedResultNextAction, where + "/failed");
}

TEST(ContentStaticData, TheSampleTreesAndProxiesReadAtConfigInit) {
  CoreGameTest::CoreTestRuntime runtime(std::filesystem::path(GAME_SOURCE_DIR) / "content" /
                                        "resources");
  InstallSimulationStaticData();
  CoreGameImpl::ClientConfigsAccessor accessor;
  ASSERT_NO_THROW(accessor.OnInit());
  ASSERT_NE(SD_ActionTreesData::Instance(), nullptr);
  ASSERT_NE(SD_ProxyData::Instance(), nullptr);

  // Interactions queue with this tree unless they name another.
  EXPECT_NO_THROW(SD_ActionTreesData::FindTreeData("WaitInQueue"));
  for (const auto& [id, tree] : SD_ActionTreesData::Data().RawEntries()) {
    ExpectMakeableActions(static_cast<const SD_ActionTree&>(*tree), id);
  }
  EXPECT_NO_THROW(SD_ProxyData::Find("EnvObject"));

  UninstallSimulationStaticData();
}

}  // namespace
