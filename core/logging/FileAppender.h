#pragma once
// FileAppender: writes each event's text to a file, flushed after every
// event so a crash loses nothing already logged.
//
// Options: "File" (the path; ResolvePath may place it), "AppendToFile"
// ("true" by default; "false" starts the file empty). The file and its
// folders are made in ActivateOptions; a file that cannot be opened is
// reported to the back end's internal log and the appender writes nothing.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/logging/AppenderSkeleton.h"

namespace CoreGame {

class FileAppender : public AppenderSkeleton {
 public:
  bool SetOption(std::string_view name, std::string_view value) override;
  void ActivateOptions() override;
  void Close() override;

  const std::string& File() const { return file_; }
  void SetFile(std::string file) { file_ = std::move(file); }
  bool AppendToFile() const { return appendToFile_; }
  void SetAppendToFile(bool value) { appendToFile_ = value; }
  // The file being written, once active.
  const std::filesystem::path& Path() const { return path_; }

 protected:
  // Where the configured name is written; the name as it stands by default.
  virtual std::filesystem::path ResolvePath(const std::string& file) const { return file; }
  void Append(const LogEvent& event) override;
  // Opens Path(), appending or truncating.
  bool Open(bool append);
  // Bytes in the open file.
  std::uintmax_t WrittenBytes() const { return written_; }
  void WriteText(const std::string& text);

 private:
  std::string file_;
  bool appendToFile_ = true;
  std::filesystem::path path_;
  std::ofstream out_;
  std::uintmax_t written_ = 0;
};

}  // namespace CoreGame
