/*
 * Finds variables by binary search over a vector sorted by name, and names their kinds from one
 * table.
 */
#include "engine/fsm/Variables.h"

#include <algorithm>
#include <array>

namespace Engine::Fsm {

namespace {

// The numbers repeat the order of VariableKind, which KindName casts to int32_t before the lookup,
// so a kind added to the enum needs its row here.
constexpr std::array<EnumName, 8> kKindNames{{{"Bool", 0},
                                              {"Int", 1},
                                              {"Float", 2},
                                              {"String", 3},
                                              {"Object", 4},
                                              {"Enum", 5},
                                              {"Array", 6},
                                              {"Vector3", 7}}};

}  // namespace

EnumNames VariableKindNames() {
  return kKindNames;
}

std::string_view KindName(VariableKind kind) {
  return EnumNameOf(kKindNames, static_cast<int32_t>(kind));
}

Variable* VariableSet::Find(std::string_view name) {
  const int32_t at = IndexOf(name);
  return at < 0 ? nullptr : &variables_[static_cast<size_t>(at)];
}

int32_t VariableSet::IndexOf(std::string_view name) const {
  // The search stops at the first name not less than the wanted one, so the equality test below
  // decides: with "a" and "c" held, "b" stops at index 1 and gives -1.
  const auto it = std::lower_bound(
      variables_.begin(), variables_.end(), name,
      [](const Variable& v, std::string_view n) { return std::string_view(v.Name()) < n; });
  if (it == variables_.end() || it->Name() != name)
    return -1;
  return static_cast<int32_t>(it - variables_.begin());
}

void VariableSet::ObjectVariables(std::vector<Variable*>& out) {
  for (Variable& v : variables_)
    if (v.Kind() == VariableKind::Object)
      out.push_back(&v);
}

}  // namespace Engine::Fsm
