/*
 * Builds, on first use, the lookup table from sound type to audio event name;
 * V_AudioManager::PlayEvent skips a type that has no row, so a new enum value needs one here.
 */
#include "view/world/services/V_AudioEventStorage.h"

const std::map<eAudioEventType, std::string>& V_AudioEventStorage::enumEvents() {
  // Names can differ from the enumerators: ScreenOpen yields "WindowOpen".
  static const std::map<eAudioEventType, std::string> events{
      {eAudioEventType::Empty, ""},
      {eAudioEventType::ButtonClick, std::string(cButtonClick)},
      {eAudioEventType::ButtonGo, std::string(cButtonGo)},
      {eAudioEventType::ScreenOpen, std::string(cScreenOpen)},
      {eAudioEventType::ScreenClose, std::string(cScreenClose)},
      {eAudioEventType::FridgeOpen, std::string(cFridgeOpen)},
      {eAudioEventType::FridgeClose, std::string(cFridgeClose)},
      {eAudioEventType::RecipeWindowOpen, std::string(cRecipeWindowOpen)},
      {eAudioEventType::FoodDelivery, std::string(cFoodDelivery)},
      {eAudioEventType::WindowPhoneUp, std::string(cWindowPhoneUp)},
  };
  return events;
}
