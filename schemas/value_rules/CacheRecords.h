#pragma once
// The client's cache records and their files.
// - CRCs: the back end's unsigned 32-bit CRC is kept bit for bit in the
//   signed `crc` field (2147483648 and up are stored negative); -1 marks a
//   placeholder that holds no data. Comparisons read the bits back unsigned.
// - Config cache file: one unframed ConfigCrcEntry, named by the config id
//   in decimal, no extension. Localisation cache file: one unframed
//   LocalizationCacheEntry at "Localizations/General/<code>.bytes"; the
//   language code must match [A-Za-z]{2,3} optionally followed by
//   "-" or "_" and 1 to 8 letters or digits, groups repeatable, so data never
//   steers the path (ArgumentException otherwise).
// - Files are written whole to a temporary sibling and then renamed over the
//   old one, so a failed or interrupted write never leaves a half-written
//   record. A read that fails reports why and leaves both the file and the
//   target message as they were.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "client_configs_crc/configs_crc.pb.h"

namespace google::protobuf {
class Message;
}

namespace ValueRules {

inline constexpr int32_t kPlaceholderCrc = -1;

constexpr int32_t StoredCrc(uint32_t crc) {
  return static_cast<int32_t>(crc);
}
constexpr uint32_t CrcFromStored(int32_t stored) {
  return static_cast<uint32_t>(stored);
}

client_configs_crc::ConfigCrcEntry MakeConfigCrcEntry(uint32_t crc, std::string configData);
client_configs_crc::ConfigCrcEntry ConfigPlaceholder();
bool IsPlaceholder(const client_configs_crc::ConfigCrcEntry& entry);

client_configs_crc::LocalizationCacheEntry MakeLocalizationCacheEntry(uint32_t crc,
                                                                      std::string utf8Data);
client_configs_crc::LocalizationCacheEntry LocalizationPlaceholder();
bool IsPlaceholder(const client_configs_crc::LocalizationCacheEntry& entry);

// "46" for config id 46.
std::string ConfigCacheFileName(uint32_t configId);

bool IsValidLanguageCode(std::string_view code);
// "Client:" + code, the translations service's key of a language.
std::string LocalizationLocaleKey(std::string_view code);
// "Localizations/General/" + code + ".bytes", relative to the persistent data path.
std::string LocalizationCacheFilePath(std::string_view code);
// "Localizations/General/" + code, the copy among the resources.
std::string LocalizationResourcePath(std::string_view code);

enum class RecordReadStatus { Ok, Missing, Unreadable, Corrupt };

struct RecordReadResult {
  RecordReadStatus status = RecordReadStatus::Ok;
  std::string error;  // empty when Ok
  bool ok() const { return status == RecordReadStatus::Ok; }
};

// Reads a whole file as bytes.
RecordReadResult ReadFileBytes(const std::filesystem::path& path, std::string& out);
// Writes the bytes as the whole file (Engine::WriteFileDurably: a flushed
// temporary sibling, renamed, then the folder flushed); creates missing
// parent folders. Throws CoreGame::Exception on failure.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// One unframed record: the file's bytes are exactly the message's encoding.
RecordReadResult ReadRecordFile(const std::filesystem::path& path, google::protobuf::Message& out);
void WriteRecordFile(const std::filesystem::path& path, const google::protobuf::Message& record);

}  // namespace ValueRules
