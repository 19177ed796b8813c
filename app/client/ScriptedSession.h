#pragma once
// ScriptedSession: a short session of game actions played on a loaded
// client, as a player would: each action is made from the player's data as
// the client holds it, queued, and awaited until the server role answered;
// each result is written as "<action>: local <code>, server <code>".
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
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
    bool Succeeded() const { return localCode == 200 && serverCode == 200; }
  };
  // An action makes its request from the valid document, or says why it
  // cannot (nullopt with `why` set).
  using MakeRequest = std::function<std::unique_ptr<google::protobuf::Message>(
      const pdata::PDataGameBase& document,
      std::string& why)>;
  struct Action {
    std::string name;
    MakeRequest make;
  };

  explicit ScriptedSession(ClientApp& client);

  // The bundled session: accept a task, start cooking, serve, open a chest.
  static std::vector<Action> DefaultActions();

  // Plays the actions in order, each awaited for at most `maxFrames`; false
  // as soon as one cannot be made or does not succeed.
  bool Run(int maxFrames);
  bool Run(const std::vector<Action>& actions, int maxFrames);
  const std::vector<Result>& Results() const { return results_; }

 private:
  ClientApp& client_;
  std::vector<Result> results_;
};

}  // namespace CoreGame::App
