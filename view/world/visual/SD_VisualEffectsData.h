#pragma once
#include <cstdint>
// SD_VisualEffectsData: the visual-effect records by static-data id, read
// from the static data resource "Configs/VisualEffectsData".
//
// The document maps ids to records. A record may name its kind first in
// "$type" as "<kind>, WorldView", where <kind> is SD_VisualEffect,
// SD_SimpleMoveVisualEffect or SD_BezierCurveVisualEffect (nothing else
// resolves); without it the record is a plain SD_VisualEffect. A member the
// kind lacks fails the whole read. SpeedEase is written by ease name.
//
// Every creation of the instance reads the resource again and replaces the
// class-wide data; a failed read leaves the data as it was and the instance
// is not created (broken JSON also logs the reader's line, StaticDataFile.h).
// Running effects hold references into the records, so they must not
// outlive a re-read. Main thread only.
#include <string>
#include <string_view>

#include "core/components/Singleton_CustomCreated.h"
#include "engine/assets/StaticDataObject.h"
#include "engine/assets/StaticDataRegistry.h"
#include "view/world/visual/SD_VisualEffect.h"

class SD_VisualEffectsData : public CoreGame::Singleton_CustomCreated<SD_VisualEffectsData> {
 public:
  static constexpr std::string_view cDataPath = "Configs/VisualEffectsData";

  SD_VisualEffectsData() { ReadFile(); }

  static void ReadFile();
  // Raises "Static data for visual effect: '<id>' isn't found! " for an
  // unknown id.
  static const SD_VisualEffect& Find(const std::string& staticDataId);
  static const Engine::DataMap<SD_VisualEffect>& Data() { return data(); }
  // Counts the reads: a record found before the last read is gone.
  static uint32_t Generation() { return generation(); }

  // The closed set of kinds a record may name in "$type".
  static const Engine::StaticDataRegistry& Registry();

  // Makes the client config accessor create the instance at each init, and
  // stops it again.
  static void InstallCreator();
  static void UninstallCreator();

 private:
  static Engine::DataMap<SD_VisualEffect>& data();
  static uint32_t& generation();
};
