/*
 * Loads and caches machine documents, and drives the state machines through each frame. Documents
 * are read through Resources, parsed against the shared registry and globals, and kept by path
 * along with any failure; the globals must come first because documents store indexes into them.
 * Machines enter a ready list, are started by Step, and are updated from a started list. Both
 * lists hold plain pointers, so a machine has to be taken out with Remove before it is destroyed.
 * While a step runs, removal blanks entries and does not shift them.
 */
#include "engine/fsm/MachineSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateError.h"
#include "engine/fsm/FsmError.h"
#include "engine/fsm/StateMachine.h"
#include "engine/scene/CachedCast.h"

namespace Engine::Fsm {

namespace {

std::string Label(std::string_view path) {
  return "Machine document '" + std::string(path) + "'";
}

// A document's text, through the safe-path check.
std::string ReadDocument(Resources* resources, std::string_view path) {
  if (!Resources::IsSafePath(path))
    throw FsmError(Label(path) +
                   ": the path is refused: resource paths stay inside the content root");
  // Without resources every path ends as "not found", the same as a file that can't be loaded.
  auto text = resources != nullptr ? resources->LoadText(path) : std::nullopt;
  if (!text)
    throw FsmError(Label(path) + ": not found");
  return std::move(*text);
}

// Climbs from the node to the root and puts each parent's name in front: for Pin under Hinge under
// the root Door it gives "Door/Hinge/Pin". The climb also ends at a node without a parent, in case
// root is not an ancestor.
std::string NodePath(const SceneObject& node, const SceneObject& root) {
  std::string path = node.Name();
  for (const SceneObject* p = &node; p != &root && p->Parent() != nullptr;) {
    p = p->Parent();
    path = p->Name() + "/" + path;
  }
  return path;
}

}  // namespace

MachineSystem::MachineSystem(Resources* resources) : resources_(resources) {
  // Room for 16 machines up front, so small scenes fill the lists without allocating.
  ready_.reserve(16);
  started_.reserve(16);
}

MachineSystem::~MachineSystem() = default;

std::shared_ptr<const MachineDocument> MachineSystem::Parse(std::string path,
                                                            std::string_view text) const {
  return MachineDocument::Parse(std::move(path), text, registry_, &globals_);
}

void MachineSystem::LoadGlobals(std::string_view path) {
  // Documents hold indexes into the globals, so replacing the set after a document has loaded
  // could make those point at other variables. A failed Load also leaves an entry in documents_
  // and so bars this call, whereas a failed LoadGlobals sets nothing and can be tried again.
  if (globalsDocument_ || !documents_.empty())
    throw std::logic_error("the globals load once, before any machine document");
  const std::string text = ReadDocument(resources_, path);
  globalsDocument_ = MachineDocument::ParseGlobals(std::string(path), text, registry_);
  // globals_ is a working copy whose values can change; globalsDocument_ is kept because it owns
  // the VariableInfo records behind the variables.
  globals_ = globalsDocument_->InitialVariables();
}

std::shared_ptr<const MachineDocument> MachineSystem::Load(std::string_view path) {
  // The map's transparent comparison finds a string_view without building a string, so a cache hit
  // makes no temporary key.
  if (const auto it = documents_.find(path); it != documents_.end()) {
    if (it->second.document)
      return it->second.document;
    throw FsmError(it->second.error);
  }
  // The entry is made before parsing so that a failure has somewhere to leave its text. A std::map
  // reference stays valid when other entries are added.
  Cached& cached = documents_[std::string(path)];
  try {
    cached.document = Parse(std::string(path), ReadDocument(resources_, path));
  } catch (const FsmError& e) {
    cached.error = e.what();
    throw;
  }
  return cached.document;
}

void MachineSystem::CheckTemplate(const Template& t) {
  std::vector<StateMachine*> machines;
  // Every template read is checked: a cast per component type, not per component.
  CachedComponentsInChildren(t.Root(), machines, true);
  for (StateMachine* machine : machines) {
    const std::string place = "Template '" + t.Path() + "', node '" +
                              NodePath(machine->GetSceneObject(), t.Root()) +
                              "', component 'StateMachine', field 'machine': ";
    if (machine->MachinePath().empty())
      throw TemplateError(TemplateError::Kind::Invalid, place + "names no machine document");
    try {
      // The returned document is dropped here, but it stays in the cache for the machines made
      // from the template.
      Load(machine->MachinePath());
    } catch (const FsmError& e) {
      throw TemplateError(TemplateError::Kind::Invalid, place + e.what());
    }
  }
}

// The search keeps a machine that becomes ready twice before a step from being started twice.
void MachineSystem::AddReady(StateMachine& machine) {
  machine.listed_ = true;
  if (std::find(ready_.begin(), ready_.end(), &machine) == ready_.end())
    ready_.push_back(&machine);
}

// Has no duplicate check, so a machine must be added once per start; a second entry would give it
// two updates a step.
void MachineSystem::AddStarted(StateMachine& machine) {
  machine.listed_ = true;
  started_.push_back(&machine);
}

void MachineSystem::Remove(StateMachine& machine) {
  if (!machine.listed_)
    return;
  machine.listed_ = false;
  for (auto* list : {&ready_, &started_}) {
    // Step walks the lists by index. If A, at 0 of A, B, C, were erased during its own update, B
    // would move to 0 and the loop would go on with C, skipping B. A null keeps the positions, and
    // Step clears it out later.
    if (stepping_)
      std::replace(list->begin(), list->end(), &machine, static_cast<StateMachine*>(nullptr));
    else
      std::erase(*list, &machine);
  }
}

void MachineSystem::Step() {
  stepping_ = true;
  // Those that became ready before the step; one made now waits for the next.
  const size_t ready = ready_.size();
  for (size_t i = 0; i < ready; ++i) {
    StateMachine* machine = ready_[i];
    // Cleared before Start, so that a machine made ready again during the call gets a new entry
    // for the next step. A machine found inactive here also loses its place and needs another
    // AddReady.
    ready_[i] = nullptr;
    if (machine != nullptr && machine->IsAlive() && machine->IsActiveAndEnabled())
      machine->Start();
  }
  // The size is read anew on each pass, so a machine added to started_ during this step is updated
  // in the same step. Indexing also survives the vector growing, which an iterator would not.
  for (size_t i = 0; i < started_.size(); ++i)
    if (StateMachine* machine = started_[i])
      machine->Update();
  stepping_ = false;
  if (ready > 0)
    std::erase(ready_, nullptr);
  std::erase(started_, nullptr);
}

size_t MachineSystem::RunningCount() const {
  return static_cast<size_t>(std::count_if(started_.begin(), started_.end(), [](StateMachine* m) {
    // Entries can be null when this is called in the middle of a step.
    return m != nullptr && m->IsRunning();
  }));
}

}  // namespace Engine::Fsm
