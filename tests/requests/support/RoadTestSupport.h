#pragma once
// Pieces the request-road tests share: a local handler table with rules of
// every outcome (the real rule families are not needed to test the road),
// a host that journals model rebuilds and desyncs, and small documents.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"
#include "tavrel/tavrel.pb.h"

#include "engine/platform/Random.h"
#include "requests/Request.h"
#include "requests/handlers/RequestsHandler_Local.h"
#include "requests/prediction/ILocalPredictionHost.h"
#include "rules/HandlersUtils.h"
#include "rules/profile/SharedProfile.h"
#include "tests/rules/support/TokenCount.h"

namespace RequestsTest {

using CoreGameImpl::Requests::Handlers::HandlersUtils;

using RulesTest::TokenCount;

inline void SetToken(pdata::PDataGameBase& d, const std::string& id, uint32_t count) {
  for (pdata::TokenEntry& t : *d.mutable_tokens()->mutable_actualtokens()) {
    if (t.tokentypeid() == id) {
      t.set_count(count);
      return;
    }
  }
  auto* t = d.mutable_tokens()->add_actualtokens();
  t->set_tokentypeid(id);
  t->set_count(count);
}

inline pdata::PDataGameBase SmallGameBase() {
  pdata::PDataGameBase d;
  d.mutable_stats()->set_accountlevel(3);
  SetToken(d, "coins", 100);
  SetToken(d, "energy_for_pizzas", 10);
  d.mutable_inventory()->add_envobjects()->set_envobjtypeid("chair");
  return d;
}

// What the road rules saw: the request type, the rule clock, the analytics
// flag and the first draw of the request's random stream.
struct RuleRun {
  std::string type;
  int64_t ruleTimeMs;
  bool analytics;
};

// Rules by outcome: StartCooking pays 1 coin (200); AcceptTask refuses
// (400); SkipCooking throws; OpenCookingSlot never answers; UpdateTasks and
// AddReward apply (200); OpenChest draws from the request's stream and
// keeps the draw as the "drawn" token (200).
class RoadLocalHandler final : public CoreGameImpl::Requests::Handlers::RequestsHandler_Local {
 public:
  RoadLocalHandler() : RequestsHandler_Local(ProfileHandlersOnly{}) {
    Register<tavrel::StartCookingRequest, tavrel::StartCookingResponse>([this] {
      pdata::PDataGameBase& d = WorkingBasePdata();
      SetToken(d, "coins", TokenCount(d, "coins") - 1);
      return 200;
    });
    Register<tavrel::AcceptTaskRequest, tavrel::AcceptTaskResponse>([this] {
      SetToken(WorkingBasePdata(), "coins", 0);  // changed before refusing
      return 400;
    });
    Register<tavrel::SkipCookingRequest, tavrel::SkipCookingResponse>([this]() -> int {
      SetToken(WorkingBasePdata(), "coins", 0);
      throw std::runtime_error("rule failed");
    });
    Register<tavrel::UpdateTasksRequest, tavrel::UpdateTasksResponse>([] { return 200; });
    Register<tavrel::AddRewardRequest, tavrel::AddRewardResponse>([this] {
      pdata::PDataGameBase& d = WorkingBasePdata();
      SetToken(d, "gems", TokenCount(d, "gems") + 5);
      return 200;
    });
    Register<tavrel::OpenChestRequest, tavrel::OpenChestResponse>([this] {
      SetToken(WorkingBasePdata(), "drawn",
               static_cast<uint32_t>(HandlersUtils::Rnd().Range(0, 1'000'000'000)));
      return 200;
    });
    RegisterHandler<tavrel::OpenCookingSlotRequest, tavrel::OpenCookingSlotResponse>(
        {"RoadLocalHandler", "NeverAnswers"}, [this](const auto&, const auto&) {
          runs.push_back({"OpenCookingSlotRequest", HandlersUtils::CurrentUtcTimeMs(),
                          HandlersUtils::IsNeedSendAnalyticsEvents()});
        });
  }

  std::vector<RuleRun> runs;

 private:
  template <class TRequest, class TResponse, class Rule>
  void Register(Rule rule) {
    RegisterHandler<TRequest, TResponse>(
        {"RoadLocalHandler", TRequest::descriptor()->name()},
        [this, rule](const TRequest&, const AnswerCallback<TResponse>& answer) {
          runs.push_back({TRequest::descriptor()->name(), HandlersUtils::CurrentUtcTimeMs(),
                          HandlersUtils::IsNeedSendAnalyticsEvents()});
          answer(rule(), nullptr);
        });
  }
};

struct DesyncCall {
  CoreGame::App::Prediction::eRequestDesyncReason reason;
  uint32_t uid;
  int32_t code;
};

class RecordingHost final : public CoreGame::App::Prediction::ILocalPredictionHost {
 public:
  void ApplyPdata() override {
    ++applied;
    if (journal != nullptr)
      journal->push_back("model pass");
  }
  void EnableDesyncState(CoreGame::App::Prediction::eRequestDesyncReason reason,
                         const CoreGame::Requests::Request& request,
                         int32_t resCode) override {
    desyncs.push_back({reason, request.RequestUid(), resCode});
  }

  int applied = 0;
  std::vector<DesyncCall> desyncs;
  // When set, each model pass is written here too ("model pass").
  std::vector<std::string>* journal = nullptr;
};

}  // namespace RequestsTest
