#pragma once
// StaticDataRegistry: the closed set of classes a static-data document may
// name in "$type". A caller registers each class under its full name
// ("Namespace.Class"); the data writes "Namespace.Class, <Module>", where
// the module is the registry's, or the bare name for a registry without a
// module. Nothing outside the registry is ever made from a name in the
// data. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/StaticDataObject.h"

namespace Engine {

class StaticDataRegistry {
 public:
  explicit StaticDataRegistry(std::string module) : module_(std::move(module)) {}

  const std::string& Module() const { return module_; }

  // Registering one name twice is a logic_error.
  template <class T>
  void Register(std::string fullName) {
    static_assert(std::is_base_of_v<StaticDataObject, T> && !std::is_abstract_v<T>);
    Add(std::move(fullName),
        [] { return std::unique_ptr<StaticDataObject>(std::make_unique<T>()); });
  }

  // A new object of the class a "$type" value names; null when the value is
  // not "<registered name>, <Module>" (the registered name alone when the
  // module is empty).
  std::unique_ptr<StaticDataObject> Make(std::string_view typeText) const;
  // The "$type" value that names `fullName` (for authoring and tests).
  std::string TypeText(std::string_view fullName) const {
    return module_.empty() ? std::string(fullName) : std::string(fullName) + ", " + module_;
  }

 private:
  using Maker = std::unique_ptr<StaticDataObject> (*)();
  void Add(std::string fullName, Maker make);

  std::string module_;
  std::map<std::string, Maker, std::less<>> makers_;
};

}  // namespace Engine
