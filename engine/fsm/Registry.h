#pragma once
// Registry: the closed set of classes a machine document may name, and the
// enumeration tables its Enum variables and parameters may name.
//
// Everything is registered under its full name and written in the data as
// "<full name>, Fsm" ("Fsm.SetBool, Fsm", "Cutscenes.CS_CompletePrepare,
// Fsm"). A new registry holds the variable kinds (Fsm.Bool, Fsm.Int,
// Fsm.Float, Fsm.String, Fsm.Object, Fsm.Enum, Fsm.Array, Fsm.Vector3) and
// the stock actions (StockActions.h). Nothing that is not registered is
// ever made from a document. Registering a name twice is a logic_error.
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/assets/StaticDataRegistry.h"
#include "engine/fsm/Action.h"

namespace Engine::Fsm {

class Registry {
 public:
  static constexpr std::string_view kModule = "Fsm";

  Registry();

  template <class T>
  void RegisterAction(std::string fullName) {
    static_assert(std::is_base_of_v<Action, T> && !std::is_abstract_v<T>);
    static_assert(std::is_copy_constructible_v<T>, "a machine copies its actions");
    data_.Register<T>(fullName);
    AddAction(typeid(T), std::move(fullName), [](const Action& a) -> std::unique_ptr<Action> {
      return std::make_unique<T>(static_cast<const T&>(a));
    });
  }
  // `names` must outlive the registry (a static table).
  void RegisterEnum(std::string name, EnumNames names);

  const StaticDataRegistry& Data() const { return data_; }
  // Null when not registered.
  const EnumNames* FindEnum(std::string_view name) const;
  // The registered name of an action's class; empty when unregistered.
  std::string_view NameOf(const Action& action) const;
  // A copy of a registered action for a machine.
  std::unique_ptr<Action> Copy(const Action& action) const;

 private:
  using Copier = std::unique_ptr<Action> (*)(const Action&);
  struct Entry {
    std::string name;
    Copier copy;
  };
  void AddAction(std::type_index type, std::string name, Copier copy);

  StaticDataRegistry data_{std::string(kModule)};
  std::unordered_map<std::type_index, Entry> actions_;
  std::map<std::string, EnumNames, std::less<>> enums_;
};

}  // namespace Engine::Fsm
