#pragma once
// FsmError: a machine document that can't be used, or a hook of a running
// machine that failed. The message names the document and, where it
// applies, the state, the action (index and type) and the parameter:
//   Machine document 'Fsm/intro', state 'Prepare', action 1 'Fsm.SetBool',
//   parameter 'variable': variable 'IsDone' is missing
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine::Fsm {

class FsmError : public std::runtime_error {
 public:
  explicit FsmError(const std::string& message) : std::runtime_error(message) {}
};

// A name as the messages quote it.
inline std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

}  // namespace Engine::Fsm
