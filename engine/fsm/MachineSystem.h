#pragma once
// MachineSystem: the state machines of one runtime: the registry of action
// classes and enum tables, the documents (read and validated once per path
// and shared), the globals, and the frame step (Runtime.h, step 8).
//
// - Load(path): the document at a resource path, cached with its outcome:
//   a path that fails keeps failing with the same FsmError, and a path that
//   leaves the content root is refused without being read.
// - LoadGlobals(path): reads the globals document once, before any machine
//   document loads (machines bind to the globals when they are made); a
//   later call is a logic_error.
// - CheckTemplate(t): every StateMachine in a template loaded from the
//   content must name a document that loads; otherwise the template is
//   refused (TemplateError Invalid naming the template, the node and the
//   document's error). The runtime runs it on each template it reads.
// - Step(): machines that became ready start, in the order they became
//   ready; then every started machine gets its update, in start order. A
//   steady frame allocates nothing.
// Main thread only.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fsm/MachineDocument.h"
#include "engine/fsm/Registry.h"
#include "engine/fsm/Variables.h"

namespace Engine {
class Resources;
class Template;
}  // namespace Engine

namespace Engine::Fsm {

class StateMachine;

class MachineSystem {
 public:
  // `resources` (may be null: nothing loads by path) outlives the system's use.
  explicit MachineSystem(Resources* resources);
  ~MachineSystem();
  MachineSystem(const MachineSystem&) = delete;
  MachineSystem& operator=(const MachineSystem&) = delete;

  // The current Runtime's, or null when none runs.
  static MachineSystem* Current();

  Registry& GetRegistry() { return registry_; }
  VariableSet& Globals() { return globals_; }
  void LoadGlobals(std::string_view path);

  // Throws FsmError.
  std::shared_ptr<const MachineDocument> Load(std::string_view path);
  // Parses text as the document at `path` (the globals known), uncached.
  std::shared_ptr<const MachineDocument> Parse(std::string path, std::string_view text) const;
  void CheckTemplate(const Template& t);

  void Step();
  // Started and not yet stopped or released, in start order.
  size_t RunningCount() const;

  // StateMachine side.
  void AddReady(StateMachine& machine);
  void AddStarted(StateMachine& machine);
  void Remove(StateMachine& machine);

 private:
  struct Cached {
    std::shared_ptr<const MachineDocument> document;
    std::string error;
  };

  Resources* resources_;
  Registry registry_;
  std::shared_ptr<const MachineDocument> globalsDocument_;
  VariableSet globals_;
  std::map<std::string, Cached, std::less<>> documents_;
  std::vector<StateMachine*> ready_;
  std::vector<StateMachine*> started_;
  bool stepping_ = false;
};

}  // namespace Engine::Fsm
