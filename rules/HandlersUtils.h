#pragma once
// HandlersUtils: the static class that holds every game rule. A rule changes
// the player-data documents in place; its callers are the local prediction
// (on clones of the valid documents) and the offline fake server (on its own
// documents).
//
// The frame a rule runs in is a RuleContext (rules/RuleContext.h): Prepare
// makes one for a request, and a RuleScope installs it while that request's
// rules run. The accessors below (clock, flags, Rnd) read the installed
// context and raise InvalidOperationException outside every scope; the class
// itself keeps no state.
// - Prepare seeds the context's stream from the request (its uid and
//   creation time), so the prediction and the offline fake server draw the
//   same values for the same request. Every rule that draws takes its values
//   from Rnd().
// - IsNeedRefreshGameState: false in a new context; rules that change what
//   the server role recomputes set it.
// - IsNeedSendAnalyticsEvents: spend and earn analytics are sent only while
//   it is set (the prediction sets it, the fake server clears it).
//
// Result convention: an action rule returns true when it applied the action
// (code 200) and false when it refused (400). A refusing or throwing rule may
// have changed the documents already; callers discard them on any code but
// 200, so no rule rolls back.
//
// Members are spread over one .cpp per rule group (HandlersUtils_<Group>.cpp);
// each group keeps its declarations in its own section below. Keep this
// header light: forward declarations, no generated headers.
//
// Main thread only, one rule run at a time.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class IRandom;
}

namespace pdata {
class PDataGameBase;
class PDataShared;
enum ProfileAttr : int;
}  // namespace pdata

// ---- Types of the economy, environment and cooking rules ----
namespace google::protobuf {
template <typename T>
class RepeatedPtrField;
}  // namespace google::protobuf

namespace CoreGame {
class LESpendEarnDetails;
}

namespace config_game {
class BeautyLevelGradeEntry;
class DynamicPrice;
class FlowGradeEntry;
class LevelGradeEntry;
class PresetType_Item;
class Price;
class Reward;
class RewardList;
class SimpleTokenRewardEntry;
}  // namespace config_game

namespace pdata {
class ActiveEvent;
class EnvAreaEntry;
class EnvGridEntry;
class EnvObjEntry;
class SpicesBoxEntry;
class TaskProgressEntry;
class TaskSystemEntryData;
class TaskSystemProgress;
class TasksProgress;
class TokenEntry;
class UnallocatedSpice;
enum SubTaskType : int;
}  // namespace pdata

namespace tavrel {
class AddRewardRequest;
class BaseTaskRequest;
class ChangeStyleEnvLevelRequest;
class ChangeStyleEnvObjsRequest;
class DispersionUnallocatedSpicesRequest_Entry;
class ExchangeTokensRequest_Entry;
class MoveEnvObjRequest;
class OpenChestResponse;
class OpenCookingSlotRequest;
class PlaceEnvObjRequest;
class RemoveEnvObjRequest;
class RemoveItemFromHandRequest_ItemEntry;
class SkipCookingRequest;
class StartCookingRequest;
class TakeSpicesWithHandRequest;
class UseEnvObjRequest;
}  // namespace tavrel
// ---- end of the economy, environment and cooking rule types ----

// ---- Types of the task rules ----
namespace config_game {
class GameProgressState;
class NarrativeStageType;
class SubTask;
class SubTaskDetails_Order;
class TaskSystemGenerator;
class TaskSystemGenerator_QueueEntryData;
class TaskSystemPool;
class TaskSystemPool_EntryData;
class TaskSystem_Group;
class TaskTemplateType;
class TasksEntry;
}  // namespace config_game

namespace pdata {
class OrderEntry;
class SubTaskProgressEntry;
enum TaskSourceType : int;
}  // namespace pdata

namespace tavrel {
class CompleteSubTaskRequest;
class LevelUpRequest;
class RegenerateTasksRequest;
class ResetTaskGenerationRequest;
class SkipSubTaskRequest;
}  // namespace tavrel
// ---- end of the task rule types ----

namespace CoreGameImpl::Requests::Handlers {

class RuleContext;

class HandlersUtils {
 public:
  HandlersUtils() = delete;

  // ==== Rule context (HandlersUtils.cpp) ====================================

  static constexpr std::string_view cNarrativeGroupTypeId = "Narrative";
  static constexpr std::string_view cIdlersGroupTypeId = "Idlers";
  static constexpr std::string_view cVisitorsGroupTypeId = "Visitors";
  static constexpr std::string_view cSpecialVisitorsGroupTypeId = "SpecialVisitors";
  static constexpr std::string_view cTableGroupTypeId = "Table";
  static constexpr std::string_view cDailyTasksGroupTypeId = "DailyTask";
  static constexpr std::string_view cPhoneGroupTypeId = "Phone";
  static constexpr std::string_view cFoodTruckGroupTypeId = "FoodTruck";
  static constexpr std::string_view cPassiveRevenueGroupTypeId = "PassiveRevenue";
  static constexpr std::string_view cCourierGroupTypeId = "Courier";
  static constexpr std::string_view cSecondCourierGroupTypeId = "Courier_2";
  static constexpr std::string_view cRegularGroupEntryTypeId = "Regular";
  static constexpr std::string_view cRewardStrategy_OneOf = "OneOf";
  // A composite format: {0} and {1} are filled by the generation rules.
  static constexpr std::string_view cPassiveRevenueTemplateGenerationString = "{0}_{1}";
  static constexpr uint32_t cPassiveRevenueDelay = 1140;
  static constexpr uint32_t cResetTaskGeneration_MaxTasksCount = 11;

  // The context of request `requestUid` made at `utcTimeMs`: the clock at
  // `utcTimeMs`, the refresh flag clear, the analytics flag as given and the
  // request's own stream. Nothing reads it until a RuleScope installs it.
  [[nodiscard]] static RuleContext Prepare(int64_t utcTimeMs,
                                           bool sendAnalyticsEvents,
                                           uint32_t requestUid);
  // For a run that belongs to no request (the fake server's game-state
  // set-up): the stream of request uid 0 at that time.
  [[nodiscard]] static RuleContext Prepare(int64_t utcTimeMs, bool sendAnalyticsEvents);

