#pragma once
// MachineDocument: one state machine as data, read and validated once per
// path and then shared read-only by every machine made from it.
//
// The document is static data (engine/assets/StaticDataReader.h) read
// through the Registry; its root has exactly one entry, from the machine's
// name to the machine:
//   { "intro": {
//       "variables": { "IsDone": { "$type": "Fsm.Bool, Fsm", "value": false } },
//       "startState": "Prepare",            (default: the first state)
//       "states": [ { "name": "Prepare",
//                     "actions": [ { "$type": "Fsm.SetBool, Fsm",
//                                    "variable": { "var": "IsDone" },
//                                    "value": { "value": true } } ],
//                     "transitions": [ { "event": "FINISHED", "to": "End" } ] },
//                   { "name": "End" } ],
//       "globalTransitions": [ { "event": "Abort", "to": "End" } ] } }
// Variables: Fsm.Bool, Int, Float, String and Vector3 with "value"; Fsm.Object
// (no literal: starts empty); Fsm.Enum with "enum" (a registered table) and
// "value" (a name; default the table's first); Fsm.Array with "element"
// (a kind name), "enum" for Enum elements, and "values" (Object elements
// take none).
//
// Parse refuses, with an FsmError naming the document and, where it
// applies, the state, the action (index and type) and the parameter: the
// reader's errors (broken JSON with line and position, an unregistered
// "$type", an unknown member), not exactly one machine, a machine without
// states, two states of one name, a startState or a "to" that names no
// state, a transition without an event, one event twice in a state (or
// twice among the global transitions), a variable whose enum table is not
// registered or whose value it lacks, a parameter whose variable or global
// is missing or of another kind or that writes more than one of a literal,
// a variable and a global, an enum literal its table lacks, and each
// action's own Validate(). Globals are a document of the same form whose
// states may be empty. Main thread only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/StaticDataObject.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Variables.h"
#include "engine/scene/RecordList.h"

namespace Engine::Fsm {

class Registry;

// --- the data as read

class VariableData : public StaticDataObject {
 public:
  virtual VariableKind Kind() const = 0;
};

template <class T, VariableKind K>
class LiteralVariableData final : public VariableData {
 public:
  VariableKind Kind() const override { return K; }
  void Describe(FieldVisitor& v) override { v.Field("value", value); }
  T value{};
};

using BoolVariableData = LiteralVariableData<bool, VariableKind::Bool>;
using IntVariableData = LiteralVariableData<int32_t, VariableKind::Int>;
using FloatVariableData = LiteralVariableData<float, VariableKind::Float>;
using StringVariableData = LiteralVariableData<std::string, VariableKind::String>;
using Vector3VariableData = LiteralVariableData<glm::vec3, VariableKind::Vector3>;

class ObjectVariableData final : public VariableData {
 public:
  VariableKind Kind() const override { return VariableKind::Object; }
};

class EnumVariableData final : public VariableData {
 public:
  VariableKind Kind() const override { return VariableKind::Enum; }
  void Describe(FieldVisitor& v) override {
    v.Field("enum", enumName);
    v.Field("value", value);
  }
  std::string enumName;
  std::string value;
};

// Bare bools of an array ("values": [true, false]); vector<bool> has no
// element to point at.
class BoolValues final : public RecordListField {
 public:
  size_t Size() const override { return items.size(); }
  void Resize(size_t size) override { items.resize(size); }
  void DescribeAt(size_t index, FieldVisitor& visitor) override {
    bool value = items.at(index) != 0;
    visitor.Field("", value);
    items.at(index) = value ? 1 : 0;
  }
  bool BareValues() const override { return true; }
  std::vector<uint8_t> items;
};

class ArrayVariableData final : public VariableData {
 public:
  VariableKind Kind() const override { return VariableKind::Array; }
  // "values" is read by the kind "element" names, so "element" comes first.
  void Describe(FieldVisitor& v) override;
  VariableKind element = VariableKind::Bool;
  std::string enumName;
  BoolValues bools;
  RecordList<int32_t> ints;
  RecordList<float> floats;
  RecordList<std::string> strings;  // String elements, and Enum ones by name
  RecordList<glm::vec3> vectors;
};

struct TransitionData {
  std::string event;
  std::string to;
  void Describe(FieldVisitor& v) {
    v.Field("event", event);
    v.Field("to", to);
  }
};

class StateData final : public StaticDataObject {
 public:
  void Describe(FieldVisitor& v) override {
    v.Field("name", name);
    v.Field("actions", actions);
    v.Field("transitions", transitions);
  }
  std::string name;
  DataList<Action> actions;
  RecordList<TransitionData> transitions;
};

class MachineData final : public StaticDataObject {
 public:
  void Describe(FieldVisitor& v) override {
    v.Field("variables", variables);
    v.Field("startState", startState);
    v.Field("states", states);
    v.Field("globalTransitions", globalTransitions);
  }
  DataMap<VariableData> variables;
  std::string startState;
  DataList<StateData> states;
  RecordList<TransitionData> globalTransitions;
};

// --- the validated document

class MachineDocument {
 public:
  static constexpr std::string_view kFinishedEvent = "FINISHED";
  // The event id of "FINISHED" in every document.
  static constexpr int32_t kFinishedId = 0;

