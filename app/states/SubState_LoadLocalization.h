#pragma once
// SubState_LoadLocalization: the game's language table.
//
// At the start of loading it takes the current language and, unless that
// language's table is already the one held, reads it from the device cache
// ("Localizations/General/<code>.bytes" under the persistent data path; an
// unreadable file is logged and deleted) or else from the resources' copy;
// then it asks the server role for a newer table by CRC. A newer table in
// the answer is decompressed, cached on the device and imported; a text the
// imported table lacks (or leaves empty) reads from the resources' copy of
// that language, which stands alone for a table that does not parse. With no
// table at all it falls back, once per load, to the default language; with
// none for the default language either the step stays loading (an error).
// The fallback reads the default language's table whenever the table held
// is another language's, so an offline start falls back to the shipped copy
// instead of looping or sticking. A language code that is no plain code
// (letters, optional region part) never becomes a path: it has no table.
// Logs go to the "Localization" logger at error level. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client_configs_crc/configs_crc.pb.h"

#include "app/states/SubState.h"
#include "core/events/WeakRef.h"
#include "requests/transports/TransportRecords.h"

namespace CoreGame::NetTransports {
class INetTransport;
}

namespace CoreGame::App {

class SubState_LoadLocalization final : public SubState {
 public:
  explicit SubState_LoadLocalization(NetTransports::INetTransport& transport);

  eSubStateTypeId SubStateTypeId() const override { return eSubStateTypeId::LoadLocalization; }

  static std::string PathLanguageCodeToServerFormat(std::string_view languageCode);

  void TryLoadLanguageData(const std::string& languageCode);
  void OnLocalizationsLoaded(const std::vector<NetTransports::LocalizationRecord>& records);
  void ApplyLoadedLocalizationData();

  const std::optional<std::string>& CurrentLoadedLanguageCode() const {
    return currentLoadedLanguageCode;
  }
  const client_configs_crc::LocalizationCacheEntry& CurrentLoadedLanguageData() const {
    return currentLoadedLanguageData;
  }

 protected:
  void OnLoadStart() override;
  void OnUnloadStart() override { SetLoaded(false); }

 private:
  // The device cache file of languageCodeToLoad.
  std::string CurrentLanguageCodeCachingFilePath() const;
  std::optional<client_configs_crc::LocalizationCacheEntry> ReadExternalCache(
      const std::string& languageCode) const;
  static std::optional<client_configs_crc::LocalizationCacheEntry> ReadResourceCopy(
      const std::string& languageCode);
  void SaveCurrentData() const;
  // The held table, every text it lacks taken from the resources' copy of
  // the same language.
  std::string CompletedTable() const;

  WeakRef<NetTransports::INetTransport> netTransport;
  std::optional<std::string> currentLoadedLanguageCode;
  std::string languageCodeToLoad;
  client_configs_crc::LocalizationCacheEntry currentLoadedLanguageData;
  // The language the held table belongs to.
  std::optional<std::string> currentLoadedLanguageDataCode;
  bool isFallbackUsed = false;
};

}  // namespace CoreGame::App
