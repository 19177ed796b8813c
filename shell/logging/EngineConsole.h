#pragma once
// EngineConsole: the engine's console, where the log set-up's console
// appender and the UDP appender's send errors write: one line per call, as
// a plain message, a warning or an error. Standard error by default; a test
// or a host installs its own sink (non-owning; null restores the default).
#include <functional>
#include <string_view>

namespace CoreGame {

class EngineConsole {
 public:
  enum class Kind { Log, Warning, Error };
  using Sink = std::function<void(Kind kind, std::string_view text)>;

  static void Log(std::string_view text) { Write(Kind::Log, text); }
  static void Warning(std::string_view text) { Write(Kind::Warning, text); }
  static void Error(std::string_view text) { Write(Kind::Error, text); }
  static void Write(Kind kind, std::string_view text);
  static void SetSink(Sink sink);
};

}  // namespace CoreGame
