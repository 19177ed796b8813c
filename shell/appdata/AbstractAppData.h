#pragma once
// AbstractAppData: the app data (IAppData) gathered once, from the
// platform's values, when the app state is made. Logger "Kelvra.AppData".
//
// Making it, in this order:
//   1. Language "EN";
//   2. Region from the system language (a language the table lacks: the
//      warning "Not found region, use default EN" and US);
//   3. DeviceId: the saved id ("MSDeviceId") when there is one, unchanged;
//      else a new one (a GUID on desktop Windows; a generated id when the
//      platform's identifier is "n/a" or on the web; GetDeviceId() on
//      Android; else the platform's identifier), cut to 64 characters and
//      saved (a failed save: the error "failed to save prefs", the id is
//      still used);
//   4. Language "RU" for Russian, Ukrainian and Belarusian, else "EN"; the
//      localisation is initialised with the lower-case code;
//   5. UTCOffset; 6. DeviceInfo; 7. Version;
//   8. UserAgent: GetAppName() "." platform name "/" Version (platform names
//      "editor", "osx", "windows", "ios", "android", "linux", "webgl"; any
//      other "unknown", with the warning "unknown platform id <n>").
// A saved id holding CR or LF cannot go into a header: it is replaced by a
// new one. ABTag is read from "MSABTag" at each access and reads empty when
// it holds CR or LF. Concrete classes call Construct() at the end of their
// constructor (it calls their overrides).
#include <functional>
#include <string>
#include <string_view>

#include "core/app/IAppData.h"
#include "core/logging/ILog.h"
#include "shell/device/PlatformDevice.h"

namespace CoreGame {

class AbstractAppData : public IAppData {
 public:
  static constexpr std::size_t cMaxDeviceIdLength = 64;
  // Starts the localisation with the default language code ("ru" or "en").
  using LocalizationInit = std::function<void(std::string_view defaultLanguageCode)>;

  const std::string& Language() const override { return language; }
  eRegionEnum Region() const override { return region; }
  const std::string& Version() const override { return version; }
  const std::string& DeviceId() const override { return deviceId; }
  const std::string& UserAgent() const override { return userAgent; }
  const std::string& UTCOffset() const override { return utcOffset; }
  std::string ABTag() const override;
  const DeviceInfoMap& DeviceInfo() const override { return deviceInfo; }

  static eRegionEnum RegionOf(eSystemLanguage language, bool* found = nullptr);
  // False for a value that would break a request header (CR or LF).
  static bool IsHeaderSafe(std::string_view value);

 protected:
  AbstractAppData(const IPlatformDeviceInfo& platformDevice, LocalizationInit initLocalization);

  void Construct();

  virtual std::string GetAppName() const = 0;
  virtual std::string GetDeviceId() const = 0;
  virtual void SetSavedDeviceId(const std::string& id);
  virtual std::string GetSavedDeviceId() const;

  static ILog& Log();
  const IPlatformDeviceInfo& Platform() const { return platform; }

 private:
  std::string MakeDeviceId() const;

  const IPlatformDeviceInfo& platform;
  LocalizationInit localizationInit;
  std::string language;
  eRegionEnum region = eRegionEnum::N;
  std::string version;
  std::string deviceId;
  std::string userAgent;
  std::string utcOffset;
  DeviceInfoMap deviceInfo;
};

}  // namespace CoreGame
