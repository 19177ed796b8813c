#pragma once
// ActionStageFixture: cutscene action tests run one stage whose machine is
// written by the test: `variables` and `states` are the machine's JSON
// members. "Test.Note" states write "<owner>:<tag>" to the journal; Noted()
// tells whether a tag was written.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/app/AppState_Lobby.h"
#include "core/components/GameTagsManager.h"
#include "core/components/TaggedBehaviour.h"
#include "engine/fsm/StateMachine.h"
#include "tests/view/cutscenes/support/CutsceneFixture.h"

namespace CutsceneTest {

class TaggedObject final : public CoreGame::TaggedBehaviour {};

// A lobby whose main part has loaded: the game cycle ticks, and with it
// the tag registry's tracked lookups.
class LoadedLobby : public Engine::WeakReferenceable, public CoreGame::AppState_Lobby {
 public:
  LoadedLobby() { RegisterInstance(*this, GetLifeToken()); }
  ~LoadedLobby() override { UnregisterInstance(*this); }
  bool IsMainPartLoadingComplete() const override { return true; }
  bool isMainPartPostCompleteFired() const override { return true; }
};

class ActionStageFixture : public CutsceneFixture {
 protected:
  void Stage(const std::string& stage, const std::string& variables, const std::string& states) {
    Template(stage, stage);
    Write("Fsm/" + stage + ".json", R"({ ")" + stage + R"(": { "variables": { )" + variables +
                                        R"( }, "states": [ )" + states + " ] } }");
    AddStage(stage, stage);
  }
  void Run(const std::vector<std::string>& stages) {
    Start();
    uint32_t id = 1;
    for (const std::string& stage : stages)
      Task(id++, stage);
    Update();
    manager->Prepare();
    Frame();
  }
  // Whether the machine of `stage` entered the Note state `tag`.
  bool Noted(const std::string& stage, const std::string& tag) const {
    return std::find(journal.begin(), journal.end(), stage + ":" + tag) != journal.end();
  }
  Engine::SceneObject& Tagged(const std::string& name, const std::string& tag) {
    Engine::SceneObject& o = rt.Scenes().ActiveScene().CreateObject(name);
    o.AddComponent<TaggedObject>().RegisterDynamicGameTag({tag});
    return o;
  }
  Engine::Fsm::StateMachine& Machine(const std::string& stage) {
    Engine::Fsm::StateMachine* machine = MachineOf(stage);
    EXPECT_NE(machine, nullptr) << stage;
    return *machine;
  }
  Engine::SceneObject* ObjectVar(const std::string& stage, const std::string& name) {
    auto v = Machine(stage).Variables().FindObject(name);
    return v ? v.Get() : nullptr;
  }
  std::string StateOf(const std::string& stage) { return Machine(stage).CurrentStateName(); }

  LoadedLobby lobby;
};

// A state `name` of one Note.
inline std::string NoteState(const std::string& name) {
  return R"({ "name": ")" + name + R"(", "actions": [ )" + Note(name) + " ] }";
}

}  // namespace CutsceneTest
