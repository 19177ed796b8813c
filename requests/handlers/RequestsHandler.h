#pragma once
// RequestsHandler: the base of every table that maps a request message type
// to the function that handles it (the local prediction handler and the two
// server-role tables). A subclass registers its handlers in its constructor;
// the maps do not change afterwards.
//
// - Types are told apart by the message's runtime type.
// - HandleRequest runs the handler registered for the message's type
//   (through RunHandler, which a table may wrap); the answer (code,
//   response) comes back through the callback, at once or later, or never
//   when the handler does not answer. A type without a
//   handler raises NullReferenceException "Not found request handler of type
//   {0}." (the message's name without package); the registry neither logs
//   nor answers then.
// - Registering a type twice raises DuplicateKeyException.
// - The numeric-id form (register under a uint32 id as well, run from bytes)
//   is kept for tables that route by id; parse failures raise.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include <google/protobuf/message.h>

#include "core/Exceptions.h"
#include "requests/IRequest.h"

namespace CoreGame::Requests::Handlers {

// Which class implements a handler, and under what name.
struct HandlerMethodInfo {
  std::string DeclaringType;
  std::string Name;
};

class RequestsHandler {
 public:
  using ResultCallback = std::function<void(int32_t resCode, ResponsePtr response)>;
  template <class TResponse>
  using AnswerCallback = std::function<void(int32_t resCode, std::shared_ptr<const TResponse>)>;
  template <class TRequest, class TResponse>
  using HandlingFunc = std::function<void(const TRequest&, AnswerCallback<TResponse>)>;

  class IRequestHandlerEntry {
   public:
    virtual ~IRequestHandlerEntry() = default;
    virtual const HandlerMethodInfo& CallbackMethodInfo() const = 0;
    // The type of the answer the handler gives.
    virtual const google::protobuf::Descriptor* ResponseDescriptor() const = 0;
    virtual void HandleRequest(const google::protobuf::Message& request,
                               ResultCallback callback) const = 0;
    virtual std::unique_ptr<google::protobuf::Message> FromStream(
        std::string_view requestStream) const = 0;
  };

  virtual ~RequestsHandler() = default;
  RequestsHandler(const RequestsHandler&) = delete;
  RequestsHandler& operator=(const RequestsHandler&) = delete;

  void HandleRequest(const google::protobuf::Message& request, ResultCallback callback) const;
  void HandleRequest(uint32_t requestTypeId,
                     std::string_view requestStream,
                     ResultCallback callback) const;

  bool IsRegistered(std::type_index type) const { return requestHandlersByType.contains(type); }
  bool IsRegistered(const google::protobuf::Message& request) const;
  template <class TRequest>
  bool IsRegistered() const {
    return IsRegistered(typeid(TRequest));
  }
  // Null when the type is not registered.
  const HandlerMethodInfo* TryGetHandlerMethodInfo(std::type_index type) const;
  // The answer type of the handler of `type`; null when it is not registered.
  const google::protobuf::Descriptor* TryGetResponseDescriptor(std::type_index type) const;
  std::size_t RegisteredCount() const { return requestHandlersByType.size(); }

 protected:
  RequestsHandler() = default;

  // Runs one registered handler. A table whose handlers need a frame around
  // every run (the rule context) overrides this; the default runs it alone.
  virtual void RunHandler(const IRequestHandlerEntry& entry,
                          const google::protobuf::Message& request,
                          ResultCallback callback) const;

  template <class TRequest, class TResponse>
  void RegisterHandler(HandlerMethodInfo info, HandlingFunc<TRequest, TResponse> handlingFunc) {
    AddByType(typeid(TRequest), TRequest::descriptor()->name(),
              MakeEntry<TRequest, TResponse>(std::move(info), std::move(handlingFunc)));
  }

  template <class TRequest, class TResponse>
  void RegisterHandler(uint32_t requestTypeId,
                       HandlerMethodInfo info,
                       HandlingFunc<TRequest, TResponse> handlingFunc) {
    auto entry = MakeEntry<TRequest, TResponse>(std::move(info), std::move(handlingFunc));
    AddById(requestTypeId, entry);
    AddByType(typeid(TRequest), TRequest::descriptor()->name(), std::move(entry));
  }

 private:
  template <class TRequest, class TResponse>
  class RequestHandlerEntry final : public IRequestHandlerEntry {
   public:
    RequestHandlerEntry(HandlerMethodInfo info, HandlingFunc<TRequest, TResponse> handlingFunc)
        : info_(std::move(info)), handlingFunc_(std::move(handlingFunc)) {}

    const HandlerMethodInfo& CallbackMethodInfo() const override { return info_; }
    const google::protobuf::Descriptor* ResponseDescriptor() const override {
      return TResponse::descriptor();
    }

    void HandleRequest(const google::protobuf::Message& request,
                       ResultCallback callback) const override {
      if (typeid(request) != typeid(TRequest))
        throw InvalidCastException();
      handlingFunc_(static_cast<const TRequest&>(request),
                    [callback = std::move(callback)](int32_t resCode,
                                                     std::shared_ptr<const TResponse> response) {
                      callback(resCode, std::move(response));
                    });
    }

    std::unique_ptr<google::protobuf::Message> FromStream(
        std::string_view requestStream) const override {
      auto message = std::make_unique<TRequest>();
      if (!message->ParseFromArray(requestStream.data(), static_cast<int>(requestStream.size())))
        ThrowParseError(TRequest::descriptor()->name());
      return message;
    }

   private:
    HandlerMethodInfo info_;
    HandlingFunc<TRequest, TResponse> handlingFunc_;
  };

  template <class TRequest, class TResponse>
  static std::shared_ptr<IRequestHandlerEntry> MakeEntry(
      HandlerMethodInfo info,
      HandlingFunc<TRequest, TResponse> handlingFunc) {
    return std::make_shared<RequestHandlerEntry<TRequest, TResponse>>(std::move(info),
                                                                      std::move(handlingFunc));
  }

  [[noreturn]] static void ThrowParseError(const std::string& typeName);
  void AddByType(std::type_index type,
                 const std::string& typeName,
                 std::shared_ptr<IRequestHandlerEntry> entry);
  void AddById(uint32_t requestTypeId, std::shared_ptr<IRequestHandlerEntry> entry);

  std::unordered_map<uint32_t, std::shared_ptr<IRequestHandlerEntry>> requestHandlersByEnum;
  std::unordered_map<std::type_index, std::shared_ptr<IRequestHandlerEntry>> requestHandlersByType;
};

}  // namespace CoreGame::Requests::Handlers
