#include "simulation/level/SD_ProxyData.h"

#include "core/Exceptions.h"
#include "core/logging/LogManager.h"
#include "engine/assets/StaticDataRegistry.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "simulation/ai/StaticDataFile.h"

namespace {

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
  Engine::DataMap<SD_Proxy> fresh;
  StaticDataFile::Read(cDataPath, Registry(), fresh, *log);
  data() = std::move(fresh);
}

const SD_Proxy& SD_ProxyData::Find(const std::string& proxyTypeId) {
  const SD_Proxy* found = data().Find(proxyTypeId);
  if (found == nullptr)
    throw CoreGame::Exception("Static data for proxy: '" + proxyTypeId + "' isn't found! ");
  return *found;
}

void SD_ProxyData::InstallCreator() {
  CoreGameImpl::ClientConfigsAccessor::SetStaticDataCreator(
      CoreGameImpl::ClientConfigsAccessor::eStaticData::ProxyData, [] { CreateInstance(); });
}
