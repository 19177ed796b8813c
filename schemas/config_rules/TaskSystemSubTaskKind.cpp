/*
 * Turns the filled member of a config sub-task's oneof into the starting values of the player's
 * sub-task, and prices the skipping of a wait. SubTaskSeedOf settles the kind first, which refuses
 * an unset oneof, and then switches on the same case to copy ids and counts. Kind values follow
 * the declaration order of the oneof, so inserting or reordering members there changes the numbers
 * and must be matched in the player's enum.
 */
#include "schemas/config_rules/TaskSystemSubTaskKind.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Exceptions.h"

namespace ConfigRules {

namespace {

using config_game::SubTask;

template <typename List>
std::vector<std::string> Ids(const List& list) {
  return {list.begin(), list.end()};
}

}  // namespace

pdata::SubTaskType SubTaskKindOf(const SubTask& subTask) {
  if (subTask.Details_case() == SubTask::DETAILS_NOT_SET) {
    throw CoreGame::NotImplementedException("None");
  }
  // The case value is a field number, which serves only to find the descriptor. The kind comes
  // from the field's zero-based place in the oneof, so a member declared third gives 2 whatever
  // its field number.
  const auto* field =
      SubTask::descriptor()->FindFieldByNumber(static_cast<int>(subTask.Details_case()));
  const int position = field->index_in_oneof();
  // Stops a oneof member that has no counterpart in the player's enum; the exception then carries
  // that field's name.
  if (!pdata::SubTaskType_IsValid(position)) {
    throw CoreGame::NotImplementedException(field->name());
  }
  return static_cast<pdata::SubTaskType>(position);
}

int64_t WaitLengthMs(const config_game::SubTaskDetails_Wait& wait) {
  return static_cast<int64_t>(wait.duration()) * 1000;
}

SubTaskSeed SubTaskSeedOf(const SubTask& subTask) {
  SubTaskSeed seed;
  seed.Kind = SubTaskKindOf(subTask);
  // Gives both counts the same starting value. Cases that do not call it keep the zero defaults of
  // SubTaskSeed.
  auto counts = [&](uint32_t value) {
    seed.StartEntryCount = value;
    seed.EntryCount = value;
  };
  switch (subTask.Details_case()) {
    case SubTask::kOrder:
    case SubTask::kEmpty:
      break;
    case SubTask::kWait:
      // Assigned directly, because the helper above takes 32 bits and would cut 5000000000 ms down
      // to 705032704.
      seed.EntryCount = WaitLengthMs(subTask.wait());
      break;
    case SubTask::kPlaceObjects:
      seed.EntryTypeID = subTask.placeobjects().envobjtypeid();
      counts(subTask.placeobjects().count());
      break;
    case SubTask::kBuyLot:
      seed.EntryTypeIDs = Ids(subTask.buylot().lottypeids());
      counts(subTask.buylot().count());
      break;
    case SubTask::kSpendResources:
      seed.EntryTypeID = subTask.spendresources().tokentypeid();
      counts(subTask.spendresources().count());
      break;
    case SubTask::kMakeRecipes:
      seed.EntryTypeID = subTask.makerecipes().resulttokentypeid();
      counts(subTask.makerecipes().count());
      break;
    case SubTask::kCompleteTasks:
      seed.EntryTypeIDs = Ids(subTask.completetasks().grouptypeids());
      counts(subTask.completetasks().count());
      break;
    case SubTask::kCompleteTasksWithSpices:
      seed.EntryTypeIDs = Ids(subTask.completetaskswithspices().grouptypeids());
      counts(subTask.completetaskswithspices().count());
      break;
    case SubTask::kPayResources:
      seed.EntryTypeID = subTask.payresources().tokentypeid();
      counts(subTask.payresources().count());
      break;
    case SubTask::kHasResources:
      seed.EntryTypeID = subTask.hasresources().tokentypeid();
      counts(subTask.hasresources().count());
      break;
    case SubTask::kUsingIngridients:
      seed.EntryTypeIDs = Ids(subTask.usingingridients().tokentypeids());
      counts(subTask.usingingridients().count());
      break;
    case SubTask::kGetAccountLevel:
      counts(subTask.getaccountlevel().level());
      break;
    case SubTask::kHasAreas:
      seed.EntryTypeIDs = Ids(subTask.hasareas().areatypeids());
      break;
    case SubTask::kHasEnvObjects:
      seed.EntryTypeID = subTask.hasenvobjects().envobjtypeid();
      counts(subTask.hasenvobjects().count());
      break;
    case SubTask::kHasEnvObjectsByTypeTag:
      // EntryTypeID carries a type tag here, not an object id, so code that reads the seed must
      // look at Kind before interpreting the field.
      seed.EntryTypeID = subTask.hasenvobjectsbytypetag().typetag();
      counts(subTask.hasenvobjectsbytypetag().count());
      break;
    case SubTask::kGetBeautyLevel:
      counts(subTask.getbeautylevel().level());
      break;
    case SubTask::kCompleteSubTasks:
      seed.EntryTypeIDs = Ids(subTask.completesubtasks().grouptypeids());
      counts(subTask.completesubtasks().count());
      break;
    case SubTask::kGetResources:
      seed.EntryTypeID = subTask.getresources().tokentypeid();
      counts(subTask.getresources().count());
      break;
    case SubTask::kMakeRecipesByTag:
      // As with objects by tag, the id field holds a tag rather than a recipe or token id.
      seed.EntryTypeID = subTask.makerecipesbytag().typetag();
      counts(subTask.makerecipesbytag().count());
      break;
    case SubTask::kHasSpiceBoxes:
      counts(subTask.hasspiceboxes().count());
      break;
    case SubTask::kHasSimpleTokens:
      seed.EntryTypeIDs = Ids(subTask.hassimpletokens().simpletokensids());
      break;
    case SubTask::kOpenChests:
      seed.EntryTypeIDs = Ids(subTask.openchests().chestids());
      counts(subTask.openchests().count());
      break;
    // The switch has no default branch, so a compiler that warns about unhandled enum values can
    // point out a newly added case.
    case SubTask::DETAILS_NOT_SET:
      break;  // refused by SubTaskKindOf
  }
  return seed;
}

config_game::Price WaitSkipPrice(const config_game::Price& skipPrice,
                                 int64_t remainingMs,
                                 int64_t totalMs) {
  // Tested before the division, since 0 / 0 would give NaN and a negative total would flip the
  // sign of the ratio.
  if (totalMs <= 0) {
    throw CoreGame::ArgumentOutOfRangeException("totalMs",
                                                "A wait's total length must be above 0 ms.");
  }
  const double ratio = static_cast<double>(remainingMs) / static_cast<double>(totalMs);
  constexpr double kMaxCount = std::numeric_limits<uint32_t>::max();
  // Only this copy is rescaled; the configured price stays as it was for later calls.
  config_game::Price charged = skipPrice;
  for (auto& token : *charged.mutable_tokens()) {
    // With 15000 of 60000 ms left the ratio is 0.25, so a count of 10 becomes 2.5 and is charged
    // as 3. The lower bound below means that a wait with no time left, or an entry with count 0,
    // still costs 1. The ratio has no upper limit: more time left than the total raises the count
    // above the configured one.
    double count = std::ceil(ratio * static_cast<double>(token.count()));
    // NaN cannot arise (total > 0); clamp before converting.
    count = std::clamp(count, 1.0, kMaxCount);
    token.set_count(static_cast<uint32_t>(count));
  }
  return charged;
}

}  // namespace ConfigRules
