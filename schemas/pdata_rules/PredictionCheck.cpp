/*
 * Checks a predicted game-base document against the back end's, leaving out the parts that are not
 * predicted, and takes over the back end's task containers. Stripping comes in three forms:
 * clearing in place, building a reduced copy, and a view that borrows records for one hash. They
 * share the helpers for Stats and Tokens, but each handles the top-level fields itself, so a
 * change to what is compared has to be made in all three. Matching compares the hashes of two such
 * views.
 */
#include "schemas/pdata_rules/PredictionCheck.h"

#include <algorithm>

#include <google/protobuf/unknown_field_set.h>

#include "schemas/support/FieldCopy.h"
#include "schemas/support/MessageEquality.h"

namespace PDataRules {
namespace {

using pdata::PDataGameBase;

// StripUnpredictedFields removes what is listed here, while StrippedForPredictionCheck and
// BorrowingView name what they keep. A new document field is therefore compared by the first and
// left out by the other two until it is added to them or to this list.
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

// Typed accessors do not show fields outside the schema, so they are carried over separately to
// stay in the comparison. MergeFrom appends, which suits the freshly made targets used here.
void CopyUnknownFields(const google::protobuf::Message& from, google::protobuf::Message& to) {
  to.GetReflection()->MutableUnknownFields(&to)->MergeFrom(
      from.GetReflection()->GetUnknownFields(from));
}

// Both documents get the same fixed values, so these three fields cannot cause a mismatch between
// two present Stats.
void StripStats(pdata::Stats& stats) {
  stats.set_accountcreationtime(0);
  stats.set_inbattletime(0);
  stats.clear_lastsimpletoken();
}

void StripTokens(pdata::Tokens& tokens) {
  tokens.clear_historytokens();
  auto* actual = tokens.mutable_actualtokens();
  // Only the first entry with this id is taken out; a list without one stays as it is.
  const auto it = std::find_if(actual->begin(), actual->end(), [](const pdata::TokenEntry& e) {
    return e.tokentypeid() == kUnpredictedTokenTypeID;
  });
  // Erase keeps the order of the other entries, which the check compares.
  if (it != actual->end())
    actual->erase(it);
}

// The events' own records without their task container, which the back
// end refreshes and generates like the game-base ones.
void CopyPredictedEvents(const pdata::EventsProgress& from, pdata::EventsProgress& to) {
  to.mutable_activeevents()->CopyFrom(from.activeevents());
  CopyUnknownFields(from, to);
}

}  // namespace

void StripUnpredictedFields(PDataGameBase& document) {
  SchemaSupport::ClearTopLevelFields(document, kUnpredictedFields);
  // Presence is tested first because calling a mutable accessor creates an absent record, and the
  // document would then differ from one without it.
  if (document.has_stats())
    StripStats(*document.mutable_stats());
  if (document.has_tokens())
    StripTokens(*document.mutable_tokens());
  if (document.has_eventsprogress())
    document.mutable_eventsprogress()->clear_tasksystemprogress();
}

PDataGameBase StrippedForPredictionCheck(const PDataGameBase& document) {
  // Copies only what is compared: the task containers are the bulk of a
  // document and would be thrown away at once.
  PDataGameBase out;
  // Each record is copied only when present, so an absent record and a present but empty one
  // remain distinct in the result.
  if (document.has_stats()) {
    *out.mutable_stats() = document.stats();
    StripStats(*out.mutable_stats());
  }
  if (document.has_inventory())
    *out.mutable_inventory() = document.inventory();
  if (document.has_recipes())
    *out.mutable_recipes() = document.recipes();
  if (document.has_tokens()) {
    pdata::Tokens& tokens = *out.mutable_tokens();
    // Copies the current tokens alone, so the history is never duplicated just to be cleared;
    // StripTokens is still needed for the unpredicted entry.
    for (const pdata::TokenEntry& e : document.tokens().actualtokens())
      *tokens.add_actualtokens() = e;
    CopyUnknownFields(document.tokens(), tokens);
    StripTokens(tokens);
  }
  if (document.has_environments())
    *out.mutable_environments() = document.environments();
  if (document.has_boxes())
    *out.mutable_boxes() = document.boxes();
  if (document.has_hand())
    *out.mutable_hand() = document.hand();
  if (document.has_eventsprogress())
    CopyPredictedEvents(document.eventsprogress(), *out.mutable_eventsprogress());
  if (document.has_competitionsprogress())
    *out.mutable_competitionsprogress() = document.competitionsprogress();
  CopyUnknownFields(document, out);
  return out;
}

namespace {

// A document that borrows the compared sub-records of another one for the
// time of one hash, so that nothing large is copied. Serialising refreshes
// the borrowed records' cached sizes, as serialising their owner would.
class BorrowingView {
 public:
  // The setters used here store the pointer without copying, so `source` must outlive the view and
  // stay unchanged meanwhile. Every record borrowed here needs a matching release in the
  // destructor.
  explicit BorrowingView(const PDataGameBase& source) {
    if (source.has_inventory())
      view_.unsafe_arena_set_allocated_inventory(Borrow(source.inventory()));
    if (source.has_recipes())
      view_.unsafe_arena_set_allocated_recipes(Borrow(source.recipes()));
    if (source.has_environments())
      view_.unsafe_arena_set_allocated_environments(Borrow(source.environments()));
    if (source.has_boxes())
      view_.unsafe_arena_set_allocated_boxes(Borrow(source.boxes()));
    if (source.has_hand())
      view_.unsafe_arena_set_allocated_hand(Borrow(source.hand()));
    if (source.has_competitionsprogress()) {
      view_.unsafe_arena_set_allocated_competitionsprogress(Borrow(source.competitionsprogress()));
    }
    // Stats, Tokens and EventsProgress are changed by the strip, so they are
    // small copies.
    if (source.has_eventsprogress())
      CopyPredictedEvents(source.eventsprogress(), *view_.mutable_eventsprogress());
    if (source.has_stats()) {
      *view_.mutable_stats() = source.stats();
      StripStats(*view_.mutable_stats());
    }
    if (source.has_tokens()) {
      pdata::Tokens& tokens = *view_.mutable_tokens();
      // Keeps to the same selection as StrippedForPredictionCheck: current tokens and unknown
      // fields, without history.
      tokens.mutable_actualtokens()->CopyFrom(source.tokens().actualtokens());
      CopyUnknownFields(source.tokens(), tokens);
      StripTokens(tokens);
    }
    CopyUnknownFields(source, view_);
  }

