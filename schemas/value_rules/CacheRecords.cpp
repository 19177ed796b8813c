/*
 * Builds the cache records and moves them between memory and disk. The record functions sit on the
 * byte functions: WriteRecordFile encodes a message in memory and hands the bytes to
 * WriteFileBytes, and ReadRecordFile parses what ReadFileBytes returned. Failed reads come back as
 * a status with a text, failed writes throw. The two localisation path builders check the language
 * code first, whereas LocalizationLocaleKey takes the code as it is.
 */
#include "schemas/value_rules/CacheRecords.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <regex>
#include <system_error>

#include <google/protobuf/message.h>

#include "core/Exceptions.h"
#include "engine/platform/DurableFile.h"

namespace ValueRules {

client_configs_crc::ConfigCrcEntry MakeConfigCrcEntry(uint32_t crc, std::string configData) {
  client_configs_crc::ConfigCrcEntry e;
  e.set_crc(StoredCrc(crc));
  e.set_config_data(std::move(configData));
  return e;
}

client_configs_crc::ConfigCrcEntry ConfigPlaceholder() {
  client_configs_crc::ConfigCrcEntry e;
  e.set_crc(kPlaceholderCrc);
  return e;
}

// Decides by the CRC field alone; the config data is not looked at.
bool IsPlaceholder(const client_configs_crc::ConfigCrcEntry& entry) {
  return entry.crc() == kPlaceholderCrc;
}

client_configs_crc::LocalizationCacheEntry MakeLocalizationCacheEntry(uint32_t crc,
                                                                      std::string utf8Data) {
  client_configs_crc::LocalizationCacheEntry e;
  e.set_crc(StoredCrc(crc));
  e.set_utf8_data(std::move(utf8Data));
  return e;
}

client_configs_crc::LocalizationCacheEntry LocalizationPlaceholder() {
  client_configs_crc::LocalizationCacheEntry e;
  e.set_crc(kPlaceholderCrc);
  return e;
}

bool IsPlaceholder(const client_configs_crc::LocalizationCacheEntry& entry) {
  return entry.crc() == kPlaceholderCrc;
}

std::string ConfigCacheFileName(uint32_t configId) {
  return std::to_string(configId);
}

// The length test runs first, so text over 64 characters never reaches the regex. The whole text
// must match: "en" and "en-US" pass, while "e" is too short and "en-" fails because a group needs
// at least one character after its separator.
bool IsValidLanguageCode(std::string_view code) {
  static const std::regex pattern("[A-Za-z]{2,3}([-_][A-Za-z0-9]{1,8})*");
  return code.size() <= 64 && std::regex_match(code.begin(), code.end(), pattern);
}

std::string LocalizationLocaleKey(std::string_view code) {
  return "Client:" + std::string(code);
}

namespace {

// Shared guard of the two path builders: a code such as "../x" throws before it is joined to the
// folder name.
void RequireLanguageCode(std::string_view code) {
  if (!IsValidLanguageCode(code)) {
    throw CoreGame::ArgumentException("Invalid language code \"" + std::string(code) + "\".",
                                      "code");
  }
}

}  // namespace

std::string LocalizationCacheFilePath(std::string_view code) {
  RequireLanguageCode(code);
  return "Localizations/General/" + std::string(code) + ".bytes";
}

std::string LocalizationResourcePath(std::string_view code) {
  RequireLanguageCode(code);
  return "Localizations/General/" + std::string(code);
}

RecordReadResult ReadFileBytes(const std::filesystem::path& path, std::string& out) {
  // With an error_code, exists returns false instead of throwing when the lookup itself fails, so
  // that case is reported as Missing too.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    return {RecordReadStatus::Missing, "No file " + path.string() + "."};
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return {RecordReadStatus::Unreadable,
            "Cannot open " + path.string() + ": " + std::strerror(errno) + "."};
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    return {RecordReadStatus::Unreadable, "Cannot read " + path.string() + "."};
  }
  out = std::move(bytes);
  return {};
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  // A bare file name has no parent to create. The outcome in ec is not examined; only the write
  // below decides whether this function throws.
  if (path.has_parent_path())
    std::filesystem::create_directories(path.parent_path(), ec);
  if (auto error = Engine::WriteFileDurably(path, bytes)) {
    // These step names must match the ones WriteFileDurably reports. For them the message names
    // the target; for other steps it names the temporary sibling, for example "46.tmp" for "46".
    if (error->step == "rename" || error->step == "sync folder")
      throw CoreGame::Exception("Cannot replace " + path.string() + ": " + error->reason + ".");
    std::filesystem::path temp = path;
    temp += ".tmp";
    throw CoreGame::Exception("Cannot write " + temp.string() + ": " + error->reason + ".");
  }
}

RecordReadResult ReadRecordFile(const std::filesystem::path& path, google::protobuf::Message& out) {
  std::string bytes;
  RecordReadResult read = ReadFileBytes(path, bytes);
  if (!read.ok())
    return read;
  // New gives an empty message of the same concrete type as out. Parsing into it keeps a
  // half-parsed record away from the caller, and the swap needs both messages to be of one type.
  std::unique_ptr<google::protobuf::Message> fresh(out.New());
  // An empty file is a valid encoding of a message without required fields, so it parses to
  // default values instead of being Corrupt.
  if (!fresh->ParseFromString(bytes)) {
    return {RecordReadStatus::Corrupt,
            "File " + path.string() + " holds no valid " + out.GetTypeName() + "."};
  }
  out.GetReflection()->Swap(&out, fresh.get());
  return {};
}

void WriteRecordFile(const std::filesystem::path& path, const google::protobuf::Message& record) {
  std::string bytes;
  // Encoding ends before the file is touched, so a failure here leaves the old record in place.
  if (!record.SerializeToString(&bytes)) {
    throw CoreGame::Exception("Cannot encode " + record.GetTypeName() + " for " + path.string() +
                              ".");
  }
  WriteFileBytes(path, bytes);
}

}  // namespace ValueRules
