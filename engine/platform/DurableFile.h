#pragma once
// WriteFileDurably: replaces a file so that a power loss leaves either its
// old or its new content, never a torn or empty one. The bytes go to
// "<path>.tmp" in the same folder, which is flushed to disk (fsync) before
// it is renamed over the file; then the folder is flushed, so the rename
// itself is on disk. The temporary is opened without following a link.
// On a failure before the rename the temporary is removed and the file
// keeps its old content; a failure to flush the folder comes after the
// file was replaced (folders that cannot be flushed, EINVAL, count as
// flushed). The folder must exist. Any thread; one writer per file.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct DurableWriteError {
  // "open", "chmod", "write", "sync", "close", "rename" or "sync folder".
  std::string step;
  // The system's text of the error.
  std::string reason;
};

struct DurableWriteOptions {
  // Set on the temporary whatever it held before; none: 0666 under the umask.
  std::optional<unsigned> exactMode;
  // Tests: called before each step; a non-zero errno fails that step.
  std::function<int(std::string_view step)> beforeStep;
};

std::optional<DurableWriteError> WriteFileDurably(const std::filesystem::path& path,
                                                  std::string_view bytes,
                                                  const DurableWriteOptions& options = {});

}  // namespace Engine
