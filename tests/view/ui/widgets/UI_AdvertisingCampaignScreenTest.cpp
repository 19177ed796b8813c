// The advertising campaign screen on its shipped template: the queue
// buttons work up to 10 waiting energy tasks and only toast from 11; each
// shows the full-reset price with a counter while the player can pay it and
// the reset price without one otherwise; the energy line and bar follow the
// model, with an empty bar at a maximum of 0.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "model/commerce/BM_PriceList_InGame.h"
#include "model/state/BM_Energy.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "tests/view/ui/hud/HudFixture.h"
#include "tests/view/world/support/RecordingNotifications.h"
#include "view/ui/widgets/UI_AdvertisingCampaignScreen.h"

namespace HudTest {
namespace {

using Client::View::UI::Widgets::UI_AdvertisingCampaignScreen;
using CoreGame::eBuyButtonViewState;
using Journal = std::vector<std::string>;

constexpr const char* kScreenPath = "Prefabs/UI/Screens/Content/UI_AdvertisingCampaignScreen";

class AdvertisingCampaignScreenTest : public HudFixture {
 protected:
  AdvertisingCampaignScreenTest() {
    Localization::LocalizationPackage::SetCurrent(&package);
    package.GlobalSources()[0]->ImportCSV(
        "Key,English [en]\n"
        "label_count_maxcount,{0}/{1}\n"
        "advertising_campaign_default_queue_title,Local flyers\n"
        "advertising_campaign_special_queue_title,City billboard\n"
        "advertising_campaign_widget_energy_full_reset_count,You have {0}\n"
        "advertising_campaign_max_visitors_count,Too many visitors are waiting already.\n");
    Kelvra::Game::LocalizationManager::Init("en");
  }
  ~AdvertisingCampaignScreenTest() override {
    Localization::LocalizationPackage::SetCurrent(nullptr);
  }

  // The model with `waiting` visitor tasks not yet accepted and `gems`.
  void Start(uint32_t waiting, uint32_t gems) {
    ModelTest::SetToken(doc, "gems", gems);
    for (uint32_t id = 1; id <= waiting; ++id)
      VisitorTask(id);
    HudFixture::Start({});
    ASSERT_EQ(Root().Energy().NotAcceptedEnergyTasksCount().Value(), static_cast<int32_t>(waiting));
    Engine::SceneObject& object = LoadTemplate(kScreenPath);
    screen = object.GetComponent<UI_AdvertisingCampaignScreen>();
    ASSERT_NE(screen, nullptr);
    screen->ShowWidget(true);
    Flush();
  }
  CoreGame::UI_BuyStateButton& Button(bool special) {
    return *(special ? screen->specialQueueStartBtn : screen->defaultQueueStartBtn).Get();
  }
  Engine::TextLabel& Part(bool special, std::string_view name) {
    return (special ? screen->specialQueueBtnComponentAccessor
                    : screen->defaultQueueBtnComponentAccessor)
        .Get()
        ->FindComponent<Engine::TextLabel>(name);
  }
  void SetGems(uint32_t gems) {
    ModelTest::SetToken(doc, "gems", gems);
    ApplyAndFlush(doc);
  }

