#pragma once
// IUI_EnvironmentEditorScreen: the environment editor screen as the
// placement grids see it. The UI layer's screen implements it and installs
// itself while it lives (SetInstance with itself, SetInstance(nullptr) when
// it goes); the seam does not own it. Tests install the recording fake.
//
// - IsCurrentScreen: whether the UI manager's current screen is the editor.
// - IsReady: the screen's ready flag (shown and done with its intro).
// - Target / TargetStaticData: the object being edited and its static data;
//   null while the editor edits nothing.
// Main thread only.
#include "core/properties/EventedProperty.h"

namespace Engine {
class Object;
}
namespace CoreGameImpl {
class SD_EnvObject;
}
class V_EnvObject;

class IUI_EnvironmentEditorScreen {
 public:
  using ReadyProperty = CoreGame::IEventedProperty<Engine::Object, bool>;

  virtual ~IUI_EnvironmentEditorScreen() = default;

  static IUI_EnvironmentEditorScreen* Instance() { return instance_; }
  static void SetInstance(IUI_EnvironmentEditorScreen* screen) { instance_ = screen; }

  virtual bool IsCurrentScreen() const = 0;
  virtual ReadyProperty& IsReady() = 0;
  virtual V_EnvObject* Target() const = 0;
  virtual const CoreGameImpl::SD_EnvObject* TargetStaticData() const = 0;

 private:
  static inline IUI_EnvironmentEditorScreen* instance_ = nullptr;
};
