/*
 * Finds a text table for the current language and imports it into the localisation package. A
 * local copy is taken first, from the device cache or else from the shipped resource, and its CRC
 * goes to the transport; the answer replaces that copy or leaves it standing. If neither side has
 * a table, the same path runs once more for the default language. Three codes must be kept apart:
 * the language being fetched, the language of the table held in memory, and the language last
 * handed to the import. Read, write and import errors are logged and survived; having no table at
 * all throws.
 */
#include "app/states/SubState_LoadLocalization.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "core/Exceptions.h"
#include "core/helpers/CompressionUtils.h"
#include "core/text/CompositeFormatter.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "requests/transports/INetTransport.h"
#include "schemas/value_rules/CacheRecords.h"
#include "shell/localization/LanguageTableFallback.h"
#include "shell/localization/LocalizationEvents.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"

namespace CoreGame::App {
namespace {

using client_configs_crc::LocalizationCacheEntry;
using Kelvra::Game::LocalizationManager;
using NetTransports::LocalizationRecord;

ILog& SubStateLoadLocalizationLog() {
  return LocalizationManager::LocalizationLog();
}

std::string Format(std::string_view format, std::initializer_list<TextValue> args) {
  return CompositeFormatter::Format(format, args);
}

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text) {
  // Works on unsigned bytes, since the masks and comparisons below would go wrong on a signed
  // char. The lead byte gives the number of continuation bytes and the top bits of the code point.
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++p;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence needs extra + 1 bytes. With a three-byte lead and only 2 bytes left, 2 <= 2 holds
    // and the cut-off text is refused before p[i] could read past the end.
    if (end - p <= extra)
      return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80)
        return false;
      // Each continuation byte adds six bits: C3 A9 starts with 3 and gives (3 << 6) | 0x29 =
      // 0xE9.
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    // The smallest code point that needs each length, indexed by extra. C0 80 decodes to 0, which
    // is below 0x80, so this overlong form is refused. Index 0 is never read, as single bytes are
    // handled above.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    p += extra + 1;
  }
  return true;
}

LocalizationCacheEntry Placeholder() {
  return ValueRules::LocalizationPlaceholder();
}

}  // namespace

SubState_LoadLocalization::SubState_LoadLocalization(NetTransports::INetTransport& transport)
    : netTransport(&transport) {
  // The placeholder's CRC is the mark for "no table"; OnLocalizationsLoaded tests for it after
  // each answer.
  currentLoadedLanguageData = Placeholder();
}

std::string SubState_LoadLocalization::PathLanguageCodeToServerFormat(
    std::string_view languageCode) {
  return ValueRules::LocalizationLocaleKey(languageCode);
}

std::string SubState_LoadLocalization::CurrentLanguageCodeCachingFilePath() const {
  // The path follows languageCodeToLoad, so that member must be set before the cache is read or
  // written.
  return (Engine::Application::PersistentDataPath() /
          ValueRules::LocalizationCacheFilePath(languageCodeToLoad))
      .string();
}

void SubState_LoadLocalization::OnLoadStart() {
  // Reset on each load, so a restarted step may fall back to the default language again.
  isFallbackUsed = false;
  TryLoadLanguageData(LocalizationManager::CurrentLanguageCode());
}

std::optional<LocalizationCacheEntry> SubState_LoadLocalization::ReadExternalCache(
    const std::string& languageCode) const {
  // The argument serves only the log texts; the file is chosen by languageCodeToLoad, which the
  // caller has just set to the same code.
  const std::filesystem::path path = CurrentLanguageCodeCachingFilePath();
  LocalizationCacheEntry entry;
  const ValueRules::RecordReadResult read = ValueRules::ReadRecordFile(path, entry);
  // A missing file is the ordinary case before the first save and is not logged. Any other failed
  // read is logged and the file removed, so that the next load does not trip over it again.
  if (read.status == ValueRules::RecordReadStatus::Missing)
    return std::nullopt;
  if (read.ok())
    return entry;
  SubStateLoadLocalizationLog().Error(
      Format("Was error when try load external cached localization data for language "
             "'{0}'!",
             {languageCode}),
      Exception(read.error));
  // The error_code form of remove does not throw for a file system error, so a failed delete is
  // only logged and the shipped copy still gets its turn.
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (ec) {
    SubStateLoadLocalizationLog().Error(
        Format("Was error when try delete invalid external cached localization data for "
               "language '{0}'!",
               {languageCode}),
        Exception(ec.message()));
  }
  return std::nullopt;
}

