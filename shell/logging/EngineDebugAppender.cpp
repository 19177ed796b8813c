/*
 * Renders the event once, then picks the console call by level; the line break is removed because
 * EngineConsole adds its own on standard error.
 */
#include "shell/logging/EngineDebugAppender.h"

#include <string>

#include "shell/logging/EngineConsole.h"
#include "shell/logging/ErrorLevels.h"

namespace CoreGame {
void EngineDebugAppender::Append(const LogEvent& event) {
  const std::string text = WithoutLineBreak(RenderText(event));
  if (IsErrorLevel(event.level))
    EngineConsole::Error(text);
  else if (event.level == Level::WARN)
    EngineConsole::Warning(text);
  else
    EngineConsole::Log(text);
}

}  // namespace CoreGame
