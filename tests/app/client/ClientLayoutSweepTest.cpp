// Every screen as a player sees it, in every language the settings offer, on
// the phone's 1080 x 1920, a small 540 x 960 and a tall 1242 x 2688 screen:
// after a new profile's first run played by taps (so the screens hold real
// data), each screen type is shown in turn (the order screen by a tap on a
// seated customer's order; the main screen with its HUD bars; any other
// widget shown with a screen; the settings also with the language chooser
// open) and the layout check runs over it, measuring the labels with the
// font the client draws them with. Siblings that overlap in the first
// language on the phone's screen are placed together by their template;
// elsewhere, siblings placed apart must stay apart. Every finding is
// reported at once. The faults known to be mended elsewhere are listed
// below, one entry per screen, widget and rule: a finding the list lacks
// fails, and so does an entry nothing finds any more, so the list only
// shrinks. With LAYOUT_FINDINGS set, every finding is also written to that
// file, one a line.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/client/ClientApp.h"
#include "app/client/ClientDrawing.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiDrawer.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/DesyncReload.h"
#include "tests/app/client/support/ScreenParts.h"
#include "tests/app/client/support/SeatedCustomers.h"
#include "tests/view/ui/support/UiLayoutCheck.h"
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_SettingsScreen.h"
#include "view/ui/widgets/UI_ChooseLanguageWidget.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::eWidgetType;
using CoreGame::UI_Manager;
using Kelvra::Game::LocalizationManager;
using UiTest::eLayoutRule;

using ScreenSize = std::array<int, 2>;
constexpr std::array<ScreenSize, 3> cSizes{{{1080, 1920}, {540, 960}, {1242, 2688}}};

constexpr std::array<eWidgetType, 4> cHudBars{eWidgetType::HUD_Top, eWidgetType::HUD_MiddleLeft,
                                              eWidgetType::HUD_Bottom,
                                              eWidgetType::HUD_MiddleRight};

// Findings whose mends are under way elsewhere, one entry per screen (the
// main screen's HUD bars by their widget type), widget path and rule.
// Delete an entry with its mend: an entry no longer found fails the sweep.
struct KnownFinding {
  const char* screen;
  const char* path;
  eLayoutRule rule;
};
const std::vector<KnownFinding>& KnownFindings() {
  static const std::vector<KnownFinding> known{};
  return known;
}

std::string KeyOf(const std::string& screen, const std::string& path, eLayoutRule rule) {
  return screen + " | " + path + " | " + UiTest::ToString(rule);
}

struct Seen {
  std::string where;  // the first language and size it showed in
  std::string detail;
  std::set<std::string> places;
};

class ClientLayoutSweep : public ClientTest::ClientTestBed {
 protected:
  ClientLayoutSweep() : ClientTestBed("client-layout-sweep") {}
  ~ClientLayoutSweep() override { Engine::Screen::SetSize(1080, 1920); }

  // The texts the shipped templates and scenes write into their labels.
  static UiTest::TemplateTexts ContentTemplateTexts() {
    UiTest::TemplateTexts texts;
    for (const char* folder : {"Prefabs", "Scenes"}) {
      const std::filesystem::path root = std::filesystem::path(GAME_CONTENT_DIR) / folder;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json")
          continue;
        std::ifstream in(entry.path());
        const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
        UiTest::CollectTemplateTexts(data, texts, entry.path().stem().string());
      }
    }
    return texts;
  }

  static std::vector<std::string> OfferedLanguages() {
    std::vector<std::string> codes;
    auto* settings = OnCurrentScreen<CoreGame::UI_SettingsScreen>();
    if (settings == nullptr)
      return codes;
    auto* chooser = dynamic_cast<Client::View::UI::Widgets::UI_ChooseLanguageWidget*>(
        settings->chooseLanguageWidget.Get());
    if (chooser == nullptr)
      return codes;
    for (const auto& [code, button] : chooser->LangButtons())
      codes.push_back(code);
    return codes;
  }

  void CheckTree(const std::string& screen, Engine::SceneObject& root) {
    for (const UiTest::LayoutFinding& f : check->Check(root)) {
      Seen& seen = found[KeyOf(screen, f.path, f.rule)];
      if (seen.places.empty()) {
        seen.where = place;
        seen.detail = f.detail;
      }
      seen.places.insert(place);
      all << screen << " | " << place << " | " << f.path << " | " << UiTest::ToString(f.rule)
          << " | " << f.detail << "\n";
    }
  }

  void CheckCurrent(const ClientTest::ScreenParts& parts) {
    const std::string screen = CoreGame::ToString(parts.type);
    CoreGame::UI_Screen* shown = UI_Manager::Instance().CurrentScreenPtr();
    ASSERT_NE(shown, nullptr);
    CheckTree(screen, shown->GetSceneObject());
    // The HUD bars with the main screen; any other widget shown over the
    // screen with it.
    for (size_t i = 0; i < CoreGame::cWidgetTypesCount; ++i) {
      const auto type = static_cast<eWidgetType>(i);
      const bool bar = std::find(cHudBars.begin(), cHudBars.end(), type) != cHudBars.end();
      CoreGame::UI_ScreenWidget* widget = UI_Manager::Instance().GetScreenWidget(type);
      if (widget == nullptr || !widget->GetSceneObject().ActiveInHierarchy() ||
          bar != (parts.type == eScreenType::Ovenry))
        continue;
      CheckTree(screen + "/" + CoreGame::ToString(type), widget->GetSceneObject());
    }
    if (parts.type == eScreenType::Settings) {
      auto* settings = OnCurrentScreen<CoreGame::UI_SettingsScreen>();
      ASSERT_NE(settings, nullptr);
      ASSERT_NE(settings->chooseLanguageWidget.Get(), nullptr);
      // Shown as its button does (what the chooser covers was checked above).
      settings->chooseLanguageWidget.Get()->ShowWidget(true);
      Frames(*client, cFramesPerScreen);
      CheckTree(screen + "/LanguageChooser",
                settings->chooseLanguageWidget.Get()->GetSceneObject());
      settings->chooseLanguageWidget.Get()->ShowWidget(false);
    }
  }

  // As a player sees it: the order screen on a seated customer's order,
  // by a tap on the bubble (when a popup holds the tap, shown and mounted
  // on that order as the bubble does); any other screen as the layout
  // tests show it.
  void Open(eScreenType type) {
    if (type == eScreenType::OrderScreen) {
      const ClientTest::SeatedCustomer customer = ClientTest::WaitForASeatedCustomer(*client);
      ASSERT_NE(customer.task, nullptr) << "a customer sits with an order";
      if (Taps().Driver().TapTag(customer.tag, cFramesPerScreen).ok && Current() == type)
        return;
      // Shown on the customer's order as the bubble shows it: the screen
      // keeps the last order it showed, which a reload may have taken.
      UI_Manager::Instance().ShowScreen(type);
      auto* order = OnCurrentScreen<CoreGame::UI_OrderScreeen>();
      ASSERT_NE(order, nullptr);
      order->MountData(*customer.task);
      Frames(*client, cFramesPerScreen);
      return;
    }
    UI_Manager::Instance().ShowScreen(type);
    Frames(*client, cFramesPerScreen);
  }

  static constexpr int cFramesPerScreen = 30;
  std::unique_ptr<CoreGame::App::ClientApp> client;
  std::unique_ptr<UiTest::UiLayoutCheck> check;
  std::map<std::string, Seen> found;
  std::string place;
  std::ostringstream all;
};

