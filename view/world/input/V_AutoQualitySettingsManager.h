#pragma once
// V_AutoQualitySettingsManager: applies one of the scene's graphics quality
// presets and keeps its index under "quality_settings" (a scene singleton of
// the lobby scene's operations group).
//
// Setup(index), for an index inside the preset list: pending tag searches of
// the previous preset are dropped; the engine's quality level is set; each
// optional tagged entry, in order, switches every object with its tag
// (inactive ones included) on or off as soon as at least one exists, now or
// in a later frame; each listed shader gets the preset's maximum level of
// detail; the target frame rate is set; the index is stored. An index
// outside the list changes nothing. At start the stored index is applied,
// or min(1, presets - 1) when nothing is stored. The settings slider and the
// transports' tier (ClientTransportHost::SetupQualityTier) go through Setup.
// Despawn drops the pending searches. Main thread only.
#include <string>
#include <vector>

#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakCallbacksStorage.h"
#include "view/world/input/IV_AutoQualitySettingsManager.h"

struct V_OptionalTaggedBehaviour {
  std::string Tag;
  bool Active = false;
};

struct V_QualitySettingItem {
  int ShaderLOD = 100;
  int TargetFPS = 60;
  int QualitySettingsIndex = 0;
  std::vector<V_OptionalTaggedBehaviour> OptionalTaggedBehaviours;
};

class V_AutoQualitySettingsManager
    : public CoreGame::SceneComponentSingleton<V_AutoQualitySettingsManager,
                                               CoreGame::GameBehaviour,
                                               CoreGame::IV_AutoQualitySettingsManager>,
      public CoreGame::IV_AutoQualitySettingsManager {
 public:
  using Singleton = CoreGame::SceneComponentSingleton<V_AutoQualitySettingsManager,
                                                      CoreGame::GameBehaviour,
                                                      CoreGame::IV_AutoQualitySettingsManager>;
  // The scene singleton read from the seam's slot.
  using Singleton::Instance;

  V_AutoQualitySettingsManager();
  ~V_AutoQualitySettingsManager() override;

  // The settings screen's IV_AutoQualitySettingsManager: its record is that slot.
  int32_t QualityPresetIndex() const override;
  void Setup(int32_t index) override;

  // Scene values.
  std::vector<V_QualitySettingItem> settingsPresets;
  std::vector<std::string> Shaders;

 protected:
  void InitialPrepare() override;
  void ClearBeforeDespawn() override;

 private:
  CoreGame::WeakCallbacksStorage dynamicCallbacks;
};