  // These read and write the installed context.
  static void MarkNeedChangeStateFlagDirty();
  static uint32_t CurrentUtcTime();
  static int64_t CurrentUtcTimeMs();
  static bool IsNeedRefreshGameState();
  static bool IsNeedSendAnalyticsEvents();

  // The source every rule draws from: the installed context's stream, or
  // the source installed on it with SetRndOverride.
  static Engine::IRandom& Rnd();
  // The seed of a request's stream; equal inputs give equal seeds, and a
  // change of either input gives an unrelated stream.
  static uint64_t RequestRandomSeed(uint32_t requestUid, int64_t createdTimeMs);
  // For tests that script the draws of the installed context. Non-owning;
  // nullptr goes back to the context's stream.
  static void SetRndOverride(Engine::IRandom* source);

  // Creates Settings (all eight parts) and CommonInfo when missing, zeroes
  // Attrs when `reset` is set, then ORs in each attribute.
  static void SetProfileAttrs(bool reset,
                              pdata::PDataShared& pdata,
                              std::span<const pdata::ProfileAttr> attributes);
  static void SetProfileAttrs(bool reset,
                              pdata::PDataShared& pdata,
                              std::initializer_list<pdata::ProfileAttr> attributes) {
    SetProfileAttrs(reset, pdata, std::span(attributes.begin(), attributes.size()));
  }
  // False without Settings or CommonInfo, or when an attribute shares no
  // bit with Attrs (so None is never set); true for an empty list.
  static bool IsProfileAttrsSet(const pdata::PDataShared& pdata,
                                std::span<const pdata::ProfileAttr> attributes);
  static bool IsProfileAttrsSet(const pdata::PDataShared& pdata,
                                std::initializer_list<pdata::ProfileAttr> attributes) {
    return IsProfileAttrsSet(pdata, std::span(attributes.begin(), attributes.size()));
  }

  // ==== Task actions (HandlersUtils_TaskActions.cpp) ========================
  // The player's actions on a whole task. A request address whose task list
  // is missing makes skip and complete raise NullReferenceException (remove
  // refuses); a missing group config raises the lookup error when accepting.

  // The group's limit of accepted tasks (over every container), then the
  // task's AcceptedPrice (none: cannot be accepted), paid.
  static bool TryAcceptTask(std::string_view tasksGroupTypeId,
                            pdata::TaskProgressEntry& taskProgressEntry,
                            pdata::PDataGameBase& basePdata);
  // Pays the task's SkipPrice (none: refused) and completes it without its
  // reward.
  static bool TrySkipTask(const tavrel::BaseTaskRequest& baseRequest,
                          pdata::PDataGameBase& basePdata);
  // Pays the group's RemovePrice where removal is allowed; the task ends
  // now and its dishes are cleaned up.
  static bool TryRemoveTask(const tavrel::BaseTaskRequest& baseRequest,
                            pdata::PDataGameBase& basePdata);
  // An accepted task whose sub-tasks are done (optional ones and Empty ones
  // aside, one Empty done if it has any) is completed and rewarded.
  static bool TryCompleteTask(const tavrel::BaseTaskRequest& baseRequest,
                              pdata::PDataGameBase& basePdata);

  // ==== Sub-tasks and orders (HandlersUtils_SubTasks.cpp) ===================
  // Serving dishes to orders, completing and skipping sub-tasks. A kind value
  // of 23 or more raises NotSupportedException.

  static bool TrySatisfySubTask(const tavrel::CompleteSubTaskRequest& request,
                                pdata::PDataGameBase& basePdata);
  // A wait's skip price shrinks with the time left the request gives: per
  // token max(1, ceil(remaining / length x count)) in double precision,
  // keeping the price's simple-token gate.
  static bool TrySkipSubTask(const tavrel::SkipSubTaskRequest& request,
                             pdata::PDataGameBase& basePdata);

  // ==== Levels and level-up rewards (HandlersUtils_Levels.cpp) ==============
  // A rewarded level follows its level one step per request. A refusal may
  // come after the rewarded level was raised; the caller drops the copy.

  static bool RewardedLvlUp_Account(pdata::PDataGameBase& basePdata,
                                    const tavrel::LevelUpRequest& request);
  // Also regenerates the tips of all tasks and refreshes energy.
  static bool RewardedLvlUp_Beauty(pdata::PDataGameBase& basePdata,
                                   const tavrel::LevelUpRequest& request);
  // Rewards the grade of the current flow level (whatever the rewarded one),
  // fills energy, restarts the energy queue and drops every visitor and
  // phone task the request does not name. A document without Energy raises.
  static bool RewardedLvlUp_Flow(pdata::PDataGameBase& basePdata,
                                 const tavrel::LevelUpRequest& request);
  static bool RewardedLvlUp_Event(pdata::PDataGameBase& basePdata,
                                  const tavrel::LevelUpRequest& request);
  // Server role, after RewardedLvlUp_Flow: visitors anew from the grade's
  // energy queue, phone tasks regenerated. A missing visitor container
  // raises.
  static bool RewardedLvlUp_Flow_FakeServ(pdata::PDataGameBase& basePdata,
                                          const tavrel::LevelUpRequest& request);
  // Every pending level reward at once (offline start); a missing grade
  // raises.
  static void UpdateAllRewardLevels(pdata::PDataGameBase& basePdata);
  static void ApplyGameProgress(pdata::PDataGameBase& basePdata,
                                const config_game::GameProgressState& gameProgressData);

  // ==== Energy (HandlersUtils_Energy.cpp) ===================================

  // The token id of energy in the player's tokens.
  static constexpr std::string_view cEnergyTokenTypeId = "energy";

