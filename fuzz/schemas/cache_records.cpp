// Cache records read back from disk, and the language codes that name their
// files. A file either reads whole into its record, which writes and reads
// back to itself, or is Corrupt and leaves the record as it was; a code
// either passes the pattern and names a file inside the localisation folder,
// or every path from it is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include "client_configs_crc/configs_crc.pb.h"

#include "core/Exceptions.h"
#include "fuzz/support/MessageChecks.h"
#include "schemas/value_rules/CacheRecords.h"

using namespace FuzzSupport;
namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path p = fs::temp_directory_path() / ("fuzz_cache_records_" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  // Registered after the path exists, so it runs before the path is gone.
  static const bool cleanup = [] {
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(folder, ec);
    });
    return true;
  }();
  (void)cleanup;
  return folder;
}

void ReadRecord(std::string_view bytes, const google::protobuf::Message& prototype) {
  const fs::path path = Folder() / "record";
  ValueRules::WriteFileBytes(path, bytes);
  auto record = Sentinel(prototype);
  const auto before = Sentinel(prototype);
  const auto read = ValueRules::ReadRecordFile(path, *record);
  if (!read.ok()) {
    Check(read.status == ValueRules::RecordReadStatus::Corrupt, "a written file is found");
    Check(!read.error.empty(), "a failed read says why");
    CheckEqual(*record, *before, "a failed read leaves the record as it was");
    return;
  }
  ValueRules::WriteRecordFile(path, *record);
  auto back = Sentinel(prototype);
  Check(ValueRules::ReadRecordFile(path, *back).ok(), "a written record reads");
  CheckEqual(*back, *record, "a written record reads back to itself");
}

void CheckLanguageCode(std::string_view code) {
  if (!ValueRules::IsValidLanguageCode(code)) {
    bool refused = false;
    try {
      ValueRules::LocalizationCacheFilePath(code);
    } catch (const CoreGame::ArgumentException&) {
      refused = true;
    }
    Check(refused, "a path from an invalid code is refused");
    return;
  }
  Check(code.find_first_of("/\\.:") == std::string_view::npos && !code.empty(),
        "a valid code has no path characters");
  const fs::path file(ValueRules::LocalizationCacheFilePath(code));
  Check(file.parent_path() == "Localizations/General", "the file stays in its folder");
  Check(file.filename() == std::string(code) + ".bytes", "the file is named by the code");
  Check(ValueRules::LocalizationResourcePath(code) == "Localizations/General/" + std::string(code),
        "the resource path is named by the code");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string code = in.ConsumeRandomLengthString(16);
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  CheckLanguageCode(code);
  ReadRecord(bytes, client_configs_crc::ConfigCrcEntry::default_instance());
  ReadRecord(bytes, client_configs_crc::LocalizationCacheEntry::default_instance());
  return 0;
}
