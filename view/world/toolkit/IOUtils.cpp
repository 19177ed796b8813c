/*
 * Reads and writes whole files through shared byte functions, with one gate in front of changes.
 * Writes, removals and directory creation pass RequireWritable before they alter the disk; reads
 * are not limited to the writable folders. The text, vector and message writers all end in the
 * string_view overload of WriteBinaryFile, so they share its check.
 */
#include "view/world/toolkit/IOUtils.h"

#include <system_error>

#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

#include "core/Exceptions.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateError.h"
#include "engine/platform/Application.h"
#include "schemas/value_rules/CacheRecords.h"

namespace CoreGame {

namespace fs = std::filesystem;

namespace {

// Compares whole path parts, so "a/../b" is caught while a file named "a..b" passes.
bool HasDotDot(const fs::path& path) {
  for (const auto& part : path) {
    if (part == "..")
      return true;
  }
  return false;
}

// `path` with its links resolved as far as it exists.
fs::path Resolved(const fs::path& path) {
  std::error_code ec;
  // weakly_canonical resolves the part that exists and appends the rest in normal form, so a file
  // that is yet to be created can be checked too.
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? fs::absolute(path).lexically_normal() : resolved;
}

// Expects `path` to be resolved already; only the root is resolved here. With root /data/app, the
// path /data/app/save/a.bin gives save/a.bin and passes, /data/app gives "." and /data/app2/x
// gives ../app2/x, and both are refused.
bool Within(const fs::path& path, const fs::path& root) {
  if (root.empty())
    return false;
  const fs::path r = Resolved(root);
  const fs::path rel = path.lexically_relative(r);
  // Strictly below the root: the root itself is never removed or replaced.
  return !rel.empty() && rel != "." && *rel.begin() != ".." && !rel.is_absolute();
}

void RequireWritable(const fs::path& path) {
  if (!IOUtils::IsInWritableRoot(path))
    throw ArgumentException(
        "The path is outside the persistent data and cache folders: '" + path.string() + "'",
        "path");
}

// Missing gets its own error code, so a caller can tell an absent file from the other read
// failures, which become io_error.
[[noreturn]] void ThrowRead(const fs::path& path, const ValueRules::RecordReadResult& read) {
  const auto code = read.status == ValueRules::RecordReadStatus::Missing
                        ? std::make_error_code(std::errc::no_such_file_or_directory)
                        : std::make_error_code(std::errc::io_error);
  throw fs::filesystem_error(read.error, path, code);
}

// Deletes the entries of `dir`, then `dir`; links are removed, not followed.
void RemoveTree(const fs::path& dir) {
  std::vector<fs::path> entries;
  // The entries are gathered before the first deletion, because it is unspecified whether a
  // directory iterator still reports entries removed during the walk.
  for (const auto& entry : fs::directory_iterator(dir))
    entries.push_back(entry.path());
  for (const fs::path& entry : entries) {
    // symlink_status looks at the link itself, so a link to a folder is no directory here and
    // takes the plain remove branch.
    const fs::file_status status = fs::symlink_status(entry);
    if (fs::is_directory(status))
      RemoveTree(entry);
    else
      fs::remove(entry);
  }
  // fs::remove deletes a folder only when it is empty, so this has to follow the loop.
  fs::remove(dir);
}

}  // namespace

// Both separators and the colon are refused on every platform: "save.bin" passes, "a/b" and "C:x"
// do not.
bool IOUtils::IsSafeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..")
    return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == ':' || c == '\0')
      return false;
  }
  return !fs::path(name).is_absolute();
}

fs::path IOUtils::SafeChild(const fs::path& root, std::string_view name) {
  // Checked before joining, because the path operator / drops the root when its right side is
  // absolute.
  if (!IsSafeName(name))
    throw ArgumentException("Unsafe file name: '" + std::string(name) + "'", "name");
  return root / fs::path(name);
}

bool IOUtils::IsInWritableRoot(const fs::path& path) {
  // The ".." test needs the path as given, since resolving removes such parts.
  if (path.empty() || HasDotDot(path))
    return false;
  const fs::path resolved = Resolved(path);
  return Within(resolved, Engine::Application::PersistentDataPath()) ||
         Within(resolved, Engine::Application::TemporaryCachePath());
}

