/*
 * Writes small cutscene templates and machines to disk, then runs the model and the cutscene
 * manager over them. The constructor lays out the content and registers the actions; Start() then
 * loads the model and creates the manager. Tests edit the shared `doc` through Task(), Running()
 * and RemoveTask(), and the model sees those edits once Update() applies them. Frame() then moves
 * the runtime on, and the results are read from the journal, the manager's items and the loaded
 * machines.
 */
#pragma once
// CutsceneFixture: a model run over a temporary content root that holds the
// cutscene templates of the runtime tests, with the cutscene layer
// registered, the global game state, and the cutscene manager on its
// "Cutscenes" object.
//
// Templates (Prefabs/Cutscenes/<name>), each one machine (Fsm/<name>):
//   dummy_cutscene  the content's dummy machine
//   stage           prepares, notes the stage events, waits for "Done"
//                   after "OnDestroyEvent", then sets "IsCompleted"
//   unprepared      never prepares
//   no_completed    prepares and has no "IsCompleted" variable
//   self_end        prepares and sets "IsCompleted" at once
//   broken          names an unregistered action: refused
//   no_machine      carries no machine
// "Test.Note" writes "<object>:<tag>" to the journal when entered.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/StateMachine.h"
#include "engine/scene/SceneManager.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Root.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/shell/support/ShellTestRuntime.h"
#include "view/cutscenes/registration/CutsceneRegistration.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/cutscenes/runtime/CS_Manager.h"

namespace CutsceneTest {

using Journal = std::vector<std::string>;

// Finishes in the same call that enters it, so a state made of one note does not hold its machine
// up.
class NoteAction final : public Engine::Fsm::Action {
 public:
  // Static because machines create their actions from JSON by type name, which leaves no place to
  // pass a journal in. It is null outside a fixture's lifetime, and only one fixture can receive
  // notes at a time.
  static inline Journal* journal = nullptr;
  // The field name must stay equal to the "tag" key that Note() writes.
  void Describe(Engine::FieldVisitor& v) override { v.Field("tag", tag); }
  std::string tag;