  // Grants the energy accrued since Energy.StartRestoreTime, one point per
  // EnergyRestoreTime seconds up to the beauty grade's MaxEnergy, and moves
  // or stops the restore timer. A rule clock before the timer's start
  // accrues nothing (the elapsed time never goes below 0).
  static void RefreshEnergy(pdata::PDataGameBase& basePdata, bool canRefreshGameState);
  // Tops energy up to the maximum at once.
  static void FillEnergyToMax(pdata::PDataGameBase& basePdata);

  // ==== Events and narrative stages (HandlersUtils_Events.cpp) ==============

  // Opens an event the player holds the price of (nothing is paid) while no
  // event runs, once its cooldown after the last run is over, changing its
  // affected areas the player has opened and generating its first tasks.
  static bool OpenEvent(pdata::PDataGameBase& basePdata, std::string_view eventTypeId);
  // Server role: every due stage (tokens held, not done, no task of it in
  // the narrative container) becomes a task, chosen before any is made.
  static void UpdateNarrativeStages(pdata::PDataGameBase& basePdata);
  // A group the config lacks raises the lookup error.
  static void ActivateNarrativeStage(std::string_view stageTypeId,
                                     const config_game::NarrativeStageType& stageData,
                                     pdata::PDataGameBase& basePdata);
  static bool IsAnyActiveNarrativeTasks(std::string_view stageTypeId,
                                        pdata::PDataGameBase& basePdata);

  // ==== Task lookups, sub-task progress, waits (HandlersUtils_TaskLookups.cpp)

  using TaskCallback = std::function<void(const std::string& groupTypeId,
                                          const std::string& entryTypeId,
                                          pdata::TaskProgressEntry& task)>;
  using TaskPredicate = std::function<bool(const pdata::TaskProgressEntry& task)>;

  // The task system of a container, or null while it is missing. Groups,
  // and any value that names no container, raise NotImplementedException.
  static pdata::TaskSystemProgress* GetTaskSystemByType(uint32_t taskContainerType,
                                                        pdata::PDataGameBase& basePdata);
  // Null when the task system, the group, the entry or its task list is
  // missing. Groups and entries match by ordinal equality, first match.
  static pdata::TasksProgress* GetTasksProgress(uint32_t taskContainerID,
                                                std::string_view groupTypeID,
                                                std::string_view groupEntryTypeID,
                                                pdata::PDataGameBase& basePdata);
  static pdata::TasksProgress* GetTasksProgressByRequest(const tavrel::BaseTaskRequest& baseRequest,
                                                         pdata::PDataGameBase& basePdata);
  // The first running task with the address's TaskInvID, or null.
  static pdata::TaskProgressEntry* GetTaskProgressByRequest(
      const tavrel::BaseTaskRequest& baseRequest,
      pdata::PDataGameBase& basePdata);
  static pdata::TaskProgressEntry* GetTaskProgress(uint32_t taskContainerID,
                                                   std::string_view groupTypeID,
                                                   std::string_view groupEntryTypeID,
                                                   uint32_t taskInvID,
                                                   pdata::PDataGameBase& basePdata);
  // The entry of a group, each appended when missing, with its task list
  // made by CheckAndCreate below.
  static pdata::TaskSystemEntryData& CheckAndCreate(pdata::TaskSystemProgress& taskSystemProgress,
                                                    std::string_view groupTypeId,
                                                    std::string_view entryTypeId,
                                                    std::string_view templateTypeID);
  // `tasksProgress` as it is; a non-empty template id creates the cache and
  // sets its TemplateTypeID.
  static pdata::TasksProgress& CheckAndCreate(pdata::TasksProgress& tasksProgress,
                                              std::string_view templateTypeID);
  // Every running task: groups, entries and tasks in order. Nothing for a
  // null task system. The callback must not add or remove tasks.
  static void ForEachTask(pdata::TaskSystemProgress* taskSystemProgress,
                          const TaskCallback& callback);
  // The visitor, regular, phone, narrative and passive-revenue systems, then
  // the event system while EventsProgress exists.
  static void ForEachTask(pdata::PDataGameBase& basePdata, const TaskCallback& callback);
  static bool IsAnyTask(const pdata::TaskSystemProgress* taskSystemProgress,
                        const TaskPredicate& callback);
  static void RemoveRunningRTasksAndClearCache(pdata::TasksProgress& tasksProgress);
  // Starts the wait when it is the task's only open sub-task and has not
  // run yet: its counts become start and end time in ms, the task stops
  // expiring (FinishTime 0).
  static bool TryRunWaitSubTask(pdata::TaskProgressEntry& taskProgressEntry);
  // Records a progress event for every matching sub-task of every accepted
  // task (object counts are recounted instead); EntryCount never grows.
  static void UpdateSubTaskProgress(pdata::PDataGameBase& basePdata,
                                    pdata::SubTaskType subTaskType,
                                    std::string_view entryTypeId,
                                    uint32_t subCount,
                                    bool isSubOnlyIfEqualOrMore);

  // ==== Level and event-stage updates (HandlersUtils_LevelUpdates.cpp) ======

  // Raises the account level while the next grade's RequiredCondition is
  // held (nothing is paid), recording a GetAccountLevel event per level.
  static void UpdateAccountLevel(pdata::PDataGameBase& basePdata);
  // The highest flow grade above the level, up to the first missing key,
  // whose simple tokens are all set; the flow level never falls.
  static void UpdateFlowLevel(pdata::PDataGameBase& basePdata);
  // The grade of the current level (key 0 without Stats); a missing grade
  // raises NullReferenceException.
  static const config_game::LevelGradeEntry& GetAccountLevelGradeInfo(
      const pdata::PDataGameBase& basePdata);
  static const config_game::FlowGradeEntry& GetFlowLevelGradeInfo(
      const pdata::PDataGameBase& basePdata);
  static const config_game::BeautyLevelGradeEntry& GetBeautyLevelGradeInfo(
      const pdata::PDataGameBase& basePdata);
  // The first active event whose FinishTime is after the rule clock, or null.
  static pdata::ActiveEvent* FindActiveEvent(pdata::PDataGameBase& basePdata);
  // Moves the active event's stage along the unbroken run of stages, from
  // the current one, whose conditions are held.
  static void UpdateEventStage(pdata::PDataGameBase& basePdata);

