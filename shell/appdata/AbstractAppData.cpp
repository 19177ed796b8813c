/*
 * Turns the platform's raw values into the texts and tables that the getters later hand out.
 * Construct() does this in one pass, and its order matters because later steps read earlier
 * results: a generated device id needs the region, and the user agent needs the version. Concrete
 * classes take part through virtual calls for the app name and the Android device id. The saved id
 * lives in AppStorage, so later starts can reuse it. ABTag() stands outside that pass and reads
 * storage on each call.
 */
#include "shell/appdata/AbstractAppData.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "core/text/TextValue.h"
#include "engine/platform/Application.h"
#include "engine/platform/Identity.h"
#include "shell/device/DeviceIdProvider.h"
#include "shell/storages/AppStorage.h"

namespace CoreGame {
namespace {

using L = eSystemLanguage;
using R = eRegionEnum;

// Unknown has its own row, so it gives US and counts as found, while a language with no row gives
// US and counts as not found.
const std::map<eSystemLanguage, eRegionEnum>& LanguageRegions() {
  static const std::map<eSystemLanguage, eRegionEnum> regions = {
      {L::Afrikaans, R::ZA},
      {L::Arabic, R::SA},
      {L::Basque, R::ES},
      {L::Belarusian, R::BY},
      {L::Bulgarian, R::BG},
      {L::Catalan, R::ES},
      {L::Chinese, R::CN},
      {L::ChineseSimplified, R::CN},
      {L::ChineseTraditional, R::CN},
      {L::Czech, R::CZ},
      {L::Danish, R::DK},
      {L::Dutch, R::BE},
      {L::English, R::US},
      {L::Estonian, R::EE},
      {L::Faroese, R::FO},
      {L::Finnish, R::FI},
      {L::French, R::FR},
      {L::German, R::DE},
      {L::Greek, R::GR},
      {L::Hebrew, R::IL},
      {L::Hungarian, R::HU},
      {L::Icelandic, R::IS},
      {L::Indonesian, R::ID},
      {L::Italian, R::IT},
      {L::Japanese, R::JP},
      {L::Korean, R::KR},
      {L::Latvian, R::LV},
      {L::Lithuanian, R::LT},
      {L::Norwegian, R::NO},
      {L::Polish, R::PL},
      {L::Portuguese, R::PT},
      {L::Romanian, R::RO},
      {L::Russian, R::RU},
      {L::SerboCroatian, R::HR},
      {L::Slovak, R::SK},
      {L::Slovenian, R::SI},
      {L::Spanish, R::ES},
      {L::Swedish, R::SE},
      {L::Thai, R::TH},
      {L::Turkish, R::TR},
      {L::Ukrainian, R::UA},
      {L::Vietnamese, R::VN},
      {L::Unknown, R::US},
  };
  return regions;
}

bool IsWindowsDesktop() {
  const auto platform = Engine::Application::Platform();
  return platform == Engine::RuntimePlatform::WindowsPlayer ||
         platform == Engine::RuntimePlatform::WindowsEditor;
}

// The editor platforms share one name, so a run in WindowsEditor reports "editor" although
// IsWindowsDesktop() treats it as Windows. A value with no case leaves the switch and reaches the
// warning.
std::string UserAgentPlatform(ILog& log) {
  switch (Engine::Application::Platform()) {
    case Engine::RuntimePlatform::OSXEditor:
    case Engine::RuntimePlatform::WindowsEditor:
    case Engine::RuntimePlatform::LinuxEditor:
      return "editor";
    case Engine::RuntimePlatform::OSXPlayer:
      return "osx";
    case Engine::RuntimePlatform::WindowsPlayer:
      return "windows";
    case Engine::RuntimePlatform::IPhonePlayer:
      return "ios";
    case Engine::RuntimePlatform::Android:
      return "android";
    case Engine::RuntimePlatform::LinuxPlayer:
      return "linux";
    case Engine::RuntimePlatform::WebGLPlayer:
      return "webgl";
  }
  log.WarnFormat("unknown platform id {0}", {static_cast<int>(Engine::Application::Platform())});
  return "unknown";
}

// Gives words, where std::to_string on a bool would give "1" or "0".
std::string Bool(bool value) {
  return value ? "True" : "False";
}

}  // namespace

ILog& AbstractAppData::Log() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("Kelvra.AppData");
  return *log;
}

AbstractAppData::AbstractAppData(const IPlatformDeviceInfo& platformDevice,
                                 LocalizationInit initLocalization)
    : platform(platformDevice), localizationInit(std::move(initLocalization)) {}

eRegionEnum AbstractAppData::RegionOf(eSystemLanguage systemLanguage, bool* found) {
  const auto& regions = LanguageRegions();
  auto it = regions.find(systemLanguage);
  if (found)
    *found = it != regions.end();
  return it == regions.end() ? eRegionEnum::US : it->second;
}

bool AbstractAppData::IsHeaderSafe(std::string_view value) {
  return value.find_first_of("\r\n") == std::string_view::npos;
}

