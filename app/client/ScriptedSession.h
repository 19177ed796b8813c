#pragma once
// ScriptedSession: a short session of game actions played on a loaded
// client, as a player would: each action is made from the player's data as
// the client holds it, queued, and awaited until the server role answered;
// each result is written as "<action>: local <code>, server <code>".
//
// The bundled session serves the first visitor waiting: accept the task,
// take each ingredient of its dish from the object that stores it, start
// cooking in the first slot, wait until the dish is done, serve it (the
// visitors' tasks complete themselves), then open a chest and the event
// (each passed over when the player holds no chest or an event runs).
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

namespace pdata {
class PDataGameBase;
}

namespace CoreGame::App {

class ClientApp;

class ScriptedSession {
 public:
  struct Result {
    std::string action;
    int32_t localCode = 0;
    int32_t serverCode = 0;
    bool answered = false;
    bool Succeeded() const { return localCode == 200 && answered && serverCode == 200; }
  };
  // Makes the request from the valid document, or null with `why` set.
  using MakeRequest =
      std::function<std::unique_ptr<google::protobuf::Message>(const pdata::PDataGameBase& document,
                                                               std::string& why)>;
  // The server time (ms) before which the action must not be made; 0: now.
  using ReadyAtMs = std::function<int64_t(const pdata::PDataGameBase& document)>;
  // Why the action is passed over for this player (empty: it is played).
  using SkipReason = std::function<std::string(const pdata::PDataGameBase& document)>;
  struct Action {
    std::string name;
    MakeRequest make;
    ReadyAtMs readyAtMs;
    SkipReason skipReason;
  };

  explicit ScriptedSession(ClientApp& client);

  static std::vector<Action> DefaultActions();

  // Plays the actions in order, each awaited for at most `maxFrames`; false
  // as soon as one cannot be made or does not succeed. The client is then
  // stepped until idle, so the saved game holds the answers.
  bool Run(int maxFrames);
  bool Run(const std::vector<Action>& actions, int maxFrames);
  const std::vector<Result>& Results() const { return results_; }

 private:
  bool Play(const Action& action, int maxFrames);

  ClientApp& client_;
  std::vector<Result> results_;
};

}  // namespace CoreGame::App