  // ==== Rewards and tokens (HandlersUtils_Rewards.cpp) ======================

  static constexpr std::string_view cGoldTokenTypeId = "gold";
  static constexpr std::string_view cXpTokenTypeId = "xp";

  // Grants objects, areas, recipes, tokens, simple tokens and chests, then
  // (unless `isInitial`) the level updates, and always the energy refresh.
  // A null reward only makes the Inventory and runs the updates.
  static void AddReward(pdata::PDataGameBase& basePdata,
                        const config_game::Reward* reward,
                        const CoreGame::LESpendEarnDetails* earnDetails,
                        bool isInitial);
  // The debug grant: false (and nothing applied) for the first id that is
  // not configured, with an error log line.
  static bool TryAddReward(const tavrel::AddRewardRequest& request,
                           pdata::PDataGameBase& basePdata);
  // A copy whose chest, token and object counts are count x multiplier in
  // single precision, truncated toward zero (0 for a negative product).
  static config_game::Reward MultiplyReward(const config_game::Reward& reward, float multiplier);
  // Adds reward's token Count and MaxCount into totalReward, per token id.
  static void AccumulateReward(config_game::Reward& totalReward, const config_game::Reward& reward);
  static bool IsRewardEmpty(const config_game::Reward* r);
  static const config_game::Reward& ExtractReward(const config_game::Reward& reward);
  // The first exchange paid with the token gives the reward; none, empty.
  static config_game::Reward RecipeResult2Reward(std::string_view recipeResultTypeId);
  // "gold" always, then "xp" when not 0, from the tokens' balance values.
  static config_game::Reward Tokens2Reward(std::span<const std::string> tokenTypeIds);
  // value x the global balance factor in single precision, rounded to the
  // nearest integer, halves to even.
  static uint32_t BalanceToSilver(uint32_t balanceValue);
  static uint32_t BalanceToXp(uint32_t balanceValue);

  // ==== Prices (HandlersUtils_Prices.cpp) ===================================

  // False for no price; true without tokens or while the simple-token gate
  // is closed; otherwise the player holds every token type's due amount
  // (entries of one token type are due together).
  static bool CanBuy(const pdata::PDataGameBase& basePdata, const config_game::Price* price);
  // Takes the price entry by entry; callers test CanBuy first. An amount the
  // player does not hold raises InvalidOperationException, never wraps.
  static void SubPrice(pdata::PDataGameBase& basePdata,
                       const config_game::Price& price,
                       const CoreGame::LESpendEarnDetails* spendDetails);
  static bool SubtractPrice(pdata::PDataGameBase& basePdata,
                            const config_game::Price& actualPrice,
                            const CoreGame::LESpendEarnDetails* spendDetails);
  static void AccumulatePrice(config_game::Price& totalPrice, const config_game::Price& price);
  // The price due at `time` left (ms); none for no dynamic price. An
  // interval of length 0 raises ArgumentOutOfRangeException.
  static std::optional<config_game::Price> ActualPriceFromDynamic(
      uint32_t time,
      const config_game::DynamicPrice* dynamicPrice);

  // ==== Chest contents (HandlersUtils_ChestContents.cpp) ====================

  // The guaranteed rewards, then each roll's draws from Rnd(), reward groups
  // in the config payload's order.
  // The chest type is looked up with Find.
  static config_game::RewardList GenerateChestReward(uint32_t chestTypeId);

  // ==== Purchases, chests, exchanges, recipes (HandlersUtils_Purchases.cpp) =

  static bool TryBuy(pdata::PDataGameBase& basePdata, std::string_view lotTypeId);
  // `response` is set on success and reset on failure. An entry without
  // stored contents draws them with the offline transport (AppSettings) and
  // is refused online, where the back end sends them.
  static bool TryOpenChest(pdata::PDataGameBase& basePdata,
                           uint32_t chestTypeId,
                           std::unique_ptr<tavrel::OpenChestResponse>& response);
  static bool TryExchangeTokens(
      const google::protobuf::RepeatedPtrField<tavrel::ExchangeTokensRequest_Entry>& exchanges,
      pdata::PDataGameBase& basePdata);
  // Opens the first recipe, in config order, that the hand holds exactly and
  // the player does not know yet; `recipeTypeID` plays no part.
  static bool TryOpenRecipe(pdata::PDataGameBase& basePdata, uint32_t recipeTypeID);

  // ==== Simple-token bit set (HandlersUtils_SimpleTokenBits.cpp) ============

  // ==== Simple-token conditions (HandlersUtils_SimpleTokenConditions.cpp) ===

  // ==== Token balances (HandlersUtils_TokenBalances.cpp) ====================

  // Spices go to the spice storage; other tokens to their entry. Reports the
  // earning while analytics are on.
  static void AddTokenValue(pdata::PDataGameBase& basePdata,
                            std::string_view tokenTypeId,
                            uint32_t value,
                            const CoreGame::LESpendEarnDetails* earnDetails);
  static void SetTokenValue(pdata::PDataGameBase& basePdata,
                            std::string_view tokenTypeId,
                            uint32_t value);
  static pdata::TokenEntry& GetOrAddTokeEntry(pdata::PDataGameBase& basePdata,
                                              std::string_view tokenTypeId);

  // ==== Simple-token grants, forced narrative (HandlersUtils_SimpleTokenGrants.cpp)

  using SimpleTokenList = google::protobuf::RepeatedPtrField<config_game::SimpleTokenRewardEntry>;

