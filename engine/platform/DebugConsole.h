#pragma once
// DebugConsole: the in-game developer console's registry of named actions.
// Each action belongs to an owner (any address the registrant chooses) and
// is listed in registration order; Unregister drops every action of an
// owner. Invoke runs the first action of that name (false when none). The
// registry does not decide whether developer actions exist in a build: the
// registrants do. Main thread only.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class DebugConsole {
 public:
  static void RegisterAction(const void* owner, std::string name, std::function<void()> action) {
    Actions().push_back({owner, std::move(name), std::move(action)});
  }
  static void Unregister(const void* owner) {
    std::erase_if(Actions(), [owner](const Entry& e) { return e.owner == owner; });
  }
  static std::vector<std::string> ActionNames() {
    std::vector<std::string> names;
    for (const Entry& e : Actions())
      names.push_back(e.name);
    return names;
  }
  static bool Invoke(std::string_view name) {
    for (const Entry& e : Actions())
      if (e.name == name) {
        // A copy: the action may unregister itself.
        std::function<void()> action = e.action;
        action();
        return true;
      }
    return false;
  }
  static void Reset() { Actions().clear(); }

 private:
  struct Entry {
    const void* owner;
    std::string name;
    std::function<void()> action;
  };
  static std::vector<Entry>& Actions() {
    static std::vector<Entry> actions;
    return actions;
  }
};

}  // namespace Engine
