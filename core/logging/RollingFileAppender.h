#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/logging/FileAppender.h"

namespace CoreGame {

// RollingFileAppender: a file appender that rolls the file over.
// Options beyond FileAppender's: "RollingStyle" ("Size", the default, rolls
// when the next event would take the file past "MaximumFileSize"; "Once"
// rolls once when activated), "MaximumFileSize" (bytes, or with "KB", "MB",
// "GB"; 10MB by default), "MaxSizeRollBackups" (the number of old files
// kept as <file>.1 (newest) to <file>.N; 0 keeps none). An event larger
// than the maximum still goes into a fresh file whole.
class RollingFileAppender : public FileAppender {
 public:
  enum class RollingMode { Size, Once };

  bool SetOption(std::string_view name, std::string_view value) override;
  void ActivateOptions() override;

  void SetMaximumFileSize(std::uintmax_t bytes) { maxFileSize_ = bytes; }
  void SetMaxSizeRollBackups(int count) { maxBackups_ = count < 0 ? 0 : count; }
  void SetRollingStyle(RollingMode mode) { mode_ = mode; }

  // "10MB" -> 10485760; nullopt for text that is no size.
  static std::optional<std::uintmax_t> ParseFileSize(std::string_view text);

 protected:
  void Append(const LogEvent& event) override;

 private:
  void RollOver();

  RollingMode mode_ = RollingMode::Size;
  std::uintmax_t maxFileSize_ = 10 * 1024 * 1024;
  int maxBackups_ = 0;
};

}  // namespace CoreGame
