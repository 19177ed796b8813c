/*
 * Appends rendered events to a file and counts its bytes. ActivateOptions resolves the configured
 * name and opens the file, so options must be set before it; Append then goes through WriteText.
 */
#include "core/logging/FileAppender.h"

#include <cctype>
#include <system_error>

#include "core/logging/LogLibRepository.h"

namespace CoreGame {
namespace {

bool ParseBool(std::string_view text, bool fallback) {
  std::string lower;
  for (char c : text)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true")
    return true;
  if (lower == "false")
    return false;
  // Unrecognised text keeps the caller's current value.
  return fallback;
}

}  // namespace

bool FileAppender::SetOption(std::string_view name, std::string_view value) {
  if (name == "File") {
    file_ = std::string(value);
    return true;
  }
  if (name == "AppendToFile") {
    appendToFile_ = ParseBool(value, appendToFile_);
    return true;
  }
  return AppenderSkeleton::SetOption(name, value);
}

bool FileAppender::Open(bool append) {
  // Opening an ofstream that still has a file open fails, so the old one is closed first.
  out_.close();
  std::error_code ec;
  if (path_.has_parent_path())
    std::filesystem::create_directories(path_.parent_path(), ec);
  // Binary mode keeps '\n' one byte, so written_ can count text.size().
  out_.open(path_, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  if (!out_) {
    LogLibRepository::InternalLog("appender '" + Name() + "' cannot open '" + path_.string() + "'");
    return false;
  }
  // Appending 20 bytes to a 100-byte file must give 120, so the count starts from the existing
  // size.
  written_ = append ? std::filesystem::file_size(path_, ec) : 0;
  if (ec)
    written_ = 0;
  return true;
}

void FileAppender::ActivateOptions() {
  path_ = ResolvePath(file_);
  Open(appendToFile_);
}

void FileAppender::Close() {
  out_.close();
}

void FileAppender::WriteText(const std::string& text) {
  // After a failed open, text is dropped here without an error.
  if (!out_.is_open())
    return;
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  out_.flush();
  written_ += text.size();
}

void FileAppender::Append(const LogEvent& event) {
  WriteText(RenderText(event));
}

}  // namespace CoreGame
