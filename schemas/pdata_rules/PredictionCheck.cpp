#include "schemas/pdata_rules/PredictionCheck.h"

#include "schemas/support/FieldCopy.h"
#include "schemas/support/MessageEquality.h"

#include <google/protobuf/unknown_field_set.h>

#include <algorithm>

namespace PDataRules {
namespace {

using pdata::PDataGameBase;

constexpr int kUnpredictedFields[] = {
    PDataGameBase::kChangedFieldsFieldNumber,
    PDataGameBase::kVersionFieldNumber,
    PDataGameBase::kChestsFieldNumber,
    PDataGameBase::kAchievementsFieldNumber,
    PDataGameBase::kSimpleTokensFieldNumber,
    PDataGameBase::kProductionFieldNumber,
    PDataGameBase::kPassiveRevenueTasksProgressFieldNumber,
    PDataGameBase::kVisitorTasksProgressFieldNumber,
    PDataGameBase::kRegularTasksProgressFieldNumber,
    PDataGameBase::kNarrativeTasksProgressFieldNumber,
    PDataGameBase::kPhoneTasksProgressFieldNumber,
    PDataGameBase::kGroupProgressFieldNumber,
    PDataGameBase::kEnergyFieldNumber,
};

constexpr int kTaskContainerFields[] = {
    PDataGameBase::kPassiveRevenueTasksProgressFieldNumber, PDataGameBase::kVisitorTasksProgressFieldNumber,
    PDataGameBase::kRegularTasksProgressFieldNumber,        PDataGameBase::kNarrativeTasksProgressFieldNumber,
    PDataGameBase::kPhoneTasksProgressFieldNumber,
};

void CopyUnknownFields(const google::protobuf::Message& from, google::protobuf::Message& to) {
  to.GetReflection()->MutableUnknownFields(&to)->MergeFrom(from.GetReflection()->GetUnknownFields(from));
}

void StripStats(pdata::Stats& stats) {
  stats.set_accountcreationtime(0);
  stats.set_inbattletime(0);
  stats.clear_lastsimpletoken();
}

void StripTokens(pdata::Tokens& tokens) {
  tokens.clear_historytokens();
  auto* actual = tokens.mutable_actualtokens();
  const auto it = std::find_if(actual->begin(), actual->end(), [](const pdata::TokenEntry& e) {
    return e.tokentypeid() == kUnpredictedTokenTypeID;
  });
  // Erase keeps the order of the other entries, which the check compares.
  if (it != actual->end()) actual->erase(it);
}

}  // namespace

void StripUnpredictedFields(PDataGameBase& document) {
  SchemaSupport::ClearTopLevelFields(document, kUnpredictedFields);
  if (document.has_stats()) StripStats(*document.mutable_stats());
  if (document.has_tokens()) StripTokens(*document.mutable_tokens());
}

PDataGameBase StrippedForPredictionCheck(const PDataGameBase& document) {
  // Copies only what is compared: the task containers are the bulk of a
  // document and would be thrown away at once.
  PDataGameBase out;
  if (document.has_stats()) {
    *out.mutable_stats() = document.stats();
    StripStats(*out.mutable_stats());
  }
  if (document.has_inventory()) *out.mutable_inventory() = document.inventory();
  if (document.has_recipes()) *out.mutable_recipes() = document.recipes();
  if (document.has_tokens()) {
    pdata::Tokens& tokens = *out.mutable_tokens();
    for (const pdata::TokenEntry& e : document.tokens().actualtokens()) *tokens.add_actualtokens() = e;
    CopyUnknownFields(document.tokens(), tokens);
    StripTokens(tokens);
  }
  if (document.has_environments()) *out.mutable_environments() = document.environments();
  if (document.has_boxes()) *out.mutable_boxes() = document.boxes();
  if (document.has_hand()) *out.mutable_hand() = document.hand();
  if (document.has_eventsprogress()) *out.mutable_eventsprogress() = document.eventsprogress();
  if (document.has_competitionsprogress()) *out.mutable_competitionsprogress() = document.competitionsprogress();
  CopyUnknownFields(document, out);
  return out;
}

uint64_t PredictionCheckHash(const PDataGameBase& document) {
  return SchemaSupport::MessageHash(StrippedForPredictionCheck(document));
}

bool PredictionMatches(const PDataGameBase& predicted, const PDataGameBase& backEnd) {
  return PredictionCheckHash(predicted) == PredictionCheckHash(backEnd);
}

void CopyUnpredictedTaskContainers(const PDataGameBase& backEnd, PDataGameBase& own) {
  SchemaSupport::CopyTopLevelFields(backEnd, own, kTaskContainerFields);
}

}  // namespace PDataRules
