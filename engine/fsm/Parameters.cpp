/*
 * Reads action parameters from data, finds them inside an action, and ties them to a machine's
 * variables. Describe serves two kinds of visitor: a reader fills in the fields and settles the
 * source, while a parameter walk is handed the parameter itself. In between, MachineDocument uses
 * the walk to check each parameter and store a variable index, which Bind turns into a pointer for
 * a given machine.
 */
#include "engine/fsm/Parameters.h"

#include <vector>

#include "engine/assets/MemberPresence.h"
#include "engine/assets/StaticDataObject.h"
#include "engine/scene/RecordList.h"

namespace Engine::Fsm {

void Parameter::Describe(FieldVisitor& visitor) {
  // A walking visitor wants the parameter as a whole, so its fields are not visited and its state
  // stays untouched.
  if (auto* parameters = dynamic_cast<ParameterVisitor*>(&visitor)) {
    parameters->VisitParameter(*this);
    return;
  }
  visitor.Field("var", var_);
  visitor.Field("global", global_);
  if (!output_)
    DescribeLiteral(visitor);
  // Visitors that can't tell which members were present leave the source as it was.
  const auto* members = dynamic_cast<const MemberPresence*>(&visitor);
  if (members == nullptr)
    return;
  given_.var = members->HasMember("var");
  given_.global = members->HasMember("global");
  // Either member counts, so an "enum" without a "value" is still a literal, though one with an
  // empty name.
  given_.literal =
      !output_ && HasLiteral() && (members->HasMember("value") || members->HasMember("enum"));
  if (given_.var) {
    source_ = Source::Variable;
  } else if (given_.global) {
    source_ = Source::Global;
  } else if (given_.literal) {
    source_ = Source::Literal;
  } else {
    source_ = Source::None;
    ClearLiteral();
  }
}

// Needs the index stored by Resolve. The old binding is dropped first, so a parameter without an
// index, or with one beyond the set's end, ends up unbound. bound_ points into the set, which must
// therefore outlive its use.
void Parameter::Bind(VariableSet& machine, VariableSet& globals) {
  bound_ = nullptr;
  if (index_ < 0)
    return;
  const auto at = static_cast<size_t>(index_);
  if (source_ == Source::Variable && at < machine.Count())
    bound_ = &machine.At(at);
  else if (source_ == Source::Global && at < globals.Count())
    bound_ = &globals.At(at);
}

void EnumParam::DescribeLiteral(FieldVisitor& visitor) {
  visitor.Field("enum", literalTable_);
  visitor.Field("value", literalName_);
}

// An empty name gives 0 without a look at the table. The error leaves out the enum's name because
// the caller puts it in front.
std::string EnumParam::ResolveLiteral(EnumNames table) {
  if (literalName_.empty()) {
    literal_ = 0;
    return {};
  }
  if (!EnumValueOf(table, literalName_, literal_))
    return "has no value '" + literalName_ + "'";
  return {};
}

namespace {

// Keeps fn by reference, so a walk must not outlive the callback; WalkParameters uses it within a
// single call.
class ParameterWalk final : public FieldVisitor, public ParameterVisitor {
 public:
  explicit ParameterWalk(const std::function<void(const std::string&, Parameter&)>& fn) : fn_(fn) {}

  void Visit(const FieldInfo& info, void* value) override {
    // Parameters are reached as records, and lists are searched element by element; other field
    // kinds can't hold one and are passed over.
    if (info.kind == FieldKind::Record) {
      const size_t mark = Push(info.name);
      static_cast<RecordField*>(value)->Describe(*this);
      path_.resize(mark);
    } else if (info.kind == FieldKind::RecordList) {
      auto& list = *static_cast<RecordListField*>(value);
      for (size_t i = 0; i < list.Size(); ++i) {
        const size_t mark = Push(info.name);
        path_ += "[" + std::to_string(i) + "]";
        list.DescribeAt(i, *this);
        path_.resize(mark);
      }
    }
  }
  void VisitParameter(Parameter& parameter) override { fn_(path_, parameter); }

 private:
  // Returns the old length so the caller can cut the path back afterwards. A field speed in
  // element 1 of items gives "items[1].speed"; an empty name adds no dot.
  size_t Push(std::string_view name) {
    const size_t mark = path_.size();
    if (!path_.empty() && !name.empty())
      path_ += '.';
    path_ += name;
    return mark;
  }

  const std::function<void(const std::string&, Parameter&)>& fn_;
  std::string path_;
};

}  // namespace

void WalkParameters(StaticDataObject& object,
                    const std::function<void(const std::string& path, Parameter&)>& fn) {
  ParameterWalk walk(fn);
  object.Describe(walk);
}

}  // namespace Engine::Fsm
