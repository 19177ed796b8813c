/*
 * Pairs class names with factories that the XML configuration can call to build appenders. Call it
 * before reading a configuration that uses these names, so that the factories can be found.
 */
#include "shell/logging/EngineAppenders.h"

#include <memory>

#include "core/logging/XmlConfigurator.h"
#include "shell/logging/CrashReportAppender.h"
#include "shell/logging/EngineDebugAppender.h"
#include "shell/logging/EngineFileAppender.h"
#include "shell/logging/EngineRollingFileAppender.h"
#include "shell/logging/EngineUdpRemotingAppender.h"

namespace CoreGame {

void RegisterEngineAppenders() {
  // The compiler does not tie the string to the class: after renaming a class, the string must
  // still match what the configuration files say.
  XmlConfigurator::RegisterAppender("CrashReportAppender",
                                    [] { return std::make_shared<CrashReportAppender>(); });
  XmlConfigurator::RegisterAppender("EngineFileAppender",
                                    [] { return std::make_shared<EngineFileAppender>(); });
  XmlConfigurator::RegisterAppender("EngineRollingFileAppender",
                                    [] { return std::make_shared<EngineRollingFileAppender>(); });
  XmlConfigurator::RegisterAppender("EngineDebugAppender",
                                    [] { return std::make_shared<EngineDebugAppender>(); });
  XmlConfigurator::RegisterAppender("EngineUdpRemotingAppender",
                                    [] { return std::make_shared<EngineUdpRemotingAppender>(); });
}

}  // namespace CoreGame
