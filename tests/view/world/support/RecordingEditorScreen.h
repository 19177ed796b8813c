#pragma once
// RecordingEditorScreen: the environment editor screen seam's fake.
// Installs itself for its life; the test sets whether it is the current
// screen, its target and (SetReady) its ready flag, whose change reaches
// the listeners at the next flush. What the router asks of it is journaled.
#include <string>
#include <vector>

#include "core/properties/EventedProperty.h"
#include "model/commerce/BM_TradeLot.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/ui/IUI_EnvironmentEditorScreen.h"

namespace WorldViewTest {

class RecordingEditorScreen final : public CoreGame::IUI_EnvironmentEditorScreen {
 public:
  RecordingEditorScreen() { SetInstance(this); }
  ~RecordingEditorScreen() override {
    if (Instance() == this)
      SetInstance(nullptr);
  }
  RecordingEditorScreen(const RecordingEditorScreen&) = delete;
  RecordingEditorScreen& operator=(const RecordingEditorScreen&) = delete;

  bool IsCurrentScreen() const override { return current; }
  ReadyProperty& IsReady() override { return ready; }
  V_EnvObject* Target() const override { return target; }
  const CoreGameImpl::SD_EnvObject* TargetStaticData() const override {
    return target != nullptr ? target->StaticData() : nullptr;
  }
  void SetReady(bool value) { ready.SetValue(value); }
  bool IsMovementUpdateEnabled() const override { return movementUpdate; }
  void MountData(V_EnvObject& object, float, float, float, float) override {
    journal.push_back("mount " + object.GetSceneObject().Name());
  }
  void MountData(GameModels::BM_TradeLot& tradeLot, bool hasInInventory) override {
    journal.push_back("mount lot " + tradeLot.LotTypeId() +
                      (hasInInventory ? " from inventory" : ""));
  }
  void StartMove(const glm::vec2&, const glm::vec2&) override { journal.push_back("start move"); }
  void StopMove() override { journal.push_back("stop move"); }
  void UpdateInput(const glm::vec2&) override { journal.push_back("update input"); }
  void TrySingleMove(const glm::vec2&) override { journal.push_back("single move"); }

  bool movementUpdate = false;
  std::vector<std::string> journal;

  bool current = false;
  V_EnvObject* target = nullptr;

 private:
  CoreGame::EventedProperty<Engine::Object, bool> ready{false};
};

}  // namespace WorldViewTest
