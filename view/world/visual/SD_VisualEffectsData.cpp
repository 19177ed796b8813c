/*
 * Keeps the visual-effect records in one class-wide map and replaces it whole on each successful
 * read. The installed creator makes the instance, whose constructor runs ReadFile; lookups then go
 * to the static map and need no instance. A read counter changes with the map, so holders of a
 * record can tell that it has been replaced.
 */
#include "view/world/visual/SD_VisualEffectsData.h"

#include <array>

#include "core/logging/LogManager.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "simulation/ai/StaticDataFile.h"

Engine::EnumNames VisualEffectEaseNames() {
  using E = VisualEffectEase;
  // The 38 entries cover values 0 to 37, with the number taken from the enumerator itself. A new
  // ease needs an entry here and a larger count; a count raised without an entry leaves a default
  // one at the end.
  static constexpr std::array<Engine::EnumName, 38> names = {{
      {"Unset", int32_t(E::Unset)},
      {"Linear", int32_t(E::Linear)},
      {"InSine", int32_t(E::InSine)},
      {"OutSine", int32_t(E::OutSine)},
      {"InOutSine", int32_t(E::InOutSine)},
      {"InQuad", int32_t(E::InQuad)},
      {"OutQuad", int32_t(E::OutQuad)},
      {"InOutQuad", int32_t(E::InOutQuad)},
      {"InCubic", int32_t(E::InCubic)},
      {"OutCubic", int32_t(E::OutCubic)},
      {"InOutCubic", int32_t(E::InOutCubic)},
      {"InQuart", int32_t(E::InQuart)},
      {"OutQuart", int32_t(E::OutQuart)},
      {"InOutQuart", int32_t(E::InOutQuart)},
      {"InQuint", int32_t(E::InQuint)},
      {"OutQuint", int32_t(E::OutQuint)},
      {"InOutQuint", int32_t(E::InOutQuint)},
      {"InExpo", int32_t(E::InExpo)},
      {"OutExpo", int32_t(E::OutExpo)},
      {"InOutExpo", int32_t(E::InOutExpo)},
      {"InCirc", int32_t(E::InCirc)},
      {"OutCirc", int32_t(E::OutCirc)},
      {"InOutCirc", int32_t(E::InOutCirc)},
      {"InElastic", int32_t(E::InElastic)},
      {"OutElastic", int32_t(E::OutElastic)},
      {"InOutElastic", int32_t(E::InOutElastic)},
      {"InBack", int32_t(E::InBack)},
      {"OutBack", int32_t(E::OutBack)},
      {"InOutBack", int32_t(E::InOutBack)},
      {"InBounce", int32_t(E::InBounce)},
      {"OutBounce", int32_t(E::OutBounce)},
      {"InOutBounce", int32_t(E::InOutBounce)},
      {"Flash", int32_t(E::Flash)},
      {"InFlash", int32_t(E::InFlash)},
      {"OutFlash", int32_t(E::OutFlash)},
      {"InOutFlash", int32_t(E::InOutFlash)},
      {"INTERNAL_Zero", int32_t(E::INTERNAL_Zero)},
      {"INTERNAL_Custom", int32_t(E::INTERNAL_Custom)},
  }};
  return names;
}

const Engine::StaticDataRegistry& SD_VisualEffectsData::Registry() {
  static const Engine::StaticDataRegistry registry = [] {
    Engine::StaticDataRegistry r("WorldView");
    // This is the part after the comma in "$type", as in "SD_VisualEffect, WorldView".
    r.Register<SD_VisualEffect>("SD_VisualEffect");
    r.Register<SD_SimpleMoveVisualEffect>("SD_SimpleMoveVisualEffect");
    r.Register<SD_BezierCurveVisualEffect>("SD_BezierCurveVisualEffect");
    return r;
  }();
  return registry;
}

// A function-local static is built on first use, so the map is ready whatever the order of static
// initialisation elsewhere.
Engine::DataMap<SD_VisualEffect>& SD_VisualEffectsData::data() {
  static Engine::DataMap<SD_VisualEffect> stored;
  return stored;
}

uint32_t& SD_VisualEffectsData::generation() {
  static uint32_t counter = 0;
  return counter;
}

void SD_VisualEffectsData::ReadFile() {
  static const auto log = CoreGame::LogManager::GetLogger("SD_VisualEffectsData");
  // The read finishes before the assignment, so when it throws, the old map stays and the counter
  // below does not move. The first successful read takes the counter from 0 to 1.
  data() = StaticDataFile::ReadMap<SD_VisualEffect>(cDataPath, Registry(), *log);
  ++generation();
}

// The reference points into the current map. To keep it longer, store Generation() with it and
// find the record again once the number differs.
const SD_VisualEffect& SD_VisualEffectsData::Find(const std::string& staticDataId) {
  return StaticDataFile::FindRecord(data(), "visual effect", staticDataId);
}

void SD_VisualEffectsData::InstallCreator() {
  CoreGameImpl::ClientConfigsAccessor::SetStaticDataCreator(
      CoreGameImpl::ClientConfigsAccessor::eStaticData::VisualEffectsData,
      [] { CreateInstance(); });
}

// Clears only the creator slot; records already read stay available to Find.
void SD_VisualEffectsData::UninstallCreator() {
  CoreGameImpl::ClientConfigsAccessor::SetStaticDataCreator(
      CoreGameImpl::ClientConfigsAccessor::eStaticData::VisualEffectsData, nullptr);
}
