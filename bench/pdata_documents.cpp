// Costs of the per-request document work on a large game-base document:
// clone, equality and hash, the prediction-check hash, and a two-field diff,
// each beside the protobuf library's own way of doing it.
#include <string>

#include <benchmark/benchmark.h>
#include <google/protobuf/util/message_differencer.h>

#include "pdata/pdata_game_base.pb.h"

#include "bench/support/LargeGameBase.h"
#include "schemas/pdata_rules/DocumentDiff.h"
#include "schemas/pdata_rules/PredictionCheck.h"
#include "schemas/support/FieldCopy.h"
#include "schemas/support/MessageEquality.h"

namespace {

using pdata::PDataGameBase;

// The two callbacks turn an index into a token id and a count, so index 5 gives "token_5" and 105.
// Distinct ids keep the tokens apart from one another.
PDataGameBase LargeDocument() {
  return BenchSupport::LargeGameBase(
      [](int i) -> std::string { return "token_" + std::to_string(i); },
      [](int i) { return static_cast<uint32_t>(100 + i); });
}

// The document is built on the first call and shared by the benchmarks as a const object. They
// take the reference before their timed loop, so the build is not part of a measured cost.
const PDataGameBase& Document() {
  static const PDataGameBase d = LargeDocument();
  return d;
}

void BM_Clone_ProtobufCopyFrom(benchmark::State& state) {
  const PDataGameBase& d = Document();
  for (auto _ : state) {
    // The copy lives inside the loop, so its construction and its release are timed along with the
    // copying itself.
    PDataGameBase copy;
    copy.CopyFrom(d);
    benchmark::DoNotOptimize(copy);
  }
  // The label gives the size on the wire, which is not the memory the message takes up.
  state.SetLabel(std::to_string(d.ByteSizeLong()) + " bytes");
}
BENCHMARK(BM_Clone_ProtobufCopyFrom);

void BM_Clone_SerializeParse(benchmark::State& state) {
  const PDataGameBase& d = Document();
  for (auto _ : state) {
    PDataGameBase copy;
    // The bytes go through a new temporary string on each pass, so allocating and freeing that
    // string counts towards this way of cloning.
    copy.ParseFromString(d.SerializeAsString());
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_Clone_SerializeParse);

void BM_Equal_MessagesEqual(benchmark::State& state) {
  const PDataGameBase& a = Document();
  // A separate object with equal contents is the long case for a comparison: there is no
  // difference at which it could stop early.
  const PDataGameBase b = a;
  for (auto _ : state)
    benchmark::DoNotOptimize(SchemaSupport::MessagesEqual(a, b));
}
BENCHMARK(BM_Equal_MessagesEqual);

void BM_Equal_MessageDifferencer(benchmark::State& state) {
  const PDataGameBase& a = Document();
  const PDataGameBase b = a;
  for (auto _ : state)
    benchmark::DoNotOptimize(google::protobuf::util::MessageDifferencer::Equals(a, b));
}
BENCHMARK(BM_Equal_MessageDifferencer);

void BM_Hash_MessageHash(benchmark::State& state) {
  const PDataGameBase& a = Document();
  for (auto _ : state)
    benchmark::DoNotOptimize(SchemaSupport::MessageHash(a));
}
BENCHMARK(BM_Hash_MessageHash);

// Two documents through the prediction check, as after every answer.
void BM_PredictionCheck_PredictionMatches(benchmark::State& state) {
  const PDataGameBase& a = Document();
  const PDataGameBase b = a;
  for (auto _ : state)
    benchmark::DoNotOptimize(PDataRules::PredictionMatches(a, b));
}
BENCHMARK(BM_PredictionCheck_PredictionMatches);

void BM_PredictionCheck_StrippedCopyHashes(benchmark::State& state) {
  const PDataGameBase& a = Document();
  const PDataGameBase b = a;
  for (auto _ : state) {
    // Both documents are stripped and hashed again on each pass. Nothing is kept from the pass
    // before, so the figure covers two strips and two hashes.
    const bool same = SchemaSupport::MessageHash(PDataRules::StrippedForPredictionCheck(a)) ==
                      SchemaSupport::MessageHash(PDataRules::StrippedForPredictionCheck(b));
    benchmark::DoNotOptimize(same);
  }
}
BENCHMARK(BM_PredictionCheck_StrippedCopyHashes);

void BM_PredictionCheck_CloneStripDifferencer(benchmark::State& state) {
  const PDataGameBase& a = Document();
  const PDataGameBase b = a;
  for (auto _ : state) {
    // Stripping changes the document it is given, and the originals are const and needed again on
    // the next pass, so each side is copied first.
    PDataGameBase ca = a;
    PDataGameBase cb = b;
    PDataRules::StripUnpredictedFields(ca);
    PDataRules::StripUnpredictedFields(cb);
    benchmark::DoNotOptimize(google::protobuf::util::MessageDifferencer::Equals(ca, cb));
  }
}
BENCHMARK(BM_PredictionCheck_CloneStripDifferencer);

// Builds a diff in two halves that have to agree: the list of changed field numbers, and the
// values of those same fields. A field added to one half needs its counterpart in the other.
PDataGameBase TwoFieldDiff() {
  PDataGameBase diff;
  diff.mutable_changedfields()->add_changedfields(PDataGameBase::kStatsFieldNumber);
  diff.mutable_changedfields()->add_changedfields(PDataGameBase::kTokensFieldNumber);
  *diff.mutable_stats() = Document().stats();
  // This has to follow the copy of the stats above, which would otherwise overwrite the 13 with
  // the document's own level.
  diff.mutable_stats()->set_accountlevel(13);
  *diff.mutable_tokens() = Document().tokens();
  return diff;
}

void BM_Diff_TwoFields_ApplyDiff(benchmark::State& state) {
  const PDataGameBase diff = TwoFieldDiff();
  // The held document is copied once and not reset between passes. From the second pass on, the
  // diff is written over values that are already there, into a document that is already built up.
  PDataGameBase held = Document();
  for (auto _ : state) {
    PDataRules::ApplyDiff(diff, held);
    benchmark::DoNotOptimize(held);
  }
}
BENCHMARK(BM_Diff_TwoFields_ApplyDiff);

// The two fields are named in the code and the list of changed fields is not read, so this is the
// cost of the bare copies without any lookup by field number.
void BM_Diff_TwoFields_TypedCopyFrom(benchmark::State& state) {
  const PDataGameBase diff = TwoFieldDiff();
  PDataGameBase held = Document();
  for (auto _ : state) {
    held.mutable_stats()->CopyFrom(diff.stats());
    held.mutable_tokens()->CopyFrom(diff.tokens());
    benchmark::DoNotOptimize(held);
  }
}
BENCHMARK(BM_Diff_TwoFields_TypedCopyFrom);

}  // namespace

namespace {

// The five unpredicted task containers taken over from the back end's copy.
void BM_TakeOverTaskContainers_CopyUnpredicted(benchmark::State& state) {
  const PDataGameBase backEnd = Document();
  // Two separate documents with equal contents, so the containers really move between objects. The
  // target is reused over the passes and keeps its size.
  PDataGameBase own = Document();
  for (auto _ : state) {
    PDataRules::CopyUnpredictedTaskContainers(backEnd, own);
    benchmark::DoNotOptimize(own);
  }
}
BENCHMARK(BM_TakeOverTaskContainers_CopyUnpredicted);

void BM_TakeOverTaskContainers_CopyTopLevelFields(benchmark::State& state) {
  const PDataGameBase backEnd = Document();
  PDataGameBase own = Document();
  for (auto _ : state) {
    SchemaSupport::CopyTopLevelFields(backEnd, own, {14, 15, 16, 17, 18});
    benchmark::DoNotOptimize(own);
  }
}
BENCHMARK(BM_TakeOverTaskContainers_CopyTopLevelFields);

}  // namespace
