#pragma once
// Application: facts about the running application and its folders.
//
// Everything is injectable through Configure (tests and tools set their own
// values; the shell sets the product name and version at start-up). Paths
// left empty in the configuration default to:
//   <base>/<company>/<product>/persistent   persistent data
//   <base>/<company>/<product>/cache        temporary cache
// where <base> is the configured dataRoot, else $XDG_DATA_HOME, else
// $HOME/.local/share, else "./userdata". Folders are not created here.
//
// Platform ids are the engine's numbers (RuntimePlatform); headless runs
// report LinuxPlayer unless configured.
//
// OpenURL records the address and accepts only http and https ones and
// those of the application-store schemes the configuration names (the shell
// names its store links' schemes); others are refused and not recorded. Quit asks the current
// Runtime to end after its frame. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class RuntimePlatform : int {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
  WebGLPlayer = 17,
};

struct ApplicationInfo {
  std::string companyName = "Kelvra";
  std::string productName = "Restaurant";
  std::string version = "0.1.0";
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::filesystem::path dataRoot;            // base of the default folders
  std::filesystem::path persistentDataPath;  // empty: default
  std::filesystem::path temporaryCachePath;  // empty: default
  // Schemes OpenURL accepts beside http and https ("market"), lower case.
  std::vector<std::string> storeUrlSchemes;
};

class Application {
 public:
  static void Configure(ApplicationInfo info);
  static const ApplicationInfo& Info();

  static const std::filesystem::path& PersistentDataPath();
  static const std::filesystem::path& TemporaryCachePath();
  static const std::string& Version() { return Info().version; }
  static const std::string& ProductName() { return Info().productName; }
  static const std::string& CompanyName() { return Info().companyName; }
  static RuntimePlatform Platform() { return Info().platform; }
  static bool IsEditor();

  // Asks the current Runtime to quit after its frame; recorded for tests.
  static void Quit();
  static bool IsQuitRequested();
  // The frame loop that a quit ends (the Runtime registers itself once); the
  // platform layer knows nothing of it beyond this call.
  static void SetQuitListener(void (*listener)());

  // True (and recorded) for an http or https address, or one of a
  // configured store scheme ("<scheme>://..."); false otherwise.
  static bool OpenURL(std::string_view url);
  static const std::vector<std::string>& OpenedURLs();
  // Forgets the quit request and the opened addresses (tests).
  static void ResetRecords();
};

}  // namespace Engine