TEST_F(ClientLayoutSweep, EveryScreenInEveryLanguageAndSizeShowsNoLayoutFault) {
  const auto started = std::chrono::steady_clock::now();
  // The font and the sprites the client draws with, from the start, so
  // every layout is made with the font's measures.
  client = Make();
  ASSERT_TRUE(client->Drawing().HasFont());
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  ClientTest::PlayFirstTutorial(*client);
  client->StepUntilIdle(120);
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  const UiTest::TemplateTexts written = ContentTemplateTexts();
  ASSERT_FALSE(written.empty());
  check = std::make_unique<UiTest::UiLayoutCheck>(client->Runtime().Drawer().GetSpriteSource(),
                                                  &written);
  // The toolkit's plain shapes.
  check->SetPlaceholderSprites({"ui_panel", "ui_knob", "ui_button"});

  UI_Manager::Instance().ShowScreen(eScreenType::Settings);
  Frames(*client, 2);
  std::vector<std::string> languages = OfferedLanguages();
  ASSERT_GE(languages.size(), 2u) << "the settings offer the languages";
  UI_Manager::Instance().ShowScreen(eScreenType::Ovenry);
  Frames(*client, 2);
  // The current language first: one reload fewer.
  const std::string current = LocalizationManager::CurrentLanguageCode();
  std::stable_partition(languages.begin(), languages.end(),
                        [&](const std::string& code) { return code == current; });

  for (const std::string& language : languages) {
    if (language != LocalizationManager::CurrentLanguageCode()) {
      LocalizationManager::SetLanguageCode(language);
      ASSERT_TRUE(ClientTest::ReloadAfterDesync(*client, out));
      Frames(*client, 30);
      ASSERT_EQ(LocalizationManager::CurrentLanguageCode(), language);
    }
    for (const ScreenSize& size : cSizes) {
      Engine::Screen::SetSize(size[0], size[1]);
      place = language + " " + std::to_string(size[0]) + "x" + std::to_string(size[1]);
      // The first language on the phone is the layout the templates are
      // made for: what overlaps there is placed together.
      check->SetReference(&language == &languages.front() && &size == &cSizes.front());
      for (const ClientTest::ScreenParts& parts : ClientTest::ScreenPartsTable()) {
        SCOPED_TRACE(CoreGame::ToString(parts.type) + " " + place);
        ASSERT_NO_FATAL_FAILURE(Open(parts.type));
        ASSERT_EQ(Current(), parts.type);
        ASSERT_NO_FATAL_FAILURE(CheckCurrent(parts));
        UI_Manager::Instance().ShowScreen(eScreenType::Ovenry);
        Frames(*client, 2);
      }
    }
  }
  if (const char* file = std::getenv("LAYOUT_FINDINGS"))
    std::ofstream(file) << all.str();

  std::set<std::string> known;
  for (const KnownFinding& k : KnownFindings())
    known.insert(KeyOf(k.screen, k.path, k.rule));
  std::ostringstream unlisted, stale;
  for (const auto& [key, seen] : found)
    if (!known.contains(key))
      unlisted << "  " << key << " | " << seen.detail << " (" << seen.where << "; in "
               << seen.places.size() << " of " << languages.size() * cSizes.size() << ")\n";
  for (const std::string& key : known)
    if (!found.contains(key))
      stale << "  " << key << "\n";
  EXPECT_TRUE(unlisted.str().empty()) << "Layout faults:\n" << unlisted.str();
  EXPECT_TRUE(stale.str().empty()) << "Known findings no longer found (delete them):\n"
                                   << stale.str();
  std::cout << "[ sweep    ] " << found.size() << " findings in "
            << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                                started)
                   .count()
            << " s\n";
}

}  // namespace
