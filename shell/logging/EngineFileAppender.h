#pragma once
// EngineFileAppender: the file appender with the configured name placed in
// the folder "Logs" of the app's temporary cache folder (in the editor: of
// the working folder); an absolute name stays as it is. With the name
// %property{LogFileName} the file is <cache>/Logs/client.log.
#include <filesystem>
#include <string>

#include "core/logging/FileAppender.h"

namespace CoreGame {

// Where the engine file appenders write a configured name.
std::filesystem::path EngineLogFilePath(const std::string& file);

class EngineFileAppender : public FileAppender {
 protected:
  std::filesystem::path ResolvePath(const std::string& file) const override;
};

}  // namespace CoreGame