  struct Transition {
    int32_t event;
    int32_t target;
  };

  // Throws FsmError. `globals` are the globals parameters may name (null:
  // none).
  static std::shared_ptr<MachineDocument> Parse(std::string path,
                                                std::string_view text,
                                                const Registry& registry,
                                                const VariableSet* globals);
  // The globals document: states may be empty, and no globals are known.
  static std::shared_ptr<MachineDocument> ParseGlobals(std::string path,
                                                       std::string_view text,
                                                       const Registry& registry);

  const std::string& Path() const { return path_; }
  const std::string& Name() const { return name_; }
  const MachineData& Data() const { return *data_; }

  size_t StateCount() const { return data_->states.Size(); }
  const StateData& StateAt(size_t i) const { return data_->states.At(i); }
  // -1 when no state has the name.
  int32_t FindState(std::string_view name) const;
  size_t StartState() const { return start_; }

  // The events any transition names ("FINISHED" first, always).
  const std::vector<std::string>& Events() const { return events_; }
  // -1 when no transition names the event (it can never be taken).
  int32_t FindEvent(std::string_view name) const {
    for (size_t i = 0; i < events_.size(); ++i) {
      const std::string& e = events_[i];
      if (e.size() != name.size())
        continue;
      size_t k = 0;
      while (k < name.size() && e[k] == name[k])
        ++k;
      if (k == name.size())
        return static_cast<int32_t>(i);
    }
    return -1;
  }
  // The target state of an event in a state (its own transitions first,
  // then the global ones), or -1.
  int32_t TargetOf(size_t state, int32_t event) const {
    return targets_[state * events_.size() + static_cast<size_t>(event)];
  }

  // The table TargetOf reads: by state, then event.
  const int32_t* Targets() const { return targets_.data(); }

  // Each machine's variables start as a copy of these.
  const VariableSet& InitialVariables() const { return initial_; }

 private:
  MachineDocument() = default;
  static std::shared_ptr<MachineDocument> ParseAny(std::string path,
                                                   std::string_view text,
                                                   const Registry& registry,
                                                   const VariableSet* globals,
                                                   bool isGlobals);

  std::string path_;
  std::string name_;
  std::unique_ptr<DataMap<MachineData>> root_;
  MachineData* data_ = nullptr;
  size_t start_ = 0;
  std::vector<std::string> events_;
  std::vector<std::vector<Transition>> transitions_;
  std::vector<Transition> globalTransitions_;
  std::vector<int32_t> targets_;    // by state, then event
  std::deque<VariableInfo> infos_;  // stable addresses for the variables
  VariableSet initial_;
};

}  // namespace Engine::Fsm
