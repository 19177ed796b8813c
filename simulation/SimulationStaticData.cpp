/*
 * Installs and clears the client config accessor's makers for the action trees and the proxy data;
 * a kind added to the installing half needs its line in the clearing half.
 */
#include "simulation/SimulationStaticData.h"

#include "shell/config/ClientConfigsAccessor.h"
#include "simulation/ai/SD_ActionTreesData.h"
#include "simulation/level/SD_ProxyData.h"

void InstallSimulationStaticData() {
  GameModels::Base::Level::AI::Behaviours::StaticData::SD_ActionTreesData::InstallCreator();
  SD_ProxyData::InstallCreator();
}

void UninstallSimulationStaticData() {
  using Accessor = CoreGameImpl::ClientConfigsAccessor;
  Accessor::SetStaticDataCreator(Accessor::eStaticData::ActionTreesData, nullptr);
  Accessor::SetStaticDataCreator(Accessor::eStaticData::ProxyData, nullptr);
}
