#pragma once
// TopicsService: the client of the topics service: chat topics (direct,
// room, group), their messages and the presence of users. One callback slot
// per call. A join names its topic by what is given: another user's id
// (direct), else a group id (group), else a room name (room); with none of
// them the callback gets RUNNING and "invalid topics join parameters" is
// logged, nothing is queued. Pushed events 3 and 4 carry a TopicMessage
// and a TopicPresence as they stand and become OnNewTopicMessage and
// OnNewTopicPresence; a payload that does not parse is logged and dropped.
// Holds no topic state. Main thread only.
#include <string>
#include <vector>

#include "topics/topics.pb.h"

#include "core/events/WeakEvent.h"
#include "net/services/SlottedService.h"

namespace KelvraLib {

class ITopicsService {
 public:
  template <class T>
  using Handler = Impl::ServiceAbstract::Handler<T>;

  virtual ~ITopicsService() = default;
  virtual CoreGame::IWeakEventArgs1<const topics::TopicMessage&>& OnNewTopicMessage() = 0;
  virtual CoreGame::IWeakEventArgs1<const topics::TopicPresence&>& OnNewTopicPresence() = 0;
  virtual void TopicsJoin(const std::string& groupID,
                          const std::string& otherUserID,
                          const std::string& roomName,
                          Handler<topics::TopicsJoinResponse> callback) = 0;
  virtual void TopicsLeave(const std::string& topicID,
                           Handler<topics::TopicsLeaveResponse> callback) = 0;
  virtual void TopicsList(Handler<topics::TopicsListResponse> callback) = 0;
  virtual void TopicMessageSend(const std::string& topicID,
                                const std::string& message,
                                Handler<topics::TopicMessageSendResponse> callback) = 0;
  virtual void TopicMessagesList(const std::string& topicID,
                                 Handler<topics::TopicMessagesListResponse> callback) = 0;
  virtual void GetPresences(const std::vector<topics::GetPresencesRequest::Entry>& users,
                            Handler<topics::GetPresencesResponse> callback) = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class TopicsService final : public SlottedService, public ITopicsService {
 public:
  template <class T>
  using Handler = ServiceAbstract::Handler<T>;

  TopicsService(Core::Networks::IWebSocket* socket,
                RequestsWorker* requests,
                ISession* sessionService,
                int32_t serviceGroupIndex);

  CoreGame::IWeakEventArgs1<const topics::TopicMessage&>& OnNewTopicMessage() override {
    return onNewTopicMessage_;
  }
  CoreGame::IWeakEventArgs1<const topics::TopicPresence&>& OnNewTopicPresence() override {
    return onNewTopicPresence_;
  }
  void TopicsJoin(const std::string& groupID,
                  const std::string& otherUserID,
                  const std::string& roomName,
                  Handler<topics::TopicsJoinResponse> callback) override;
  void TopicsLeave(const std::string& topicID,
                   Handler<topics::TopicsLeaveResponse> callback) override;
  void TopicsList(Handler<topics::TopicsListResponse> callback) override;
  void TopicMessageSend(const std::string& topicID,
                        const std::string& message,
                        Handler<topics::TopicMessageSendResponse> callback) override;
  void TopicMessagesList(const std::string& topicID,
                         Handler<topics::TopicMessagesListResponse> callback) override;
  void GetPresences(const std::vector<topics::GetPresencesRequest::Entry>& users,
                    Handler<topics::GetPresencesResponse> callback) override;

  void Notify(IRequest& request) override;
  void Notify(const events::Event& serverEvent) override;

 private:
  CoreGame::WeakEventArgs1<const topics::TopicMessage&> onNewTopicMessage_;
  CoreGame::WeakEventArgs1<const topics::TopicPresence&> onNewTopicPresence_;
  Handler<topics::TopicsJoinResponse> join_;
  Handler<topics::TopicsListResponse> list_;
  Handler<topics::TopicsLeaveResponse> leave_;
  Handler<topics::TopicMessageSendResponse> send_;
  Handler<topics::TopicMessagesListResponse> messages_;
  Handler<topics::GetPresencesResponse> presences_;
};

}  // namespace KelvraLib::Impl
