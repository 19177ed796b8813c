/*
 * Gives each test its own runtime, template files and journal, and routes what the probes report
 * into that journal through a global pointer. The constructor registers the component types and
 * sets the pointer before a test can load a template, and the destructor clears it. Tests then
 * create objects and advance frames through the helpers, and call Queued() to move from loads
 * served inside the call to loads spread over frames.
 */
#pragma once
// A headless run with templates on disk and a probe game component that
// journals its lifecycle, for the resource, pool and loader tests.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppState.h"
#include "core/components/GameBehaviour.h"
#include "core/components/ResourceManagerHost.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "shell/resources/ResourceManager.h"
#include "tests/shell/support/ShellTestRuntime.h"

namespace ShellResourcesTest {

// Probes are created from templates and cannot be handed a journal, so they find it here. Null
// switches recording off.
inline std::vector<std::string>* g_journal = nullptr;

class Probe : public CoreGame::GameBehaviour {
 public:
  // Filled from the template's fields, so that entries of the card and of its Fx child can be told
  // apart.
  std::string tag;
  void Describe(Engine::FieldVisitor& v) override {
    CoreGame::GameBehaviour::Describe(v);
    v.Field("tag", tag);
  }

 protected:
  void OnCreated() override { Note("Create"); }
  void OnConstructed() override {
    CoreGame::GameBehaviour::OnConstructed();
    Note("Construct");
  }
  void ClearBeforeDespawn() override {
    CoreGame::GameBehaviour::ClearBeforeDespawn();
    Note("Despawn");
  }

 private:
  // Joins tag and step, for example "card" and "Create" to "card.Create", the form the tests
  // compare against.
  void Note(const std::string& what) {
    if (g_journal != nullptr)
      g_journal->push_back(tag + "." + what);
  }
};

// No template written by the fixture contains it, so a lookup finds none until a test adds one by
// hand.
class Other : public Engine::Component {};

inline void RegisterFixtures() {
  // A local static is initialised once per process, so the types are registered a single time
  // however many fixtures are built.
  static const bool once = [] {
    Engine::ComponentRegistry::Register<Probe>("ResourcesTest.Probe");
    Engine::ComponentRegistry::Register<Other>("ResourcesTest.Other");
    return true;
  }();
  (void)once;
}

class ResourcesFixture : public testing::Test {
 protected:
  ResourcesFixture() {
    RegisterFixtures();
    g_journal = &journal;
    // A card with a probe, an inactive child with a probe and particles.
    rt.WriteResource("Prefabs/Card.json", R"({
      "name": "Card",
      "components": [ { "type": "ResourcesTest.Probe", "fields": { "tag": "card" } } ],
      "children": [ { "name": "Fx", "active": false, "components": [
        { "type": "ResourcesTest.Probe", "fields": { "tag": "fx" } },
        { "type": "ParticleSystem" } ] } ] })");
    rt.WriteResource("Prefabs/Plain.json", R"({ "name": "Plain" })");
    rt.WriteResource("Prefabs/Hidden.json", R"({ "name": "Hidden", "active": false })");
  }
  // The body runs before the members are destroyed, so a probe that goes down with the runtime
  // finds null and writes nothing.
  ~ResourcesFixture() override { g_journal = nullptr; }

  Engine::SceneManager& Scenes() { return rt.Runtime().Scenes(); }
  void Frame(int count = 1) { rt.Runtime().Frame(count); }
  Engine::SceneObject& NewObject(const std::string& name) {
    return Scenes().ActiveScene().CreateObject(name);
  }
  CoreGameImpl::ResourceManager& Manager() { return CoreGameImpl::ResourceManager::Instance(); }
  CoreGameImpl::PoolManager& Pools() { return CoreGameImpl::ResourceManager::PoolManager(); }
  Engine::SceneObject& ManagerObject() { return Manager().GetSceneObject(); }
  // Affects requests made from here on; a test that needs the synchronous mode again has to set
  // the state back to false.
  void Queued() { CoreGame::AppState::SetStateLoaded(true); }

  std::vector<std::string> journal;  // outlives the runtime
  ShellTest::ShellTestRuntime rt;
  // Declared last and so destroyed first: the callbacks' owner is gone before the runtime is torn
  // down.
  CoreGame::WeakCallbacksStorage storage;
};

}  // namespace ShellResourcesTest
