#pragma once
// The calls of the game-logic service `Tavrel` as data, for the service
// clients and the request tables: route, request and response types, how
// the client uses the call and the request settings it is sent with. Both
// tables below are expansions of the one list in TavrelCallList.h.
//
// Guarantees: cTavrelCalls holds the 43 calls in the order of the service
// declaration in tavrel/tavrel.proto; cTavrelCallList holds them in the same
// order followed by the requests the request tables run beside the service
// (No 0); a call without a route has no sender on the client; every value is
// a compile-time constant.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "schemas/tavrel_rules/TavrelCallList.h"

namespace TavrelRules {

// How the client uses a call.
enum class eTavrelCallUse : std::uint8_t {
  ProfileFetch,  // the profile fetch, not a game action
  Predicted,     // applied by the local prediction first, then sent
  BackEndOnly,   // sent without prediction; the back end alone handles it
  SenderOnly,    // a sender and answer handling exist, nothing calls them
  NoSender,      // never sent; the client has no sender
  // Beside the service:
  ProfileCall,  // a shared-profile call: predicted, then sent by the profile client
  OfflineOnly,  // predicted and run by the offline server; never sent
};

// Whether the local prediction applies the call before it is sent.
constexpr bool IsPredicted(eTavrelCallUse use) {
  return use == eTavrelCallUse::Predicted || use == eTavrelCallUse::ProfileCall ||
         use == eTavrelCallUse::OfflineOnly;
}

struct TavrelCall {
  std::uint32_t No;           // position in the service, from 1; 0 beside it
  std::string_view Name;      // the call name, also the last route part
  std::string_view Request;   // full name of the request message
  std::string_view Response;  // full name of the response message
  std::string_view Route;     // empty when the client has no sender
  eTavrelCallUse Use;
  std::uint32_t RepeatAttempts;  // attempts the network library may make
  std::uint32_t RepeatDelayMs;   // pause between attempts
  std::uint32_t TimeoutMs;
  bool HasClientTime;            // sends the rule time as its client time
  std::string_view BusyWarning;  // logged when asked for again while it runs
};

namespace detail {
inline constexpr std::uint32_t cCallRepeatDelayMs = 1000;

#define TAVREL_DETAIL_CALL_ROW(P, Use, Package, No, Name, Route, Attempts, TimeoutMs, ClientTime, \
                               BusyWarning)                                                       \
  TavrelCall{No,                                                                                  \
             #Name,                                                                               \
             #Package "." #Name "Request",                                                        \
             #Package "." #Name "Response",                                                       \
             Route,                                                                               \
             eTavrelCallUse::Use,                                                                 \
             Attempts,                                                                            \
             cCallRepeatDelayMs,                                                                  \
             TimeoutMs,                                                                           \
             ClientTime,                                                                          \
             BusyWarning},

inline constexpr auto cCallList =
    std::to_array<TavrelCall>({TAVREL_CALL_LIST(TAVREL_DETAIL_CALL_ROW, )});

#undef TAVREL_DETAIL_CALL_ROW

constexpr std::size_t ServiceCallCount() {
  std::size_t count = 0;
  for (const TavrelCall& call : cCallList)
    count += call.No != 0 ? 1 : 0;
  return count;
}

// The service's calls lead the list, numbered from 1 without a gap.
constexpr bool ServiceCallsLeadTheList() {
  for (std::size_t i = 0; i < cCallList.size(); ++i) {
    const bool inService = i < ServiceCallCount();
    if (cCallList[i].No != (inService ? i + 1 : 0))
      return false;
  }
  return true;
}
static_assert(ServiceCallsLeadTheList(), "the service's calls come first, numbered from 1");

constexpr std::array<TavrelCall, ServiceCallCount()> ServiceCalls() {
  std::array<TavrelCall, ServiceCallCount()> calls{};
  for (std::size_t i = 0; i < calls.size(); ++i)
    calls[i] = cCallList[i];
  return calls;
}
}  // namespace detail

// Every row of the list: the service's calls, then the requests beside it.
inline constexpr const auto& cTavrelCallList = detail::cCallList;

// The service's calls only.
inline constexpr std::array<TavrelCall, detail::ServiceCallCount()> cTavrelCalls =
    detail::ServiceCalls();

// The call named `name`, or nullptr.
constexpr const TavrelCall* FindTavrelCall(std::string_view name) {
  for (const TavrelCall& call : cTavrelCalls) {
    if (call.Name == name)
      return &call;
  }
  return nullptr;
}

// The call whose request message has the full name `requestFullName`
// ("tavrel.StartCookingRequest"), or nullptr.
constexpr const TavrelCall* FindTavrelCallByRequest(std::string_view requestFullName) {
  for (const TavrelCall& call : cTavrelCalls) {
    if (call.Request == requestFullName)
      return &call;
  }
  return nullptr;
}

}  // namespace TavrelRules