std::optional<LocalizationCacheEntry> SubState_LoadLocalization::ReadResourceCopy(
    const std::string& languageCode) {
  const Engine::Resources* resources = Engine::Resources::Current();
  if (resources == nullptr)
    return std::nullopt;
  const auto bytes = resources->LoadBytes(ValueRules::LocalizationResourcePath(languageCode));
  if (!bytes)
    return std::nullopt;
  LocalizationCacheEntry entry;
  if (entry.ParseFromArray(bytes->data(), static_cast<int>(bytes->size())))
    return entry;
  SubStateLoadLocalizationLog().Error(
      Format("Was error when try load resource cached localization data for language '{0}'!",
             {languageCode}),
      Exception("The resource is not a LocalizationCacheEntry."));
  return std::nullopt;
}

void SubState_LoadLocalization::TryLoadLanguageData(const std::string& languageCode) {
  languageCodeToLoad = languageCode;
  // The local copies are read again unless the held table and the last import are both of this
  // language. On the first load no language has been imported yet, so the test holds. When a step
  // restarts in the same language, the table in memory is kept and its CRC is sent.
  if (languageCode != currentLoadedLanguageCode || languageCode != currentLoadedLanguageDataCode) {
    // Without this reset, a language with no local copy would keep the previous language's table,
    // and the placeholder test would then take it for a found one.
    currentLoadedLanguageData = Placeholder();
    currentLoadedLanguageDataCode = languageCode;
    std::optional<LocalizationCacheEntry> entry;
    // The code becomes part of file and resource paths, so only a plain one is looked up. Any
    // other code is still requested below, with the placeholder's CRC.
    if (ValueRules::IsValidLanguageCode(languageCode)) {
      entry = ReadExternalCache(languageCode);
      if (!entry)
        entry = ReadResourceCopy(languageCode);
    } else {
      SubStateLoadLocalizationLog().ErrorFormat(
          "Language code '{0}' is no plain language code; it has no table.", {languageCode});
    }
    if (entry)
      currentLoadedLanguageData = *std::move(entry);
  }

  NetTransports::INetTransport* transport = netTransport.Target();
  if (transport == nullptr)
    return;
  // A single pair goes out: the server's form of the code and the CRC of the held table, which is
  // the placeholder's when no local copy was found.
  const std::map<std::string, uint32_t> request{
      {PathLanguageCodeToServerFormat(languageCodeToLoad),
       ValueRules::CrcFromStored(currentLoadedLanguageData.crc())}};
  auto answer = WeakCallbacks().CreateDelegate<const std::vector<LocalizationRecord>&>(
      [this](const std::vector<LocalizationRecord>& records) { OnLocalizationsLoaded(records); });
  transport->GetLocalizations(
      request, [answer](std::vector<LocalizationRecord> records) { answer.Invoke(records); });
}

void SubState_LoadLocalization::SaveCurrentData() const {
  // A failed write costs only the cache file; the table in memory is still imported.
  try {
    ValueRules::WriteRecordFile(CurrentLanguageCodeCachingFilePath(), currentLoadedLanguageData);
  } catch (const std::exception& e) {
    SubStateLoadLocalizationLog().Error(
        Format("Was error when try save cached localization data for language '{0}'!",
               {languageCodeToLoad}),
        e);
  }
}

