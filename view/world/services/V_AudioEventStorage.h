#pragma once
// The sound vocabulary: the event names posted to the audio engine, as
// string constants, and eAudioEventType, the sound types chosen per control
// in scene data, with the event name each stands for (Empty stands for
// none). Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

enum class eAudioEventType : int32_t {
  Empty = 0,
  ButtonClick = 1,
  ButtonGo = 2,
  ScreenOpen = 3,
  ScreenClose = 4,
  FridgeOpen = 5,
  FridgeClose = 6,
  RecipeWindowOpen = 7,
  FoodDelivery = 8,
  WindowPhoneUp = 9,
};

class V_AudioEventStorage {
 public:
  V_AudioEventStorage() = delete;

  static constexpr std::string_view cScreenOpen = "WindowOpen";
  static constexpr std::string_view cScreenClose = "WindowClose";
  static constexpr std::string_view cFridgeOpen = "FridgeOpen";
  static constexpr std::string_view cFridgeClose = "FridgeClose";
  static constexpr std::string_view cRecipeWindowOpen = "RecipeWindowOpen";
  static constexpr std::string_view cSpicePickUp = "SpicesUp";
  static constexpr std::string_view cSpiceToBox = "SpicesToBox";
  static constexpr std::string_view cSpiceToTable = "SpicesToTable";
  static constexpr std::string_view cSpicesCombine = "SpicesCombine";
  static constexpr std::string_view cSpicesSwipe = "SpicesSwipe";
  static constexpr std::string_view cLongTapSpicesStart = "SpicesLongTapPointerStart";
  static constexpr std::string_view cLongTapSpicesStop = "SpicesLongTapPointerStop";
  static constexpr std::string_view cLongTapStart = "LongTapPointerStart";
  static constexpr std::string_view cLongTapStop = "LongTapPointerStop";
  static constexpr std::string_view cButtonClick = "ButtonClick";
  static constexpr std::string_view cButtonGo = "ButtonGo";
  static constexpr std::string_view cGemsSpending = "GemsSpending";
  static constexpr std::string_view cGotCoins = "GetGold";
  static constexpr std::string_view cFoodDelivery = "FoodDelivery";
  static constexpr std::string_view cObjectReturnStore = "ObjectReturnStore";
  static constexpr std::string_view cObjectRotate = "ObjectRotate";
  static constexpr std::string_view cObjectDrop = "ObjectDrop";
  static constexpr std::string_view cPhoneCall = "PhoneCall";
  static constexpr std::string_view cPhoneHangUp = "PhoneHangUp";
  static constexpr std::string_view cWindowPhoneUp = "WindowPhoneUp";
  static constexpr std::string_view cGameMusicStart = "InGameMusicStart";
  static constexpr std::string_view cOutDoorAmbientStart = "OutdoorAmbientStart";
  static constexpr std::string_view cInDoorAmbientStart = "IndoorAmbientStart";

  // Every sound type with its event name, filled once.
  static const std::map<eAudioEventType, std::string>& enumEvents();
};