  ~BorrowingView() {
    // Hand the borrowed records back before the view would delete them.
    view_.unsafe_arena_release_inventory();
    view_.unsafe_arena_release_recipes();
    view_.unsafe_arena_release_environments();
    view_.unsafe_arena_release_boxes();
    view_.unsafe_arena_release_hand();
    view_.unsafe_arena_release_competitionsprogress();
  }

  // A copy would hold deep copies of the records, which its destructor would release without
  // deleting.
  BorrowingView(const BorrowingView&) = delete;
  BorrowingView& operator=(const BorrowingView&) = delete;

  // Handed out as const so that callers cannot modify the source's records through the view.
  const PDataGameBase& Get() const { return view_; }

 private:
  template <class T>
  static T* Borrow(const T& record) {
    // The setters demand a non-const pointer; the cast meets that signature and is no licence to
    // edit the record.
    return const_cast<T*>(&record);
  }

  PDataGameBase view_;
};

}  // namespace

uint64_t PredictionCheckHash(const PDataGameBase& document) {
  // The view lives until the hash has been computed, and its destructor then detaches the borrowed
  // records.
  const BorrowingView view(document);
  return SchemaSupport::MessageHash(view.Get());
}

bool PredictionMatches(const PDataGameBase& predicted, const PDataGameBase& backEnd) {
  // Equality is decided on the two 64-bit hashes, without a field-by-field comparison, and neither
  // document is copied in full.
  return PredictionCheckHash(predicted) == PredictionCheckHash(backEnd);
}

// Makes the task containers in `own` mirror the back end's in presence and content, and returns
// true only if something had to change. The events' container sits one level deeper than the other
// five, so it is handled before the table loop.
bool CopyUnpredictedTaskContainers(const PDataGameBase& backEnd, PDataGameBase& own) {
  if (&backEnd == &own)
    return false;
  // Typed copies: the reflective Message::CopyFrom of this protobuf build
  // first walks the whole destination to check it is no ancestor of the
  // source, which costs several times the copy on containers this size.
  using Has = bool (PDataGameBase::*)() const;
  using Get = const pdata::TaskSystemProgress& (PDataGameBase::*)() const;
  using Mutable = pdata::TaskSystemProgress* (PDataGameBase::*)();
  using Clear = void (PDataGameBase::*)();
  // Four member pointers describe one container, so a single loop serves all five; another
  // top-level container of this type needs only a new row.
  struct Container {
    Has has;
    Get get;
    Mutable mutableField;
    Clear clear;
  };
  static constexpr Container kContainers[] = {
      {&PDataGameBase::has_passiverevenuetasksprogress, &PDataGameBase::passiverevenuetasksprogress,
       &PDataGameBase::mutable_passiverevenuetasksprogress,
       &PDataGameBase::clear_passiverevenuetasksprogress},
      {&PDataGameBase::has_visitortasksprogress, &PDataGameBase::visitortasksprogress,
       &PDataGameBase::mutable_visitortasksprogress, &PDataGameBase::clear_visitortasksprogress},
      {&PDataGameBase::has_regulartasksprogress, &PDataGameBase::regulartasksprogress,
       &PDataGameBase::mutable_regulartasksprogress, &PDataGameBase::clear_regulartasksprogress},
      {&PDataGameBase::has_narrativetasksprogress, &PDataGameBase::narrativetasksprogress,
       &PDataGameBase::mutable_narrativetasksprogress,
       &PDataGameBase::clear_narrativetasksprogress},
      {&PDataGameBase::has_phonetasksprogress, &PDataGameBase::phonetasksprogress,
       &PDataGameBase::mutable_phonetasksprogress, &PDataGameBase::clear_phonetasksprogress},
  };
  bool changed = false;
  // Null when either level is absent, so a back end without events and one whose events lack the
  // container are treated alike.
  const pdata::TaskSystemProgress* events =
      backEnd.has_eventsprogress() && backEnd.eventsprogress().has_tasksystemprogress()
          ? &backEnd.eventsprogress().tasksystemprogress()
          : nullptr;
  if (events != nullptr) {
    // Presence is tested before equality because an absent container reads as an empty default and
    // would equal a present but empty one.
    if (!own.has_eventsprogress() || !own.eventsprogress().has_tasksystemprogress() ||
        !SchemaSupport::MessagesEqual(own.eventsprogress().tasksystemprogress(), *events)) {
      // Only the nested container is overwritten; the active events in `own` keep their predicted
      // values.
      own.mutable_eventsprogress()->mutable_tasksystemprogress()->CopyFrom(*events);
      changed = true;
    }
  } else if (own.has_eventsprogress() && own.eventsprogress().has_tasksystemprogress()) {
    // Clears just the container, leaving the events record itself present.
    own.mutable_eventsprogress()->clear_tasksystemprogress();
    changed = true;
  }
  for (const Container& c : kContainers) {
    // Present on the back end means copy unless already equal; absent there means clear whatever
    // `own` still holds.
    if ((backEnd.*c.has)()) {
      // An equal container is left alone: the caller rebuilds nothing then.
      if ((own.*c.has)() && SchemaSupport::MessagesEqual((own.*c.get)(), (backEnd.*c.get)()))
        continue;
      (own.*c.mutableField)()->CopyFrom((backEnd.*c.get)());
      changed = true;
    } else if ((own.*c.has)()) {
      (own.*c.clear)();
      changed = true;
    }
  }
  return changed;
}

}  // namespace PDataRules
