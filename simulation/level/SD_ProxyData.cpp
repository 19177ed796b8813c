/*
 * Holds the proxy records in one function-local map that ReadFile fills and Find searches.
 * InstallCreator hands the config accessor a callback whose CreateInstance call leads to the read.
 */
#include "simulation/level/SD_ProxyData.h"

#include "core/logging/LogManager.h"
#include "engine/assets/StaticDataRegistry.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "simulation/ai/StaticDataFile.h"

namespace {

// Built once, on first use. A new proxy kind needs its own Register call here before the data can
// name it.
const Engine::StaticDataRegistry& Registry() {
  static const Engine::StaticDataRegistry registry = [] {
    Engine::StaticDataRegistry r("Simulation");
    r.Register<SD_EnvObjectProxy>("GameModels.Base.Level.Proxy.SD_EnvObjectProxy");
    return r;
  }();
  return registry;
}

}  // namespace

Engine::DataMap<SD_Proxy>& SD_ProxyData::data() {
  static Engine::DataMap<SD_Proxy> stored;
  return stored;
}

void SD_ProxyData::ReadFile() {
  static const auto log = CoreGame::LogManager::GetLogger("SD_ProxyData");
  // The assignment happens only after ReadMap has returned, so an exception leaves the old map in
  // place.
  data() = StaticDataFile::ReadMap<SD_Proxy>(cDataPath, Registry(), *log);
}

const SD_Proxy& SD_ProxyData::Find(const std::string& proxyTypeId) {
  return StaticDataFile::FindRecord(data(), "proxy", proxyTypeId);
}

// Only stores the callback; nothing is read during this call.
void SD_ProxyData::InstallCreator() {
  CoreGameImpl::ClientConfigsAccessor::SetStaticDataCreator(
      CoreGameImpl::ClientConfigsAccessor::eStaticData::ProxyData, [] { CreateInstance(); });
}
