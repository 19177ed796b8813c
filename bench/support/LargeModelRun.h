#pragma once
// LargeModelRun: one headless run with the model tests' large configuration
// loaded, and two large game-base documents: `before`, and `after`, what a
// request that paid gold and restored a unit of energy leaves of it. Apply
// is one model update pass as the lobby runs it, then the flush;
// BuildModel makes the model root and brings it to `before` (through
// `after`, so both documents' objects exist) with its requests drained.
#include "pdata/pdata_game_base.pb.h"

#include "core/components/GameCycleManager.h"
#include "core/properties/UpdatablesStorage.h"
#include "model/state/GameModelsRoot.h"
#include "requests/Requester.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/model/support/LargeModel.h"
#include "tests/model/support/ModelConfigs.h"

namespace BenchSupport {

class LargeModelRun {
 public:
  LargeModelRun() {
    runtime_.Clock().SetUtcNowMs(ModelTest::kNowMs);
    CoreGame::UpdatablesStorage::Dispose();
    CoreGame::Requests::Requester::CreateInstance();
    ModelTest::ModelConfigs configs = ModelTest::ModelConfigs::Minimal();
    ModelTest::AddLargeConfigs(configs, scale);
    ModelTest::LoadConfigs(configs);
    before = ModelTest::LargeDocument(scale);
    after = before;
    ModelTest::SetToken(after, "gold", 95);
    after.mutable_energy()->set_startrestoretime(ModelTest::kNow);
  }
  ~LargeModelRun() {
    GameModels::GameModelsRoot::DestroyInstance();
    CoreGame::UpdatablesStorage::Dispose();
  }
  LargeModelRun(const LargeModelRun&) = delete;
  LargeModelRun& operator=(const LargeModelRun&) = delete;

  static void Apply(const pdata::PDataGameBase& document) {
    CoreGame::UpdatablesStorage::PreProcess();
    GameModels::GameModelsRoot::Instance()->UpdateData(&document);
    CoreGame::UpdatablesStorage::Process();
    CoreGame::UpdatablesStorage::PostProcess();
    GameModels::GameModelsRoot::Instance()->PostUpdate();
    CoreGame::GameCycleManager::Instance().UpdateChanges();
  }
  static void DrainRequests() {
    while (CoreGame::Requests::Requester::Instance()->PopNextRequest()) {
    }
  }
  void BuildModel() {
    GameModels::GameModelsRoot::CreateInstance();
    for (const auto* document : {&before, &after, &before})
      Apply(*document);
    DrainRequests();
  }

  ModelTest::LargeScale scale;
  pdata::PDataGameBase before;
  pdata::PDataGameBase after;

 private:
  CoreGameTest::CoreTestRuntime runtime_;
};

}  // namespace BenchSupport