// A tag that cannot go into a header is dropped without a log line, and the stored text stays as
// it is.
std::string AbstractAppData::ABTag() const {
  std::string tag = AppStorage::Get(AppStorage::cABTagKey, "");
  return IsHeaderSafe(tag) ? tag : std::string();
}

std::string AbstractAppData::GetSavedDeviceId() const {
  return AppStorage::Get(AppStorage::cDeviceIdKey, "");
}

void AbstractAppData::SetSavedDeviceId(const std::string& id) {
  AppStorage::Add(AppStorage::cDeviceIdKey, id);
}

// The checks run in order and the first match wins. Desktop Windows gets a UUID without its
// platform identifier being read, and an Android device whose identifier is "n/a" gets a generated
// id before GetDeviceId() is considered. The generated id uses region, so that field must be set
// before this call.
std::string AbstractAppData::MakeDeviceId() const {
  if (IsWindowsDesktop())
    return Engine::Identity::NewUuid();
  if (platform.DeviceUniqueIdentifier() == "n/a" ||
      Engine::Application::Platform() == Engine::RuntimePlatform::WebGLPlayer) {
    return DeviceIdProvider::GenerateId(region, platform);
  }
  if (Engine::Application::Platform() == Engine::RuntimePlatform::Android)
    return GetDeviceId();
  return platform.DeviceUniqueIdentifier();
}

// This cannot move into the base constructor: while that runs, the overrides of GetAppName() and
// GetDeviceId() are not yet in place.
void AbstractAppData::Construct() {
  ILog& log = Log();
  // Provisional value; a GetDeviceId() override that asks for Language() during this pass sees it,
  // since the final choice comes after the device id.
  language = "EN";

  const eSystemLanguage systemLanguage = platform.SystemLanguage();
  bool regionFound = false;
  region = RegionOf(systemLanguage, &regionFound);
  if (!regionFound)
    log.Warn("Not found region, use default EN");

  deviceId = GetSavedDeviceId();
  if (!IsHeaderSafe(deviceId)) {
    log.Warn("Saved device id is not a valid header value; a new one is made.");
    // An empty id sends a rejected value down the same path as one that was never saved.
    deviceId.clear();
  }
  if (deviceId.empty()) {
    deviceId = MakeDeviceId();
    // The cut comes before the save, so the stored id and the one used in this run are the same;
    // an id of 70 characters loses its last 6.
    if (deviceId.size() > cMaxDeviceIdLength)
      deviceId.resize(cMaxDeviceIdLength);
    // A failed save must not stop the start. A later start that finds no saved id makes another,
    // which on desktop Windows is a different UUID.
    try {
      SetSavedDeviceId(deviceId);
    } catch (const std::exception& e) {
      log.Error("failed to save prefs", e);
    }
  }

  // Language and region are chosen separately: Ukrainian gives region UA with language "RU", and
  // French gives region FR with language "EN".
  const bool russianSpeaking = systemLanguage == eSystemLanguage::Russian ||
                               systemLanguage == eSystemLanguage::Ukrainian ||
                               systemLanguage == eSystemLanguage::Belarusian;
  const std::string defaultCode = russianSpeaking ? "ru" : "en";
  language = russianSpeaking ? "RU" : "EN";
  // Calling an empty std::function throws, so a caller that passed no initialiser skips this step.
  if (localizationInit)
    localizationInit(defaultCode);

  utcOffset = std::to_string(platform.UtcOffsetMinutes());

  const ScreenResolution resolution = platform.CurrentResolution();
  deviceInfo = {
      {"device_model", platform.DeviceModel()},
      {"device_type", platform.DeviceType()},
      {"graphics_device_name", platform.GraphicsDeviceName()},
      {"graphics_device_version", platform.GraphicsDeviceVersion()},
      {"graphics_memory_size", std::to_string(platform.GraphicsMemorySize())},
      {"graphics_shader_level", std::to_string(platform.GraphicsShaderLevel())},
      {"max_texture_size", std::to_string(platform.MaxTextureSize())},
      {"operating_system", platform.OperatingSystem()},
      {"processor_count", std::to_string(platform.ProcessorCount())},
      {"processor_frequency", std::to_string(platform.ProcessorFrequency())},
      {"processor_type", platform.ProcessorType()},
      {"supports_3d_textures", Bool(platform.Supports3DTextures())},
      {"supports_accelerometer", Bool(platform.SupportsAccelerometer())},
      {"supports_compute_shaders", Bool(platform.SupportsComputeShaders())},
      {"supports_gyroscope", Bool(platform.SupportsGyroscope())},
      {"supports_shadows", Bool(platform.SupportsShadows())},
      {"system_memory_size", std::to_string(platform.SystemMemorySize())},
      {"current_resolution",
       CompositeFormatter::Format("{0} x {1} @ {2}Hz",
                                  {resolution.width, resolution.height, resolution.refreshRate})},
      {"dpi", TextValue(platform.Dpi()).ToString()},
  };

  // Must be set before the user agent, which ends with it: app name "Demo" and version "1.2" on
  // Android give "Demo.android/1.2".
  version = Engine::Application::Version();
  userAgent = GetAppName() + "." + UserAgentPlatform(log) + "/" + version;
}

}  // namespace CoreGame
