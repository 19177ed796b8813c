#pragma once
// Whole documents and diffs of the diffable document roots. A root message
// whose ChangedFields lists at least one number is a diff that carries
// exactly the listed top-level fields; otherwise it is a whole document.
// - ApplyDiff on the game-base and shared roots: a whole document replaces
//   the held one; a diff copies each listed field, in list order, whole
//   from the diff to the held document (a listed field the diff leaves
//   absent becomes absent; nothing is merged). Unlisted fields, the held
//   ChangedFields and Version included, keep their values.
// - The group root has no whole form here: a group payload is always a
//   diff, so one with an empty list changes nothing.
// - A listed number that the root does not declare finds no field; it
//   carries only unknown fields of that number, if the diff has any.
// The version rule that decides whether a diff applies at all belongs to
// the service client holding the document, not here.
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_group.pb.h"
#include "pdata/pdata_shared.pb.h"

namespace PDataRules {

bool IsDiff(const pdata::PDataGameBase& message);
bool IsDiff(const pdata::PDataShared& message);
bool IsDiff(const pdata::PDataGroup& message);

void ApplyDiff(const pdata::PDataGameBase& diff, pdata::PDataGameBase& held);
void ApplyDiff(const pdata::PDataShared& diff, pdata::PDataShared& held);
void ApplyDiff(const pdata::PDataGroup& diff, pdata::PDataGroup& held);

}  // namespace PDataRules
