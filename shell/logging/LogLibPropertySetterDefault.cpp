/*
 * Publishes two global logging properties, the data folder and the log file name. KelvraLogManager
 * calls it through ILogLibPropertySetter, before it loads the XML configuration.
 */
#include "shell/logging/LogLibPropertySetterDefault.h"

#include "core/logging/LogLibRepository.h"
#include "engine/platform/Application.h"

namespace CoreGame {

void LogLibPropertySetterDefault::SetProperties() {
  LogLibRepository& repository = LogLibRepository::Instance();
  repository.SetGlobalProperty("PersistentDataPath",
                               Engine::Application::PersistentDataPath().string());
  repository.SetGlobalProperty("LogFileName", cLogFileName);
}

}  // namespace CoreGame
