/*
 * Checks the sound manager: its two stored switches, the events it posts at start and on request,
 * and the sound it plays when the player's gems fall. The audio engine records posted events and
 * global parameters, so tests read those instead of listening. The fixture first installs storage,
 * a camera rig and a model with 50 gems, and a test then starts the manager itself, because
 * starting already writes switches and posts events. Tests that look at later events reset the
 * record first.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "engine/audio/Audio.h"
#include "model/state/GameModelsRoot.h"
#include "tests/core/support/SeamSlotChecks.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/view/world/support/CameraRigScene.h"
#include "tests/view/world/support/MemoryAppStorage.h"
#include "view/world/services/V_AudioManager.h"

namespace {

using WorldViewTest::MemoryAppStorage;

class V_AudioManagerTest : public ModelTest::ModelFixture {
 protected:
  void SetUp() override {
    CoreGame::AppStorage::CreateStorage<MemoryAppStorage>();
    rig.Construct();
    Load();
    CreateModel();
    // Going up to 50 is a rise, so a manager started now posts no gems sound.
    SetGems(50);
  }

  // Sets the total, not a difference: 45 after 50 is a fall of 5. The change is flushed at once,
  // so listeners have run when this returns.
  void SetGems(uint32_t amount) {
    pdata::PDataGameBase doc;
    ModelTest::SetToken(doc, "gems", amount);
    ApplyAndFlush(doc);
  }

  // Initialises the component explicitly, so the caller gets a manager whose start events are
  // already posted.
  V_AudioManager& StartManager() {
    Engine::SceneObject& object = rig.scene.CreateObject("Audio");
    V_AudioManager& manager = object.AddComponent<V_AudioManager>();
    CoreGame::BaseUtils::TryInitialize(manager);
    return manager;
  }

  // Names in posting order since the last reset of the audio record, start events included.
  static std::vector<std::string> Posted() {
    std::vector<std::string> names;
    for (const Engine::AudioEventRecord& record : Engine::Audio::PostedEvents())
      names.push_back(record.eventName);
    return names;
  }

  // Uses the runtime of the base fixture, which is constructed before this member and destroyed
  // after it.
  WorldViewTest::CameraRigScene rig{&rt};
};

TEST_F(V_AudioManagerTest, AFreshDeviceHasBothSwitchesOnAndStoresThem) {
  V_AudioManager& audio = StartManager();
  EXPECT_TRUE(audio.IsMusicOn());
  EXPECT_TRUE(audio.IsSoundOn());
  // With nothing stored, the defaults are written back, sound before music.
  EXPECT_EQ(MemoryAppStorage::Installed().writes,
            (std::vector<std::string>{"sound_state=1", "music_state=1"}));
  EXPECT_EQ(Engine::Audio::GlobalParameter("MusicVolume"), 100.0f);
  EXPECT_EQ(Engine::Audio::GlobalParameter("SFXVolume"), 100.0f);
}

// Another sound service in the UI's seam, playing nothing.
class MuteAudio final : public IV_AudioManager {
 public:
  void PlayEvent(eAudioEventType, Engine::SceneObject*) override {}
  bool IsMusicOn() const override { return false; }
  void SetIsMusicOn(bool) override {}
  bool IsSoundOn() const override { return false; }
  void SetIsSoundOn(bool) override {}
};

TEST_F(V_AudioManagerTest, SitsInTheSeamsSlotOnly) {
  V_AudioManager& audio = StartManager();
  // The shared check gets the live manager, a maker of a rival service and a way to destroy the
  // manager. The last one destroys the whole scene object, so the reference must not be used after
  // this call.
  CoreGameTest::ExpectSitsInTheSeamsSlotOnly<V_AudioManager, IV_AudioManager>(
      audio, [] { return std::make_unique<MuteAudio>(); },
      [this, &audio] { rt.Scenes().DestroyImmediate(audio.GetSceneObject()); });
}

TEST_F(V_AudioManagerTest, MusicTurnedOffStaysOffAtTheNextStart) {
  V_AudioManager& first = StartManager();
  first.SetIsMusicOn(false);
  EXPECT_EQ(Engine::Audio::GlobalParameter("MusicVolume"), 0.0f);
  EXPECT_EQ(MemoryAppStorage::Installed().values.at("music_state"), "0");
  // The first manager has to be gone before the second starts, so a frame runs in between.
  first.DestroyInstance();
  rig.Frame();

  V_AudioManager& next = StartManager();
  EXPECT_FALSE(next.IsMusicOn());
  // The sound switch was not touched, which shows that the two are stored separately.
  EXPECT_TRUE(next.IsSoundOn());
  EXPECT_EQ(Engine::Audio::GlobalParameter("MusicVolume"), 0.0f);
}

TEST_F(V_AudioManagerTest, InitialisationStartsMusicAndAmbienceWithTheListenerOn) {
  V_AudioManager& audio = StartManager();
  EXPECT_TRUE(rig.listener->IsEnabled());
  EXPECT_EQ(Posted(), (std::vector<std::string>{"InGameMusicStart", "IndoorAmbientStart",
                                                "OutdoorAmbientStart"}));
  for (const Engine::AudioEventRecord& record : Engine::Audio::PostedEvents()) {
    // Holds for the very first event too, so the listener was on before the music started.
    EXPECT_TRUE(record.heard);
    EXPECT_EQ(record.targetId, audio.GetSceneObject().InstanceId());
  }
}

TEST_F(V_AudioManagerTest, WithoutACameraRigTheSwitchesAndEventsStillWork) {
  // Removes the rig, and with it the listener setup, before the manager starts.
  rig.rig->DestroyInstance();
  rig.Frame();
  V_AudioManager& audio = StartManager();
  audio.SetIsSoundOn(false);
  EXPECT_EQ(MemoryAppStorage::Installed().values.at("sound_state"), "0");
  EXPECT_EQ(Engine::Audio::GlobalParameter("SFXVolume"), 0.0f);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"InGameMusicStart", "IndoorAmbientStart",
                                                "OutdoorAmbientStart"}));
}

TEST_F(V_AudioManagerTest, EmptyNamesAndTheEmptyTypePostNothing) {
  V_AudioManager& audio = StartManager();
  // Drops the three start events, so the indexes below count from the calls in this test.
  Engine::Audio::Reset();
  Engine::SceneObject& fridge = rig.scene.CreateObject("Fridge");
  audio.PlayEvent(eAudioEventType::Empty);
  audio.PlayEvent("");
  // Two details are checked here: the type's name differs from its event name, WindowOpen, and a
  // given object becomes the target. Without one, as in the next call, the manager's own object is
  // used.
  audio.PlayEvent(eAudioEventType::ScreenOpen, &fridge);
  audio.PlayEvent(V_AudioEventStorage::cObjectDrop);
  const std::vector<Engine::AudioEventRecord>& posted = Engine::Audio::PostedEvents();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].eventName, "WindowOpen");
  EXPECT_EQ(posted[0].targetId, fridge.InstanceId());
  EXPECT_EQ(posted[1].eventName, "ObjectDrop");
  EXPECT_EQ(posted[1].targetId, audio.GetSceneObject().InstanceId());
}

TEST_F(V_AudioManagerTest, OnlyAFallOfTheGemsSounds) {
  StartManager();
  Engine::Audio::Reset();
  SetGems(45);
  EXPECT_EQ(Posted(), std::vector<std::string>{"GemsSpending"});
  // Neither a rise from 45 to 60 nor setting 60 again adds a sound; the count stays at the one
  // from the fall.
  SetGems(60);
  SetGems(60);
  EXPECT_EQ(Posted().size(), 1u);
}

// The manager outlives a desync reload: the new model's gems sound, the
// destroyed model's are let go at the desync.
TEST_F(V_AudioManagerTest, AfterAReloadTheNewModelsGemsSound) {
  StartManager();
  // The order follows a reload: the desync is announced while the old model still exists, then
  // that model is destroyed, a new one is built and the loading events are raised.
  CoreGame::AppState::StateEnterToDesyncEvent().Invoke(nullptr,
                                                       CoreGame::eDesyncStateReason::Testing);
  GameModels::GameModelsRoot::DestroyInstance();
  CreateModel();
  // Gives the new model its own starting amount, so that 40 below is a fall.
  SetGems(50);
  CoreGame::AppState::StateStartLoadingEvent().Invoke(nullptr);
  CoreGame::AppState::StateMainPartLoadingEvent().Invoke(nullptr);
  // Handlers left on this static event would otherwise carry over beyond this point.
  CoreGame::AppState::StateMainPartLoadingEvent().Clear();
  Engine::Audio::Reset();
  SetGems(40);
  // Exactly one sound: a second subscription would have posted it twice.
  EXPECT_EQ(Posted(), std::vector<std::string>{"GemsSpending"});
}

TEST_F(V_AudioManagerTest, AFallBeforeInitialisationSoundsWhenTheListenerSubscribes) {
  SetGems(45);  // the amount's last change was a fall
  // Subscribing reports the last change, so the fall from 50 to 45 sounds after the start events.
  StartManager();
  EXPECT_EQ(Posted(), (std::vector<std::string>{"InGameMusicStart", "IndoorAmbientStart",
                                                "OutdoorAmbientStart", "GemsSpending"}));
}

TEST(V_AudioEventStorageTest, EverySoundTypeStandsForItsEventName) {
  const auto& events = V_AudioEventStorage::enumEvents();
  using Pairs = std::vector<std::pair<eAudioEventType, std::string>>;
  const Pairs expected{
      {eAudioEventType::Empty, ""},
      {eAudioEventType::ButtonClick, "ButtonClick"},
      {eAudioEventType::ButtonGo, "ButtonGo"},
      {eAudioEventType::ScreenOpen, "WindowOpen"},
      {eAudioEventType::ScreenClose, "WindowClose"},
      {eAudioEventType::FridgeOpen, "FridgeOpen"},
      {eAudioEventType::FridgeClose, "FridgeClose"},
      {eAudioEventType::RecipeWindowOpen, "RecipeWindowOpen"},
      {eAudioEventType::FoodDelivery, "FoodDelivery"},
      {eAudioEventType::WindowPhoneUp, "WindowPhoneUp"},
  };
  // Compares order and length as well, so a new, missing or moved entry fails the test.
  EXPECT_EQ(Pairs(events.begin(), events.end()), expected);
}

}  // namespace
