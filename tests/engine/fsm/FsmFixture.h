/*
 * Lets a test write a machine as JSON, run it frame by frame and read the order of its hooks from
 * a journal. The fixture registers the logging action and points its static journal at its own, so
 * one fixture at a time can be in use. The Machine overloads feed each other: text is parsed to a
 * document, a name becomes a scene object, and the last one attaches the component.
 */
#pragma once
// Shared set-up of the state-machine tests: a runtime on a manual clock, a
// journal action that records its hooks and can be told to finish, send
// events or fail in them, and machines made from document text.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/StateMachine.h"
#include "engine/platform/Clock.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/TestSupport.h"

namespace EngineTest {

// "Test.Log": writes "<tag>.<Hook>" to the journal.
class LogAction final : public Engine::Fsm::Action {
 public:
  // Static because the test does not create the actions itself and has no instance to hand a
  // journal to. Not owned; while null, nothing is written.
  static inline Journal* journal = nullptr;
  // Called on entry with the action, when set.
  static inline std::function<void(LogAction&)> onEnter;

  LogAction() = default;
  LogAction(const LogAction&) = default;

  // The names given here are the members a document may set. The updates counter is left out, so
  // it is run-time state only.
  void Describe(Engine::FieldVisitor& v) override {
    v.Field("tag", tag);
    v.Field("finish", finish);
    v.Field("update", update);
    v.Field("finishOnUpdate", finishOnUpdate);
    v.Field("enterEvent", enterEvent);
    v.Field("exitEvent", exitEvent);
    v.Field("fail", fail);
  }

  std::string tag = "a";
  bool finish = true;
  bool update = false;
  bool finishOnUpdate = false;
  std::string enterEvent;
  std::string exitEvent;
  std::string fail;  // the hook that throws
  int updates = 0;

 protected:
  // Writes before it throws, so a failing hook still shows in the journal: tag "a" with fail
  // "OnEnter" logs "a.OnEnter", then throws "a broke".
  void Log(const char* hook) {
    if (journal != nullptr)
      journal->push_back(tag + "." + hook);
    if (fail == hook)
      throw std::runtime_error(tag + " broke");
  }
  void OnAwake() override {
    // Comes before the log call, which may throw and skip the rest.
    SetReceivesUpdate(update);
    Log("OnAwake");
  }
  // The callback runs first and gets the action itself, so it can still change finish or
  // enterEvent for this entry. With both set, the action finishes before it sends its event.
  void OnEnter() override {
    Log("OnEnter");
    if (onEnter)
      onEnter(*this);
    if (finish)
      Finish();
    if (!enterEvent.empty())
      SendEvent(enterEvent);
  }
  void OnUpdate() override {
    ++updates;
    Log("OnUpdate");
    if (finishOnUpdate)
      Finish();
  }
  void OnExit() override {
    Log("OnExit");
    if (!exitEvent.empty())
      SendEvent(exitEvent);
  }
  void OnDispose() override { Log("OnDispose"); }
};

class FsmFixture : public ::testing::Test {
 protected:
  FsmFixture() {
    runtime.Machines().GetRegistry().RegisterAction<LogAction>("Test.Log");
    LogAction::journal = &journal;
  }
  // Runs before the members are destroyed, so hooks called while the runtime is torn down find no
  // journal. The callback is dropped too, as it may hold references to locals of a finished test.
  ~FsmFixture() override {
    LogAction::journal = nullptr;
    LogAction::onEnter = nullptr;
  }

  // A document from text, parsed as "test/doc".
  std::shared_ptr<const Engine::Fsm::MachineDocument> Doc(std::string_view text) {
    return runtime.Machines().Parse("test/doc", text);
  }
  Engine::Fsm::StateMachine& Machine(std::string_view text, std::string name = "m") {
    return Machine(Doc(text), std::move(name));
  }
  Engine::Fsm::StateMachine& Machine(std::shared_ptr<const Engine::Fsm::MachineDocument> doc,
                                     std::string name = "m") {
    Engine::SceneObject& o = runtime.Scenes().ActiveScene().CreateObject(std::move(name));
    return Machine(o, std::move(doc));
  }
  // The document is set before attaching, so the machine already has it when it joins the object.
  // The object then owns the machine, and the reference lasts as long as the component does.
  Engine::Fsm::StateMachine& Machine(Engine::SceneObject& o,
                                     std::shared_ptr<const Engine::Fsm::MachineDocument> doc) {
    auto machine = std::make_unique<Engine::Fsm::StateMachine>();
    machine->SetDocument(std::move(doc));
    return static_cast<Engine::Fsm::StateMachine&>(o.AttachComponent(std::move(machine)));
  }
  void Step() { runtime.Step(1.0f / 60.0f); }

  // The journal, errors and clock stand above the runtime so that they are built before it and
  // destroyed after it.
  Journal journal;
  CapturedErrors errors;
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
};

}  // namespace EngineTest