bool IOUtils::IsFileExist(const fs::path& path) {
  std::error_code ec;
  // The error_code overload answers false on a failure instead of throwing; a folder is false as
  // well.
  return fs::is_regular_file(path, ec);
}

bool IOUtils::IsTemplateResourceExist(std::string_view resourcePath) {
  Engine::Resources* resources = Engine::Resources::Current();
  if (resources == nullptr)
    return false;
  try {
    // The test loads the template, and one that raises TemplateError counts as not existing.
    return resources->LoadTemplate(resourcePath) != nullptr;
  } catch (const Engine::TemplateError&) {
    return false;
  }
}

std::string IOUtils::ReadTextFile(const fs::path& path) {
  std::string text;
  const ValueRules::RecordReadResult read = ValueRules::ReadFileBytes(path, text);
  if (!read.ok())
    ThrowRead(path, read);
  return text;
}

void IOUtils::WriteTextFile(const fs::path& path, std::string_view str) {
  WriteBinaryFile(path, str);
}

std::optional<std::vector<uint8_t>> IOUtils::ReadBinaryFile(const fs::path& path) {
  if (!IsFileExist(path))
    return std::nullopt;
  std::string bytes;
  const ValueRules::RecordReadResult read = ValueRules::ReadFileBytes(path, bytes);
  // The file can vanish between the check above and the read, so this status gives the same answer
  // as that check.
  if (read.status == ValueRules::RecordReadStatus::Missing)
    return std::nullopt;
  if (!read.ok())
    ThrowRead(path, read);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool IOUtils::ReadBinaryObjectInto(const fs::path& path, google::protobuf::Message& out) {
  if (!IsFileExist(path))
    return false;
  std::string bytes;
  const ValueRules::RecordReadResult read = ValueRules::ReadFileBytes(path, bytes);
  if (read.status == ValueRules::RecordReadStatus::Missing)
    return false;
  if (!read.ok())
    ThrowRead(path, read);
  // Parsing replaces what `out` held, and after a failed parse it may be partly filled.
  if (!out.ParseFromString(bytes))
    throw Exception("File " + path.string() + " holds no valid " + out.GetTypeName() + ".");
  return true;
}

void IOUtils::WriteBinaryFile(const fs::path& path, std::string_view bytes) {
  RequireWritable(path);
  ValueRules::WriteFileBytes(path, bytes);
}

void IOUtils::WriteBinaryFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  WriteBinaryFile(path,
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void IOUtils::WriteBinaryObject(const fs::path& path, const google::protobuf::Message& obj) {
  std::string bytes;
  obj.SerializeToString(&bytes);
  WriteBinaryFile(path, bytes);
}

bool IOUtils::RemoveFile(const fs::path& path) {
  RequireWritable(path);
  // Removing a file that does not exist is no error for fs::remove, so the result is true then
  // too; real failures throw.
  fs::remove(path);
  return true;
}

bool IOUtils::CreateDirectory(const fs::path& path) {
  RequireWritable(path);
  fs::create_directories(path);
  return true;
}

bool IOUtils::IsDirectoryEmpty(const fs::path& path) {
  // An iterator that equals the end at once has no entries. A path that is missing or no folder
  // throws.
  return fs::directory_iterator(path) == fs::directory_iterator();
}

bool IOUtils::RemoveDirectory(const fs::path& path, bool isRemoveNotEmpty) {
  std::error_code ec;
  // Comes before the gate, so a missing path, a file or a link answers false even outside the
  // writable folders, with no exception.
  if (!fs::is_directory(fs::symlink_status(path, ec)))
    return false;
  RequireWritable(path);
  if (!isRemoveNotEmpty && !IsDirectoryEmpty(path))
    return false;
  RemoveTree(path);
  return true;
}

// Malformed text makes the parser throw.
std::string IOUtils::JsonPrettify(std::string_view json) {
  // Ordered, so members keep the order they were written in.
  return nlohmann::ordered_json::parse(json).dump(2);
}

}  // namespace CoreGame
