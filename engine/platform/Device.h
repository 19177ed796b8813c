#pragma once
// Device: facts about the device the client runs on, all injectable.
//
// Info() is read from this machine on first use (DeviceInfo::FromSystem)
// unless Configure set values first; tests and platform start-up configure
// their own.
// - UniqueIdentifier: the platform's id of the device, "n/a" where it has
//   none (a headless run has none).
// - GetSystemLanguage: the system language; from the locale environment
//   (LC_ALL, LC_MESSAGES, LANG) by default, Unknown when none maps.
// - UtcOffsetMinutes: the local time zone's offset from UTC at the engine
//   clock's now (Time::UtcNowMs), e.g. 180 for UTC+3; a configured value
//   stands instead.
// - SetKeepAwake / KeepAwake: the screen is kept from sleeping; recorded.
// - TryGetAdvertisingId: the advertising id of the platform's service, or
//   nullopt when the service is not there (headless: configure one to stand
//   for it). AdvertisingIdOrGenerated: that id, else a random id generated
//   once (a version-4 UUID from Identity, the system's entropy, never the
//   game's seeded stream) and kept until the next Configure.
// - The hardware facts of DeviceInfo (model, graphics, processor, memory,
//   sensors, refresh rate, dpi) describe the device to the back end.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  Unknown,
};

// The enumerator's name ("ChineseSimplified").
std::string_view SystemLanguageName(SystemLanguage language);
// From a locale name ("ru_RU.UTF-8", "pt-BR", "zh_TW"); Unknown when none maps.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

enum class DeviceType { Unknown, Handheld, Console, Desktop };

struct DeviceInfo {
  std::string uniqueIdentifier = "n/a";
  SystemLanguage systemLanguage = SystemLanguage::Unknown;
  std::optional<int32_t> utcOffsetMinutes;   // nullopt: the local time zone's
  std::optional<std::string> advertisingId;  // nullopt: no advertising-id service

  std::string deviceModel = "PC";
  DeviceType deviceType = DeviceType::Desktop;
  std::string graphicsDeviceName = "Null Device";
  std::string graphicsDeviceVersion = "NULL 1.0";
  int32_t graphicsMemorySize = 0;  // MB
  int32_t graphicsShaderLevel = 0;
  int32_t maxTextureSize = 16384;
  std::string operatingSystem;
  int32_t processorCount = 1;
  int32_t processorFrequency = 0;  // MHz
  std::string processorType;
  bool supports3DTextures = false;
  bool supportsAccelerometer = false;
  bool supportsComputeShaders = false;
  bool supportsGyroscope = false;
  bool supportsShadows = false;
  int32_t systemMemorySize = 0;  // MB
  int32_t refreshRate = 60;      // Hz
  float dpi = 96.0f;

  // Language, operating system, processors and memory of this machine; the
  // rest as above.
  static DeviceInfo FromSystem();
};

class Device {
 public:
  static void Configure(DeviceInfo info);
  static const DeviceInfo& Info();

  static const std::string& UniqueIdentifier() { return Info().uniqueIdentifier; }
  static SystemLanguage GetSystemLanguage() { return Info().systemLanguage; }
  static int32_t UtcOffsetMinutes();

  static void SetKeepAwake(bool on);
  static bool KeepAwake();

  static std::optional<std::string> TryGetAdvertisingId() { return Info().advertisingId; }
  static const std::string& AdvertisingIdOrGenerated();

  // A new random version-4 UUID in its hyphenated text form.
  static std::string GenerateId();
};

}  // namespace Engine
