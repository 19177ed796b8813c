#pragma once
// The title and close button of each screen on the bundled UI scene, as
// paths below the screen's content, one row per screen type in its order;
// a screen without one names none (the main screen, the cutscene screens,
// the chest opening, the offers, the style change: their content is the
// world or a full-screen picture). The screen tests that sweep every type
// read this one table.
#include <array>
#include <vector>

#include "view/world/ui/UI_ElementTypes.h"

namespace ClientTest {

struct ScreenParts {
  CoreGame::eScreenType type;
  const char* title = nullptr;
  const char* close = nullptr;
  // Further parts the layout checks (the settings' language chooser).
  std::vector<const char*> more = {};

  std::vector<const char*> All() const {
    std::vector<const char*> all;
    if (title != nullptr)
      all.push_back(title);
    if (close != nullptr)
      all.push_back(close);
    all.insert(all.end(), more.begin(), more.end());
    return all;
  }
};

inline const std::array<ScreenParts, CoreGame::cScreenTypesCount>& ScreenPartsTable() {
  using CoreGame::eScreenType;
  static const std::array<ScreenParts, CoreGame::cScreenTypesCount> screens{{
      {eScreenType::Ovenry},
      {eScreenType::LocalMission, "Title"},
      {eScreenType::SpiceStorage, nullptr, "CloseBtn"},
      {eScreenType::Shop, "Title", "CloseBtn"},
      {eScreenType::Recipes, "Title", "CloseBtn"},
      {eScreenType::EventDetails, "Title", "CloseBtn"},
      {eScreenType::EnvEditor},
      {eScreenType::OrderScreen, "Header", "CloseBtn"},
      {eScreenType::CutsceneMode},
      {eScreenType::Tablet, "Tablet/Title", "Tablet/Close"},
      {eScreenType::Bank, "Title", "CloseBtn"},
      {eScreenType::Conversation},
      {eScreenType::__Unused_0},
      {eScreenType::LevelStyleChange},
      {eScreenType::FlowGrade, "Chapters/Header", "CloseButton"},
      {eScreenType::Suppliers, "Header", "CloseBtn"},
      {eScreenType::DailyChestTaskProcess, "Header", "CloseButton"},
      {eScreenType::LootBox},
      {eScreenType::Video},
      {eScreenType::NarrativeWaitTaskDetails, "Ribbon", "CloseBtn"},
      {eScreenType::FoodTruck, "Title"},
      {eScreenType::CharacterCard},
      {eScreenType::DailyQuestTaskProcess, "Header", "CloseButton"},
      // With the language chooser open over it.
      {eScreenType::Settings,
       nullptr,
       "CloseBtn",
       {"LanguageChooser/Panel/Title", "LanguageChooser/Panel/CloseBtn"}},
      {eScreenType::Storage, nullptr, "CloseBtn"},
      {eScreenType::MultiOrders, "Header", "CloseBtn"},
      {eScreenType::Welcome, "Title"},
      {eScreenType::Chapters},
      {eScreenType::AdvertisingCampaign, "Header", "CloseBtn"},
      {eScreenType::OffersToBuy},
      {eScreenType::BuySingleLotScreen, "Panel/Header", "Panel/CloseBtn"},
  }};
  return screens;
}

}  // namespace ClientTest
