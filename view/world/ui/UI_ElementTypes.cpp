/*
 * Turns screen and widget types into their names by table lookup. Both ToString overloads cast the
 * enum to its number and share one bounds-checked helper, each with its own table.
 */
#include "view/world/ui/UI_ElementTypes.h"

#include <array>

namespace CoreGame {

namespace {

// An entry's position is its enum value: entry 10, "Bank", answers eScreenType::Bank. The compiler
// rejects surplus names, but missing ones would leave empty strings at the end.
constexpr std::array<std::string_view, cScreenTypesCount> cScreenNames = {
    "Ovenry",
    "LocalMission",
    "SpiceStorage",
    "Shop",
    "Recipes",
    "EventDetails",
    "EnvEditor",
    "OrderScreen",
    "CutsceneMode",
    "Tablet",
    "Bank",
    "Conversation",
    "__Unused_0",
    "LevelStyleChange",
    "FlowGrade",
    "Suppliers",
    "DailyChestTaskProcess",
    "LootBox",
    "Video",
    "NarrativeWaitTaskDetails",
    "FoodTruck",
    "CharacterCard",
    "DailyQuestTaskProcess",
    "Settings",
    "Storage",
    "MultiOrders",
    "Welcome",
    "Chapters",
    "AdvertisingCampaign",
    "OffersToBuy",
    "BuySingleLotScreen",
};

constexpr std::array<std::string_view, cWidgetTypesCount> cWidgetNames = {
    "Hand",
    "EventsInfo",
    "HUD_Top",
    "HUD_MiddleLeft",
    "HUD_Bottom",
    "Tips",
    "MainMenu",
    "Cinematic",
    "OpenRecipe",
    "ExchangeTokens",
    "MessageBox",
    "EditEnvObj",
    "NewEnvProd",
    "BuyArea",
    "FlowLvlUp",
    "LvlUp",
    "BeautyLvlUp",
    "ObjectStyle",
    "OpenCookingSlot",
    "NewTerritory",
    "NewAbility",
    "WaitingForProcessing",
    "ChaptersPartComplete",
    "HUD_MiddleRight",
    "RateRequest",
};

template <size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, int32_t value) {
  // Casting an integer to the enum can give any value, so the range is checked before indexing:
  // for screens, 31 gives "31" and -1 gives "-1".
  if (value < 0 || static_cast<size_t>(value) >= N)
    return std::to_string(value);
  return std::string(names[static_cast<size_t>(value)]);
}

}  // namespace

std::string ToString(eScreenType value) {
  return NameOf(cScreenNames, static_cast<int32_t>(value));
}

std::string ToString(eWidgetType value) {
  return NameOf(cWidgetNames, static_cast<int32_t>(value));
}

}  // namespace CoreGame
