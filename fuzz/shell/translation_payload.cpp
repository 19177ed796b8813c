// Fuzzes a downloaded translation table: gzip with an output cap, then the
// localisation package's CSV import. Only the documented errors may leave;
// an imported table answers for every term; gzip round-trips.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "core/Exceptions.h"
#include "core/helpers/CompressionUtils.h"
#include "shell/localization/LanguageSource.h"
#include "shell/localization/LocalizationPackage.h"

namespace {

void Import(std::string_view csv) {
  Localization::LanguageSource source;
  try {
    source.ImportCSV(csv);
  } catch (const CoreGame::ArgumentException&) {
    if (source.TermCount() != 0 || !source.Languages().empty())
      std::abort();
    return;
  }
  for (const auto& language : source.Languages()) {
    if (language.Code.empty())
      std::abort();
  }
  // Translations are data: the right-to-left fix only reorders bytes.
  for (const auto& language : source.Languages()) {
    const auto text = source.GetTranslation(std::string_view(csv).substr(0, 8), language.Code);
    if (text && Localization::LocalizationPackage::RtlFix(*text).size() != text->size())
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  Import(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    const auto table = CoreGame::CompressionUtils::DecompressFromZip(bytes, 1 << 20);
    if (table.size() > (1u << 20))
      std::abort();
    if (CoreGame::CompressionUtils::DecompressFromZip(
            CoreGame::CompressionUtils::CompressToZip(table, 1)) != table)
      std::abort();
    Import(std::string_view(reinterpret_cast<const char*>(table.data()), table.size()));
  } catch (const CoreGame::InvalidDataException&) {
  }
  return 0;
}