void SubState_LoadLocalization::OnLocalizationsLoaded(
    const std::vector<LocalizationRecord>& records) {
  // Records are matched by the server's form of the code, and the first match wins. No match is no
  // error: the local copy stays in use.
  const std::string key = PathLanguageCodeToServerFormat(languageCodeToLoad);
  const LocalizationRecord* found = nullptr;
  for (const LocalizationRecord& record : records) {
    if (record.Locale == key) {
      found = &record;
      break;
    }
  }

  if (found != nullptr) {
    bool parsed = false;
    try {
      // Unpacking and the text check both come before the first field is set, so a bad payload
      // leaves the held table and its CRC as they were.
      const std::vector<uint8_t> text =
          CompressionUtils::DecompressFromZip(std::span<const uint8_t>(
              reinterpret_cast<const uint8_t*>(found->Payload.data()), found->Payload.size()));
      std::string utf8(text.begin(), text.end());
      if (!IsValidUtf8(utf8))
        throw InvalidDataException("The table is not valid UTF-8 text.");
      currentLoadedLanguageData.set_utf8_data(std::move(utf8));
      // The CRC changes together with the text, since it is what the next request reports for this
      // table.
      currentLoadedLanguageData.set_crc(ValueRules::StoredCrc(found->Crc));
      currentLoadedLanguageDataCode = languageCodeToLoad;
      parsed = true;
    } catch (const std::exception& e) {
      SubStateLoadLocalizationLog().Error(
          Format("Was error when try decompress and parse to utf8 server response data "
                 "for language '{0}'!",
                 {languageCodeToLoad}),
          e);
    }
    if (parsed && ValueRules::IsValidLanguageCode(languageCodeToLoad))
      SaveCurrentData();
  }

  // Reached with the placeholder when neither a local copy nor a usable answer was found. For a
  // non-default language the first pass starts over with the default one; a second miss, or a miss
  // on the default language itself, throws and leaves the step unloaded.
  if (currentLoadedLanguageData.crc() == ValueRules::kPlaceholderCrc) {
    const std::string& defaultCode = LocalizationManager::DefaultLanguageCode();
    if (languageCodeToLoad != defaultCode && !isFallbackUsed) {
      SubStateLoadLocalizationLog().ErrorFormat(
          "Not found localization for language '{0}', try use default language '{1}'!",
          {LocalizationManager::CurrentLanguageCode(), defaultCode});
      // Set before the call, because an answer that arrives inside it runs this method again and
      // must find the flag.
      isFallbackUsed = true;
      TryLoadLanguageData(defaultCode);
      // The second request now owns the outcome, and its answer reports the step loaded.
      return;
    }
    throw NotImplementedException(
        Format("Not found localization for language '{0}' and for default language '{1}'!",
               {LocalizationManager::CurrentLanguageCode(), defaultCode}));
  }

  // A language change points the package at the new code before this step
  // runs; when that language fell back to the table already imported, the
  // package must be pointed back at it, or every text reads as missing.
  if (found != nullptr || currentLoadedLanguageCode != languageCodeToLoad ||
      Localization::LocalizationPackage::Current().CurrentLanguageCode() != languageCodeToLoad)
    ApplyLoadedLocalizationData();
  // Also reached when the import failed, as ApplyLoadedLocalizationData logs its errors and
  // returns, so a broken table does not stop the loading chain.
  SetLoaded(true);
}

std::string SubState_LoadLocalization::CompletedTable() const {
  const std::string& table = currentLoadedLanguageData.utf8_data();
  // Read afresh for each import, because the held table may have come from the server or the
  // device cache. With no shipped copy, or one with the same text, there is nothing to fill in.
  const std::optional<LocalizationCacheEntry> shipped = ReadResourceCopy(languageCodeToLoad);
  if (!shipped || shipped->utf8_data() == table)
    return table;
  // A table from the server or the device cache may lack texts this build
  // shows (its error alerts among them): the shipped copy fills them in, and
  // stands alone for a table that cannot be read.
  try {
    return Localization::LanguageTableWithFallback(table, languageCodeToLoad, shipped->utf8_data(),
                                                   languageCodeToLoad);
  } catch (const std::exception& e) {
    SubStateLoadLocalizationLog().Error(
        Format("The localization data for language '{0}' cannot be read; the shipped copy "
               "is used.",
               {languageCodeToLoad}),
        e);
    return shipped->utf8_data();
  }
}

void SubState_LoadLocalization::ApplyLoadedLocalizationData() {
  Localization::LocalizationPackage& package = Localization::LocalizationPackage::Current();
  const std::vector<Localization::LanguageSource*> sources = package.GlobalSources();
  currentLoadedLanguageCode = languageCodeToLoad;
  try {
    // Thrown inside the try on purpose of control flow: the handler below logs it like any other
    // import error, and it does not leave the method.
    if (sources.empty())
      throw NullReferenceException("The localisation package has no global language source.");
    Localization::LanguageSource& source = *sources.front();
    // Cleared before the import so that no text of the previous language remains where the new
    // table has none. The package is pointed at the language only after the import went through.
    source.ClearAllData();
    source.ImportCSV(CompletedTable(), ',');
    package.SetCurrentLanguageCode(*currentLoadedLanguageCode);
  } catch (const std::exception& e) {
    SubStateLoadLocalizationLog().Error(
        Format("Was error when try import localization data for language '{0}'!",
               {languageCodeToLoad}),
        e);
    // Leaves before the event, so the UI is not told to read its texts again after a failed
    // import.
    return;
  }
  // What survives a reload (the UI scene) reads its fixed texts again.
  Kelvra::Game::LanguageTextsChangedEvent().Invoke();
}

}  // namespace CoreGame::App
