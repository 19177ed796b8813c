#pragma once
// OpenInFileBrowser: the editor tool that shows a path in the desktop's file
// browser: Explorer on Windows, Finder ("open") on a Mac. The program is
// started with an argument vector, never through a shell, so no character
// of the path is interpreted. On any other system (Linux) nothing is
// started: trying both fallbacks would start whatever program is named
// "open" there, which on Debian can be a console tool. A program that does
// not exist is dropped silently; any other start failure is raised.
// The process starter is injectable (tests record the calls).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace OurEditor::Tools {

class OpenInFileBrowser {
 public:
  enum class StartResult { Started, ProgramNotFound, Failed };
  using Starter =
      std::function<StartResult(const std::string& program, const std::vector<std::string>& args)>;

  OpenInFileBrowser() = delete;

  // The system description contains "Windows" / "Mac OS" (the device's
  // operating system unless given).
  static bool IsInWinOS();
  static bool IsInMacOS();
  static bool IsInWinOS(std::string_view description);
  static bool IsInMacOS(std::string_view description);

  static void Open(const std::string& path);
  static void OpenInWin(std::string path);
  static void OpenInMac(std::string path);

  // The arguments each browser gets for a path.
  static std::vector<std::string> WinArguments(std::string path, bool isFolder);
  static std::vector<std::string> MacArguments(std::string path, bool isFolder);

  // Null restores the default (posix_spawnp with the given vector).
  static void SetStarter(Starter starter);

 private:
  static void Start(const std::string& program, const std::vector<std::string>& args);
};

}  // namespace OurEditor::Tools
