/*
 * Gives level code a character view with a node in a real scene and a FakeCharacter behind it,
 * while its view calls are recorded as strings. What the view shows, such as the bubbles, is
 * answered from fields the test sets. There are two journals: the one here for view calls, and
 * interaction.journal for AI calls that reach the character.
 */
#pragma once
// FakeCharacterView: a recording stand-in for the world view's character,
// with its own scene node and a fake interaction object.
#include <memory>
#include <string>
#include <vector>

#include "client_view_data/view_data_icons.pb.h"

#include "core/events/WeakEvent.h"
#include "engine/scene/LifeToken.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "model/tasks/BM_Task.h"
#include "simulation/level/IV_Character.h"
#include "tests/simulation/support/AiFakes.h"

namespace SimTest {

class FakeCharacterView : public Engine::WeakReferenceable, public IV_Character {
 public:
  // The node is named from `uid`, not from the moved-from parameter. This relies on `uid` being
  // declared before `node`, since members are initialised in declaration order.
  FakeCharacterView(Engine::Scene& scene, std::string instanceUid)
      : uid(std::move(instanceUid)), node(&scene.CreateObject(uid)) {
    // View and AI character must share one uid, or lookups by uid would treat them as different
    // characters.
    interaction.uid = uid;
  }
  const Engine::LifeToken& GetLifeToken() const override {
    return Engine::WeakReferenceable::GetLifeToken();
  }
  const std::string& InstanceUid() const override { return uid; }
  const std::string& CharacterName() const override { return name; }
  std::string SmallIconName() const override { return "icon_" + uid; }
  Engine::SceneObject& SceneNode() override { return *node; }
  IBM_Character* CharacterInteraction() override { return &interaction; }
  // The task must not be null. The ready callback is dropped without being called, so code waiting
  // for it does not continue.
  void SetTask(const std::shared_ptr<GameModels::Base::Tasks::BM_Task>& task,
               bool isUpdateHud,
               ReadyCallback) override {
    journal.push_back("SetTask " + std::to_string(task->TaskInvId()) + (isUpdateHud ? " hud" : ""));
  }
  void SetFakeOrder(BM_Order_Fake&) override { journal.push_back("SetFakeOrder"); }
  bool HudShowsOrderBubble() const override { return orderBubble; }
  Engine::SceneObject* ShownInteractionBubble() override { return bubble; }
  void OnEnterArea() override { journal.push_back("OnEnterArea"); }
  void OnLeaveArea() override { journal.push_back("OnLeaveArea"); }
  void Init(const std::string& initUid,
            Engine::SceneObject& hud,
            const std::string& characterName,
            const client_view_data::ViewData_Icons&) override {
    journal.push_back("Init " + initUid + " " + hud.Name() + " " + characterName);
  }
  void Enable() override { journal.push_back("Enable"); }
  void Disable() override { journal.push_back("Disable"); }
  void EnableControl() override { journal.push_back("EnableControl"); }
  void DisableControl() override { journal.push_back("DisableControl"); }
  bool IsLockedSpawnResource() const override { return lockedSpawnResource; }
  // Not journaled; read the field.
  void SetIsLockedSpawnResource(bool value) override { lockedSpawnResource = value; }
  CoreGame::IWeakEventArgs1<IV_Character*>& TaskTimeComeEvent() override { return taskTimeCome; }
  // Ends only the view's token; `interaction` has its own Kill.
  void Kill() { KillLifeToken(); }

  std::string uid;
  std::string name = "Ann";
  bool orderBubble = false;
  bool lockedSpawnResource = false;
  CoreGame::WeakEventArgs1<IV_Character*> taskTimeCome;
  Engine::SceneObject* node;
  Engine::SceneObject* bubble = nullptr;
  FakeCharacter interaction;
  std::vector<std::string> journal;
};

}  // namespace SimTest
