/*
 * Turns JSON configs on disk into protobuf bytes with a CRC. A file is parsed into a new message
 * made from the prototype, then encoded, and the CRC is taken over the encoded bytes, so spacing
 * in the JSON text does not change it. The helpers throw; the two readers catch and log, after
 * which the single-file reading gives nullopt and the folder reading goes on with the next file.
 */
#include "shell/config/ConfigDescriptorsEntryBase.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>

#include "core/Exceptions.h"
#include "core/helpers/CrcGenerateUtils.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "schemas/support/MessageJson.h"

namespace CoreGameImpl {
namespace {

// Reads the file and parses it as the JSON form of `out`; throws on failure.
void ParseJsonFile(const std::filesystem::path& path, google::protobuf::Message& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw CoreGame::Exception("Cannot open '" + path.string() + "'.");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad())
    throw CoreGame::Exception("Cannot read '" + path.string() + "'.");
  std::string error;
  if (!SchemaSupport::FromJson(text.str(), out, &error))
    throw CoreGame::Exception("Not the JSON form of " + out.GetTypeName() + ": " + error);
}

// Deterministic, so one JSON text always gives the same bytes and CRC.
std::string Encode(const google::protobuf::Message& message) {
  std::string bytes;
  google::protobuf::io::StringOutputStream stream(&bytes);
  google::protobuf::io::CodedOutputStream coded(&stream);
  // Without this, map fields may be written in a different order for two equal messages, and their
  // CRCs would differ.
  coded.SetSerializationDeterministic(true);
  if (!message.SerializeToCodedStream(&coded))
    throw CoreGame::Exception("Cannot encode " + message.GetTypeName() + ".");
  // The string stream hands out more buffer than gets written; Trim gives the unused tail back, so
  // the string ends at the last encoded byte before it is returned.
  coded.Trim();
  return bytes;
}

uint32_t Crc(std::string_view bytes) {
  return static_cast<uint32_t>(CoreGame::CrcGenerateUtils::Compute(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
}

}  // namespace

CoreGame::ILog& ConfigDescriptorsEntryBase::Logger() {
  static const std::unique_ptr<CoreGame::ILog> log =
      CoreGame::LogManager::GetLogger("ConfigsAccessor");
  return *log;
}

std::optional<ConfigBinaryStream> ConfigDescriptorsEntryBase::ReadJsonFile(
    const std::filesystem::path& path,
    const google::protobuf::Message& prototype) const {
  try {
    std::unique_ptr<google::protobuf::Message> message(prototype.New());
    ParseJsonFile(path, *message);
    ConfigBinaryStream result;
    result.bytes = Encode(*message);
    // The same 32 bits read as signed: 0xFFFFFFFF is stored as -1.
    result.crc = static_cast<int32_t>(Crc(result.bytes));
    return result;
  } catch (const std::exception& e) {
    Logger().Fatal(
        CoreGame::CompositeFormatter::Format(
            "Error in reading config data for '{0}' by path '{1}'.", {ConfigName(), path.string()}),
        e);
    return std::nullopt;
  }
}

std::optional<ConfigBinaryStream> ConfigDescriptorsEntryBase::ReadJsonDirectory(
    const std::filesystem::path& path,
    const google::protobuf::Message& prototype) const {
  std::error_code ec;
  // With the error code overload a path that cannot be examined, or that is a plain file, also
  // counts as no directory. This exception leaves the method; it is not logged here.
  if (!std::filesystem::is_directory(path, ec)) {
    throw CoreGame::NotImplementedException(CoreGame::CompositeFormatter::Format(
        "Not found directory for config entry '{0}'", {ConfigName()}));
  }
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(path, ec)) {
    // Takes direct children only, and the extension match is case-sensitive: "a.JSON" is passed
    // over.
    if (item.path().extension() == ".json" && item.is_regular_file(ec))
      files.push_back(item.path());
  }
  // By name, ordinal: the order does not depend on the file system.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    // Compares characters, not numbers: "10.json" comes before "2.json".
    return a.filename().string() < b.filename().string();
  });

  std::unique_ptr<google::protobuf::Message> merged;
  uint32_t crcSum = 0;
  for (const auto& file : files) {
    try {
      std::unique_ptr<google::protobuf::Message> message(prototype.New());
      ParseJsonFile(file, *message);
      // The sum of the CRCs of the single files, wrapping at 32 bits (0xFFFFFFFF + 2 gives 1), and
      // not the CRC of the merged bytes. Encode runs before the sum and the merge change, so a
      // file that fails there adds to neither.
      crcSum += Crc(Encode(*message));
      if (merged)
        merged->MergeFrom(*message);
      else
        merged = std::move(message);
    } catch (const std::exception& e) {
      Logger().Fatal(CoreGame::CompositeFormatter::Format(
                         "Error in reading config data for '{0}' by path '{1}'.",
                         {ConfigName(), file.string()}),
                     e);
    }
  }
  // Reached with nothing merged when the folder holds no matching file or every one failed.
  if (!merged)
    return std::nullopt;
  ConfigBinaryStream result;
  try {
    result.bytes = Encode(*merged);
  } catch (const std::exception& e) {
    Logger().Fatal(
        CoreGame::CompositeFormatter::Format(
            "Error in reading config data for '{0}' by path '{1}'.", {ConfigName(), path.string()}),
        e);
    return std::nullopt;
  }
  result.crc = static_cast<int32_t>(crcSum);
  return result;
}

}  // namespace CoreGameImpl
