/*
 * Declares the passive records that a FieldVisitor fills, member by member, through Describe. An
 * override in a derived class calls its base's Describe first, so a move record offers the fields
 * of SD_Action, then those of SD_InteractionAction, then its own. Message records form a separate
 * small hierarchy that actions reach through DataPtr members. The name tables translate enum
 * members between the data's words and their numbers.
 */
#pragma once
// SD_InteractionAction: the static data every interaction action shares (its
// priority position and its enter, stay and exit messages), the message
// records, and the kinds a tree node may name, each selecting one action
// class (BM_InteractionActionsFactory). The message classes share this
// namespace. Defaults are what data that leaves a member out gets.
#include <array>
#include <string>

#include "client_view_data/view_data_characters.pb.h"

#include "engine/assets/StaticDataObject.h"
#include "engine/scene/FieldVisitor.h"
#include "simulation/ai/AIEnums.h"
#include "simulation/ai/SD_Action.h"
#include "simulation/motion/BM_AnimationConstants.h"

namespace GameModels::Base::Level::AI::Interactions::Actions::StaticData {

using eMovementType = client_view_data::ViewData_CharacterAiEnums_eMovementType;

// Each number must equal the value of the enumerator it names, since Describe pairs the table with
// an enum member: "Run" in the data stands for 2.
inline constexpr std::array<Engine::EnumName, 3> ceMovementTypeNames{
    {{"NotSpecified", 0}, {"Walk", 1}, {"Run", 2}}};
inline constexpr std::array<Engine::EnumName, 3> ceAnimationStateTypeNames{
    {{"Stay", 0}, {"Sit", 1}, {"Drive", 2}}};
// The extent is written out, so a new sub-state needs both an entry and a larger count; an extra
// entry alone doesn't compile.
inline constexpr std::array<Engine::EnumName, 20> ceAnimationSubStateTypeNames{{
    {"Idle", 0},         {"Talk", 1},
    {"Wave", 2},         {"Take", 3},
    {"Give", 4},         {"TakePhoto", 5},
    {"MakeOrder", 6},    {"Eat", 7},
    {"Drink", 8},        {"StartProduction", 9},
    {"Riot", 10},        {"Glad", 11},
    {"Clap", 12},        {"UseTopping", 13},
    {"Inspect", 14},     {"UseCashMachine", 15},
    {"CleanTable", 16},  {"CleanBarTable", 17},
    {"CleanOnWall", 18}, {"Dance", 19},
}};

// A response is itself an SD_ActionMessage, so replies can nest to any depth; a null
// ResponseMessage ends the chain.
class SD_ActionMessage : public Engine::StaticDataObject {
 public:
  float Chance = 0.0f;                  // 0 or less never sends
  Engine::TextFloatMap MessageWeights;  // message type id -> weight, in data order
  Engine::DataPtr<SD_ActionMessage> ResponseMessage;

  void Describe(Engine::FieldVisitor& v) override {
    v.Field("Chance", Chance);
    v.Field("MessageWeights", MessageWeights);
    v.Field("ResponseMessage", ResponseMessage);
  }
};

// Adds two delay ranges to a message. Only the outer record has them: the inherited
// ResponseMessage is declared as a plain SD_ActionMessage.
class SD_ActionMessageRepeated : public SD_ActionMessage {
 public:
  float DelayMin = 0.0f;
  float DelayMax = 0.0f;
  float RepeatDelayMin = 0.0f;
  float RepeatDelayMax = 0.0f;

  void Describe(Engine::FieldVisitor& v) override {
    // Without this call the inherited Chance, MessageWeights and ResponseMessage would not be
    // offered to the visitor, and data that sets them could not be read. The same holds for each
    // base call in the records below.
    SD_ActionMessage::Describe(v);
    v.Field("DelayMin", DelayMin);
    v.Field("DelayMax", DelayMax);
    v.Field("RepeatDelayMin", RepeatDelayMin);
    v.Field("RepeatDelayMax", RepeatDelayMax);
  }
};

class SD_InteractionAction : public Behaviours::StaticData::SD_Action {
 public:
  bool PriorityPosition = false;
  // Each of the three messages is optional and stays null when the data leaves it out, so check
  // before use.
  Engine::DataPtr<SD_ActionMessage> EnterMessage;
  Engine::DataPtr<SD_ActionMessageRepeated> StayMessage;
  Engine::DataPtr<SD_ActionMessage> ExitMessage;

  void Describe(Engine::FieldVisitor& v) override {
    SD_Action::Describe(v);
    v.Field("PriorityPosition", PriorityPosition);
    v.Field("EnterMessage", EnterMessage);
    v.Field("StayMessage", StayMessage);
    v.Field("ExitMessage", ExitMessage);
  }
};

class SD_SimpleAction : public SD_InteractionAction {
 public:
  // The two members are independent in the data: a node that sets CompleteTask to true and says
  // nothing else carries Failed as its result, so a successful completion has to be spelled out.
  bool CompleteTask = false;
  eResult CompleteTaskResult = eResult::Failed;