 protected:
  void OnEnter() override {
    if (journal != nullptr)
      journal->push_back(Owner().Name() + ":" + tag);
    Finish();
  }
};

// Returns the JSON of one action to paste into an "actions" list. The tag is inserted unescaped,
// so it must not hold quotes or backslashes.
inline std::string Note(const std::string& tag) {
  return R"({ "$type": "Test.Note, Fsm", "tag": ")" + tag + R"(" })";
}

class CutsceneFixture : public ModelTest::ModelFixture {
 protected:
  CutsceneFixture() : ModelFixture(ShellTest::FreshTempDir("cutscenes")) {
    // Taken from the running resources, so that Write() puts files where the templates are looked
    // up.
    root = rt.Runtime().GetResources().ContentRoot();
    WriteMachines();
    CoreGame::RegisterCutsceneComponents();
    auto& registry = rt.Runtime().Machines().GetRegistry();
    CoreGame::RegisterCutsceneActions(registry);
    // Must be registered before a machine using it loads, since a machine that names an
    // unregistered action is refused.
    registry.RegisterAction<NoteAction>("Test.Note");
    NoteAction::journal = &journal;
  }
  ~CutsceneFixture() override {
    // This body runs before the journal member and the base class are destroyed, so a state
    // entered during that teardown finds null instead of a dead journal.
    NoteAction::journal = nullptr;
    // The error_code overload reports a failed removal through `ec`, so the destructor does not
    // throw over a leftover file.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // The path is relative to the content root. Missing folders are created and an existing file is
  // replaced, so a test can overwrite a machine before it is loaded.
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((root / path).parent_path());
    std::ofstream(root / path, std::ios::binary) << text;
  }
  // `machine` is the file name under Fsm/ without its extension; it may differ from the template's
  // name, so several templates can share one machine.
  void Template(const std::string& name, const std::string& machine) {
    Write("Prefabs/Cutscenes/" + name + ".json",
          R"({ "name": ")" + name +
              R"(", "components": [ { "type": "StateMachine", "fields": { "machine": "Fsm/)" +
              machine + R"(" } } ] })");
  }
  void WriteMachines() {
    Template("dummy_cutscene", "dummy_cutscene");
    Write("Fsm/dummy_cutscene.json", R"({ "dummy_cutscene": {
        "variables": { "IsCompleted": { "$type": "Fsm.Bool, Fsm", "value": false } },
        "states": [
          { "name": "Prepare", "actions": [ { "$type": "Cutscenes.CS_CompletePrepare, Fsm" } ] },
          { "name": "End", "actions": [ { "$type": "Fsm.SetBool, Fsm",
              "variable": { "var": "IsCompleted" }, "value": { "value": true } } ] } ],
        "globalTransitions": [ { "event": "OnDestroyEvent", "to": "End" } ] } })");
    Template("stage", "stage");
    Write("Fsm/stage.json", R"({ "stage": {
        "variables": { "IsCompleted": { "$type": "Fsm.Bool, Fsm" } },
        "states": [
          { "name": "Prepare", "actions": [ { "$type": "Cutscenes.CS_CompletePrepare, Fsm" } ] },
          { "name": "Any", "actions": [ )" +
                                Note("any") + R"( ] },
          { "name": "Noone", "actions": [ )" +
                                Note("noone") + R"( ] },
          { "name": "Closing", "actions": [ )" +
                                Note("destroy") + R"( ],
            "transitions": [ { "event": "Done", "to": "End" } ] },
          { "name": "End", "actions": [ { "$type": "Fsm.SetBool, Fsm",
              "variable": { "var": "IsCompleted" }, "value": { "value": true } } ] } ],
        "globalTransitions": [
          { "event": "OnDestroyEvent", "to": "Closing" },
          { "event": "G_StageAnySubTaskReadyToCompleteEvent", "to": "Any" },
          { "event": "G_StageNooneSubTaskReadyToCompleteEvent", "to": "Noone" } ] } })");
    // No state here runs CS_CompletePrepare, but "OnDestroyEvent" still reaches "End", so the
    // stage can be closed without ever having been prepared.
    Template("unprepared", "unprepared");
    Write("Fsm/unprepared.json", R"({ "unprepared": {
        "variables": { "IsCompleted": { "$type": "Fsm.Bool, Fsm" } },
        "states": [ { "name": "Wait" },
          { "name": "End", "actions": [ { "$type": "Fsm.SetBool, Fsm",
              "variable": { "var": "IsCompleted" }, "value": { "value": true } } ] } ],
        "globalTransitions": [ { "event": "OnDestroyEvent", "to": "End" } ] } })");
    // The "destroy" note is the visible trace that "OnDestroyEvent" arrived, as there is no
    // variable to read.
    Template("no_completed", "no_completed");
    Write("Fsm/no_completed.json", R"({ "no_completed": {
        "states": [
          { "name": "Prepare", "actions": [ { "$type": "Cutscenes.CS_CompletePrepare, Fsm" } ] },
          { "name": "Closing", "actions": [ )" +
                                       Note("destroy") + R"( ] } ],
        "globalTransitions": [ { "event": "OnDestroyEvent", "to": "Closing" } ] } })");
    Template("self_end", "self_end");
    Write("Fsm/self_end.json", R"({ "self_end": {
        "variables": { "IsCompleted": { "$type": "Fsm.Bool, Fsm" } },
        "states": [ { "name": "Prepare", "actions": [
            { "$type": "Cutscenes.CS_CompletePrepare, Fsm" },
            { "$type": "Fsm.SetBool, Fsm", "variable": { "var": "IsCompleted" },
              "value": { "value": true } } ] } ] } })");
    Template("broken", "broken");
    // Well-formed JSON, so the refusal comes from the action's type name and not from parsing.
    Write(
        "Fsm/broken.json",
        R"({ "broken": { "states": [ { "name": "A", "actions": [ { "$type": "Cutscenes.Nothing, Fsm" } ] } ] } })");
    Write("Prefabs/Cutscenes/no_machine.json", R"({ "name": "no_machine" })");
  }

  // A narrative stage whose view data names `cutscene` (a template name, or
  // a path as written when it holds a '/' or is empty).
  client_view_data::ViewData_NarrativeStage_GameStateDetails& AddStage(
      const std::string& id,
      const std::string& cutscene) {
    configs.AddNarrativeStage(id);
    // "stage" becomes "Prefabs/Cutscenes/stage", while "Other/stage" and the empty string are
    // stored unchanged.
    const std::string path = cutscene.empty() || cutscene.find('/') != std::string::npos
                                 ? cutscene
                                 : "Prefabs/Cutscenes/" + cutscene;
    (*configs.narrativeView.mutable_narrativestages())[id].set_cutscenename(path);
    // A second call for the same id replaces its cutscene name above but appends another details
    // entry here.
    auto* details = configs.narrativeView.add_narrativestagegamestatedetails();
    details->add_narrativestagestypeids(id);
    return *details;
  }
  // The manager is added only after the model exists. Until this has run, `manager` and
  // `cutscenesObject` are null, and helpers such as Items() and Machines() must not be called.
  void Start() {
    Load();
    CreateModel();
    cutscenesObject = &rt.Scenes().ActiveScene().CreateObject("Cutscenes");
    manager = &cutscenesObject->AddComponent<CoreGame::CS_Manager>();
  }

  // Adds an accepted narrative task whose unique id is the stage's name. Only `doc` changes, so
  // call Update() to bring it to the model.
  pdata::TaskProgressEntry& Task(uint32_t id, const std::string& stage) {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_narrativetasksprogress(), "Narrative", "Regular", id);
    task.set_uniqueid(stage);
    task.set_tasksourcetypeid(pdata::TaskSourceType_Narrative);
    task.set_isaccepted(true);
    return task;
  }
  // Looks only into the first entry of the first group, and the task must already have been added.
  pdata::TaskProgressEntry& Running(int index) {
    return *doc.mutable_narrativetasksprogress()
                ->mutable_groupsdata(0)
                ->mutable_groupentries(0)
                ->mutable_tasksprogress()
                ->mutable_runningtasks(index);
  }
  void RemoveTask(int index) {
    auto* tasks = doc.mutable_narrativetasksprogress()
                      ->mutable_groupsdata(0)
                      ->mutable_groupentries(0)
                      ->mutable_tasksprogress()
                      ->mutable_runningtasks();
    // Later tasks move down by one: after removing index 0, the task that was at 1 answers to
    // Running(0).
    tasks->DeleteSubrange(index, 1);
  }
  void Update() { ApplyAndFlush(doc); }
  // Flushes after every frame, not once at the end: Frame(2) runs frame, flush, frame, flush.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      rt.Frame();
      Flush();
    }
  }

  // The stage names of the manager's items, in order.
  std::vector<std::string> Items() const {
    std::vector<std::string> names;
    for (const auto& item : manager->StagesCutscenes())
      names.push_back(item->StageName);
    return names;
  }
  // The templates running under the manager, by object name.
  std::vector<std::string> Machines() const {
    std::vector<std::string> names;
    // Children that are no longer alive can still be counted under the parent, so they are
    // filtered out here.
    for (size_t i = 0; i < cutscenesObject->ChildCount(); ++i)
      if (cutscenesObject->Child(i).IsAlive())
        names.push_back(cutscenesObject->Child(i).Name());
    return names;
  }
  // `index` picks among the machines loaded for one item. Returns null when no item has that name
  // or none has that many machines, so callers check the result before use.
  Engine::Fsm::StateMachine* MachineOf(const std::string& stage, size_t index = 0) const {
    for (const auto& item : manager->StagesCutscenes())
      if (item->StageName == stage && index < item->LoadedFsmObjects().size())
        return item->LoadedFsmObjects()[index].FsmObj.Target();
    return nullptr;
  }
  int UiClosers() const {
    return state.Summary(CoreGame::CS_GlobalGameState::eChannel::Ui).Value();
  }

  std::filesystem::path root;
  Journal journal;
  // Kept across updates: each Update() applies the whole document with all edits made so far, not
  // just the latest one.
  pdata::PDataGameBase doc;
  CoreGame::CS_GlobalGameState state;
  Engine::SceneObject* cutscenesObject = nullptr;
  CoreGame::CS_Manager* manager = nullptr;
};

}  // namespace CutsceneTest
