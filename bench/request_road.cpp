// Predicting a request clones the valid documents. This binary measures the
// clone forms of a large game-base document side by side (protobuf's heap
// copy, the copy constructor, a serialise-parse round, a clone onto an
// arena with protobuf's default blocks and with ours) and then the whole
// road of one simple request (queue, clone, handler, record, dispatch,
// answer, prediction check, merge) next to the bare clone it is built on.
// Each clone replaces the one before, as the valid document does, so the
// previous document's release is part of the cost.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <google/protobuf/arena.h>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "bench/support/LargeGameBase.h"
#include "requests/Requester.h"
#include "requests/dispatchers/ServerRequestDispatcher.h"
#include "requests/handlers/RequestsHandler_Local.h"
#include "requests/prediction/LocalPredictionDispatch.h"
#include "requests/prediction/PDataDocuments.h"
#include "rules/profile/SharedProfile.h"
#include "schemas/pdata_rules/PredictionCheck.h"
#include "tests/requests/support/NullNetTransport.h"

namespace {

using pdata::PDataGameBase;

PDataGameBase LargeDocument() {
  return BenchSupport::LargeGameBase(
      [](int i) -> std::string { return i == 0 ? "coins" : "token_" + std::to_string(i); },
      [](int i) { return static_cast<uint32_t>(1'000'000'000 + i); });
}

const PDataGameBase& Document() {
  static const PDataGameBase d = LargeDocument();
  return d;
}

void Label(benchmark::State& state) {
  state.SetLabel(std::to_string(Document().ByteSizeLong()) + " bytes");
}

// ---- clone forms -----------------------------------------------------------

void BM_Clone_HeapCopyFrom(benchmark::State& state) {
  std::unique_ptr<PDataGameBase> valid;
  for (auto _ : state) {
    auto copy = std::make_unique<PDataGameBase>();
    copy->CopyFrom(Document());
    valid = std::move(copy);
    benchmark::DoNotOptimize(valid.get());
  }
  Label(state);
}
BENCHMARK(BM_Clone_HeapCopyFrom);

void BM_Clone_HeapCopyConstructor(benchmark::State& state) {
  std::unique_ptr<PDataGameBase> valid;
  for (auto _ : state) {
    valid = std::make_unique<PDataGameBase>(Document());
    benchmark::DoNotOptimize(valid.get());
  }
}
BENCHMARK(BM_Clone_HeapCopyConstructor);

void BM_Clone_SerializeParseOntoArena(benchmark::State& state) {
  std::unique_ptr<google::protobuf::Arena> valid;
  std::string bytes;
  for (auto _ : state) {
    auto arena = std::make_unique<google::protobuf::Arena>();
    auto* copy = google::protobuf::Arena::CreateMessage<PDataGameBase>(arena.get());
    Document().SerializeToString(&bytes);
    copy->ParseFromString(bytes);
    valid = std::move(arena);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_Clone_SerializeParseOntoArena);

void BM_Clone_ArenaDefaultBlocks(benchmark::State& state) {
  std::unique_ptr<google::protobuf::Arena> valid;
  for (auto _ : state) {
    auto arena = std::make_unique<google::protobuf::Arena>();
    auto* copy = google::protobuf::Arena::CreateMessage<PDataGameBase>(arena.get());
    copy->MergeFrom(Document());
    valid = std::move(arena);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_Clone_ArenaDefaultBlocks);

// One block the size of the whole document: the C library maps fresh pages
// for it on every clone.
void BM_Clone_ArenaOneBlock(benchmark::State& state) {
  std::size_t used = 0;
  {
    google::protobuf::Arena probe;
    google::protobuf::Arena::CreateMessage<PDataGameBase>(&probe)->MergeFrom(Document());
    used = probe.SpaceUsed();
  }
  std::unique_ptr<google::protobuf::Arena> valid;
  for (auto _ : state) {
    google::protobuf::ArenaOptions options;
    options.start_block_size = used + 4096;
    options.max_block_size = used + 4096;
    auto arena = std::make_unique<google::protobuf::Arena>(options);
    auto* copy = google::protobuf::Arena::CreateMessage<PDataGameBase>(arena.get());
    copy->MergeFrom(Document());
    valid = std::move(arena);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_Clone_ArenaOneBlock);

// The form the road uses.
void BM_Clone_CloneDocument(benchmark::State& state) {
  std::shared_ptr<PDataGameBase> valid;
  for (auto _ : state) {
    valid = CoreGame::App::Prediction::CloneDocument(Document());
    benchmark::DoNotOptimize(valid.get());
  }
  Label(state);
}
BENCHMARK(BM_Clone_CloneDocument);

// ---- the road of one request ------------------------------------------------

void PayOneCoin(PDataGameBase& d) {
  for (auto& t : *d.mutable_tokens()->mutable_actualtokens()) {
    if (t.tokentypeid() == "coins") {
      t.set_count(t.count() - 1);
      return;
    }
  }
}

// One simple rule: cooking pays one coin.
class BenchLocalHandler final : public CoreGameImpl::Requests::Handlers::RequestsHandler_Local {
 public:
  BenchLocalHandler() : RequestsHandler_Local(ProfileHandlersOnly{}) {
    RegisterHandler<tavrel::StartCookingRequest, tavrel::StartCookingResponse>(
        {"BenchLocalHandler", "StartCooking"}, [this](const auto&, const auto& answer) {
          PayOneCoin(WorkingBasePdata());
          answer(200, nullptr);
        });
  }
};

// The back end as a transport that answers inside the push: its document
// takes the same change, as the service stub's diff would bring it.
class InlineBackEnd final : public RequestsTest::NullNetTransport {
 public:
  InlineBackEnd() : base_(Document()), shared_(PDataRules::FreshSharedDocument()) {}

  const pdata::PDataGameBase* PdataGameBase() const override { return &base_; }
  const pdata::PDataShared* PdataShared() const override { return &shared_; }
  void PushGameRequest(const google::protobuf::Message&, GameRequestCallback callback) override {
    PayOneCoin(base_);
    callback(200, nullptr);
  }
  bool IsSupportedRequest(const google::protobuf::Message&) const override { return true; }

 private:
  pdata::PDataGameBase base_;
  pdata::PDataShared shared_;
};

class NoModel final : public CoreGame::App::Prediction::ILocalPredictionHost {
 public:
  void ApplyPdata() override {}
  void EnableDesyncState(CoreGame::App::Prediction::eRequestDesyncReason,
                         const CoreGame::Requests::Request&,
                         int32_t) override {
    ++desyncs;
  }
  int desyncs = 0;
};

// Queue, prediction on a clone, record, push, answer, prediction check of
// both documents and the merge of the back end's task containers.
void BM_Road_OneRequest(benchmark::State& state) {
  CoreGame::Requests::Requester requester;
  BenchLocalHandler local;
  InlineBackEnd backEnd;
  Client::Requests::Dispatchers::ServerRequestDispatcher dispatcher(backEnd);
  NoModel host;
  CoreGame::App::Prediction::LocalPredictionDispatch road(requester, local, dispatcher, host, {});
  road.SetValidDocuments(*backEnd.PdataGameBase(), *backEnd.PdataShared());
  for (auto _ : state) {
    requester.Add(tavrel::StartCookingRequest{});
    road.Dispatch();
    dispatcher.Update();
  }
  if (host.desyncs != 0)
    state.SkipWithError("the prediction check failed");
  Label(state);
}
BENCHMARK(BM_Road_OneRequest);

// The same steps the way they read in the description of the road: heap
// copies, and a second copy of the predicted document for its record.
void BM_Road_OneRequest_HeapCopiesAndRecordCopy(benchmark::State& state) {
  BenchLocalHandler local;
  PDataGameBase server = Document();
  auto valid = std::make_unique<PDataGameBase>(Document());
  auto validShared = std::make_unique<pdata::PDataShared>(PDataRules::FreshSharedDocument());
  const tavrel::StartCookingRequest request;
  for (auto _ : state) {
    auto base = std::make_unique<PDataGameBase>();
    base->CopyFrom(*valid);
    auto shared = std::make_unique<pdata::PDataShared>();
    shared->CopyFrom(*validShared);
    local.Prepare(*base, *shared, 1'700'000'000'000, true, 1);
    local.HandleRequest(request, [](int32_t, CoreGame::Requests::ResponsePtr) {});
    valid = std::move(base);
    validShared = std::move(shared);
    PDataGameBase record;
    record.CopyFrom(*valid);
    PayOneCoin(server);
    if (!PDataRules::PredictionMatches(record, server))
      state.SkipWithError("the prediction check failed");
    CoreGame::App::Prediction::LocalPredictionDispatch::CopyUntrackedPdataFields(*valid, server);
  }
}
BENCHMARK(BM_Road_OneRequest_HeapCopiesAndRecordCopy);

}  // namespace

namespace {

// The parts of the road after the clone, one by one.
void BM_RoadPart_PredictionCheck(benchmark::State& state) {
  const PDataGameBase a = Document();
  const PDataGameBase b = Document();
  for (auto _ : state)
    benchmark::DoNotOptimize(PDataRules::PredictionMatches(a, b));
}
BENCHMARK(BM_RoadPart_PredictionCheck);

// A fresh clone takes the back end's task containers over, as after an
// answer; less BM_Clone_CloneDocument, this is the merge.
void BM_RoadPart_CloneThenMerge(benchmark::State& state) {
  const PDataGameBase server = Document();
  std::shared_ptr<PDataGameBase> valid;
  for (auto _ : state) {
    valid = CoreGame::App::Prediction::CloneDocument(Document());
    CoreGame::App::Prediction::LocalPredictionDispatch::CopyUntrackedPdataFields(*valid, server);
    benchmark::DoNotOptimize(valid.get());
  }
}
BENCHMARK(BM_RoadPart_CloneThenMerge);

}  // namespace
