#pragma once
// Dispatcher: message id -> decoder (body bytes to a decoded object) and the
// optional action that takes that object. A second decoder for an id is
// refused ("<id> is already registered"); an action needs its decoder first
// ("register handler of <id> first"); a later action replaces the earlier.
// InvokeHandler runs the decoder, then the action, outside the lock; an id
// without a decoder logs "<id> is not registered". Errors of decoders and
// actions reach the caller. Lines go to the "Console" logger at error level,
// ids by name when they have one. Safe from any thread.
#include <any>
#include <functional>
#include <map>
#include <mutex>
#include <span>

#include "gateway/ENetMsgId.h"

namespace NetProto {

class NetHandle;

// What a decoder returns for a body it refuses: the dispatcher runs no action.
struct RefusedBody {};

using MsgHandler = std::function<std::any(std::span<const uint8_t>)>;
using MsgAction = std::function<void(const std::any&)>;

class Dispatcher {
 public:
  struct Group {
    MsgHandler handler;
    MsgAction action;
  };

  void Register(const NetHandle& handle);
  bool RegisterHandler(Api::ENetMsgId id, MsgHandler handler);
  bool RegisterAction(Api::ENetMsgId id, MsgAction action);
  bool InvokeHandler(Api::ENetMsgId id, std::span<const uint8_t> data);

 private:
  std::mutex mutex;
  std::map<Api::ENetMsgId, Group> msgMap;
};

}  // namespace NetProto
