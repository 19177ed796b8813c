#include "net/social/TopicsService.h"

#include "schemas/service_rules/TopicsJoinEntry.h"

namespace KelvraLib::Impl {

namespace {
constexpr std::string_view kJoin = "/topics/TopicsJoin";
constexpr std::string_view kLeave = "/topics/TopicsLeave";
constexpr std::string_view kList = "/topics/TopicsList";
constexpr std::string_view kSend = "/topics/MessageSend";
constexpr std::string_view kMessages = "/topics/MessagesList";
constexpr std::string_view kPresences = "/topics/GetPresences";
}  // namespace

TopicsService::TopicsService(Core::Networks::IWebSocket* socket_,
                             RequestsWorker* requests_,
                             ISession* sessionService,
                             int32_t serviceGroupIndex)
    : SlottedService(socket_,
                     requests_,
                     sessionService,
                     serviceGroupIndex,
                     "Kelvra.TopicsService") {
  Answer<topics::TopicsJoinResponse>(kJoin, join_);
  Answer<topics::TopicsLeaveResponse>(kLeave, leave_);
  Answer<topics::TopicsListResponse>(kList, list_);
  Answer<topics::TopicMessageSendResponse>(kSend, send_);
  Answer<topics::TopicMessagesListResponse>(kMessages, messages_);
  Answer<topics::GetPresencesResponse>(kPresences, presences_);
}

void TopicsService::TopicsJoin(const std::string& groupID,
                               const std::string& otherUserID,
                               const std::string& roomName,
                               Handler<topics::TopicsJoinResponse> callback) {
  auto request = ServiceRules::BuildTopicsJoinRequest(groupID, otherUserID, roomName);
  if (!request) {
    _log->Error("invalid topics join parameters");
    if (callback)
      callback(ResponseCode::RUNNING, nullptr);
    return;
  }
  Call(kJoin, "topics join is already running", join_, *request, std::move(callback));
}

void TopicsService::TopicsLeave(const std::string& topicID,
                                Handler<topics::TopicsLeaveResponse> callback) {
  topics::TopicsLeaveRequest request;
  request.add_topics()->set_topicid(topicID);
  Call(kLeave, "topics leave is already running", leave_, request, std::move(callback));
}

void TopicsService::TopicsList(Handler<topics::TopicsListResponse> callback) {
  topics::TopicsListRequest request;
  Call(kList, "topics list is already running", list_, request, std::move(callback));
}

void TopicsService::TopicMessageSend(const std::string& topicID,
                                     const std::string& message,
                                     Handler<topics::TopicMessageSendResponse> callback) {
  topics::TopicMessageSendRequest request;
  request.set_topicid(topicID);
  request.set_data(message);
  Call(kSend, "topic message send is already running", send_, request, std::move(callback));
}

void TopicsService::TopicMessagesList(const std::string& topicID,
                                      Handler<topics::TopicMessagesListResponse> callback) {
  topics::TopicMessagesListRequest request;
  request.set_topicid(topicID);
  Call(kMessages, "topic messages list is already running", messages_, request,
       std::move(callback));
}

void TopicsService::GetPresences(const std::vector<topics::GetPresencesRequest::Entry>& users,
                                 Handler<topics::GetPresencesResponse> callback) {
  topics::GetPresencesRequest request;
  for (const auto& user : users)
    *request.add_users() = user;
  Call(kPresences, "topic get presence is already running", presences_, request,
       std::move(callback));
}

void TopicsService::Notify(IRequest& request) {
  ServiceAbstract::Notify(request);
  if (!Complete(request))
    _log->WarnFormat("unknown topics method {0}", {request.Method()});
}

void TopicsService::Notify(const events::Event& serverEvent) {
  switch (serverEvent.type()) {
    case events::ETTopicMessage: {
      topics::TopicMessage message;
      if (!message.ParseFromString(serverEvent.payload())) {
        _log->Warn("topic message does not parse");
        return;
      }
      onNewTopicMessage_.Invoke(message);
      return;
    }
    case events::ETTopicPresence: {
      topics::TopicPresence presence;
      if (!presence.ParseFromString(serverEvent.payload())) {
        _log->Warn("topic presence does not parse");
        return;
      }
      onNewTopicPresence_.Invoke(presence);
      return;
    }
    default:
      _log->WarnFormat("unsupported event type {0}", {static_cast<int64_t>(serverEvent.type())});
      return;
  }
}

}  // namespace KelvraLib::Impl
