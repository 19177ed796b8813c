#pragma once
// SD_ActionTreesData: the AI's action trees by tree id, read from the static
// data resource "Configs/ActionTreesData" (StaticDataFile.h; the content's
// README gives the format notes).
//
// Every creation of the instance reads the resource again and replaces the
// class-wide data; a failed read leaves the data as it was and the instance
// is not created. The client config accessor creates it at each of its
// initialisations once InstallCreator has run. The trees are shared by
// every character; running actions hold references into them, so a
// behaviour keeps the data it started from (Hold) alive across a re-read
// (a reload reads the configs again while characters still run). Main
// thread only.
#include <memory>
#include <string>
#include <string_view>

#include "core/components/Singleton_CustomCreated.h"
#include "engine/assets/StaticDataObject.h"
#include "engine/assets/StaticDataRegistry.h"
#include "simulation/ai/SD_ActionTree.h"

namespace GameModels::Base::Level::AI::Behaviours::StaticData {

class SD_ActionTreesData : public CoreGame::Singleton_CustomCreated<SD_ActionTreesData> {
 public:
  static constexpr std::string_view cDataPath = "Configs/ActionTreesData";

  SD_ActionTreesData() { ReadFile(); }

  static void ReadFile();
  // Raises "Static data for tree: '<id>' isn't found! " for an unknown id.
  static const SD_ActionTree& FindTreeData(const std::string& treeId);
  static const Engine::DataMap<SD_ActionTree>& Data() { return *stored(); }
  // The current data, kept alive by the holder after a re-read replaces it.
  static std::shared_ptr<const Engine::DataMap<SD_ActionTree>> Hold() { return stored(); }

  // The closed set of classes a tree document may name in "$type".
  static const Engine::StaticDataRegistry& Registry();

  static void InstallCreator();

 private:
  static std::shared_ptr<Engine::DataMap<SD_ActionTree>>& stored();
};

}  // namespace GameModels::Base::Level::AI::Behaviours::StaticData
