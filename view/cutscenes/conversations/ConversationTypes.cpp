/*
 * Maps an emotion to its animation name, with "Normal" also returned for a number outside the
 * enum.
 */
#include "view/cutscenes/conversations/ConversationTypes.h"

namespace CoreGame {

const char* EmotionAnimation(eCharacterEmotion emotion) {
  switch (emotion) {
    case eCharacterEmotion::Normal:
      return "Normal";
    case eCharacterEmotion::Happy:
      return "Happy";
    case eCharacterEmotion::Sad:
      return "Sad";
    case eCharacterEmotion::Surprised:
      return "Surprised";
  }
  return "Normal";
}

}  // namespace CoreGame
