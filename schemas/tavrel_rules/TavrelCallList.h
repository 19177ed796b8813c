#pragma once
// The one list of the game calls the client knows: the calls of the
// game-logic service `Tavrel` in the order of its declaration (No 1..43),
// then the requests the client's request tables run beside them (No 0): the
// three shared-profile calls and the offline debug grant.
//
// Every other list of these calls is an expansion of this one: the call
// table (TavrelCall.h), the game-logic client's stubs (net/tavrel), the
// server-role virtuals and their registration, the online server-role
// table's overrides, and the check of the local rules' registrations.
//
//   TAVREL_CALL_LIST(X, P) expands X once per row:
//   X(P, Use, Package, No, Name, Route, Attempts, TimeoutMs, ClientTime, BusyWarning)
//
// - P: passed through unchanged, so a filtering X can carry the macro it
//   forwards the rows it keeps to.
// - Use: how the client uses the call, an `eTavrelCallUse` value; filters
//   paste it onto a prefix (KELVRA_TAVREL_ROW_##Use), so a new value breaks
//   every expansion that has not decided what to do with it.
// - Package: the proto package of Name##Request and Name##Response.
// - Route: empty when the client never sends the request.
// - Attempts, TimeoutMs: the request settings it is sent with; ClientTime:
//   whether it carries the rule time as its client time.
// - BusyWarning: what the game-logic client logs when the call is asked for
//   again while it runs; empty for a call the client has no stub for.
// The list is preprocessor text only: it includes nothing.

