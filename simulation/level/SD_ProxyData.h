#pragma once
// SD_ProxyData: the level's proxy kinds by proxy type id, read from the
// static data resource "Configs/ProxyData" (StaticDataFile.h).
//
// Every creation of the instance reads the resource again and replaces the
// class-wide data; a failed read leaves the data as it was and the instance
// is not created (the error goes to the creator: the client config
// accessor's initialisation, which InstallCreator wires up). The document
// maps ids to objects whose "$type" is
// "GameModels.Base.Level.Proxy.SD_EnvObjectProxy, Simulation", the only
// kind; members are errors (the kinds declare none). Main thread only.
#include <string>
#include <string_view>

#include "core/components/Singleton_CustomCreated.h"
#include "engine/assets/StaticDataObject.h"
#include "simulation/level/SD_Proxy.h"

class SD_ProxyData : public CoreGame::Singleton_CustomCreated<SD_ProxyData> {
 public:
  static constexpr std::string_view cDataPath = "Configs/ProxyData";

  SD_ProxyData() { ReadFile(); }

  static void ReadFile();
  // Raises "Static data for proxy: '<id>' isn't found! " for an unknown id.
  static const SD_Proxy& Find(const std::string& proxyTypeId);
  static const Engine::DataMap<SD_Proxy>& Data() { return data(); }

  // Makes the client config accessor create the instance at each init.
  static void InstallCreator();

 private:
  static Engine::DataMap<SD_Proxy>& data();
};
