/*
 * Checks how action trees are read from JSON text into typed records and walked. The fixture
 * writes the text to a content folder and has the singleton read it; the tests then look trees up
 * by name, cast their actions to the expected kind and follow Next() by result. Bad input has to
 * raise an error and leave the data read before in place. Broken JSON is logged as well, while
 * well-formed JSON of the wrong shape is only raised.
 */
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "engine/assets/StaticDataReader.h"
#include "simulation/ai/SD_ActionTreesData.h"
#include "simulation/ai/SD_InteractionAction.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/simulation/support/StaticDataContent.h"

namespace {

using namespace GameModels::Base::Level::AI::Behaviours::StaticData;
namespace actions = GameModels::Base::Level::AI::Interactions::Actions::StaticData;
using ::testing::HasSubstr;

// Builds the value of a "$type" member, full type name, comma and assembly name, by which the
// reader picks the class of an action.
std::string Kind(std::string_view name) {
  return "GameModels.Base.Level.AI.Interactions.Actions.StaticData." + std::string(name) +
         ", Simulation";
}

// Returns a text instead of failing when nothing is thrown, so the comparison in the test shows
// what happened.
std::string ThrownBy(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

class SD_ActionTreesDataTest : public ::testing::Test {
 protected:
  void Create(const std::string& text) {
    content.Write("Configs/ActionTreesData", text);
    SD_ActionTreesData::CreateInstance();
  }

  // Comes first because the runtime is built on its root folder, and so it also outlives the
  // runtime.
  SimulationTest::StaticDataContent content;
  CoreGameTest::CoreTestRuntime runtime{content.Root()};
};

TEST_F(SD_ActionTreesDataTest, ReadsNodesKindsMessagesAndDefaults) {
  // The raw string is closed and reopened around each Kind() call to splice in the type names. The
  // next node inside "Sit" carries no "$type": the reader takes the member's own type for it.
  Create(R"({
    "Sit": {
      "$type": "GameModels.Base.Level.AI.Behaviours.StaticData.SD_ActionTree, Simulation",
      "ActionInfo": { "$type": ")" +
         Kind("SD_MoveAction") + R"(", "MovementType": "Run",
                      "StoppingDistance": 0.5, "Duration": 2, "PriorityPosition": true,
                      "TipMessage": { "$type": "GameModels.Base.Level.AI.Behaviours.StaticData.SD_TipMessage_CustomMessageDontHaveSeatPlaces, Simulation",
                                      "Message": "m", "OkButton": "ok", "CancelButton": "no" },
                      "StayMessage": { "$type": ")" +
         Kind("SD_ActionMessageRepeated") + R"(",
                                       "Chance": 0.5, "MessageWeights": { "b": 1, "a": 3 },
                                       "DelayMin": 1, "RepeatDelayMax": 4,
                                       "ResponseMessage": { "Chance": 1 } } },
      "SuccessfulResultNextAction": {
        "ActionInfo": { "$type": ")" +
         Kind("SD_ChangeAnimStateAction") + R"(", "AnimStateType": "Sit",
                        "AnimSubStateType": "Eat" } },
      "FailedResultNextAction": null
    },
    "Bare": { "ActionInfo": { "$type": ")" +
         Kind("SD_ChangeAnimStateAction") + R"(" } }
  })");
  const SD_ActionTree& sit = SD_ActionTreesData::FindTreeData("Sit");
  const auto* move = dynamic_cast<const actions::SD_MoveAction*>(sit.ActionInfo.Get());
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->MovementType, client_view_data::ViewData_CharacterAiEnums_eMovementType_Run);
  EXPECT_FLOAT_EQ(move->StoppingDistance, 0.5f);
  EXPECT_FLOAT_EQ(move->Duration, 2.0f);
  EXPECT_TRUE(move->PriorityPosition);
  const auto* tip =
      dynamic_cast<const SD_TipMessage_CustomMessageDontHaveSeatPlaces*>(move->TipMessage.Get());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->CancelButton, "no");
  ASSERT_TRUE(move->StayMessage);
  EXPECT_FLOAT_EQ(move->StayMessage->RepeatDelayMax, 4.0f);
  ASSERT_EQ(move->StayMessage->MessageWeights.size(), 2u);
  EXPECT_EQ(move->StayMessage->MessageWeights[0].first, "b");  // data order
  ASSERT_TRUE(move->StayMessage->ResponseMessage);
  // Left out of the text, so it is empty rather than a default message.
  EXPECT_FALSE(move->EnterMessage);

  // The walk: success leads on, failure ends here.
  const SD_ActionTree* next = sit.Next(eResult::Successful);
  ASSERT_NE(next, nullptr);
  // An explicit null in the text and, further down, a member left out both end the walk with a
  // null pointer.
  EXPECT_EQ(sit.Next(eResult::Failed), nullptr);
  const auto* anim = dynamic_cast<const actions::SD_ChangeAnimStateAction*>(next->ActionInfo.Get());
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->AnimSubStateType, eAnimationSubStateType::Eat);
  EXPECT_EQ(next->Next(eResult::Successful), nullptr);

  // Left out: the defaults, ForcedMovementState true among them.
  const auto* bare = dynamic_cast<const actions::SD_ChangeAnimStateAction*>(
      SD_ActionTreesData::FindTreeData("Bare").ActionInfo.Get());
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->ForcedMovementState);
  EXPECT_EQ(bare->AnimStateType, eAnimationStateType::Stay);
  EXPECT_FALSE(bare->EnterMessage);
}

