#pragma once
// V_AudioManager: the one place through which the game makes sound, a scene
// singleton.
//
// PlayEvent posts a named event to the audio engine on a scene object (the
// manager's own when none is given); an empty name or the Empty type posts
// nothing. A sound type stands for its V_AudioEventStorage name.
// The music and sound switches set the global value of their parameter (100
// on, 0 off) and are stored at once under "music_state" and "sound_state"
// (true when absent), so the last choice survives a restart.
//
// Its scene-singleton record is IV_AudioManager's slot (the UI's sounds),
// from the moment it is added to the scene. Construction: the rig's audio
// listener (when a rig exists) is switched off, then the stored sound switch and the stored music
// switch are applied (and written back). Initialisation (the init pass, with the model root in
// place): the listener is switched on, "InGameMusicStart", "IndoorAmbientStart" and
// "OutdoorAmbientStart" are posted, and the deferred change of the gems
// amount is listened to: a fall posts "GemsSpending", a rise or an equal
// amount nothing. Like every evented listener it is called once as it
// subscribes (unless a change is pending), so a fall that was the amount's
// last change before initialisation sounds then. An inventory without
// "gems" raises the container's not-found error from initialisation. The
// gems of each model a desync reload builds are listened to in turn.
// Main thread only.
#include <string>
#include <string_view>

#include "core/app/ModelFollower.h"
#include "core/components/SceneComponentSingleton.h"
#include "engine/scene/FieldVisitor.h"
#include "view/world/services/IV_AudioManager.h"
#include "view/world/services/V_AudioEventStorage.h"

namespace Engine {
class SceneObject;
}

class V_AudioManager : public CoreGame::SceneComponentSingleton<V_AudioManager,
                                                                CoreGame::GameBehaviour,
                                                                IV_AudioManager>,
                       public IV_AudioManager {
 public:
  using Singleton =
      CoreGame::SceneComponentSingleton<V_AudioManager, CoreGame::GameBehaviour, IV_AudioManager>;
  // The scene singleton read from the seam's slot.
  using Singleton::Instance;

  bool IsMusicOn() const override { return isMusicOn; }
  void SetIsMusicOn(bool value) override;
  bool IsSoundOn() const override { return isSoundOn; }
  void SetIsSoundOn(bool value) override;

  void PlayEvent(std::string_view eventName, Engine::SceneObject* target = nullptr);
  void PlayEvent(eAudioEventType type, Engine::SceneObject* target = nullptr) override;

  void Describe(Engine::FieldVisitor& visitor) override;

  // Scene data: the audio engine's global parameters of music and effects.
  std::string MusicParameter = "MusicVolume";
  std::string SFXParameter = "SFXVolume";

 protected:
  void OnConstructed() override;
  void InitialPrepare() override;

 private:
  static void SwitchListener(bool on);
  void FollowGems();

  CoreGame::ModelFollower modelFollower;

  bool isMusicOn = true;
  bool isSoundOn = true;
};