  // Sets the listed simple tokens (unconfigured ids are skipped) and
  // rewrites the words; unless `isInitial`, forces the narrative stages they
  // trigger and sets the refresh flag.
  static void AddRewardSimpleTokens(pdata::PDataGameBase& basePdata,
                                    const SimpleTokenList& simpleTokens,
                                    bool isInitial);
  // A saved profile brought up to date: the simple tokens the initial items
  // grant that it lacks (added to the start after it was made; none is ever
  // taken back) are set as initial. A profile that lacks none is left as it
  // is, words included. True when it granted any.
  static bool GrantMissingInitialSimpleTokens(pdata::PDataGameBase& basePdata,
                                              const config_game::Reward& initialItems);
  // Stages in payload order whose ForceCompleteByThisToken is granted: their
  // reward's simple tokens are granted (which may force further stages) and
  // their tasks completed. A stage met again inside its own chain (a cycle
  // in the config) is not forced again: the chain stops there.
  static void UpdateNarrativeForceComplition(const SimpleTokenList& simpleTokens,
                                             pdata::PDataGameBase& basePdata);
  static void ForceCompleteActiveNarrativeTasks(std::string_view stageTypeId,
                                                pdata::PDataGameBase& basePdata);

  // ==== Environment areas, walls, grids, presets (HandlersUtils_EnvAreas.cpp)

  // Opens the area with its grids, event presets, walls and preset (or
  // returns it when already open).
  static pdata::EnvAreaEntry& OpenEnvironmentArea(pdata::PDataGameBase& basePdata,
                                                  std::string_view envAreaTypeId,
                                                  std::string_view customAreaPresetTypeId);
  static bool IsEnvAreaOpened(const pdata::PDataGameBase& basePdata,
                              std::string_view envStructTypeId);
  // Every wall, in the server's structure order, into the state its open
  // areas call for.
  static void UpdateEnvWallsState(pdata::PDataGameBase& basePdata);
  static pdata::EnvGridEntry& AddGrid(pdata::PDataGameBase& basePdata, std::string_view gridTypeId);
  // Removes the grid and, first, every object standing on it. Always 0.
  static uint32_t RemoveEnvGrid(pdata::PDataGameBase& basePdata, uint32_t gridInvId);
  // A grid index outside the area's grids, or a grid type no grid has,
  // raises ArgumentOutOfRangeException.
  static void ApplyEnvObjectsPreset(pdata::PDataGameBase& basePdata,
                                    const pdata::EnvAreaEntry& areaEntry,
                                    std::string_view envPresetTypeId);
  static void ApplyPresetItem(pdata::PDataGameBase& basePdata,
                              uint32_t gridInvId,
                              const config_game::PresetType_Item& presetItem);
  static void UpdateOpenedAreasByEvents(const pdata::EnvAreaEntry& openedArea,
                                        pdata::PDataGameBase& basePdata);

  // ==== Placing and removing objects, seats, beauty (HandlersUtils_EnvPlacement.cpp)

  // The placed object, or null for a missing grid, an unconfigured type
  // (logged) or a full seat limit.
  static pdata::EnvObjEntry* PlaceEnvObject(pdata::PDataGameBase& basePdata,
                                            std::string_view objTypeId,
                                            uint32_t gridInvId,
                                            int32_t posX,
                                            int32_t posY,
                                            int32_t rotation,
                                            bool isCheckSeatPlaces);
  static void RemoveEnvObjectToInventory(pdata::PDataGameBase& basePdata, uint32_t envObjInvId);
  static bool CanRemoveEnvObjectToInventory(const pdata::PDataGameBase& basePdata,
                                            uint32_t envObjInvId);
  static void AddEnvObjToInventory(pdata::PDataGameBase& basePdata,
                                   std::string_view envObjTypeId,
                                   uint32_t count);
  static uint32_t CalcSeatPlacesCount(const pdata::PDataGameBase& basePdata);
  static uint32_t CalcMaxSeatPlacesCount(const pdata::PDataGameBase& basePdata);
  static uint32_t CalculateCurrentBeauty(const pdata::PDataGameBase& basePdata);
  static void UpdateBeautyLevel(pdata::PDataGameBase& basePdata);

  // ==== The player's environment actions (HandlersUtils_EnvActions.cpp) =====

  // Each takes objects from or puts them back into the inventory as its
  // request says; a placed object the request names that does not exist is
  // an error (NullReferenceException), not a refusal.
  static bool TryPlaceEnvObj(const tavrel::PlaceEnvObjRequest& request,
                             pdata::PDataGameBase& basePdata);
  // Grid, position, overlaps and IsNonMovable are the editor's to check.
  static bool TryMoveEnvObj(const tavrel::MoveEnvObjRequest& request,
                            pdata::PDataGameBase& basePdata);
  static bool TryRemoveEnvObj(const tavrel::RemoveEnvObjRequest& request,
                              pdata::PDataGameBase& basePdata);
  static bool TryUseEnvObj(const tavrel::UseEnvObjRequest& request,
                           pdata::PDataGameBase& basePdata);
  // One unit per request, whatever Count says.
  static bool TryTakeSpicesWithHand(const tavrel::TakeSpicesWithHandRequest& request,
                                    pdata::PDataGameBase& basePdata);
  static bool TryChangeStyleEnvObjs(const tavrel::ChangeStyleEnvObjsRequest& request,
                                    pdata::PDataGameBase& basePdata);
  static bool TryChangeStyleEnvLevel(const tavrel::ChangeStyleEnvLevelRequest& request,
                                     pdata::PDataGameBase& basePdata);

  // ==== The cook's hand (HandlersUtils_Hand.cpp) ============================

  using HandItemEntries =
      google::protobuf::RepeatedPtrField<tavrel::RemoveItemFromHandRequest_ItemEntry>;

  static bool AddTokenToHand(std::string_view tokenTypeId,
                             uint32_t envObjInvID,
                             pdata::PDataGameBase& basePdata);
  // Empty entries: the whole hand. Every index is checked before anything
  // changes; spices go back to the storage.
  static bool RemoveTokenFromHand(const HandItemEntries& tokenIdxs,
                                  pdata::PDataGameBase& basePdata);