  void Describe(Engine::FieldVisitor& v) override {
    SD_InteractionAction::Describe(v);
    v.Field("CompleteTask", CompleteTask);
    v.Field("CompleteTaskResult", CompleteTaskResult, ceResultNames);
  }
};

class SD_MoveAction : public SD_InteractionAction {
 public:
  // The enum is generated from the protobuf view data, so its numbering is shared with that
  // message definition and ceMovementTypeNames has to follow it.
  eMovementType MovementType =
      client_view_data::ViewData_CharacterAiEnums_eMovementType_NotSpecified;
  float StoppingDistance = 0.0f;
  bool UpdateTargetPosition = false;

  void Describe(Engine::FieldVisitor& v) override {
    SD_InteractionAction::Describe(v);
    v.Field("MovementType", MovementType, ceMovementTypeNames);
    v.Field("StoppingDistance", StoppingDistance);
    v.Field("UpdateTargetPosition", UpdateTargetPosition);
  }
};

// The kinds that only carry a stopping distance.
class SD_DriveAction : public SD_InteractionAction {
 public:
  // BM_DriveAction compares this with the distance on the floor, and equality counts as arrived:
  // 0.5 accepts a target exactly 0.5 away, while the default 0 demands the exact x and z.
  float StoppingDistance = 0.0f;

  void Describe(Engine::FieldVisitor& v) override {
    SD_InteractionAction::Describe(v);
    v.Field("StoppingDistance", StoppingDistance);
  }
};

// Has the same field as SD_DriveAction but stays a type of its own, because the type named in the
// data is what selects the action class.
class SD_WaitInUsersQueueAction : public SD_InteractionAction {
 public:
  float StoppingDistance = 0.0f;

  void Describe(Engine::FieldVisitor& v) override {
    SD_InteractionAction::Describe(v);
    v.Field("StoppingDistance", StoppingDistance);
  }
};

class SD_LevelEntranceAction : public SD_InteractionAction {
 public:
  bool ComeInside = false;

  void Describe(Engine::FieldVisitor& v) override {
    SD_InteractionAction::Describe(v);
    v.Field("ComeInside", ComeInside);
  }
};

class SD_LookAtAction : public SD_InteractionAction {
 public:
  float MaxErrorAngle = 0.0f;  // degrees

  void Describe(Engine::FieldVisitor& v) override {
    SD_InteractionAction::Describe(v);
    v.Field("MaxErrorAngle", MaxErrorAngle);
  }
};

class SD_ChangeAnimStateAction : public SD_InteractionAction {
 public:
  // Used only together with ForcedAnimName; with an empty name BM_ChangeAnimStateAction never
  // reads it.
  bool ForcedMovementState = true;
  std::string ForcedAnimName;
  // Matters only while ForcedAnimName is empty, as a forced animation finishes the action at once.
  bool WaitForChange = false;
  eAnimationStateType AnimStateType = eAnimationStateType::Stay;
  eAnimationSubStateType AnimSubStateType = eAnimationSubStateType::Idle;

  void Describe(Engine::FieldVisitor& v) override {
    SD_InteractionAction::Describe(v);
    v.Field("ForcedMovementState", ForcedMovementState);
    v.Field("ForcedAnimName", ForcedAnimName);
    v.Field("WaitForChange", WaitForChange);
    v.Field("AnimStateType", AnimStateType, ceAnimationStateTypeNames);
    v.Field("AnimSubStateType", AnimSubStateType, ceAnimationSubStateTypeNames);
  }
};

class SD_StartProductionAction : public SD_InteractionAction {
 public:
  bool WaitUntilComplete = false;  // accepted in the data; no action reads it

  void Describe(Engine::FieldVisitor& v) override {
    SD_InteractionAction::Describe(v);
    v.Field("WaitUntilComplete", WaitUntilComplete);
  }
};

// These kinds add no data and inherit Describe, so they accept exactly the fields of
// SD_InteractionAction. They are separate classes so that each can be registered under its own
// name.
class SD_GiveProductAction : public SD_InteractionAction {};
class SD_TakeOrderAction : public SD_InteractionAction {};
class SD_TakeProductAction : public SD_InteractionAction {};
class SD_EatOrderAction : public SD_InteractionAction {};
class SD_AskForOrderAction : public SD_InteractionAction {};
class SD_ActionCraftItem : public SD_InteractionAction {};
class SD_RemoveProductAction : public SD_InteractionAction {};

}  // namespace GameModels::Base::Level::AI::Interactions::Actions::StaticData
