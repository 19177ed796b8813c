#pragma once
// LogLibPropertySetterDefault: sets the global properties the XML
// configuration may name: "PersistentDataPath" (the app's persistent data
// folder) and "LogFileName" ("client.log").
#include "engine/scene/Component.h"
#include "shell/logging/ILogLibPropertySetter.h"

namespace CoreGame {

class LogLibPropertySetterDefault : public Engine::Component, public ILogLibPropertySetter {
 public:
  static constexpr const char* cLogFileName = "client.log";
  void SetProperties() override;
};

}  // namespace CoreGame
