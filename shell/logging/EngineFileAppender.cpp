/*
 * Puts relative log names in a "Logs" folder, under the working directory in the editor and the
 * temporary cache path elsewhere.
 */
#include "shell/logging/EngineFileAppender.h"

#include <system_error>

#include "engine/platform/Application.h"

namespace CoreGame {

std::filesystem::path EngineLogFilePath(const std::string& file) {
  const std::filesystem::path name(file);
  if (name.is_absolute())
    return name;
  // With an error code, current_path returns an empty path on failure instead of throwing, which
  // leaves the relative "Logs/<name>".
  std::error_code ec;
  const std::filesystem::path base = Engine::Application::IsEditor()
                                         ? std::filesystem::current_path(ec)
                                         : Engine::Application::TemporaryCachePath();
  return base / "Logs" / name;
}

std::filesystem::path EngineFileAppender::ResolvePath(const std::string& file) const {
  return EngineLogFilePath(file);
}

}  // namespace CoreGame
