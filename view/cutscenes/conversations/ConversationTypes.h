#pragma once
// The records a conversation is authored with and passes between its
// pieces: who speaks (with the speaker rules), which scene, one message,
// and one marker found in a message text. Plain values.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace CoreGame {

enum class eMessageArrowType : int32_t { None = 0, Inner = 1, Outer = 2 };
enum class eCharacterMood : int32_t { Neutral = 0, Positive = 1, Negative = 2 };
enum class eCharacterEmotion : int32_t { Normal = 0, Happy = 1, Sad = 2, Surprised = 3 };

// The figure's looping animation of an emotion.
const char* EmotionAnimation(eCharacterEmotion emotion);

struct UI_ConversationSceneInfo {
  std::string SceneId = "PizzaSofa";
  int32_t StartLookPoint = 0;

  void Describe(Engine::FieldVisitor& visitor) {
    visitor.Field("SceneId", SceneId);
    visitor.Field("StartLookPoint", StartLookPoint);
  }
};

struct UI_ConversationCharacterInfo {
  bool IsPhone = false;
  std::string PhoneCharacterId;
  std::string CharacterId;
  eCharacterMood Mood = eCharacterMood::Neutral;
  eCharacterEmotion Emotion = eCharacterEmotion::Normal;

  void Describe(Engine::FieldVisitor& visitor) {
    visitor.Field("IsPhone", IsPhone);
    visitor.Field("PhoneCharacterId", PhoneCharacterId);
    visitor.Field("CharacterId", CharacterId);
    visitor.Field("Mood", Mood);
    visitor.Field("Emotion", Emotion);
  }
  // The id looked at is the phone's on the phone; empty or "Player" is the
  // player.
  bool IsPlayer() const {
    const std::string& id = IsPhone ? PhoneCharacterId : CharacterId;
    return id.empty() || id == "Player";
  }
  const std::string& GetSpeakerId() const {
    return IsPhone && !PhoneCharacterId.empty() ? PhoneCharacterId : CharacterId;
  }
};

struct UI_ConversationMessageData {
  std::string MessageTextKey;
  bool HasSpeaker = false;  // false: the player speaks
  UI_ConversationCharacterInfo SpeakerInfo;
  std::vector<std::string> AnswersIds;

  bool HasAnswers() const { return !AnswersIds.empty(); }
};

struct DialogEventArgs {
  int32_t DialogTime = 0;
  std::vector<std::string> Data;

  const std::string& Type() const {
    static const std::string empty;
    return Data.empty() ? empty : Data.front();
  }
};

}  // namespace CoreGame
