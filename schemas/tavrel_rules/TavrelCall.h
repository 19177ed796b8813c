#pragma once
// The calls of the game-logic service `Tavrel` as data, in declaration order,
// for the service clients: route, request and response types, how the client
// uses the call and the request settings it is sent with.
//
// Guarantees: the table holds the 43 calls in the order of the service
// declaration in tavrel/tavrel.proto; a call without a route has no sender on
// the client; every value is a compile-time constant.

#include <array>
#include <cstdint>
#include <string_view>

namespace TavrelRules {

// How the client uses a call.
enum class eTavrelCallUse : std::uint8_t {
  ProfileFetch,  // the profile fetch, not a game action
  Predicted,     // applied by the local prediction first, then sent
  BackEndOnly,   // sent without prediction; the back end alone handles it
  SenderOnly,    // a sender and answer handling exist, nothing calls them
  NoSender,      // never sent; the client has no sender
};

struct TavrelCall {
  std::uint32_t No;           // position in the service, from 1
  std::string_view Name;      // the call name, also the last route part
  std::string_view Request;   // full name of the request message
  std::string_view Response;  // full name of the response message
  std::string_view Route;     // empty when the client has no sender
  eTavrelCallUse Use;
  std::uint32_t RepeatAttempts;  // attempts the network library may make
  std::uint32_t RepeatDelayMs;   // pause between attempts
  std::uint32_t TimeoutMs;
  bool HasClientTime;  // sends the rule time as its client time
};

namespace detail {
inline constexpr std::uint32_t cCallRepeatAttempts = 3;
inline constexpr std::uint32_t cCallRepeatDelayMs = 1000;
inline constexpr std::uint32_t cCallTimeoutMs = 5000;

// The usual settings; the exceptions below override one value each.
constexpr TavrelCall Call(std::uint32_t no,
                          std::string_view name,
                          std::string_view request,
                          std::string_view response,
                          std::string_view route,
                          eTavrelCallUse use) {
  return TavrelCall{no,
                    name,
                    request,
                    response,
                    route,
                    use,
                    cCallRepeatAttempts,
                    cCallRepeatDelayMs,
                    cCallTimeoutMs,
                    true};
}
constexpr TavrelCall WithoutClientTime(TavrelCall call) {
  call.HasClientTime = false;
  return call;
}
constexpr TavrelCall WithRepeatAttempts(TavrelCall call, std::uint32_t attempts) {
  call.RepeatAttempts = attempts;
  return call;
}
constexpr TavrelCall WithTimeoutMs(TavrelCall call, std::uint32_t timeoutMs) {
  call.TimeoutMs = timeoutMs;
  return call;
}
}  // namespace detail

#define TAVREL_CALL(no, name, route, use)                                               \
  detail::Call(no, #name, "tavrel." #name "Request", "tavrel." #name "Response", route, \
               eTavrelCallUse::use)

inline constexpr std::array<TavrelCall, 43> cTavrelCalls = {
    detail::WithoutClientTime(TAVREL_CALL(1, GetProfile, "/tavrel/GetProfile", ProfileFetch)),
    detail::WithRepeatAttempts(
        TAVREL_CALL(2, MakeInGamePurchase, "/tavrel/MakeInGamePurchase", Predicted),
        1),
    detail::WithoutClientTime(detail::WithTimeoutMs(
        TAVREL_CALL(3, MakeExternalPurchase, "/tavrel/MakeExternalPurchase", BackEndOnly),
        15000)),
    TAVREL_CALL(4, OpenChest, "/tavrel/OpenChest", Predicted),
    TAVREL_CALL(5, ReOpenChest, "/tavrel/ReOpenChest", SenderOnly),
    TAVREL_CALL(6, GetAchievementReward, "/tavrel/GetAchievementReward", SenderOnly),
    TAVREL_CALL(7, PlaceEnvObj, "/tavrel/PlaceEnvObj", Predicted),
    TAVREL_CALL(8, MoveEnvObj, "/tavrel/MoveEnvObj", Predicted),
    TAVREL_CALL(9, RemoveEnvObj, "/tavrel/RemoveEnvObj", Predicted),
    TAVREL_CALL(10, UseEnvObj, "/tavrel/UseEnvObj", Predicted),
    TAVREL_CALL(11, SkipEnvObjCooldown, "/tavrel/SkipEnvObjCooldown", Predicted),
    TAVREL_CALL(12, ChangeStyleEnvObjs, "/tavrel/ChangeStyleEnvObjs", Predicted),
    TAVREL_CALL(13, ChangeStyleEnvLevel, "/tavrel/ChangeStyleEnvLevel", Predicted),
    TAVREL_CALL(14, StartCooking, "/tavrel/StartCooking", Predicted),
    TAVREL_CALL(15, SkipCooking, "/tavrel/SkipCooking", Predicted),
    detail::WithoutClientTime(
        TAVREL_CALL(16, OpenCookingSlot, "/tavrel/OpenCookingSlot", Predicted)),
    TAVREL_CALL(17, RemoveItemFromHand, "/tavrel/RemoveItemFromHand", Predicted),
    TAVREL_CALL(18, TakeSpicesWithHand, "/tavrel/TakeSpicesWithHand", Predicted),
    TAVREL_CALL(19, OpenEvent, "/tavrel/OpenEvent", Predicted),
    TAVREL_CALL(20, AcceptTask, "/tavrel/AcceptTask", Predicted),
    TAVREL_CALL(21, SkipTask, "/tavrel/SkipTask", Predicted),
    TAVREL_CALL(22, CompleteSubTask, "/tavrel/CompleteSubTask", Predicted),
    TAVREL_CALL(23, SkipSubTask, "/tavrel/SkipSubTask", Predicted),
    TAVREL_CALL(24, CompleteTask, "/tavrel/CompleteTask", Predicted),
    TAVREL_CALL(25, RemoveTask, "/tavrel/RemoveTask", Predicted),
    TAVREL_CALL(26, SkipGroupTaskCooldown, "/tavrel/SkipGroupTaskCooldown", SenderOnly),
    TAVREL_CALL(27, MoveUnallocatedSpices, "/tavrel/MoveUnallocatedSpices", Predicted),
    TAVREL_CALL(28, DispersionUnallocatedSpices, "/tavrel/DispersionUnallocatedSpices", Predicted),
    TAVREL_CALL(29, MoveSpices, "/tavrel/MoveSpices", Predicted),
    TAVREL_CALL(30, MoveSpicesToUnallocated, "/tavrel/MoveSpicesToUnallocated", Predicted),
    TAVREL_CALL(31, UpSpicesBoxesCapacity, "/tavrel/UpSpicesBoxesCapacity", SenderOnly),
    TAVREL_CALL(32, OpenSpicesBox, "/tavrel/OpenSpicesBox", Predicted),
    TAVREL_CALL(33, LevelUp, "/tavrel/LevelUp", Predicted),
    TAVREL_CALL(34, TryOpenRecipe, "/tavrel/TryOpenRecipe", Predicted),
    TAVREL_CALL(35, BuyRecipe, "", NoSender),
    // Its sender addresses the groups service, not this one.
    TAVREL_CALL(36, RefreshCompetitionTasks, "/groups/RefreshCompetitionTasks", SenderOnly),
    TAVREL_CALL(37, ExchangeTokens, "/tavrel/ExchangeTokens", Predicted),
    TAVREL_CALL(38, UpdateTasks, "/tavrel/UpdateTasks", Predicted),
    TAVREL_CALL(39, RegenerateTasks, "/tavrel/RegenerateTasks", Predicted),
    TAVREL_CALL(40, ResetTaskGeneration, "/tavrel/ResetTaskGeneration", Predicted),
    TAVREL_CALL(41, EnterCompetition, "", NoSender),
    TAVREL_CALL(42, CompleteCompetition, "", NoSender),
    TAVREL_CALL(43, GetCompetitionReward, "", NoSender),
};

#undef TAVREL_CALL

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