  // ==== Cooking and object cooldowns (HandlersUtils_Cooking.cpp) ============

  // Refused, besides the checks on task, portion, appliance and hand, when
  // a dish with the request's CookingItemID is already cooking.
  static bool TryStartCooking(const tavrel::StartCookingRequest& request,
                              pdata::PDataGameBase& basePdata);
  static bool TrySkipCooking(const tavrel::SkipCookingRequest& request,
                             pdata::PDataGameBase& basePdata);
  static bool TryOpenCookingSlot(const tavrel::OpenCookingSlotRequest& request,
                                 pdata::PDataGameBase& basePdata);
  static bool TrySkipEnvObjCooldown(pdata::PDataGameBase& basePdata,
                                    uint32_t inventoryId,
                                    int64_t remainingCooldownTimeMs);
  static void CleanupAllTasksCookingItems(pdata::PDataGameBase& basePdata);
  static void CleanupTasksCookingItems(const pdata::TaskSystemProgress* taskSystemProgress,
                                       uint32_t taskContainerId,
                                       pdata::PDataGameBase& basePdata);
  static void CleanupTaskCookingItems(uint32_t containerId,
                                      std::string_view groupTypeId,
                                      std::string_view groupEntryTypeId,
                                      uint32_t taskInvId,
                                      pdata::PDataGameBase& basePdata);
  static bool TaskHasCookingItems(const pdata::PDataGameBase& basePdata,
                                  std::string_view taskGroupTypeId,
                                  std::string_view taskEntryTypeId,
                                  uint32_t taskInvId);

  // ==== Spice storage (HandlersUtils_Spices.cpp) ============================

  // False when the token is not a spice; otherwise tops up boxes of the
  // spice, fills empty boxes, and parks the rest in the pool.
  static bool TryAddSpice(pdata::PDataGameBase& basePdata,
                          std::string_view tokenTypeId,
                          uint32_t count);
  static bool TryMoveUnallocatedSpices(uint32_t inSpiceBoxInvID,
                                       std::string_view tokenTypeID,
                                       pdata::PDataGameBase& basePdata);
  static void SetBoxSpicesCounts(pdata::UnallocatedSpice& unallocatedSpice,
                                 pdata::SpicesBoxEntry& boxEntry,
                                 uint32_t canMax,
                                 pdata::PDataGameBase& basePdata);
  static bool TryMoveSpicesToUnallocatedRequest(uint32_t outSpiceBoxInvID,
                                                pdata::PDataGameBase& basePdata);
  // A move from a box onto itself is refused and keeps the box's spices.
  static bool TryMoveSpices(uint32_t outSpiceBoxInvID,
                            uint32_t inSpiceBoxInvID,
                            uint32_t count,
                            pdata::PDataGameBase& basePdata);

  // ==== Spice exchange and spice boxes (HandlersUtils_SpiceBoxes.cpp) =======

  using DispersionEntries =
      google::protobuf::RepeatedPtrField<tavrel::DispersionUnallocatedSpicesRequest_Entry>;

  // Refused when the entries of one spice together ask for more than its
  // pool entry holds; every entry is checked before anything changes.
  static bool TryDispersionUnallocatedSpices(const DispersionEntries& entries,
                                             pdata::PDataGameBase& basePdata);
  static bool TryOpenSpicesBox(pdata::PDataGameBase& basePdata);

  // ==== Task generation (HandlersUtils_TaskGeneration.cpp) ==================
  // Server-role rules: they run in the offline fake server (and in the local
  // opening of an event), on the rule clock, drawing from Rnd().

  // Pool task entries, or the candidates of an energy-queue position.
  using TasksEntries = std::span<const config_game::TasksEntry* const>;

  // A task container as generation sees it: the one the document holds
  // (null while absent) and how to create it there once generation first
  // needs it, so an untouched absent container stays absent.
  struct TaskSystemSlot {
    pdata::TaskSystemProgress* Current = nullptr;
    std::function<pdata::TaskSystemProgress&()> Create;
    pdata::TaskSystemProgress& Ensure();
  };
  // The container of a TaskContainerType in the document; the value Groups
  // and values naming no container raise NotImplementedException.
  static TaskSystemSlot TaskSystemSlotOf(uint32_t taskContainerType,
                                         pdata::PDataGameBase& basePdata);

