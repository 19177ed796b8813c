#pragma once
// HandlersUtils: the static class that holds every game rule and the frame
// they run in. A rule changes the player-data documents in place; its
// callers are the local prediction (on clones of the valid documents) and
// the offline fake server (on its own documents).
//
// The frame, set by Prepare immediately before every handler call:
// - the rule clock: CurrentUtcTimeMs is the request's creation time,
//   CurrentUtcTime its whole seconds (signed division toward zero, then the
//   low 32 bits). No rule reads the device clock.
// - IsNeedRefreshGameState: false after Prepare; rules that change what the
//   server role recomputes set it, nothing but Prepare clears it.
// - IsNeedSendAnalyticsEvents: spend and earn analytics are sent only while
//   it is set (the prediction sets it, the fake server clears it).
// - Rnd: the request's own random stream. Prepare seeds it from the
//   request (its uid and creation time), so the prediction and the offline
//   fake server draw the same values for the same request. Every rule that
//   draws takes its values from Rnd().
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
// State is process-wide and unlocked: main thread only, one rule run at a
// time.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace Engine {
class IRandom;
}

namespace pdata {
class PDataGameBase;
class PDataShared;
enum ProfileAttr : int;
}  // namespace pdata

namespace CoreGameImpl::Requests::Handlers {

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

  // Sets the clock to `utcTimeMs`, clears the refresh flag, stores the
  // analytics flag and restarts Rnd on the stream of request `requestUid`
  // made at `utcTimeMs`.
  static void Prepare(int64_t utcTimeMs, bool sendAnalyticsEvents, uint32_t requestUid);
  // For a run that belongs to no request (the fake server's game-state
  // set-up): the stream of request uid 0 at that time.
  static void Prepare(int64_t utcTimeMs, bool sendAnalyticsEvents) {
    Prepare(utcTimeMs, sendAnalyticsEvents, 0);
  }

  static void MarkNeedChangeStateFlagDirty() { isNeedRefreshGameState_ = true; }

  static uint32_t CurrentUtcTime() { return currentUtcTime_; }
  static int64_t CurrentUtcTimeMs() { return currentUtcTimeMs_; }
  static bool IsNeedRefreshGameState() { return isNeedRefreshGameState_; }
  static bool IsNeedSendAnalyticsEvents() { return isNeedSendAnalyticsEvents_; }

  // The source every rule draws from: the stream Prepare seeded, or the
  // source installed with SetRndOverride.
  static Engine::IRandom& Rnd();
  // The seed of a request's stream; equal inputs give equal seeds, and a
  // change of either input gives an unrelated stream.
  static uint64_t RequestRandomSeed(uint32_t requestUid, int64_t createdTimeMs);
  // For tests that script the draws. Non-owning; nullptr goes back to the
  // request stream.
  static void SetRndOverride(Engine::IRandom* source) { rndOverride_ = source; }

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

  // ==== Sub-tasks and orders (HandlersUtils_SubTasks.cpp) ===================

  // ==== Levels and level-up rewards (HandlersUtils_Levels.cpp) ==============

  // ==== Energy (HandlersUtils_Energy.cpp) ===================================

  // ==== Events and narrative stages (HandlersUtils_Events.cpp) ==============

  // ==== Task lookups, sub-task progress, waits (HandlersUtils_TaskLookups.cpp)

  // ==== Level and event-stage updates (HandlersUtils_LevelUpdates.cpp) ======

  // ==== Rewards and tokens (HandlersUtils_Rewards.cpp) ======================

  // ==== Prices (HandlersUtils_Prices.cpp) ===================================

  // ==== Chest contents (HandlersUtils_ChestContents.cpp) ====================

  // ==== Purchases, chests, exchanges, recipes (HandlersUtils_Purchases.cpp) =

  // ==== Simple-token bit set (HandlersUtils_SimpleTokenBits.cpp) ============

  // ==== Simple-token conditions (HandlersUtils_SimpleTokenConditions.cpp) ===

  // ==== Token balances (HandlersUtils_TokenBalances.cpp) ====================

  // ==== Simple-token grants, forced narrative (HandlersUtils_SimpleTokenGrants.cpp)

  // ==== Environment areas, walls, grids, presets (HandlersUtils_EnvAreas.cpp)

  // ==== Placing and removing objects, seats, beauty (HandlersUtils_EnvPlacement.cpp)

  // ==== The cook's hand (HandlersUtils_Hand.cpp) ============================

  // ==== Cooking and object cooldowns (HandlersUtils_Cooking.cpp) ============

  // ==== Spice storage (HandlersUtils_Spices.cpp) ============================

  // ==== Spice exchange and spice boxes (HandlersUtils_SpiceBoxes.cpp) =======

  // ==== Task generation (HandlersUtils_TaskGeneration.cpp) ==================

  // ==== Sub-task and order creation (HandlersUtils_SubTaskCreation.cpp) =====

  // ==== Regeneration and refresh of tasks (HandlersUtils_TaskRefresh.cpp) ===

  // ==== Energy-queue, passive-revenue, event tasks (HandlersUtils_SpecialTasks.cpp)

  // ==== Refresh and spawn times (HandlersUtils_SpawnTimes.cpp) ==============

  // ==== Random choices (HandlersUtils_RandomChoices.cpp) ====================

 private:
  // ==== Rule context state ==================================================
  static inline uint32_t currentUtcTime_ = 0;
  static inline int64_t currentUtcTimeMs_ = 0;
  static inline bool isNeedRefreshGameState_ = false;
  static inline bool isNeedSendAnalyticsEvents_ = false;
  static inline Engine::IRandom* rndOverride_ = nullptr;
};

}  // namespace CoreGameImpl::Requests::Handlers
