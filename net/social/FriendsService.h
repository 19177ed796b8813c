/*
 * Splits the friends client into an abstract interface, which FriendsManager calls, and the class
 * that sends the requests. Each call takes a handler that receives a code and a pointer to the
 * answer; FriendsManager treats a null pointer as failure and copies what it keeps. The class
 * holds that handler in the slot for its method until the answer arrives through Notify. Calls to
 * different methods use different slots, so an add and a removal can be under way together.
 */
#pragma once
// FriendsService: the client of the friends service, one callback slot per
// call; what it is given is sent as it stands. No pushed event is routed
// here. Main thread only.
#include <string>
#include <vector>

#include "friends/friends.pb.h"

#include "net/services/SlottedService.h"

namespace KelvraLib {

class IFriendsService {
 public:
  // Repeats the service's handler type so that users of the interface can name it without the
  // implementation class.
  template <class T>
  using Handler = Impl::ServiceAbstract::Handler<T>;

  virtual ~IFriendsService() = default;
  virtual void FriendsAdd(const std::vector<std::string>& friends,
                          Handler<friends::FriendsAddResponse> callback) = 0;
  virtual void FriendsAddByInviteCodes(
      const std::vector<std::string>& inviteCodes,
      Handler<friends::FriendsAddByInviteCodesResponse> callback) = 0;
  virtual void FriendsRemove(const std::vector<std::string>& friends,
                             Handler<friends::FriendsRemoveResponse> callback) = 0;
  virtual void FriendsBlock(const std::vector<std::string>& friends,
                            Handler<friends::FriendsBlockResponse> callback) = 0;
  virtual void FriendsList(bool inDetails, Handler<friends::FriendsListResponse> callback) = 0;
  virtual void RecentsRemove(const std::vector<std::string>& recentIDs,
                             Handler<friends::RecentsRemoveResponse> callback) = 0;
  virtual void RecentsList(Handler<friends::RecentsListResponse> callback) = 0;
};

}  // namespace KelvraLib

namespace KelvraLib::Impl {

class FriendsService final : public SlottedService, public IFriendsService {
 public:
  // Both bases bring in a Handler template, so the bare name would be ambiguous in this class;
  // this declaration hides the two and denotes the same type.
  template <class T>
  using Handler = ServiceAbstract::Handler<T>;

  // The same constant registers the answer and makes the call, so the two cannot drift apart. The
  // views refer to string literals, which live for the whole program.
  static constexpr std::string_view FriendsAddMethod = "/friends/FriendsAdd";
  static constexpr std::string_view FriendsAddByInviteCodesMethod =
      "/friends/FriendsAddByInviteCodes";
  static constexpr std::string_view FriendsRemoveMethod = "/friends/FriendsRemove";
  static constexpr std::string_view FriendsBlockMethod = "/friends/FriendsBlock";
  static constexpr std::string_view FriendsListMethod = "/friends/FriendsList";
  static constexpr std::string_view RecentsRemoveMethod = "/friends/RecentsRemove";
  static constexpr std::string_view RecentsListMethod = "/friends/RecentsList";

  FriendsService(Core::Networks::IWebSocket* socket,
                 RequestsWorker* requests,
                 ISession* sessionService,
                 int32_t serviceGroupIndex);

  void FriendsAdd(const std::vector<std::string>& friends,
                  Handler<friends::FriendsAddResponse> callback) override;
  void FriendsAddByInviteCodes(const std::vector<std::string>& inviteCodes,
                               Handler<friends::FriendsAddByInviteCodesResponse> callback) override;
  void FriendsRemove(const std::vector<std::string>& friends,
                     Handler<friends::FriendsRemoveResponse> callback) override;
  void FriendsBlock(const std::vector<std::string>& friends,
                    Handler<friends::FriendsBlockResponse> callback) override;
  void FriendsList(bool inDetails, Handler<friends::FriendsListResponse> callback) override;
  void RecentsRemove(const std::vector<std::string>& recentIDs,
                     Handler<friends::RecentsRemoveResponse> callback) override;
  void RecentsList(Handler<friends::RecentsListResponse> callback) override;

  void Notify(IRequest& request) override;
  // Overridden beside the request overload, since declaring just one Notify here would hide the
  // inherited other.
  void Notify(const events::Event&) override {}

 private:
  // Each slot's response type must match the one registered with Answer in the constructor and the
  // one its call takes.
  Handler<friends::FriendsAddResponse> _onFriendsAddResult;
  Handler<friends::FriendsAddByInviteCodesResponse> _onFriendsAddByInviteCodesResult;
  Handler<friends::FriendsRemoveResponse> _onFriendsRemoveResult;
  Handler<friends::FriendsBlockResponse> _onFriendsBlockResult;
  Handler<friends::FriendsListResponse> _onFriendsListResult;
  Handler<friends::RecentsRemoveResponse> _onRecentsRemoveResult;
  Handler<friends::RecentsListResponse> _onRecentsListResult;
};

}  // namespace KelvraLib::Impl
