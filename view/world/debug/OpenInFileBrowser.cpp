/*
 * Turns a path into a launch of the desktop's file browser. Open chooses the platform from the
 * device's system description; the platform functions then normalise the separators, test for a
 * folder and build the arguments. Start runs them through the installed starter, or SpawnStart if
 * none is set, and throws only on Failed.
 */
#include "view/world/debug/OpenInFileBrowser.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/platform/Device.h"

// POSIX leaves this declaration to the program; SpawnStart passes it on so that the child inherits
// the environment.
extern char** environ;

namespace OurEditor::Tools {

namespace {

OpenInFileBrowser::StartResult SpawnStart(const std::string& program,
                                          const std::vector<std::string>& args) {
  // Owns writable copies, since argv takes non-const pointers. It must be complete before the
  // pointers are collected: a later push_back could move the strings and leave argv dangling.
  std::vector<std::string> storage;
  storage.reserve(args.size() + 1);
  storage.push_back(program);
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : storage)
    argv.push_back(s.data());
  // The spawn call finds the end of the arguments by this null entry.
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Searches PATH for a bare program name and returns the error number directly instead of setting
  // errno.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc == ENOENT)
    return OpenInFileBrowser::StartResult::ProgramNotFound;
  return rc == 0 ? OpenInFileBrowser::StartResult::Started : OpenInFileBrowser::StartResult::Failed;
}

// A function-local static exists from its first use, so a starter can be set even during static
// initialisation. An empty one selects SpawnStart.
OpenInFileBrowser::Starter& InstalledStarter() {
  static OpenInFileBrowser::Starter starter;
  return starter;
}

// The error_code overload does not throw for a missing or unreadable path; it returns false, and
// the path is then handled like a file.
bool IsFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

// A case-sensitive substring test: "Windows 10" matches, "windows" does not.
bool OpenInFileBrowser::IsInWinOS(std::string_view description) {
  return description.find("Windows") != std::string_view::npos;
}

bool OpenInFileBrowser::IsInMacOS(std::string_view description) {
  return description.find("Mac OS") != std::string_view::npos;
}

bool OpenInFileBrowser::IsInWinOS() {
  return IsInWinOS(Engine::Device::Info().operatingSystem);
}

bool OpenInFileBrowser::IsInMacOS() {
  return IsInMacOS(Engine::Device::Info().operatingSystem);
}

void OpenInFileBrowser::Open(const std::string& path) {
  if (IsInWinOS())
    OpenInWin(path);
  else if (IsInMacOS())
    OpenInMac(path);
  // Elsewhere nothing: see the header.
}

// Switch and path form one argument: C:/a/b.txt as a file becomes /select,C:\a\b.txt, and the
// folder C:/a becomes /root,C:\a.
std::vector<std::string> OpenInFileBrowser::WinArguments(std::string path, bool isFolder) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return {(isFolder ? "/root," : "/select,") + path};
}

// The length check below keeps a lone quote character, which is both front and back, from being
// cut.
std::vector<std::string> OpenInFileBrowser::MacArguments(std::string path, bool isFolder) {
  std::replace(path.begin(), path.end(), '\\', '/');
  // The path is one argument of its own: the quotes a command line would
  // need are not added, and a pair the caller put around it is taken off
  // (it would otherwise become part of the name).
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
    path = path.substr(1, path.size() - 2);
  // A folder is opened itself; for a file, -R reveals it in Finder instead of opening it in its
  // default application.
  if (isFolder)
    return {path};
  return {"-R", path};
}

void OpenInFileBrowser::OpenInWin(std::string path) {
  std::string local = path;
  std::replace(local.begin(), local.end(), '/', '\\');
  // IsFolder reads the separate copy, so moving path in the same argument list works in either
  // evaluation order.
  Start("explorer.exe", WinArguments(std::move(path), IsFolder(local)));
}

void OpenInFileBrowser::OpenInMac(std::string path) {
  std::string local = path;
  std::replace(local.begin(), local.end(), '\\', '/');
  const bool folder = IsFolder(local);
  Start("open", MacArguments(std::move(path), folder));
}

void OpenInFileBrowser::SetStarter(Starter starter) {
  InstalledStarter() = std::move(starter);
}

void OpenInFileBrowser::Start(const std::string& program, const std::vector<std::string>& args) {
  const Starter& starter = InstalledStarter();
  const StartResult result = starter ? starter(program, args) : SpawnStart(program, args);
  if (result == StartResult::Failed)
    throw std::system_error(std::make_error_code(std::errc::io_error),
                            "could not start " + program);
}

}  // namespace OurEditor::Tools
