#pragma once
// SlottedService: a service client whose calls each own one callback slot.
// Call refuses a call whose slot is taken (the new callback gets RUNNING at
// once and no answer, the warning is logged, nothing is queued); otherwise
// the callback takes the slot and the call is queued at the tail. A missing
// callback still takes the slot, so one call per route stays the rule.
//
// Answer registers the completion of a route: the answer is parsed unless
// the call failed (a payload that does not parse is MALFORMED_RESPONSE with
// no answer, see ServiceAbstract) and the slot's callback gets (code,
// answer). By default the slot is emptied before the callback runs, so the
// callback may start the same call again; with EmptyAfterCallback a call of
// the same route from inside the callback is refused. Complete runs the
// completion of a finished call's route and says whether there was one.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <google/protobuf/message.h>

#include "core/logging/ILog.h"
#include "net/requests/ResponseCode.h"
#include "net/services/ServiceAbstract.h"

namespace KelvraLib::Impl {

class SlottedService : public ServiceAbstract {
 public:
  enum class SlotRelease { EmptyBeforeCallback, EmptyAfterCallback };

 protected:
  SlottedService(Core::Networks::IWebSocket* socket,
                 RequestsWorker* requests,
                 ISession* sessionService,
                 int32_t serviceGroupIndex,
                 std::string_view loggerName,
                 SlotRelease release = SlotRelease::EmptyBeforeCallback);

  template <class Resp, class Req>
  requires std::is_base_of_v<google::protobuf::Message, Req>
  void Call(RequestMetadata metadata,
            std::string_view warning,
            Handler<Resp>& slot,
            const Req& request,
            Handler<Resp> callback) {
    if (TakeSlot(warning, slot, callback))
      Queue(std::move(metadata), &request, false);
  }

  // A call that carries no message (an HTTP GET, its query in the metadata).
  template <class Resp>
  void Call(RequestMetadata metadata,
            std::string_view warning,
            Handler<Resp>& slot,
            std::nullptr_t,
            Handler<Resp> callback) {
    if (TakeSlot(warning, slot, callback))
      Queue(std::move(metadata), nullptr, false);
  }

  template <class Resp, class Req>
  void Call(std::string_view route,
            std::string_view warning,
            Handler<Resp>& slot,
            const Req& request,
            Handler<Resp> callback) {
    Call<Resp, Req>(RequestMetadata::Default(std::string(route)), warning, slot, request,
                    std::move(callback));
  }

  template <class Resp>
  void Answer(std::string_view route, Handler<Resp>& slot) {
    completions_[std::string(route)] = [this, &slot](IRequest& request) {
      int32_t code = 0;
      std::optional<Resp> answer = ParseAnswer<Resp>(request, code);
      Deliver<Resp>(code, answer ? &*answer : nullptr, slot);
    };
  }

  bool Complete(IRequest& request);

  std::unique_ptr<CoreGame::ILog> _log;

 private:
  template <class Resp>
  bool TakeSlot(std::string_view warning, Handler<Resp>& slot, Handler<Resp>& callback) {
    if (slot) {
      _log->Warn(warning);
      if (callback)
        callback(ResponseCode::RUNNING, nullptr);
      return false;
    }
    slot = callback ? std::move(callback) : Handler<Resp>([](int32_t, const Resp*) {});
    return true;
  }

  template <class Resp>
  void Deliver(int32_t code, const Resp* answer, Handler<Resp>& slot) {
    if (release_ == SlotRelease::EmptyBeforeCallback) {
      InvokeHandler<Resp>(code, answer, slot);
      return;
    }
    Handler<Resp> callback = slot;
    if (callback)
      callback(code, answer);
    slot = nullptr;
  }

  SlotRelease release_;
  std::map<std::string, std::function<void(IRequest&)>, std::less<>> completions_;
};

}  // namespace KelvraLib::Impl