// clang-format off
#define TAVREL_CALL_LIST(X, P)                                                                                                   \
  X(P, ProfileFetch, tavrel, 1, GetProfile, "/tavrel/GetProfile", 3, 5000, false, "")                                            \
  X(P, Predicted, tavrel, 2, MakeInGamePurchase, "/tavrel/MakeInGamePurchase", 1, 5000, true,                                    \
    "make ingame purchase is already running")                                                                                   \
  X(P, BackEndOnly, tavrel, 3, MakeExternalPurchase, "/tavrel/MakeExternalPurchase", 3, 15000, false, "")                        \
  X(P, Predicted, tavrel, 4, OpenChest, "/tavrel/OpenChest", 3, 5000, true, "open chest is already running")                     \
  X(P, SenderOnly, tavrel, 5, ReOpenChest, "/tavrel/ReOpenChest", 3, 5000, true, "reopen chest is already running")              \
  X(P, SenderOnly, tavrel, 6, GetAchievementReward, "/tavrel/GetAchievementReward", 3, 5000, true,                               \
    "get achievement reward is already running")                                                                                 \
  X(P, Predicted, tavrel, 7, PlaceEnvObj, "/tavrel/PlaceEnvObj", 3, 5000, true, "place env obj is already running")              \
  X(P, Predicted, tavrel, 8, MoveEnvObj, "/tavrel/MoveEnvObj", 3, 5000, true, "move env obj is already running")                 \
  X(P, Predicted, tavrel, 9, RemoveEnvObj, "/tavrel/RemoveEnvObj", 3, 5000, true, "remove env obj is already running")           \
  X(P, Predicted, tavrel, 10, UseEnvObj, "/tavrel/UseEnvObj", 3, 5000, true, "use env obj is already running")                   \
  X(P, Predicted, tavrel, 11, SkipEnvObjCooldown, "/tavrel/SkipEnvObjCooldown", 3, 5000, true,                                   \
    "skip env obj cooldown is already running")                                                                                  \
  X(P, Predicted, tavrel, 12, ChangeStyleEnvObjs, "/tavrel/ChangeStyleEnvObjs", 3, 5000, true,                                   \
    "ChangeStyleEnvObjs is already running")                                                                                     \
  X(P, Predicted, tavrel, 13, ChangeStyleEnvLevel, "/tavrel/ChangeStyleEnvLevel", 3, 5000, true,                                 \
    "ChangeStyleEnvLevel is already running")                                                                                    \
  X(P, Predicted, tavrel, 14, StartCooking, "/tavrel/StartCooking", 3, 5000, true, "start cooking is already running")           \
  X(P, Predicted, tavrel, 15, SkipCooking, "/tavrel/SkipCooking", 3, 5000, true, "skip cooking is already running")              \
  X(P, Predicted, tavrel, 16, OpenCookingSlot, "/tavrel/OpenCookingSlot", 3, 5000, false,                                        \
    "open cooking slot cooking is already running")                                                                              \
  X(P, Predicted, tavrel, 17, RemoveItemFromHand, "/tavrel/RemoveItemFromHand", 3, 5000, true,                                   \
    "remove item from hand is already running")                                                                                  \
  X(P, Predicted, tavrel, 18, TakeSpicesWithHand, "/tavrel/TakeSpicesWithHand", 3, 5000, true,                                   \
    "take spices with hand is already running")                                                                                  \
  X(P, Predicted, tavrel, 19, OpenEvent, "/tavrel/OpenEvent", 3, 5000, true, "open event is already running")                    \
  X(P, Predicted, tavrel, 20, AcceptTask, "/tavrel/AcceptTask", 3, 5000, true, "accept task is already running")                 \
  X(P, Predicted, tavrel, 21, SkipTask, "/tavrel/SkipTask", 3, 5000, true, "skip task is already running")                       \
  X(P, Predicted, tavrel, 22, CompleteSubTask, "/tavrel/CompleteSubTask", 3, 5000, true, "complete sub task is already running") \
  X(P, Predicted, tavrel, 23, SkipSubTask, "/tavrel/SkipSubTask", 3, 5000, true, "skip sub task is already running")             \
  X(P, Predicted, tavrel, 24, CompleteTask, "/tavrel/CompleteTask", 3, 5000, true, "complete task is already running")           \
  X(P, Predicted, tavrel, 25, RemoveTask, "/tavrel/RemoveTask", 3, 5000, true, "remove task is already running")                 \
  X(P, SenderOnly, tavrel, 26, SkipGroupTaskCooldown, "/tavrel/SkipGroupTaskCooldown", 3, 5000, true,                            \
    "skip group task cooldown is already running")                                                                               \
  X(P, Predicted, tavrel, 27, MoveUnallocatedSpices, "/tavrel/MoveUnallocatedSpices", 3, 5000, true,                             \
    "MoveUnallocatedSpices is already running")                                                                                  \
  X(P, Predicted, tavrel, 28, DispersionUnallocatedSpices, "/tavrel/DispersionUnallocatedSpices", 3, 5000, true,                 \
    "DispersionUnallocatedSpices is already running")                                                                            \
  X(P, Predicted, tavrel, 29, MoveSpices, "/tavrel/MoveSpices", 3, 5000, true, "MoveSpices is already running")                  \
  X(P, Predicted, tavrel, 30, MoveSpicesToUnallocated, "/tavrel/MoveSpicesToUnallocated", 3, 5000, true,                         \
    "MoveSpicesToUnallocated is already running")                                                                                \
  X(P, SenderOnly, tavrel, 31, UpSpicesBoxesCapacity, "/tavrel/UpSpicesBoxesCapacity", 3, 5000, true,                            \
    "UpSpicesBoxesCapacity is already running")                                                                                  \
  X(P, Predicted, tavrel, 32, OpenSpicesBox, "/tavrel/OpenSpicesBox", 3, 5000, true, "OpenSpicesBox is already running")         \
  X(P, Predicted, tavrel, 33, LevelUp, "/tavrel/LevelUp", 3, 5000, true, "level up is already running")                          \
  X(P, Predicted, tavrel, 34, TryOpenRecipe, "/tavrel/TryOpenRecipe", 3, 5000, true, "try open recipe is already running")       \
  X(P, NoSender, tavrel, 35, BuyRecipe, "", 3, 5000, true, "")                                                                   \
  /* Its sender addresses the groups service, not this one. */                                                                   \
  X(P, SenderOnly, tavrel, 36, RefreshCompetitionTasks, "/groups/RefreshCompetitionTasks", 3, 5000, true,                        \
    "RefreshCompetitionTasks is already running")                                                                                \
  X(P, Predicted, tavrel, 37, ExchangeTokens, "/tavrel/ExchangeTokens", 3, 5000, true, "ExchangeTokens is already running")      \
  X(P, Predicted, tavrel, 38, UpdateTasks, "/tavrel/UpdateTasks", 3, 5000, true, "UpdateTasks is already running")               \
  X(P, Predicted, tavrel, 39, RegenerateTasks, "/tavrel/RegenerateTasks", 3, 5000, true, "RegenerateTasks is already running")   \
  X(P, Predicted, tavrel, 40, ResetTaskGeneration, "/tavrel/ResetTaskGeneration", 3, 5000, true,                                 \
    "reset task generation is already running")                                                                                  \
  X(P, NoSender, tavrel, 41, EnterCompetition, "", 3, 5000, true, "")                                                            \
  X(P, NoSender, tavrel, 42, CompleteCompetition, "", 3, 5000, true, "")                                                         \
  X(P, NoSender, tavrel, 43, GetCompetitionReward, "", 3, 5000, true, "")                                                        \
  /* Beside the service: sent by the profile client, or never sent. */                                                           \
  X(P, ProfileCall, profiles, 0, ChangeLanguage, "/profiles/ChangeLanguage", 3, 5000, false, "")                                 \
  X(P, ProfileCall, profiles, 0, AgreeWithGDPR, "/profiles/AgreeWithGDPR", 3, 5000, false, "")                                   \
  X(P, ProfileCall, profiles, 0, SetRating, "/profiles/SetRating", 3, 5000, false, "")                                           \
  X(P, OfflineOnly, tavrel, 0, AddReward, "", 0, 0, false, "")
// clang-format on
