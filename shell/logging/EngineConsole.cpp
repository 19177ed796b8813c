/*
 * Sends text to the installed sink or else to standard error, under one mutex shared by writing
 * and changing the sink.
 */
#include "shell/logging/EngineConsole.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace CoreGame {
namespace {

struct ConsoleState {
  std::mutex mutex;
  EngineConsole::Sink sink;
};

ConsoleState& Console() {
  static ConsoleState state;
  return state;
}

}  // namespace

void EngineConsole::Write(Kind kind, std::string_view text) {
  ConsoleState& state = Console();
  std::lock_guard lock(state.mutex);
  if (state.sink) {
    // Runs with the mutex held, so a sink must not call EngineConsole itself; it gets the text
    // without prefix or line break.
    state.sink(kind, text);
    return;
  }
  const char* prefix = kind == Kind::Error ? "Error: " : kind == Kind::Warning ? "Warning: " : "";
  std::string line = prefix;
  line += text;
  line += '\n';
  std::fputs(line.c_str(), stderr);
}

void EngineConsole::SetSink(Sink sink) {
  ConsoleState& state = Console();
  std::lock_guard lock(state.mutex);
  state.sink = std::move(sink);
}

}  // namespace CoreGame
