#pragma once
// RecordingEditorScreen: the environment editor screen seam's fake.
// Installs itself for its life; the test sets whether it is the current
// screen, its target and (SetReady) its ready flag, whose change reaches
// the listeners at the next flush.
#include "core/properties/EventedProperty.h"
#include "view/world/IUI_EnvironmentEditorScreen.h"
#include "view/world/environment/V_EnvObject.h"

namespace WorldViewTest {

class RecordingEditorScreen final : public IUI_EnvironmentEditorScreen {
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

  bool current = false;
  V_EnvObject* target = nullptr;

 private:
  CoreGame::EventedProperty<Engine::Object, bool> ready{false};
};

}  // namespace WorldViewTest