  Localization::LocalizationPackage package;
  UI_AdvertisingCampaignScreen* screen = nullptr;
  Journal notes;
  WorldViewTest::RecordingNotifications notifications{notes};
};

struct QueueCase {
  const char* name;
  uint32_t waiting;
  bool special;
  bool available;
};

class CampaignQueueTest : public AdvertisingCampaignScreenTest,
                          public ::testing::WithParamInterface<QueueCase> {};

TEST_P(CampaignQueueTest, ATapResetsItsQueueUpToTenWaitingTasksAndOnlyToastsFromEleven) {
  const QueueCase& c = GetParam();
  Start(c.waiting, 100);
  ui->journal.clear();
  while (PopRequest() != nullptr) {
  }
  CoreGame::UI_BuyStateButton& button = Button(c.special);
  ASSERT_EQ(button.CurrentBuyState(),
            c.available ? eBuyButtonViewState::Normal : eBuyButtonViewState::Custom);
  button.OnTap();
  Flush();
  auto request = PopRequest();
  if (c.available) {
    EXPECT_EQ(ui->journal, (Journal{"show screen 0"}));
    ASSERT_NE(request, nullptr);
    const auto* reset =
        dynamic_cast<const tavrel::ResetTaskGenerationRequest*>(&request->RequestData());
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->isspecial(), c.special);
    EXPECT_TRUE(notes.empty());
  } else {
    EXPECT_TRUE(ui->journal.empty());
    EXPECT_EQ(request, nullptr);
    EXPECT_EQ(notes, (Journal{"note:Too many visitors are waiting already.:0"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Waiting,
                         CampaignQueueTest,
                         ::testing::Values(QueueCase{"NoneWaitingDefault", 0, false, true},
                                           QueueCase{"TenWaitingDefault", 10, false, true},
                                           QueueCase{"TenWaitingSpecial", 10, true, true},
                                           QueueCase{"ElevenWaitingDefault", 11, false, false},
                                           QueueCase{"ElevenWaitingSpecial", 11, true, false}),
                         [](const ::testing::TestParamInfo<QueueCase>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(AdvertisingCampaignScreenTest, ShortOfTheFullResetTheButtonOffersTheResetWithoutItsCounter) {
  Start(0, 10);  // the full reset costs 30 gems
  GameModels::BM_Energy& energy = Root().Energy();
  for (bool special : {false, true}) {
    SCOPED_TRACE(special ? "special" : "default");
    EXPECT_EQ(Button(special).PriceList(), special ? &energy.ResetGenerationPrice_SpecialQueue()
                                                   : &energy.ResetGenerationPrice_DefaultQueue());
    EXPECT_FALSE(Part(special, UI_AdvertisingCampaignScreen::cResetCounterLabel)
                     .GetSceneObject()
                     .ActiveSelf());
    EXPECT_EQ(Part(special, UI_AdvertisingCampaignScreen::cResetTitleLabel).Text(),
              special ? "City billboard" : "Local flyers");
  }
  SetGems(45);
  for (bool special : {false, true}) {
    SCOPED_TRACE(special ? "special, rich" : "default, rich");
    EXPECT_EQ(Button(special).PriceList(), special
                                               ? &energy.FullResetGenerationPrice_SpecialQueue()
                                               : &energy.FullResetGenerationPrice_DefaultQueue());
    Engine::TextLabel& counter = Part(special, UI_AdvertisingCampaignScreen::cResetCounterLabel);
    EXPECT_TRUE(counter.GetSceneObject().ActiveSelf());
    EXPECT_NE(counter.Text().find("45"), std::string::npos) << counter.Text();
    EXPECT_EQ(counter.Text().rfind("You have ", 0), 0u) << counter.Text();
  }
}

struct EnergyCase {
  const char* name;
  uint32_t maxEnergy;
  uint32_t energy;
  const char* line;
  float bar;
};

class CampaignEnergyTest : public AdvertisingCampaignScreenTest,
                           public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(CampaignEnergyTest, TheEnergyLineAndBarFollowTheModelAndAZeroMaximumLeavesItEmpty) {
  const EnergyCase& c = GetParam();
  for (auto& grade : configs.beautyGrades)
    grade.set_maxenergy(c.maxEnergy);
  ModelTest::SetToken(doc, "energy", c.energy);
  Start(0, 100);
  ASSERT_EQ(Root().Energy().MaxAmount().Value(), c.maxEnergy);
  EXPECT_EQ(screen->energyValueLabel.Get()->Text(), c.line);
  EXPECT_FLOAT_EQ(screen->energyBar.Get()->Progress(), c.bar);
}

INSTANTIATE_TEST_SUITE_P(Energy,
                         CampaignEnergyTest,
                         ::testing::Values(EnergyCase{"Half", 20, 10, "10/20", 0.5f},
                                           EnergyCase{"Full", 20, 20, "20/20", 1.0f},
                                           EnergyCase{"AboveTheMaximum", 20, 25, "25/20", 1.0f},
                                           EnergyCase{"NoMaximum", 0, 5, "5/0", 0.0f}),
                         [](const ::testing::TestParamInfo<EnergyCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace HudTest
