#pragma once
// Preparing game-base documents for the prediction check: the client does
// not predict some parts of the document, so both its prediction and the
// back end's copy drop those parts before they are compared.
// - StripUnpredictedFields makes absent ChangedFields, Version, Chests,
//   Achievements, SimpleTokens, Production, the five game-base task
//   containers (14 to 18), GroupProgress and Energy; zeroes
//   Stats.AccountCreationTime / InBattleTime and empties LastSimpleToken;
//   empties Tokens.HistoryTokens and removes the first ActualTokens entry of
//   "energy_for_pizzas"; makes absent EventsProgress.TaskSystemProgress (the
//   back end refreshes and generates the events' tasks as it does the
//   others). Absent Stats / Tokens / EventsProgress stay absent.
// - PredictionCheckHash is the hash of the stripped form of a document
//   (equal to hashing StrippedForPredictionCheck's result), computed
//   without copying the large compared records and without changing the
//   document's values; like any serialisation it refreshes cached sizes, so
//   it must not run beside another thread reading the same document. It
//   depends on every compared value, on list order and on unknown fields.
// - PredictionMatches compares two documents by that hash.
// - CopyUnpredictedTaskContainers takes the back end's task containers 14
//   to 18 and EventsProgress.TaskSystemProgress over whole (absent stays
//   absent); true when `own` changed (an equal container is not copied).
#include <cstdint>
#include <string_view>

#include "pdata/pdata_game_base.pb.h"

namespace PDataRules {

// The token balance the prediction check leaves out.
inline constexpr std::string_view kUnpredictedTokenTypeID = "energy_for_pizzas";

void StripUnpredictedFields(pdata::PDataGameBase& document);

// The stripped form as a new document; `document` is left as it is.
pdata::PDataGameBase StrippedForPredictionCheck(const pdata::PDataGameBase& document);

uint64_t PredictionCheckHash(const pdata::PDataGameBase& document);

bool PredictionMatches(const pdata::PDataGameBase& predicted, const pdata::PDataGameBase& backEnd);

bool CopyUnpredictedTaskContainers(const pdata::PDataGameBase& backEnd, pdata::PDataGameBase& own);

}  // namespace PDataRules
