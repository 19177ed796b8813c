#pragma once
// IV_EnvObjectEditor: one editing run over one placed object, as the edit
// HUD and the editing widgets see it. Every operation is ignored once the
// run has ended (IsCompleted); OnCompleteEvent is raised exactly once, when
// it ends. Main thread only.
#include "core/events/IWeakEvent.h"
#include "core/properties/EventedProperty.h"

namespace Engine {
class Object;
}
namespace CoreGameImpl {
class SD_EnvObject;
}
class V_EnvObject;

class IV_EnvObjectEditor {
 public:
  using ReadyProperty = CoreGame::IEventedProperty<Engine::Object, bool>;

  virtual ~IV_EnvObjectEditor() = default;

  virtual bool IsCompleted() const = 0;
  virtual bool CanBeRotated() const = 0;
  virtual bool CanBeRemoved() const = 0;
  virtual bool CanChangeStyles() const = 0;
  virtual ReadyProperty& IsReady() = 0;
  virtual CoreGame::IWeakEventArgs0& OnCompleteEvent() = 0;
  virtual V_EnvObject* Target() const = 0;
  virtual const CoreGameImpl::SD_EnvObject* TargetStaticData() const = 0;
  virtual void Rotate() = 0;
  virtual void Remove() = 0;
  virtual void Complete() = 0;
  virtual void Cancel() = 0;
};
