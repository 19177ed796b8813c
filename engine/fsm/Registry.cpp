/*
 * Ties each action class to its document name and to a function that copies it. Names lead to
 * classes through data_, while a live action leads back through its run-time type in actions_,
 * which NameOf and Copy share. The constructor fills both with the built-in set.
 */
#include "engine/fsm/Registry.h"

#include <stdexcept>

#include "engine/fsm/MachineDocument.h"
#include "engine/fsm/StockActions.h"

namespace Engine::Fsm {

Registry::Registry() {
  data_.Register<BoolVariableData>("Fsm.Bool");
  data_.Register<IntVariableData>("Fsm.Int");
  data_.Register<FloatVariableData>("Fsm.Float");
  data_.Register<StringVariableData>("Fsm.String");
  data_.Register<ObjectVariableData>("Fsm.Object");
  data_.Register<EnumVariableData>("Fsm.Enum");
  data_.Register<ArrayVariableData>("Fsm.Array");
  data_.Register<Vector3VariableData>("Fsm.Vector3");
  RegisterStockActions(*this);
}

void Registry::RegisterEnum(std::string name, EnumNames names) {
  // The name is moved into emplace below, so the error text needs its own copy.
  const std::string shown = name;
  if (!enums_.emplace(std::move(name), names).second)
    throw std::logic_error("enum table '" + shown + "' is registered twice");
}

const EnumNames* Registry::FindEnum(std::string_view name) const {
  const auto it = enums_.find(name);
  return it == enums_.end() ? nullptr : &it->second;
}

std::string_view Registry::NameOf(const Action& action) const {
  const auto it = actions_.find(std::type_index(typeid(action)));
  return it == actions_.end() ? std::string_view() : std::string_view(it->second.name);
}

std::unique_ptr<Action> Registry::Copy(const Action& action) const {
  // typeid gives the dynamic class behind the reference, so the copier's static_cast to that class
  // holds.
  const auto it = actions_.find(std::type_index(typeid(action)));
  if (it == actions_.end())
    throw std::logic_error("action class is not registered");
  return it->second.copy(action);
}

void Registry::AddAction(std::type_index type, std::string name, Copier copy) {
  actions_.insert_or_assign(type, Entry{std::move(name), copy});
}

}  // namespace Engine::Fsm
