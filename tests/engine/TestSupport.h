/*
 * Turns engine callbacks into strings that a test can compare in order. Hooks become "tag.hook"
 * entries in a journal owned by the test, and reported errors become "where: message" entries held
 * by the capturing object.
 */
#pragma once
// Shared fixtures for the engine tests: a component that records its hooks
// and a capturing error handler.
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/ErrorReporter.h"
#include "engine/scene/Component.h"

namespace EngineTest {

using Journal = std::vector<std::string>;

// The journal is borrowed and must outlive the component's last hook. With a null journal the
// hooks log nothing, but the two update counters still run.
class Recorder : public Engine::Component {
 public:
  explicit Recorder(Journal* journal = nullptr, std::string tag = "r")
      : journal_(journal), tag_(std::move(tag)) {}

  Journal* journal_;
  std::string tag_;
  int updates = 0;
  int endUpdates = 0;

  void Log(const char* hook) {
    if (journal_ != nullptr)
      journal_->push_back(tag_ + "." + hook);
  }

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationQuit() override { Log("OnApplicationQuit"); }
  void OnValidate() override { Log("OnValidate"); }
  void OnFrameUpdate() override {
    ++updates;
    Log("OnFrameUpdate");
  }
  void OnEndOfFrameUpdate() override {
    ++endUpdates;
    Log("OnEndOfFrameUpdate");
  }
  void OnLateUpdate() override { Log("OnLateUpdate"); }
};

// Collects reported errors for the life of the object.
class CapturedErrors {
 public:
  // The handler captures this, which is why copying is deleted and the destructor uninstalls it.
  // The destructor sets an empty handler, not the previous one, so captures don't nest.
  CapturedErrors() {
    Engine::ErrorReporter::SetHandler([this](std::string_view where, std::exception_ptr e) {
      std::string what;
      try {
        // Rethrowing is the way to reach the message inside an exception_ptr; anything not derived
        // from std::exception is recorded with an empty message.
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        what = ex.what();
      } catch (...) {
      }
      entries.push_back(std::string(where) + ": " + what);
    });
  }
  ~CapturedErrors() { Engine::ErrorReporter::SetHandler({}); }
  CapturedErrors(const CapturedErrors&) = delete;
  CapturedErrors& operator=(const CapturedErrors&) = delete;

  std::vector<std::string> entries;
};

}  // namespace EngineTest
