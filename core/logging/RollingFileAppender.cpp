/*
 * Writes events to a file and moves it aside to numbered backups, either before an event that
 * would exceed the size limit or once at activation. Options set the mode, limit and backup count;
 * opening, closing and writing are left to FileAppender.
 */
#include "core/logging/RollingFileAppender.h"

#include <cctype>
#include <system_error>

#include "core/logging/LogLibRepository.h"

namespace CoreGame {

std::optional<std::uintmax_t> RollingFileAppender::ParseFileSize(std::string_view text) {
  std::size_t i = 0;
  std::uintmax_t value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    // Leaves room for ten times the value plus any digit, so the next step cannot wrap.
    if (value > (UINTMAX_MAX - 9) / 10)
      return std::nullopt;
    value = value * 10 + static_cast<std::uintmax_t>(text[i++] - '0');
  }
  if (i == 0)
    return std::nullopt;
  std::string unit;
  // Spaces are skipped and case is ignored, so "10 mb" gives 10 * 1048576 = 10485760. "1.5MB"
  // leaves the unit ".5MB" and is refused.
  for (; i < text.size(); ++i) {
    if (!std::isspace(static_cast<unsigned char>(text[i])))
      unit += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
  }
  std::uintmax_t factor = 1;
  if (unit == "KB")
    factor = 1024;
  else if (unit == "MB")
    factor = 1024 * 1024;
  else if (unit == "GB")
    factor = 1024ull * 1024 * 1024;
  else if (!unit.empty())
    return std::nullopt;
  if (value > UINTMAX_MAX / factor)
    return std::nullopt;
  return value * factor;
}

bool RollingFileAppender::SetOption(std::string_view name, std::string_view value) {
  if (name == "RollingStyle") {
    mode_ = value == "Once" ? RollingMode::Once : RollingMode::Size;
    return true;
  }
  if (name == "MaximumFileSize") {
    if (auto size = ParseFileSize(value))
      maxFileSize_ = *size;
    else
      LogLibRepository::InternalLog("appender '" + Name() + "': no file size '" +
                                    std::string(value) + "'");
    // True means the name is known; a bad value is reported and the earlier limit stays.
    return true;
  }
  if (name == "MaxSizeRollBackups") {
    try {
      SetMaxSizeRollBackups(std::stoi(std::string(value)));
    } catch (...) {
      LogLibRepository::InternalLog("appender '" + Name() + "': no count '" + std::string(value) +
                                    "'");
    }
    return true;
  }
  return FileAppender::SetOption(name, value);
}

void RollingFileAppender::ActivateOptions() {
  FileAppender::ActivateOptions();
  if (mode_ == RollingMode::Once && WrittenBytes() > 0)
    RollOver();
}

void RollingFileAppender::RollOver() {
  // The file is closed before it is renamed, and Open below starts again at the base path.
  Close();
  std::error_code ec;
  const std::filesystem::path base = Path();
  auto backup = [&base](int n) {
    std::filesystem::path p = base;
    // Appends to the full file name, so "app.log" becomes "app.log.1".
    p += "." + std::to_string(n);
    return p;
  };
  if (maxBackups_ > 0) {
    std::filesystem::remove(backup(maxBackups_), ec);
    // Goes from the highest number down so no backup overwrites one not yet moved. With three
    // backups, .3 is removed, .2 becomes .3, .1 becomes .2 and the current file becomes .1.
    for (int n = maxBackups_ - 1; n >= 1; --n) {
      if (std::filesystem::exists(backup(n), ec))
        std::filesystem::rename(backup(n), backup(n + 1), ec);
    }
    std::filesystem::rename(base, backup(1), ec);
  }
  Open(false);
}

void RollingFileAppender::Append(const LogEvent& event) {
  const std::string text = RenderText(event);
  // An empty file is not rolled, so an event larger than the limit is still written whole. With
  // limit 100 and 90 bytes written, 10 more fit and 11 roll over.
  if (mode_ == RollingMode::Size && WrittenBytes() > 0 &&
      WrittenBytes() + text.size() > maxFileSize_) {
    RollOver();
  }
  WriteText(text);
}

}  // namespace CoreGame
