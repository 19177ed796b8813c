#include "simulation/SimulationStaticData.h"

#include "simulation/level/SD_ProxyData.h"

void InstallSimulationStaticData() {
  SD_ProxyData::InstallCreator();
}
