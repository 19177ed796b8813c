/*
 * Keeps one decoder and at most one action per id in a locked map. A body goes through the
 * decoder, and its std::any result goes on to the action.
 */
#include "gateway/Dispatcher.h"

#include "gateway/Console.h"
#include "gateway/NetHandle.h"

namespace NetProto {

void Dispatcher::Register(const NetHandle& handle) {
  for (const auto& [id, handler] : handle.HandlerMap())
    RegisterHandler(id, handler);
}

bool Dispatcher::RegisterHandler(Api::ENetMsgId id, MsgHandler handler) {
  std::lock_guard lock(mutex);
  if (msgMap.contains(id)) {
    Console().Error(Api::MsgIdText(id) + " is already registered");
    return false;
  }
  msgMap.emplace(id, Group{std::move(handler), {}});
  return true;
}

bool Dispatcher::RegisterAction(Api::ENetMsgId id, MsgAction action) {
  std::lock_guard lock(mutex);
  const auto it = msgMap.find(id);
  if (it == msgMap.end()) {
    Console().Error("register handler of " + Api::MsgIdText(id) + " first");
    return false;
  }
  it->second.action = std::move(action);
  return true;
}

bool Dispatcher::InvokeHandler(Api::ENetMsgId id, std::span<const uint8_t> data) {
  // Copied under the lock and run after its release: the mutex is not recursive, so a running
  // action could not otherwise register the next one, as the transport's handshake does.
  Group group;
  {
    std::lock_guard lock(mutex);
    const auto it = msgMap.find(id);
    if (it == msgMap.end()) {
      Console().Error(Api::MsgIdText(id) + " is not registered");
      return false;
    }
    group = it->second;
  }
  std::any result = group.handler(data);
  // An id with a decoder but no action, or with a refused body, still counts as handled and gives
  // true.
  if (group.action && result.type() != typeid(RefusedBody))
    group.action(result);
  return true;
}

}  // namespace NetProto
