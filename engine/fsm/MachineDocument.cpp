/*
 * Turns the text of a state machine into a validated MachineDocument, or throws an FsmError that
 * says where the text is wrong. Both public entry points run through ParseAny, which works in a
 * fixed order: read the data, build the variables, check the states, number the events, fill the
 * transition table, then resolve action parameters. Later stages lean on earlier ones: transitions
 * look up states, and parameters look up the finished variable set. The small helpers build the
 * error text and look up enum tables, so a message carries the document, then the variable, state,
 * action or parameter concerned.
 */
#include "engine/fsm/MachineDocument.h"

#include <algorithm>

#include "engine/assets/StaticDataReader.h"
#include "engine/fsm/FsmError.h"
#include "engine/fsm/Registry.h"

namespace Engine::Fsm {

// Visits just the one list that matches the element kind; the other lists stay empty. For Object
// and Array no "values" member is visited at all, so the reader treats one in the text as an
// unknown member. Array as an element kind gets through here and is refused in ParseAny.
void ArrayVariableData::Describe(FieldVisitor& v) {
  v.Field("element", element, VariableKindNames());
  v.Field("enum", enumName);
  switch (element) {
    case VariableKind::Bool:
      v.Field("values", bools);
      break;
    case VariableKind::Int:
      v.Field("values", ints);
      break;
    case VariableKind::Float:
      v.Field("values", floats);
      break;
    // Enum elements stay as names at this point, because turning them into numbers needs the
    // registry; ParseAny does that.
    case VariableKind::String:
    case VariableKind::Enum:
      v.Field("values", strings);
      break;
    case VariableKind::Vector3:
      v.Field("values", vectors);
      break;
    case VariableKind::Object:
    case VariableKind::Array:
      break;  // no literal elements
  }
}

namespace {

// Being noreturn lets callers go on without a fallback: TableOf may dereference after its null
// check, and the Array case in ParseAny needs no break.
[[noreturn]] void Fail(const std::string& place, const std::string& reason) {
  throw FsmError(place + ": " + reason);
}

// The place is passed in so that the error names the variable or parameter that asked for the
// table. An empty name gets its own message, since quoting it would tell the reader nothing.
const EnumNames& TableOf(const Registry& registry,
                         const std::string& name,
                         const std::string& place) {
  const EnumNames* table = registry.FindEnum(name);
  if (table == nullptr)
    Fail(place, name.empty() ? std::string("names no enum table")
                             : "enum " + Quoted(name) + " is not registered");
  return *table;
}

// An empty name stands for the table's first value, or 0 when the table has no entries. This holds
// for enum variables and for single elements of an enum array; a name that is given but not in the
// table fails.
int32_t EnumValue(EnumNames table,
                  const std::string& enumName,
                  const std::string& name,
                  const std::string& place) {
  if (name.empty())
    return table.empty() ? 0 : table.front().value;
  int32_t value = 0;
  if (!EnumValueOf(table, name, value))
    Fail(place, "enum " + Quoted(enumName) + " has no value " + Quoted(name));
  return value;
}

}  // namespace

std::shared_ptr<MachineDocument> MachineDocument::Parse(std::string path,
                                                        std::string_view text,
                                                        const Registry& registry,
                                                        const VariableSet* globals) {
  return ParseAny(std::move(path), text, registry, globals, false);
}

// With null globals, a parameter in a globals document that names a global fails as missing, so
// globals can't refer to one another.
std::shared_ptr<MachineDocument> MachineDocument::ParseGlobals(std::string path,
                                                               std::string_view text,
                                                               const Registry& registry) {
  return ParseAny(std::move(path), text, registry, nullptr, true);
}

std::shared_ptr<MachineDocument> MachineDocument::ParseAny(std::string path,
                                                           std::string_view text,
                                                           const Registry& registry,
                                                           const VariableSet* globals,
                                                           bool isGlobals) {
  // The constructor is private, which std::make_shared could not call, hence the plain new.
  std::shared_ptr<MachineDocument> doc(new MachineDocument());
  doc->path_ = std::move(path);
  // Built from doc->path_ because the path argument has been moved from by now.
  const std::string label = "Machine document " + Quoted(doc->path_);
  doc->root_ = std::make_unique<DataMap<MachineData>>();
  try {
    // Reader errors are rethrown as FsmError, the type that MachineSystem::Load caches and
    // CheckTemplate translates; a StaticDataError would slip past both.
    StaticDataReader(registry.Data()).ReadMap(text, *doc->root_);
  } catch (const StaticDataError& e) {
    Fail(label, e.what());
  }
  if (doc->root_->Size() != 1)
    Fail(label,
         "holds " + std::to_string(doc->root_->Size()) + " machines; a document holds exactly one");
  // root_ keeps ownership of the machine; data_ is a plain pointer into it and stays valid as long
  // as the document does. FindState reads data_, so this must come before any state look-up.
  const auto& entry = *doc->root_->RawEntries().begin();
  doc->name_ = entry.first;
  doc->data_ = static_cast<MachineData*>(entry.second.get());
  MachineData& data = *doc->data_;

  // Variables, in name order (the map's).
  std::vector<Variable> variables;
  for (const auto& [name, raw] : data.variables.RawEntries()) {
    const auto& def = static_cast<const VariableData&>(*raw);
    const std::string place = label + ", variable " + Quoted(name);
    // The info lives in a deque because emplace_back there leaves references to earlier elements
    // valid, while a vector could move them as it grows. The variable is built on this info, and
    // the enum and array cases below go on filling it in.
    VariableInfo& info = doc->infos_.emplace_back();
    info.name = name;
    info.kind = def.Kind();
    Variable& v = variables.emplace_back(info);
    switch (def.Kind()) {
      case VariableKind::Bool:
        v.SetBool(static_cast<const BoolVariableData&>(def).value);
        break;
      case VariableKind::Int:
        v.SetInt(static_cast<const IntVariableData&>(def).value);
        break;
      case VariableKind::Float:
        v.SetFloat(static_cast<const FloatVariableData&>(def).value);
        break;
      case VariableKind::String:
        v.SetString(static_cast<const StringVariableData&>(def).value);
        break;
      case VariableKind::Vector3:
        v.SetVector3(static_cast<const Vector3VariableData&>(def).value);
        break;
      case VariableKind::Object:
        break;
      case VariableKind::Enum: {
        const auto& e = static_cast<const EnumVariableData&>(def);
        info.enumName = e.enumName;
        // The table has to be in the info before SetEnum, and TableOf fails first when the enum is
        // not registered, so EnumValue works on a real table.
        info.enumNames = TableOf(registry, e.enumName, place);
        v.SetEnum(EnumValue(info.enumNames, e.enumName, e.value, place));
        break;
      }
      case VariableKind::Array: {
        const auto& a = static_cast<const ArrayVariableData&>(def);
        info.element = a.element;
        auto& out = v.GetArray();
        switch (a.element) {
          case VariableKind::Array:
            Fail(place, "an array's elements can't be arrays");
          case VariableKind::Enum:
            info.enumName = a.enumName;
            info.enumNames = TableOf(registry, a.enumName, place);
            // The element's index goes into the place: a bad third name is reported as "value 2".
            for (size_t i = 0; i < a.strings.Size(); ++i)
              out.emplace_back(EnumValue(info.enumNames, a.enumName, a.strings.items[i],
                                         place + ", value " + std::to_string(i)));
            break;
          case VariableKind::Bool:
            // Bools are stored as bytes, so each is compared with 0 to add a bool element and not
            // an integer one.
            for (uint8_t b : a.bools.items)
              out.emplace_back(b != 0);
            break;
          case VariableKind::Int:
            for (int32_t i : a.ints.items)
              out.emplace_back(i);
            break;
          case VariableKind::Float:
            for (float f : a.floats.items)
              out.emplace_back(f);
            break;
          case VariableKind::String:
            for (const std::string& s : a.strings.items)
              out.emplace_back(s);
            break;
          case VariableKind::Vector3:
            for (const glm::vec3& x : a.vectors.items)
              out.emplace_back(x);
            break;
          // Object elements have no literal form, so the array starts empty.
          case VariableKind::Object:
            break;
        }
        // A stray "enum" on another element kind would otherwise be ignored without a word.
        if (a.element != VariableKind::Enum && !a.enumName.empty())
          Fail(place, "'enum' is for arrays of Enum elements");
        break;
      }
    }
  }
  // From here on a variable's position is fixed. Parameters store that index, and it fits every
  // machine because each starts from a copy of this set.
  doc->initial_ = VariableSet(std::move(variables));

  // States.
  if (data.states.Size() == 0 && !isGlobals)
    Fail(label, "has no states");
  for (size_t i = 0; i < data.states.Size(); ++i) {
    const std::string& name = data.states.At(i).name;
    if (name.empty())
      Fail(label + ", state " + std::to_string(i), "has no name");
    // FindState returns the first match, so a second state of the same name could never be the
    // target of a transition.
    for (size_t j = 0; j < i; ++j)
      if (data.states.At(j).name == name)
        Fail(label, "state " + Quoted(name) + " is defined twice");
  }
  // Without a startState, start_ keeps its default of 0, the first state.
  if (!data.startState.empty()) {
    const int32_t start = doc->FindState(data.startState);
    if (start < 0)
      Fail(label, "startState " + Quoted(data.startState) + " names no state");
    doc->start_ = static_cast<size_t>(start);
  }

  // Transitions.
  doc->events_.emplace_back(kFinishedEvent);
  // Turns one list of named transitions into pairs of event id and state index. An event not seen
  // before gets the next free id, so ids are shared by the whole document. Duplicates are looked
  // for within this list alone: a state may repeat a global event in order to override it.
  auto resolve = [&](const RecordList<TransitionData>& list, const std::string& place) {
    std::vector<Transition> out;
    for (const TransitionData& t : list.items) {
      if (t.event.empty())
        Fail(place, "a transition has no event");
      const int32_t target = doc->FindState(t.to);
      if (target < 0)
        Fail(place, "the transition on " + Quoted(t.event) + " goes to " + Quoted(t.to) +
                        ", which names no state");
      int32_t event = doc->FindEvent(t.event);
      if (event < 0) {
        event = static_cast<int32_t>(doc->events_.size());
        doc->events_.push_back(t.event);
      }
      for (const Transition& seen : out)
        if (seen.event == event)
          Fail(place, "event " + Quoted(t.event) + " has two transitions");
      out.push_back({event, target});
    }
    return out;
  };
  for (size_t i = 0; i < data.states.Size(); ++i)
    doc->transitions_.push_back(resolve(data.states.At(i).transitions,
                                        label + ", state " + Quoted(data.states.At(i).name)));
  doc->globalTransitions_ = resolve(data.globalTransitions, label + ", global transitions");
  // One look-up per event: a state's own transition, else the global one.
  const size_t events = doc->events_.size();
  // The row width is the event count, so the table can't be laid out until every list has been
  // resolved. Take states Prepare and End, FINISHED to End in Prepare, and a global Abort to End:
  // with two events the table is 1, 1 for Prepare and -1, 1 for End.
  doc->targets_.assign(data.states.Size() * events, -1);
  for (size_t i = 0; i < data.states.Size(); ++i) {
    // Global targets are written first so that the state's own transitions overwrite them.
    for (const Transition& t : doc->globalTransitions_)
      doc->targets_[i * events + static_cast<size_t>(t.event)] = t.target;
    for (const Transition& t : doc->transitions_[i])
      doc->targets_[i * events + static_cast<size_t>(t.event)] = t.target;
  }

  // Actions and their parameters.
  const VariableSet noGlobals;
  const VariableSet& known = globals != nullptr ? *globals : noGlobals;
  for (size_t i = 0; i < data.states.Size(); ++i) {
    StateData& state = data.states.At(i);
    for (size_t j = 0; j < state.actions.Size(); ++j) {
      Action& action = state.actions.At(j);
      const std::string place = label + ", state " + Quoted(state.name) + ", action " +
                                std::to_string(j) + " " + Quoted(registry.NameOf(action));
      // The callback runs for each parameter the action describes, nested ones included, and
      // member is its path within the action.
      WalkParameters(action, [&](const std::string& member, Parameter& p) {
        const std::string at = place + ", parameter " + Quoted(member);
        // Written() tells which members the text held. The source alone would hide a conflict,
        // because Parameter::Describe quietly prefers a variable to a global and a global to a
        // literal.
        const Parameter::Given& given = p.Written();
        if (given.literal && (given.var || given.global))
          Fail(at, "gives both a literal and a variable");
        if (given.var && given.global)
          Fail(at, "names both a variable and a global");
        if (p.UsesVariable()) {
          const bool global = p.GetSource() == Parameter::Source::Global;
          const VariableSet& set = global ? known : doc->initial_;
          const std::string what = (global ? "global " : "variable ") + Quoted(p.VariableName());
          const int32_t index = set.IndexOf(p.VariableName());
          if (index < 0)
            Fail(at, what + " is missing");
          const VariableInfo& info = set.At(static_cast<size_t>(index)).Info();
          if (info.kind != p.Kind())
            Fail(at, what + " is " + std::string(KindName(info.kind)) + ", not " +
                         std::string(KindName(p.Kind())));
          // Matching kinds are not enough for enums: the same number means different things in two
          // tables, so the table names must match too, unless the parameter takes any enum.
          if (p.Kind() == VariableKind::Enum && !p.AcceptsAnyEnum() &&
              info.enumName != p.EnumName())
            Fail(at,
                 what + " is of enum " + Quoted(info.enumName) + ", not " + Quoted(p.EnumName()));
          if (p.Kind() == VariableKind::Array && !p.AcceptsElement(info.element))
            Fail(at, what + " holds " + std::string(KindName(info.element)) +
                         " elements, which the parameter does not take");
          // Stores the index and not a pointer, since the document is shared; Parameter::Bind
          // later turns it into a variable of one machine.
          p.Resolve(index);
        } else if (p.GetSource() == Parameter::Source::Literal && p.Kind() == VariableKind::Enum) {
          auto& e = static_cast<EnumParam&>(p);
          // A literal may repeat the enum its parameter declares, but may not name another one.
          if (e.Declared() && !e.LiteralTable().empty() && e.LiteralTable() != e.EnumName())
            Fail(at, "names enum " + Quoted(e.LiteralTable()) + ", not " + Quoted(e.EnumName()));
          const std::string& table = e.Declared() ? e.EnumName() : e.LiteralTable();
          // Leaves the callback for this parameter alone; the walk goes on with the next.
          if (!e.Declared() && e.LiteralName().empty() && table.empty())
            return;  // the action's default: no value
          // The returned text is empty on success.
          const std::string error = e.ResolveLiteral(TableOf(registry, table, at));
          if (!error.empty())
            Fail(at, "enum " + Quoted(table) + " " + error);
        }
      });
      // Runs after the walk, so the action's own check sees enum literals and variable indexes
      // already resolved.
      if (const auto error = action.Validate())
        Fail(place, *error);
    }
  }
  return doc;
}

// Compares names one by one and returns the first match. ParseAny has refused duplicates before
// its own first call, so that match is the sole one.
int32_t MachineDocument::FindState(std::string_view name) const {
  for (size_t i = 0; i < data_->states.Size(); ++i)
    if (data_->states.At(i).name == name)
      return static_cast<int32_t>(i);
  return -1;
}

}  // namespace Engine::Fsm
