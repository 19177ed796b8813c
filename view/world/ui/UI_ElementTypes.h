#pragma once
// eScreenType and eWidgetType: the screen shell's two closed lists. A value is
// the index into the screens controller's loader tables, so the numbers are
// fixed (`__Unused_0` only keeps the numbering). ToString gives the name the
// game tags use ("UI_Screen_" / "UI_ScreenWidget_" + name); an out-of-range
// value gives its number. Declared here, below the UI layer, because the world
// view names screens and widgets too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace CoreGame {

enum class eScreenType : int32_t {
  Ovenry = 0,
  LocalMission = 1,
  SpiceStorage = 2,
  Shop = 3,
  Recipes = 4,
  EventDetails = 5,
  EnvEditor = 6,
  OrderScreen = 7,
  CutsceneMode = 8,
  Tablet = 9,
  Bank = 10,
  Conversation = 11,
  __Unused_0 = 12,  // NOLINT: the name is data (game tags)
  LevelStyleChange = 13,
  FlowGrade = 14,
  Suppliers = 15,
  DailyChestTaskProcess = 16,
  LootBox = 17,
  Video = 18,
  NarrativeWaitTaskDetails = 19,
  FoodTruck = 20,
  CharacterCard = 21,
  DailyQuestTaskProcess = 22,
  Settings = 23,
  Storage = 24,
  MultiOrders = 25,
  Welcome = 26,
  Chapters = 27,
  AdvertisingCampaign = 28,
  OffersToBuy = 29,
  BuySingleLotScreen = 30,
};

enum class eWidgetType : int32_t {
  Hand = 0,
  EventsInfo = 1,
  HUD_Top = 2,
  HUD_MiddleLeft = 3,
  HUD_Bottom = 4,
  Tips = 5,
  MainMenu = 6,
  Cinematic = 7,
  OpenRecipe = 8,
  ExchangeTokens = 9,
  MessageBox = 10,
  EditEnvObj = 11,
  NewEnvProd = 12,
  BuyArea = 13,
  FlowLvlUp = 14,
  LvlUp = 15,
  BeautyLvlUp = 16,
  ObjectStyle = 17,
  OpenCookingSlot = 18,
  NewTerritory = 19,
  NewAbility = 20,
  WaitingForProcessing = 21,
  ChaptersPartComplete = 22,
  HUD_MiddleRight = 23,
  RateRequest = 24,
};

inline constexpr size_t cScreenTypesCount = 31;
inline constexpr size_t cWidgetTypesCount = 25;

std::string ToString(eScreenType value);
std::string ToString(eWidgetType value);

}  // namespace CoreGame
