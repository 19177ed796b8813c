/*
 * Keeps the application's settings, quit request and accepted addresses in one process-wide state,
 * created on first use. Configure replaces the settings, and the next Info call fills in the
 * folders left empty, so the getters read through Info rather than the raw state. OpenURL only
 * checks and records an address, while Quit records the request and then calls the listener, if
 * one is set.
 */
#include "engine/platform/Application.h"

#include <cctype>
#include <cstdlib>

namespace Engine {

namespace {

struct State {
  ApplicationInfo info;
  bool resolved = false;
  bool quitRequested = false;
  void (*quitListener)() = nullptr;
  std::vector<std::string> openedUrls;
};

State& Get() {
  static State state;
  return state;
}

// An environment value counts only if it is an absolute path; otherwise the next choice is tried,
// ending in a folder relative to the working directory.
std::filesystem::path DefaultBase() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
    return xdg;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
    return std::filesystem::path(home) / ".local" / "share";
  return "userdata";
}

void Resolve(State& s) {
  if (s.resolved)
    return;
  s.resolved = true;
  const std::filesystem::path base = (s.info.dataRoot.empty() ? DefaultBase() : s.info.dataRoot) /
                                     s.info.companyName / s.info.productName;
  if (s.info.persistentDataPath.empty())
    s.info.persistentDataPath = base / "persistent";
  if (s.info.temporaryCachePath.empty())
    s.info.temporaryCachePath = base / "cache";
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size())
    return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
      return false;
  return true;
}

}  // namespace

void Application::Configure(ApplicationInfo info) {
  State& s = Get();
  s.info = std::move(info);
  // Makes the next Info call work out the default folders again from the new settings.
  s.resolved = false;
}

const ApplicationInfo& Application::Info() {
  State& s = Get();
  Resolve(s);
  return s.info;
}

const std::filesystem::path& Application::PersistentDataPath() {
  return Info().persistentDataPath;
}

const std::filesystem::path& Application::TemporaryCachePath() {
  return Info().temporaryCachePath;
}

bool Application::IsEditor() {
  const RuntimePlatform p = Platform();
  return p == RuntimePlatform::OSXEditor || p == RuntimePlatform::WindowsEditor ||
         p == RuntimePlatform::LinuxEditor;
}

void Application::Quit() {
  State& s = Get();
  // Set before the listener is called, so the listener already sees the request.
  s.quitRequested = true;
  if (s.quitListener != nullptr)
    s.quitListener();
}

void Application::SetQuitListener(void (*listener)()) {
  Get().quitListener = listener;
}

bool Application::IsQuitRequested() {
  return Get().quitRequested;
}

bool Application::OpenURL(std::string_view url) {
  const bool web =
      (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) && url.size() > 8;
  bool store = false;
  for (const std::string& scheme : Info().storeUrlSchemes) {
    const std::string prefix = scheme + "://";
    store =
        store || (!scheme.empty() && StartsWithNoCase(url, prefix) && url.size() > prefix.size());
  }
  if (!web && !store)
    return false;
  // Control characters are refused. The cast keeps bytes from 0x80 up from counting as negative,
  // and so as below 0x20, where char is signed.
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      return false;
  Get().openedUrls.emplace_back(url);
  return true;
}

const std::vector<std::string>& Application::OpenedURLs() {
  return Get().openedUrls;
}

void Application::ResetRecords() {
  State& s = Get();
  s.quitRequested = false;
  s.openedUrls.clear();
}

}  // namespace Engine
