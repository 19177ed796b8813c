#include "simulation/SimulationStaticData.h"

#include "simulation/ai/SD_ActionTreesData.h"
#include "simulation/level/SD_ProxyData.h"

void InstallSimulationStaticData() {
  GameModels::Base::Level::AI::Behaviours::StaticData::SD_ActionTreesData::InstallCreator();
  SD_ProxyData::InstallCreator();
}
