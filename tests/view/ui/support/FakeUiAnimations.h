#pragma once
// Test animations for widgets: ManualAnimData builds ManualAnim, which plays
// until the test finishes it (Finish runs its completion as a real end
// would). RecordingAudio records every sound the UI asks for and every
// change of the music and sound switches, as text.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/LifeToken.h"
#include "view/world/services/IV_AudioManager.h"
#include "view/world/toolkit/VA_Anim.h"
#include "view/world/toolkit/VA_AnimData.h"

namespace UiTest {

class ManualAnim final : public CoreGame::VA_Anim {
 public:
  // A stopped animation never completes.
  void Finish() {
    if (!isPlaying)
      return;
    isPlaying = false;
    InvokeComplete();
  }
  float AnimTime() const override { return 1.0f; }
  bool PlayImpl() override {
    ++plays;
    isPlaying = true;
    return true;
  }
  bool StopImpl() override {
    isPlaying = false;
    return true;
  }
  void Dispose() override {}
  int plays = 0;
};

class ManualAnimData final : public CoreGame::VA_AnimData {
 public:
  std::shared_ptr<CoreGame::VA_Anim> CreateAnim(
      Engine::SceneObject&,
      bool isAutoDestroy,
      const std::optional<CoreGame::V_EntityPropertiesSnapShot>&) override {
    auto anim = std::make_shared<ManualAnim>();
    anim->SetAnimSettings(AnimName, isAutoDestroy);
    last = anim;
    return anim;
  }
  std::shared_ptr<ManualAnim> last;
};

class RecordingAudio final : public Engine::WeakReferenceable, public IV_AudioManager {
 public:
  explicit RecordingAudio(std::vector<std::string>& journal) : journal_(journal) {
    SetInstance(this);
  }
  ~RecordingAudio() override { KillLifeToken(); }
  void PlayEvent(eAudioEventType type, Engine::SceneObject*) override {
    journal_.push_back("sound " + std::to_string(static_cast<int>(type)));
  }
  bool IsMusicOn() const override { return musicOn; }
  void SetIsMusicOn(bool value) override {
    musicOn = value;
    journal_.push_back(value ? "music on" : "music off");
  }
  bool IsSoundOn() const override { return soundOn; }
  void SetIsSoundOn(bool value) override {
    soundOn = value;
    journal_.push_back(value ? "sound on" : "sound off");
  }

  bool musicOn = true;
  bool soundOn = true;

 private:
  std::vector<std::string>& journal_;
};

}  // namespace UiTest
