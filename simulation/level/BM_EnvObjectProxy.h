#pragma once
// BM_EnvObjectProxy: the proxy of a placed environment object. It keeps the
// model object it was made for; the model outlives its proxies (the level
// removes them before the model goes).
#include "simulation/level/IBM_ProxyEntry.h"
#include "simulation/level/SD_Proxy.h"

class BM_EnvObjectProxy final : public IBM_ProxyEntry {
 public:
  BM_EnvObjectProxy(const SD_EnvObjectProxy& staticData, CoreGame::IGameCycleUniqueObject& model)
      : staticData_(staticData), model_(model) {}

  CoreGame::IGameCycleUniqueObject& Model() const override { return model_; }
  const SD_EnvObjectProxy& StaticData() const { return staticData_; }

 private:
  const SD_EnvObjectProxy& staticData_;
  CoreGame::IGameCycleUniqueObject& model_;
};