TEST_F(SD_ActionTreesDataTest, AMissingTreeIsAnErrorNamingIt) {
  Create(R"({ "Sit": {} })");
  EXPECT_EQ(ThrownBy([] { SD_ActionTreesData::FindTreeData("Stand"); }),
            "Static data for tree: 'Stand' isn't found! ");
}

TEST_F(SD_ActionTreesDataTest, BrokenJsonIsLoggedAndRaisedTheRestOnlyRaised) {
  // An empty but valid set, which is the data that must survive the failed reads: its size of 0 is
  // checked at the end.
  Create("{}");
  CoreGame::ScopedLogCapture capture;
  content.Write("Configs/ActionTreesData", "{\n\n  \"Sit\": { \"ActionInfo\": [ }\n}");
  EXPECT_THROW(SD_ActionTreesData::CreateInstance(), Engine::StaticDataError);
  auto log = capture.EventsOf("SD_ActionTreesData");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Msg(), "JSON reader exception! File: 'ActionTreesData', Line: 3, Position: 28");

  // These all parse as JSON but don't fit the records, so they get past the syntax check and fail
  // on names, types or values.
  const std::string refused[] = {
      // an extra member in a nested object
      R"({ "Sit": { "ActionInfo": { "$type": ")" + Kind("SD_LookAtAction") +
          R"(", "MaxErrorAngel": 1 } } })",
      // a node where an action belongs
      R"({ "Sit": { "ActionInfo": { "$type": "GameModels.Base.Level.AI.Behaviours.StaticData.SD_ActionTree, Simulation" } } })",
      // an unknown kind, and a type no registry lists
      R"({ "Sit": { "ActionInfo": { "$type": ")" + Kind("SD_FlyAction") + R"(" } } })",
      R"({ "Sit": { "ActionInfo": { "$type": "std.string, Simulation" } } })",
      // an enumeration by number
      R"({ "Sit": { "ActionInfo": { "$type": ")" + Kind("SD_SimpleAction") +
          R"(", "CompleteTaskResult": 1 } } })",
  };
  for (const std::string& text : refused) {
    content.Write("Configs/ActionTreesData", text);
    EXPECT_THROW(SD_ActionTreesData::CreateInstance(), Engine::StaticDataError) << text;
  }
  // Still the one event from the broken JSON: none of the five refusals was logged.
  EXPECT_EQ(capture.EventsOf("SD_ActionTreesData").size(), 1u);
  // The data read last stays.
  EXPECT_EQ(SD_ActionTreesData::Data().Size(), 0u);
}

}  // namespace
