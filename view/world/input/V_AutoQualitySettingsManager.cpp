/*
 * Applies a quality preset to the engine, to tagged scene objects and to the listed shaders, then
 * stores its index. InitialPrepare passes QualityPresetIndex to Setup, so the start and later
 * changes take the same path. The searches in dynamicCallbacks belong to the latest Setup call
 * only.
 */
#include "view/world/input/V_AutoQualitySettingsManager.h"

#include <algorithm>

#include "core/components/GameTagsManager.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneObject.h"
#include "shell/storages/AppStorage.h"
#include "shell/storages/V_PrefsStorage.h"

V_AutoQualitySettingsManager::V_AutoQualitySettingsManager() = default;

V_AutoQualitySettingsManager::~V_AutoQualitySettingsManager() = default;

int32_t V_AutoQualitySettingsManager::QualityPresetIndex() const {
  // Three presets give min(1, 2) = 1, one gives 0, and none gives -1, which Setup rejects. The
  // cast comes before the subtraction because an unsigned size of 0 would wrap around.
  const int fallback = std::min(1, static_cast<int>(settingsPresets.size()) - 1);
  return CoreGame::AppStorage::HasKey(Client::View::Storages::V_PrefsStorage::QualitySettingsKey)
             ? CoreGame::AppStorage::Get(Client::View::Storages::V_PrefsStorage::QualitySettingsKey,
                                         int32_t{fallback})
             : fallback;
}

void V_AutoQualitySettingsManager::InitialPrepare() {
  Singleton::InitialPrepare();
  Setup(QualityPresetIndex());
}

void V_AutoQualitySettingsManager::ClearBeforeDespawn() {
  dynamicCallbacks.Clear();
  Singleton::ClearBeforeDespawn();
}

void V_AutoQualitySettingsManager::Setup(int32_t index) {
  dynamicCallbacks.Clear();
  if (index < 0 || static_cast<size_t>(index) >= settingsPresets.size())
    return;
  const V_QualitySettingItem& preset = settingsPresets[static_cast<size_t>(index)];
  Engine::QualitySettings::SetQualityLevel(preset.QualitySettingsIndex);
  for (const V_OptionalTaggedBehaviour& entry : preset.OptionalTaggedBehaviours) {
    // Copied into a local because the callback may run in a later frame and should not depend on a
    // reference into the preset list.
    const bool active = entry.Active;
    CoreGame::GameTagsManager::Instance().FindEntitiesWithTracking(
        entry.Tag, dynamicCallbacks,
        [active](const CoreGame::GameTagsManager::SceneObjects& objects) {
          for (Engine::SceneObject* object : objects)
            if (object != nullptr)
              object->SetActive(active);
        },
        true);
  }
  for (const std::string& shader : Shaders)
    Engine::QualitySettings::SetShaderMaximumLOD(shader, preset.ShaderLOD);
  Engine::QualitySettings::SetTargetFrameRate(preset.TargetFPS);
  CoreGame::AppStorage::Add(Client::View::Storages::V_PrefsStorage::QualitySettingsKey,
                            int32_t{index});
}
