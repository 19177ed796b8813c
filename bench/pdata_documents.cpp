// Costs of the per-request document work on a large game-base document:
// clone, equality and hash, the prediction-check hash, and a two-field diff,
// each beside the protobuf library's own way of doing it.
#include <string>

#include <benchmark/benchmark.h>
#include <google/protobuf/util/message_differencer.h>

#include "pdata/pdata_game_base.pb.h"

#include "schemas/pdata_rules/DocumentDiff.h"
#include "schemas/pdata_rules/PredictionCheck.h"
#include "schemas/support/FieldCopy.h"
#include "schemas/support/MessageEquality.h"

namespace {

using pdata::PDataGameBase;

constexpr int kTasks = 300;
constexpr int kInventoryEntries = 500;
constexpr int kPlacedObjects = 300;

void FillTask(pdata::TaskProgressEntry& task, uint32_t id) {
  task.set_taskinvid(id);
  task.set_starttime(1700000000 + id);
  task.set_finishtime(1700003600 + id);
  task.set_isaccepted(id % 2 == 0);
  auto* order = task.add_subtasks();
  order->set_tasktype(pdata::SubTaskTypeOrder);
  for (int p = 0; p < 2; ++p) {
    auto* portion = order->mutable_order()->add_ordertasks();
    portion->set_requiredcount(2);
    portion->set_resulttokentypeid("pizza_" + std::to_string(p));
    auto* r = portion->mutable_rewardforrecipe()->add_tokens();
    r->set_tokentypeid("coins");
    r->set_count(15);
  }
  auto* wait = task.add_subtasks();
  wait->set_tasktype(pdata::SubTaskTypeWait);
  wait->set_entrycount(60000);
  wait->mutable_subtaskskipprice()->add_tokens()->set_tokentypeid("gems");
  auto* place = task.add_subtasks();
  place->set_tasktype(pdata::SubTaskTypePlaceObjects);
  place->set_entrytypeid("chair_" + std::to_string(id % 7));
  place->set_startentrycount(3);
  place->set_entrycount(1);
  auto* reward = task.mutable_reward()->add_tokens();
  reward->set_tokentypeid("xp");
  reward->set_count(40);
}

PDataGameBase LargeDocument() {
  PDataGameBase d;
  d.mutable_stats()->set_accountlevel(12);
  d.mutable_stats()->set_accountcreationtime(1600000000);
  for (int i = 0; i < 40; ++i) {
    auto* t = d.mutable_tokens()->add_actualtokens();
    t->set_tokentypeid("token_" + std::to_string(i));
    t->set_count(100 + i);
  }
  for (int i = 0; i < kInventoryEntries; ++i) {
    auto* e = d.mutable_inventory()->add_envobjects();
    e->set_envobjtypeid("object_type_" + std::to_string(i));
    e->set_count(1 + i % 5);
  }
  auto& env = *d.mutable_environments();
  for (int i = 0; i < kPlacedObjects; ++i) {
    auto* grid = env.add_grids();
    grid->set_gridinvid(2 * i + 1);
    grid->set_gridtypeid("grid_floor");
    auto* obj = env.add_placedobjects();
    obj->set_envobjtypeid("object_type_" + std::to_string(i));
    obj->set_envobjinvid(2 * i + 2);
    obj->set_parentgridinvid(1);
    obj->set_posx(i % 20);
    obj->set_posy(i / 20);
    obj->set_rotation(i % 4);
  }
  env.set_environmentidcounter(2 * kPlacedObjects);
  pdata::TaskSystemProgress* containers[] = {
      d.mutable_visitortasksprogress(), d.mutable_regulartasksprogress(),
      d.mutable_eventsprogress()->mutable_tasksystemprogress()};
  for (int i = 0; i < kTasks; ++i) {
    pdata::TaskSystemProgress& c = *containers[i % 3];
    if (c.groupsdata_size() == 0) {
      auto* g = c.add_groupsdata();
      g->set_grouptypeid("group");
      g->add_groupentries()->set_entrytypeid("entry");
    }
    auto* progress = c.mutable_groupsdata(0)->mutable_groupentries(0)->mutable_tasksprogress();
    FillTask(*progress->add_runningtasks(), static_cast<uint32_t>(i + 1));
    progress->set_idcounter(static_cast<uint32_t>(i + 1));
  }
  for (int i = 0; i < 5; ++i)
    d.mutable_boxes()->add_list()->set_boxinvid(i + 1);
  return d;
}

const PDataGameBase& Document() {
  static const PDataGameBase d = LargeDocument();
  return d;
}

void BM_Clone_ProtobufCopyFrom(benchmark::State& state) {
  const PDataGameBase& d = Document();
  for (auto _ : state) {
    PDataGameBase copy;
    copy.CopyFrom(d);
    benchmark::DoNotOptimize(copy);
  }
  state.SetLabel(std::to_string(d.ByteSizeLong()) + " bytes");
}
BENCHMARK(BM_Clone_ProtobufCopyFrom);

void BM_Clone_SerializeParse(benchmark::State& state) {
  const PDataGameBase& d = Document();
  for (auto _ : state) {
    PDataGameBase copy;
    copy.ParseFromString(d.SerializeAsString());
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_Clone_SerializeParse);

void BM_Equal_MessagesEqual(benchmark::State& state) {
  const PDataGameBase& a = Document();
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
    PDataGameBase ca = a;
    PDataGameBase cb = b;
    PDataRules::StripUnpredictedFields(ca);
    PDataRules::StripUnpredictedFields(cb);
    benchmark::DoNotOptimize(google::protobuf::util::MessageDifferencer::Equals(ca, cb));
  }
}
BENCHMARK(BM_PredictionCheck_CloneStripDifferencer);

PDataGameBase TwoFieldDiff() {
  PDataGameBase diff;
  diff.mutable_changedfields()->add_changedfields(PDataGameBase::kStatsFieldNumber);
  diff.mutable_changedfields()->add_changedfields(PDataGameBase::kTokensFieldNumber);
  *diff.mutable_stats() = Document().stats();
  diff.mutable_stats()->set_accountlevel(13);
  *diff.mutable_tokens() = Document().tokens();
  return diff;
}

void BM_Diff_TwoFields_ApplyDiff(benchmark::State& state) {
  const PDataGameBase diff = TwoFieldDiff();
  PDataGameBase held = Document();
  for (auto _ : state) {
    PDataRules::ApplyDiff(diff, held);
    benchmark::DoNotOptimize(held);
  }
}
BENCHMARK(BM_Diff_TwoFields_ApplyDiff);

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