  // Runs the generator's entries over the pool (nothing for a null
  // generator or pool) and returns the container (null while it stays
  // absent). A missing group, group entry or template raises the lookup
  // error "Element with {0} not found."; the tasks made before it stay.
  static pdata::TaskSystemProgress* GenerateTasks(
      TaskSystemSlot taskSystemProgress,
      const config_game::TaskSystemGenerator* taskGenerator,
      const config_game::TaskSystemPool* taskPool,
      pdata::TaskSourceType sourceType,
      pdata::PDataGameBase& basePdata);
  // One task drawn from `tasks` by BalanceValue, topped up with sub-tasks of
  // further entries, timed by the template (none: no expiry), appended to
  // `taskProgresses` and returned. A draw that finds no entry raises
  // InvalidOperationException.
  static pdata::TaskProgressEntry& GenerateTask(
      uint32_t invId,
      const config_game::TaskTemplateType* staticDataTemplate,
      uint32_t startTime,
      pdata::TasksProgress& taskProgresses,
      TasksEntries tasks,
      std::string_view taskGroupTypeId,
      const config_game::TaskSystem_Group& groupStaticData,
      pdata::TaskSourceType sourceType,
      bool isAutoComplete,
      bool isAccept,
      bool isUseEatTimeFromTemplate,
      pdata::PDataGameBase& basePdata);
  // A task in no list yet. Its reward is a copy of `reward` with one of its
  // OneOf tokens kept; SkipPrice stays unset.
  static pdata::TaskProgressEntry CreateTask(uint32_t invId,
                                             const config_game::TasksEntry& staticDataTask,
                                             std::string_view groupTypeId,
                                             pdata::TaskSourceType sourceType,
                                             bool isAutoComplete,
                                             bool isAccept,
                                             pdata::PDataGameBase& basePdata);
  static pdata::TaskProgressEntry CreateTask(
      uint32_t invId,
      const google::protobuf::RepeatedPtrField<config_game::SubTask>& subTasks,
      const config_game::Reward* reward,
      const config_game::Price* acceptPrice,
      std::string_view groupTypeId,
      pdata::TaskSourceType sourceType,
      bool isAutoComplete,
      bool isAccept,
      pdata::PDataGameBase& basePdata);
  // The same, built in `into` (a new entry of a list of the document, so
  // nothing is copied from one arena to another).
  static void CreateTask(uint32_t invId,
                         const google::protobuf::RepeatedPtrField<config_game::SubTask>& subTasks,
                         const config_game::Reward* reward,
                         const config_game::Price* acceptPrice,
                         pdata::TaskSourceType sourceType,
                         bool isAutoComplete,
                         bool isAccept,
                         pdata::PDataGameBase& basePdata,
                         pdata::TaskProgressEntry& into);
  // The first pool entry serving the group and entry; null for none or a
  // null pool.
  static const config_game::TaskSystemPool_EntryData* TryFindTasksPool(
      const config_game::TaskSystemPool* taskSystemPool,
      std::string_view groupTypeId,
      std::string_view entryTypeId);
  // NullReferenceException "Not found tasks pool. GroupTypeId: '{0}',
  // EntryTypeId: '{1}'." for none.
  static const config_game::TaskSystemPool_EntryData& FindTasksPool(
      const config_game::TaskSystemPool* taskSystemPool,
      std::string_view groupTypeId,
      std::string_view entryTypeId);

  // ==== Sub-task and order creation (HandlersUtils_SubTaskCreation.cpp) =====

  // A config sub-task without a kind raises NotImplementedException "None".
  static pdata::SubTaskProgressEntry CreateSubTask(const config_game::SubTask& staticDataSubTask,
                                                   pdata::PDataGameBase& basePdata);
  // Built in a new entry `into`.
  static void CreateSubTask(const config_game::SubTask& staticDataSubTask,
                            pdata::PDataGameBase& basePdata,
                            pdata::SubTaskProgressEntry& into);
  // One of the order types drawn uniformly (an empty list raises
  // ArgumentOutOfRangeException), its dishes as portions, and the tips of
  // the player's beauty grade.
  static pdata::OrderEntry CreateOrder(const config_game::SubTaskDetails_Order& orderTaskStaticData,
                                       pdata::PDataGameBase& basePdata);
  static void CreateOrder(const config_game::SubTaskDetails_Order& orderTaskStaticData,
                          pdata::PDataGameBase& basePdata,
                          pdata::OrderEntry& into);
  static int CalculateSubTaskCountToCreate(const pdata::PDataGameBase& basePdata,
                                           const config_game::TaskSystem_Group& taskSystemGroup);
  // Merges further entries of `tasks` into the task until it has the
  // group's sub-task count. A count the entries can never reach raises
  // InvalidOperationException instead of drawing without end. `usedIndices`
  // (may be null) lists the positions used for this task and grows.
  static void GenerateSubTasks(pdata::TaskProgressEntry& task,
                               TasksEntries tasks,
                               const config_game::TaskSystem_Group& groupStaticData,
                               std::vector<int>* usedIndices,
                               pdata::PDataGameBase& basePdata);
  static void MergeSubTasksAndReward(pdata::PDataGameBase& basePdata,
                                     pdata::TaskProgressEntry& task,
                                     const config_game::TasksEntry& entryForAdd);

  // ==== Regeneration and refresh of tasks (HandlersUtils_TaskRefresh.cpp) ===
  // A group the config lacks raises the lookup error "Element with {0} not
  // found." in refresh, regeneration and tips.

  // Every container from the player's flow grade (server role): visitors
  // from the energy queue, the regular and phone generators, passive
  // revenue, then the active event's stage.
  static void GenerateAllTasks(pdata::PDataGameBase& basePdata);
  // Refreshes energy (no game-state refresh) and drops expired and finished
  // tasks of every container but competitions.
  static void RefreshAllActiveTasks(pdata::PDataGameBase& basePdata);
  // A done task keeps waiting for its reward past its finish time; a task
  // that ended (now >= FinishTime) or, without expiry, was completed goes,
  // its dishes with it.
  static void RefreshActiveTasks(pdata::TaskSystemProgress* taskSystemProgress,
                                 uint32_t taskContainerId,
                                 pdata::PDataGameBase& basePdata);
  // Pays the sum of the named groups' RegenerationPrice and clears the named
  // entries (all of a group's entries when none is named). Every item is
  // checked before anything is paid; a group listed twice is paid and
  // cleared twice. A container id outside the containers raises.
  static bool TryRegenerateTasks(const tavrel::RegenerateTasksRequest& request,
                                 pdata::PDataGameBase& basePdata);
  // At a flow level-up: for each group of the container that refreshes its
  // orders, its tasks go (but those with dishes cooking and those listed in
  // `excludeTasks`) and the generator runs again over the grade's pool.
  static void RegenerateTasks(
      pdata::PDataGameBase& basePdata,
      TaskSystemSlot taskSystem,
      const config_game::TaskSystemGenerator* taskGenerator,
      const google::protobuf::RepeatedPtrField<tavrel::BaseTaskRequest>& excludeTasks);
  // Order tips from the current beauty grade, for groups that refresh them.
  static void RegenerateAllTasksTips(pdata::PDataGameBase& basePdata);
  static void RegenerateTasksTips(pdata::TaskSystemProgress* taskSystemProgress,
                                  const config_game::BeautyLevelGradeEntry& beautyLvlEntry);
  static void RegenerateTaskTips(pdata::TaskProgressEntry& task,
                                 const config_game::BeautyLevelGradeEntry& beautyLvlEntry);
  // Pays the restore price and adds the energy missing to the maximum.
  static bool TryResetTaskGeneration(const tavrel::ResetTaskGenerationRequest& request,
                                     pdata::PDataGameBase& basePdata);
  // Server role, after the local rule: the refilled energy becomes visitors
  // from the default or the special queue. Always true.
  static bool TryResetTaskGeneration_FakeServ(const tavrel::ResetTaskGenerationRequest& request,
                                              pdata::PDataGameBase& basePdata);

