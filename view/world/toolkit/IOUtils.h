#pragma once
// IOUtils: whole-file reads and writes (text, bytes, protobuf messages),
// directories and JSON pretty-printing, on full paths the caller builds.
//
// Writing, deleting and removing happen only strictly inside the
// application's persistent-data or temporary-cache folder (not on the
// folders themselves): any other path, or one with a ".." segment, is refused with an
// ArgumentException naming the path, and nothing is touched. Links are resolved before the check,
// and a removal deletes a link itself, never what it points to. Names that come from data go
// through SafeChild, which refuses an empty name, "." or "..", a separator, a drive or an absolute
// form.
//
// Reads pass the file system's errors on: a missing file on ReadTextFile is
// a filesystem_error (no such file); ReadBinaryFile and ReadBinaryObject
// answer none for a missing file; a parse error of ReadBinaryObject is a
// CoreGame::Exception. Writes go through a temporary sibling and a rename,
// creating missing parent folders. Main thread only; no state.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace CoreGame {

class IOUtils {
 public:
  static bool IsFileExist(const std::filesystem::path& path);
  static bool IsTemplateResourceExist(std::string_view resourcePath);

  static std::string ReadTextFile(const std::filesystem::path& path);
  static void WriteTextFile(const std::filesystem::path& path, std::string_view str);
  static std::optional<std::vector<uint8_t>> ReadBinaryFile(const std::filesystem::path& path);
  template <class TMessage>
  static std::optional<TMessage> ReadBinaryObject(const std::filesystem::path& path) {
    TMessage message;
    if (!ReadBinaryObjectInto(path, message))
      return std::nullopt;
    return message;
  }
  // False (and `out` unchanged) when the file does not exist.
  static bool ReadBinaryObjectInto(const std::filesystem::path& path,
                                   google::protobuf::Message& out);
  static void WriteBinaryFile(const std::filesystem::path& path, std::string_view bytes);
  static void WriteBinaryFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
  static void WriteBinaryObject(const std::filesystem::path& path,
                                const google::protobuf::Message& obj);

  static bool RemoveFile(const std::filesystem::path& path);
  static bool CreateDirectory(const std::filesystem::path& path);
  static bool IsDirectoryEmpty(const std::filesystem::path& path);
  static bool RemoveDirectory(const std::filesystem::path& path, bool isRemoveNotEmpty);

  static std::string JsonPrettify(std::string_view json);

  // `root` / `name` for a name from data; ArgumentException when the name
  // could leave `root`.
  static std::filesystem::path SafeChild(const std::filesystem::path& root, std::string_view name);
  static bool IsSafeName(std::string_view name);
  // Whether a write, delete or removal of `path` is allowed.
  static bool IsInWritableRoot(const std::filesystem::path& path);
};

}  // namespace CoreGame
