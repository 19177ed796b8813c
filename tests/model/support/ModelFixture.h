#pragma once
// ModelFixture: a headless run for the player-state model's tests.
//
// Each test gets a fresh engine run (manual clock at kNow), a fresh request
// queue and updatables storage, and ModelConfigs::Minimal() (ModelConfigs.h)
// that the test may change before Load() fills both config accessors. CreateModel()
// makes the model holder; Apply(document) runs one model update pass as the
// lobby does (storage pre-process, the holder's update, the dynamic lots,
// process, post-process, the root's post-update) and Flush() delivers the
// deferred events. Requests the model queues are read with PopRequest.
//   ModelFixture f;             // or derive a test fixture from it
//   f.configs.events.push_back(...);
//   f.Load();
//   f.CreateModel();
//   f.Apply(doc); f.Flush();
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "core/components/GameCycleManager.h"
#include "core/properties/UpdatablesStorage.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "requests/Requester.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/model/support/ModelConfigs.h"

namespace ModelTest {

class ModelFixture : public ::testing::Test {
 protected:
  // `contentRoot`: where the run loads templates from (none by default).
  explicit ModelFixture(std::filesystem::path contentRoot = {})
      : rt(std::move(contentRoot)), configs(ModelConfigs::Minimal()) {
    rt.Clock().SetUtcNowMs(kNowMs);
    CoreGame::UpdatablesStorage::Dispose();
    CoreGame::Requests::Requester::CreateInstance();
  }
  ~ModelFixture() override {
    GameModels::GameModelsRoot::DestroyInstance();
    CoreGame::UpdatablesStorage::Dispose();
  }

  void Load() { LoadConfigs(configs); }
  GameModels::BM_Root& CreateModel() {
    GameModels::GameModelsRoot::CreateInstance();
    return GameModels::GameModelsRoot::BaseRoot();
  }
  GameModels::BM_Root& Root() { return GameModels::GameModelsRoot::BaseRoot(); }

  // One update pass as the lobby runs it.
  void Apply(const pdata::PDataGameBase& document,
             const config_game::ConfigShop* dynamicLots = nullptr) {
    current = document;
    CoreGame::UpdatablesStorage::PreProcess();
    GameModels::GameModelsRoot::Instance()->UpdateData(&current);
    if (dynamicLots != nullptr)
      Root().TradeLots().UpdateDynamicLots(*dynamicLots);
    CoreGame::UpdatablesStorage::Process();
    CoreGame::UpdatablesStorage::PostProcess();
    GameModels::GameModelsRoot::Instance()->PostUpdate();
  }
  void Flush() { CoreGame::GameCycleManager::Instance().UpdateChanges(); }
  void ApplyAndFlush(const pdata::PDataGameBase& document,
                     const config_game::ConfigShop* dynamicLots = nullptr) {
    Apply(document, dynamicLots);
    Flush();
  }

  // The oldest queued request, taken off the queue, or null.
  std::shared_ptr<CoreGame::Requests::Request> PopRequest() {
    return CoreGame::Requests::Requester::Instance()->PopNextRequest();
  }
  template <class T>
  const T* As(const std::shared_ptr<CoreGame::Requests::Request>& request) {
    return request ? dynamic_cast<const T*>(&request->RequestData()) : nullptr;
  }

  CoreGameTest::CoreTestRuntime rt;
  ModelConfigs configs;
  pdata::PDataGameBase current;
};

}  // namespace ModelTest
