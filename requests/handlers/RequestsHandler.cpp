/*
 * Finds the entry registered for a message's runtime type and hands it the request and the
 * callback. A request that comes as bytes under a numeric id is first parsed by the entry of that
 * id and then takes the same path by type, so an overridden RunHandler frames both forms.
 * AddByType and AddById fill the two maps and refuse a second entry for a key.
 */
#include "requests/handlers/RequestsHandler.h"

#include <google/protobuf/message.h>

#include "core/text/CompositeFormatter.h"

namespace CoreGame::Requests::Handlers {

void RequestsHandler::HandleRequest(const google::protobuf::Message& request,
                                    ResultCallback callback) const {
  const auto it = requestHandlersByType.find(typeid(request));
  if (it == requestHandlersByType.end()) {
    throw NullReferenceException(CompositeFormatter::Format(
        "Not found request handler of type {0}.", {request.GetDescriptor()->name()}));
  }
  RunHandler(*it->second, request, std::move(callback));
}

void RequestsHandler::RunHandler(const IRequestHandlerEntry& entry,
                                 const google::protobuf::Message& request,
                                 ResultCallback callback) const {
  entry.HandleRequest(request, std::move(callback));
}

void RequestsHandler::HandleRequest(uint32_t requestTypeId,
                                    std::string_view requestStream,
                                    ResultCallback callback) const {
  const auto it = requestHandlersByEnum.find(requestTypeId);
  if (it == requestHandlersByEnum.end()) {
    throw NullReferenceException(
        CompositeFormatter::Format("Not found request handler of id {0}.", {requestTypeId}));
  }
  // The parsed message lives only until this call returns, so a handler that answers later must
  // copy what it still needs from the request.
  const std::unique_ptr<google::protobuf::Message> request = it->second->FromStream(requestStream);
  HandleRequest(*request, std::move(callback));
}

bool RequestsHandler::IsRegistered(const google::protobuf::Message& request) const {
  return IsRegistered(typeid(request));
}

// The pointer leads into the registered entry, which the table keeps alive; the caller does not
// own it.
const HandlerMethodInfo* RequestsHandler::TryGetHandlerMethodInfo(std::type_index type) const {
  const auto it = requestHandlersByType.find(type);
  return it == requestHandlersByType.end() ? nullptr : &it->second->CallbackMethodInfo();
}

const google::protobuf::Descriptor* RequestsHandler::TryGetResponseDescriptor(
    std::type_index type) const {
  const auto it = requestHandlersByType.find(type);
  return it == requestHandlersByType.end() ? nullptr : it->second->ResponseDescriptor();
}

void RequestsHandler::ThrowParseError(const std::string& typeName) {
  throw ArgumentException(CompositeFormatter::Format("Bytes do not parse as {0}.", {typeName}),
                          "requestStream");
}

void RequestsHandler::AddByType(std::type_index type,
                                const std::string& typeName,
                                std::shared_ptr<IRequestHandlerEntry> entry) {
  // emplace does not overwrite, so the first registration stays in force when a second one raises.
  // typeName serves only the error text.
  if (!requestHandlersByType.emplace(type, std::move(entry)).second)
    throw DuplicateKeyException(typeName);
}

void RequestsHandler::AddById(uint32_t requestTypeId, std::shared_ptr<IRequestHandlerEntry> entry) {
  if (!requestHandlersByEnum.emplace(requestTypeId, std::move(entry)).second)
    throw DuplicateKeyException(std::to_string(requestTypeId));
}

}  // namespace CoreGame::Requests::Handlers
