// content_baker <content source folder> <output folder>
//
// Bakes the client's bundled content:
//   configs/game/<name>.json, configs/client/<name>.json
//       one protobuf-JSON source per config the two accessors register,
//       named by the config's registered name; each becomes a config cache
//       record (ConfigCrcEntry: the CRC-32 of the deterministic encoding and
//       the encoding) at Configs/Game/<id>.bytes or Configs/Client/<id>.bytes;
//       the baked set must then load in both accessors, as the client does;
//   localization/<code>.csv
//       a language table, as the localisation cache record
//       Localizations/General/<code>.bytes; a table of another language
//       than the game config's default one is completed from the default
//       language's table, so a partly translated language shows the
//       default text where it has none;
//   resources/**
//       copied as they are (settings assets, templates, scenes, the log
//       set-up); every .json among them must be well-formed JSON.
// Any problem is reported with the source file it concerns and the baker
// exits with 1, leaving no half-baked output behind.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

#include "client_configs_crc/configs_crc.pb.h"

#include "core/helpers/CrcGenerateUtils.h"
#include "schemas/support/MessageJson.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LanguageSource.h"
#include "shell/localization/LanguageTableFallback.h"

namespace fs = std::filesystem;

namespace {

class BakeError : public std::runtime_error {
 public:
  BakeError(const fs::path& file, const std::string& what)
      : std::runtime_error(file.string() + ": " + what) {}
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw BakeError(path, "cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw BakeError(path, "cannot be written");
}

std::string Encode(const google::protobuf::Message& message) {
  std::string bytes;
  google::protobuf::io::StringOutputStream stream(&bytes);
  google::protobuf::io::CodedOutputStream coded(&stream);
  coded.SetSerializationDeterministic(true);
  message.SerializeToCodedStream(&coded);
  coded.Trim();
  return bytes;
}

int32_t Crc(std::string_view bytes) {
  return static_cast<int32_t>(CoreGame::CrcGenerateUtils::Compute(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
}

using BakedConfigs = std::vector<std::pair<int32_t, client_configs_crc::ConfigCrcEntry>>;

// Every config the accessor registers, from its source file.
template <class TAccessor>
BakedConfigs BakeConfigs(const TAccessor& accessor,
                         const fs::path& sourceFolder,
                         const fs::path& outFolder) {
  BakedConfigs baked;
  std::set<std::string> expected;
  for (const auto& [configId, entry] : accessor.ConfigDescriptions()) {
    const fs::path source = sourceFolder / (entry.ConfigName() + ".json");
    expected.insert(source.filename().string());
    if (!fs::is_regular_file(source)) {
      throw BakeError(source, "missing: config " + std::to_string(configId) + " ('" +
                                  entry.ConfigName() + "') needs a source");
    }
    const google::protobuf::Message* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(entry.HolderType());
    std::unique_ptr<google::protobuf::Message> message(prototype->New());
    std::string error;
    if (!SchemaSupport::FromJson(ReadFile(source), *message, &error))
      throw BakeError(source, "not the JSON form of " + message->GetTypeName() + ": " + error);
    client_configs_crc::ConfigCrcEntry record;
    record.set_config_data(Encode(*message));
    record.set_crc(Crc(record.config_data()));
    if (!entry.IsParsablePayload(record.config_data()))
      throw BakeError(source, "its encoding does not parse back as " + message->GetTypeName());
    std::string bytes = record.SerializeAsString();
    // A config with no values has an empty payload whose CRC-32 is 0, so
    // its record would encode to nothing, and an empty record file reads as
    // no record at all. The payload field is then written explicitly
    // (field 2, length 0): the same record, in a file that is not empty.
    if (bytes.empty())
      bytes.assign("\x12\x00", 2);
    WriteFile(outFolder / (std::to_string(configId) + ".bytes"), bytes);
    baked.emplace_back(configId, std::move(record));
  }
  if (fs::is_directory(sourceFolder)) {
    for (const auto& item : fs::directory_iterator(sourceFolder)) {
      if (!expected.contains(item.path().filename().string()))
        throw BakeError(item.path(), "names no config this client registers");
    }
  }
  return baked;
}

// The baked set as the loading chain reads it: every table filled, the
// views joined with the game configs.
void CheckConfigsLoad(const BakedConfigs& game, const BakedConfigs& client, const fs::path& where) {
  try {
    CoreGameImpl::GameConfigsAccessor::CreateInstance().Init(game);
    CoreGameImpl::ClientConfigsAccessor& clientAccessor =
        CoreGameImpl::ClientConfigsAccessor::CreateInstance();
    clientAccessor.Init(client);
    clientAccessor.CreateGameConfigsDependentData();
  } catch (const std::exception& e) {
    throw BakeError(where, std::string("the baked configs do not load together: ") + e.what());
  }
}

// The game config's default language ("DefaultLanguage" of its profile
// settings); empty when the source has none.
std::string DefaultLanguageOf(const fs::path& globalConfig) {
  if (!fs::is_regular_file(globalConfig))
    return {};
  const nlohmann::json json = nlohmann::json::parse(ReadFile(globalConfig), nullptr, false);
  if (!json.is_object())
    return {};
  const auto settings = json.find("ProfileSettings");
  if (settings == json.end() || !settings->is_object())
    return {};
  const auto code = settings->find("DefaultLanguage");
  return code != settings->end() && code->is_string() ? code->get<std::string>() : std::string();
}

void BakeLocalizations(const fs::path& sourceFolder,
                       const fs::path& outFolder,
                       const std::string& defaultLanguage) {
  if (!fs::is_directory(sourceFolder))
    return;
  const fs::path defaultTable = sourceFolder / (defaultLanguage + ".csv");
  for (const auto& item : fs::directory_iterator(sourceFolder)) {
    const fs::path& source = item.path();
    if (source.extension() != ".csv")
      throw BakeError(source, "a language table must be a .csv file");
    std::string csv = ReadFile(source);
    try {
      Localization::LanguageSource check;
      check.ImportCSV(csv, ',');
      const std::string code = source.stem().string();
      if (!defaultLanguage.empty() && code != defaultLanguage && fs::is_regular_file(defaultTable))
        csv = Localization::LanguageTableWithFallback(csv, code, ReadFile(defaultTable),
                                                      defaultLanguage);
    } catch (const std::exception& e) {
      throw BakeError(source, std::string("not a language table: ") + e.what());
    }
    client_configs_crc::LocalizationCacheEntry record;
    record.set_utf8_data(csv);
    record.set_crc(Crc(csv));
    WriteFile(outFolder / (source.stem().string() + ".bytes"), record.SerializeAsString());
  }
}

void CopyResources(const fs::path& sourceFolder, const fs::path& outFolder) {
  if (!fs::is_directory(sourceFolder))
    return;
  for (const auto& item : fs::recursive_directory_iterator(sourceFolder)) {
    if (!item.is_regular_file())
      continue;
    const fs::path& source = item.path();
    const std::string bytes = ReadFile(source);
    if (source.extension() == ".json") {
      try {
        if (!nlohmann::json::accept(bytes))
          (void)nlohmann::json::parse(bytes).is_null();
      } catch (const std::exception& e) {
        throw BakeError(source, std::string("not well-formed JSON: ") + e.what());
      }
    }
    WriteFile(outFolder / fs::relative(source, sourceFolder), bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: content_baker <content source folder> <output folder>\n";
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path out = argv[2];
  // Baked next to the output and moved into place only when all is well.
  const fs::path staging = out.string() + ".baking";
  try {
    fs::remove_all(staging);
    fs::create_directories(staging);
    CoreGameImpl::GameConfigsAccessor gameRegistrations;
    CoreGameImpl::ClientConfigsAccessor clientRegistrations;
    const BakedConfigs game =
        BakeConfigs(gameRegistrations, source / "configs/game", staging / "Configs/Game");
    const BakedConfigs client =
        BakeConfigs(clientRegistrations, source / "configs/client", staging / "Configs/Client");
    CheckConfigsLoad(game, client, source / "configs");
    BakeLocalizations(source / "localization", staging / "Localizations/General",
                      DefaultLanguageOf(source / "configs/game/global.json"));
    CopyResources(source / "resources", staging);
    fs::remove_all(out);
    fs::rename(staging, out);
  } catch (const std::exception& e) {
    std::error_code ec;
    fs::remove_all(staging, ec);
    std::cerr << "content_baker: error: " << e.what() << "\n";
    return 1;
  }
  std::cout << "content_baker: baked " << source.string() << " into " << out.string() << "\n";
  return 0;
}
