/*
 * Applies the stored sound and music switches, starts the background events and turns game actions
 * into audio engine events. Construction restores the switches while the listener is off;
 * InitialPrepare then turns it on, posts the music and ambient events and follows the gems amount.
 * Both PlayEvent overloads end in the one taking a name, which does the posting.
 */
#include "view/world/services/V_AudioManager.h"

#include "core/helpers/StandardContainersExtension.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/GameModelsRoot.h"
#include "shell/storages/AppStorage.h"
#include "shell/storages/V_PrefsStorage.h"
#include "view/world/camera/CameraRig.h"

void V_AudioManager::SwitchListener(bool on) {
  // A scene without a camera rig has no listener to switch; the switches
  // and events work all the same.
  if (!CameraRig::IsAlive())
    return;
  if (Engine::AudioListener* listener = CameraRig::Instance().AudioListener())
    listener->SetEnabled(on);
}

void V_AudioManager::Describe(Engine::FieldVisitor& visitor) {
  Singleton::Describe(visitor);
  visitor.Field("MusicParameter", MusicParameter);
  visitor.Field("SFXParameter", SFXParameter);
}

void V_AudioManager::OnConstructed() {
  Singleton::OnConstructed();
  SwitchListener(false);
  // Going through the setter also pushes the value to the audio engine; assigning the field alone
  // would leave the parameter unset.
  SetIsSoundOn(
      CoreGame::AppStorage::Get(Client::View::Storages::V_PrefsStorage::SoundStateKey, true));
  SetIsMusicOn(
      CoreGame::AppStorage::Get(Client::View::Storages::V_PrefsStorage::MusicStateKey, true));
}

void V_AudioManager::InitialPrepare() {
  Singleton::InitialPrepare();
  SwitchListener(true);
  PlayEvent(V_AudioEventStorage::cGameMusicStart);
  PlayEvent(V_AudioEventStorage::cInDoorAmbientStart);
  PlayEvent(V_AudioEventStorage::cOutDoorAmbientStart);
  modelFollower.Follow([this] { FollowGems(); });
}

void V_AudioManager::FollowGems() {
  auto& elements = GameModels::GameModelsRoot::BmInventory().ValuableElements().Elements();
  const auto& gems = CoreGame::StandardContainersExtension::Find(
      elements, std::string(GameModels::BM_ValuableElement::cGemsTypeId));
  gems->Amount().ChangeEvent().AddListener(modelFollower.Callbacks(), [this](auto* amount) {
    // Compares with the previous value, so 50 to 40 plays the sound, while 40 to 60 does not.
    if (amount->Value() < amount->PrevValue())
      PlayEvent(V_AudioEventStorage::cGemsSpending);
  });
}

void V_AudioManager::SetIsMusicOn(bool value) {
  isMusicOn = value;
  // The parameter names are scene data, so they must match the global parameters the audio engine
  // knows.
  Engine::Audio::SetGlobalParameter(MusicParameter, value ? 100.0f : 0.0f);
  CoreGame::AppStorage::Add(Client::View::Storages::V_PrefsStorage::MusicStateKey, value);
}

void V_AudioManager::SetIsSoundOn(bool value) {
  isSoundOn = value;
  Engine::Audio::SetGlobalParameter(SFXParameter, value ? 100.0f : 0.0f);
  CoreGame::AppStorage::Add(Client::View::Storages::V_PrefsStorage::SoundStateKey, value);
}

void V_AudioManager::PlayEvent(std::string_view eventName, Engine::SceneObject* target) {
  if (eventName.empty())
    return;
  Engine::Audio::PostEvent(eventName, target != nullptr ? *target : GetSceneObject());
}

void V_AudioManager::PlayEvent(eAudioEventType type, Engine::SceneObject* target) {
  // The table maps Empty to an empty name, which the other overload would drop too; this only
  // saves the lookup.
  if (type == eAudioEventType::Empty)
    return;
  const auto& events = V_AudioEventStorage::enumEvents();
  auto at = events.find(type);
  // A value outside the table, such as an unknown number cast to the enum, is ignored silently.
  if (at != events.end())
    PlayEvent(at->second, target);
}