  // ==== Energy-queue, passive-revenue, event tasks (HandlersUtils_SpecialTasks.cpp)

  using GenerationQueue =
      google::protobuf::RepeatedPtrField<config_game::TaskSystemGenerator_QueueEntryData>;

  // One visitor per point of energy above the visitors not yet accepted,
  // each from the queue position at Energy.GenerationIndex (walked
  // cyclically): never expiring, never accepted at once. A position whose
  // entry's simple tokens are not all held is passed over (the index moves
  // on); a whole cycle of such positions ends the run. A position naming no
  // task of the pool, or an index beyond the queue, raises.
  static pdata::TaskSystemProgress* GenerateTasks_EnegryQueue(
      TaskSystemSlot taskSystemProgress,
      const GenerationQueue* generationQueue,
      const config_game::TaskSystemPool* taskPool,
      pdata::TaskSourceType sourceType,
      pdata::PDataGameBase& basePdata);
  static uint32_t CalculateNotAcceptedEnergyTasksCount(const pdata::PDataGameBase& basePdata);
  // One task per group entry once visitors and regular tasks have not been
  // charged for 1140 s (`lastChargeTime`, recorded as the entry's charge).
  static pdata::TaskSystemProgress* GenerateTasks_PassiveRevenue(
      TaskSystemSlot taskSystemProgress,
      const config_game::TaskSystemGenerator* taskGenerator,
      const config_game::TaskSystemPool* taskPool,
      pdata::TaskSourceType sourceType,
      pdata::PDataGameBase& basePdata,
      uint32_t lastChargeTime);
  // Null when the flow grade has no passive-revenue generator.
  static const config_game::TaskTemplateType* GetCurrentPassiveRevenueTemplate(
      const pdata::PDataGameBase& basePdata);
  // The active event's stage generator over its pool (source Events); a
  // stage level beyond the stages raises ArgumentOutOfRangeException.
  static void GenerateActiveEventTasks(pdata::PDataGameBase& basePdata);
  // The full restore price when the player can pay it, else the unit price
  // times the beauty grade's MaxEnergy. A unit price the settings lack
  // raises NullReferenceException.
  static config_game::Price CalculateRestoreEnergyPrice(const pdata::PDataGameBase& basePdata,
                                                        bool isSpecialEnergy);
  static uint32_t CalculateEnergyCountForRestore(const pdata::PDataGameBase& basePdata);

  // ==== Refresh and spawn times (HandlersUtils_SpawnTimes.cpp) ==============
  // When the next refresh is due, on the server clock (TimeData), in
  // unsigned 32-bit seconds whose sums wrap; 4294967295 for none.

  static uint32_t CalcTasksMinRefreshTime(const pdata::PDataGameBase& basePdata);
  static void CheckEnergyRefreshTime(const pdata::PDataGameBase& basePdata, uint32_t& minTime);
  static void CheckNearestRefreshTime(const pdata::TaskSystemProgress* taskSystemProgress,
                                      uint32_t& minTime);
  static void CheckNearestRefreshTime(const pdata::TasksProgress* tasksProgress, uint32_t& minTime);
  static void CheckMinRefreshTimeForPassiveRevenue(const pdata::PDataGameBase& basePdata,
                                                   uint32_t& minTime);
  static uint32_t GetLastChargeTime(
      std::span<const pdata::TaskSystemProgress* const> taskSystemProgresses);
  static uint32_t GetLastChargeTime(const pdata::TaskSystemProgress* taskSystemProgress);
  // A cache naming a template the config lacks raises the lookup error.
  static uint32_t GetNearestSpawnTime(const pdata::TasksProgress* tasksProgress);
  static uint32_t GetMinRemainingTaskTime(const pdata::TasksProgress* tasksProgress);

  // ==== Random choices (HandlersUtils_RandomChoices.cpp) ====================

  // An index drawn from Rnd() with chance proportional to its weight (a
  // weight of 0 is never drawn). An empty list or a sum of 0 raises
  // InvalidOperationException: there is nothing to pick.
  static int RandomIdxByValues(std::span<const uint32_t> rndValues);
  // The same drawn from `random` (callers outside a request: the model).
  static int RandomIdxByValues(std::span<const uint32_t> rndValues, Engine::IRandom& random);
  // min + a draw from [0, max - min); max below min raises
  // ArgumentOutOfRangeException.
  static uint32_t RndBalanceValue(uint32_t min, uint32_t max);
  static std::vector<float> GenerateRandomWeights(int count);
  // Per token: round-half-even(balanceValue / BalanceValue) in single
  // precision, at least 1; a BalanceValue of 0 raises InvalidOperationException.
  static std::vector<int> GenerateRandomDishesCount(std::span<const std::string> tokenTypeIds,
                                                    uint32_t balanceValue);
  // A key drawn by weight from the engine's random source (the character AI
  // draws outside any request); the default T when the draw lands on 0.
  template <class T>
  static T GetWeightedValue(std::span<const std::pair<T, float>> weights) {
    float sum = 0;
    for (const auto& [key, weight] : weights)
      sum += weight;
    const float r = EngineWeightDraw(sum);
    float f = 0;
    for (const auto& [key, weight] : weights) {
      const float h = f + weight;
      if (f < r && r <= h)
        return key;
      f = h;
    }
    return T{};
  }
  // A float from [0, sum] of the engine's random source.
  static float EngineWeightDraw(float sum);
};

}  // namespace CoreGameImpl::Requests::Handlers
