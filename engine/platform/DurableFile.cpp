/*
 * Carries out the replacement as a chain of named steps, each run through Step so that a test can
 * fail it. errno is the one channel for the cause: helpers leave it set when they return false,
 * and the caller turns it into text at once. The first failed step ends the chain.
 */
#include "engine/platform/DurableFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

// Runs one step: the test's injected errno, else the call's own result.
template <typename Call>
bool Step(const DurableWriteOptions& options, std::string_view name, Call&& call) {
  // An injected failure skips the real call, so a failed "close" step leaves fd open for the
  // caller's clean-up.
  if (options.beforeStep) {
    if (const int injected = options.beforeStep(name); injected != 0) {
      errno = injected;
      return false;
    }
  }
  return call();
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    // write may take fewer bytes than asked, so the loop continues from the count written so far.
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which means the current folder.
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  const int fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  // close may overwrite errno, which the caller still needs for its message.
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return synced;
}

}  // namespace

std::optional<DurableWriteError> WriteFileDurably(const std::filesystem::path& path,
                                                  std::string_view bytes,
                                                  const DurableWriteOptions& options) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  int fd = -1;
  const auto fail = [&](const char* step) {
    // The text is taken first because close and unlink can change errno.
    DurableWriteError error{step, std::strerror(errno)};
    if (fd >= 0)
      ::close(fd);
    ::unlink(temp.c_str());
    return error;
  };
  const mode_t mode = options.exactMode ? static_cast<mode_t>(*options.exactMode) : 0666;
  if (!Step(options, "open", [&] {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
        return fd >= 0;
      })) {
    return fail("open");
  }
  // An older temporary keeps its mode through O_CREAT: set it again.
  if (options.exactMode && !Step(options, "chmod", [&] { return ::fchmod(fd, mode) == 0; }))
    return fail("chmod");
  if (!Step(options, "write", [&] { return WriteAll(fd, bytes); }))
    return fail("write");
  if (!Step(options, "sync", [&] { return ::fsync(fd) == 0; }))
    return fail("sync");
  // A failed close still releases the descriptor: it is never closed twice.
  if (!Step(options, "close", [&] {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
      })) {
    return fail("close");
  }
  if (!Step(options, "rename", [&] { return ::rename(temp.c_str(), path.c_str()) == 0; }))
    return fail("rename");
  // The temporary has already been renamed, so this failure returns directly and has nothing to
  // remove.
  if (!Step(options, "sync folder", [&] { return SyncFolder(path.parent_path()); }))
    return DurableWriteError{"sync folder", std::strerror(errno)};
  return std::nullopt;
}

}  // namespace Engine
