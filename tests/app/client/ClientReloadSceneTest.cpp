// The restaurant scene's own characters and markers across desync reloads.
// The scene stays loaded while each reload builds a new model, so the
// courier, the terrace's purchase marker and the scene's other followers of
// the model must let go of the old model at the desync and take up the new
// one once the reload's main part has made it. Played from a new profile:
// after each of two reloads a tap on the courier, who has no task yet, still
// says when his first comes; after them a tap on the closed terrace's marker
// opens its purchase for the new model's terrace, and buying opens it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "core/app/AppState.h"
#include "engine/runtime/Runtime.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/state/environment/BM_Environments.h"
#include "model/tasks/BM_Tasks.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/Couriers.h"
#include "tests/app/client/support/DesyncReload.h"
#include "tests/app/client/support/RequestLog.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_MessageElement.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/widgets/UI_BuyAreaWidget.h"
#include "view/ui/widgets/UI_BuyAreaWidget_Frame.h"
#include "view/world/environment/V_Character_Courier.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvBuyAreaWidget.h"

namespace {

using CoreGame::UI_Manager;

class ClientReloadScene : public ClientTest::ClientTestBed {
 protected:
  ClientReloadScene() : ClientTestBed("client-reload-scene") {}

  static GameModels::BM_Root& Root() { return GameModels::GameModelsRoot::BaseRoot(); }
  V_EnvBuyAreaWidget* TerraceMarker() const {
    for (V_EnvBuyAreaWidget* marker :
         client->Runtime().Scenes().FindComponents<V_EnvBuyAreaWidget>())
      if (marker->areaTypeId == "terrace")
        return marker;
    return nullptr;
  }
  static GameModels::BM_EnvArea* Terrace() {
    const auto& areas = Root().EnvironmentsModel().Areas().Elements();
    const auto found = areas.find("terrace");
    return found != areas.end() ? found->second.get() : nullptr;
  }

  // A tap on the courier while his group holds no task shows the wait
  // message; an earlier one is let run out first.
  void ExpectTheCourierSaysWhenHisTaskComes() {
    V_Character_Courier* courier = ClientTest::CourierOf(*client, V_ConstantStorage::cCourierGroup);
    ASSERT_NE(courier, nullptr);
    auto* hud = dynamic_cast<CoreGame::UI_CharacterHUD*>(courier->Hud());
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->MessageElement(), nullptr);
    for (int i = 0; i < 900 && hud->MessageElement()->IsActive(); ++i)
      client->Step();
    ASSERT_FALSE(hud->MessageElement()->IsActive());
    EXPECT_EQ(courier->TrackingTasksGroup(),
              Root().Tasks().TryFindTasksGroup(std::string(V_ConstantStorage::cCourierGroup)))
        << "the courier tracks the live model's group";
    EXPECT_TRUE(courier->IsReadyToTap());
    ASSERT_TRUE(Taps().TapWorldObject(courier->GetSceneObject(), 30));
    EXPECT_TRUE(hud->MessageElement()->IsActive()) << "the wait message shows";
  }

  std::unique_ptr<CoreGame::App::ClientApp> client;
};

TEST_F(ClientReloadScene, TheCourierAndTheTerracesMarkerServeTheModelOfEachReload) {
  client = Loaded(Options(7));
  ASSERT_TRUE(client->StepUntilIdle(120));
  ExpectTheCourierSaysWhenHisTaskComes();
  if (HasFatalFailure())
    return;

  for (int reload = 1; reload <= 2; ++reload) {
    SCOPED_TRACE("reload " + std::to_string(reload));
    ASSERT_TRUE(ClientTest::ReloadAfterDesync(*client, out));
    ExpectTheCourierSaysWhenHisTaskComes();
    if (HasFatalFailure())
      return;
  }

  V_EnvBuyAreaWidget* marker = TerraceMarker();
  ASSERT_NE(marker, nullptr);
  GameModels::BM_EnvArea* terrace = Terrace();
  ASSERT_NE(terrace, nullptr);
  EXPECT_EQ(marker->AreaModel(), terrace) << "the marker shows the live model's terrace";
  ASSERT_FALSE(terrace->IsOpenedNow());
  ASSERT_NE(terrace->TradeLot(), nullptr);
  ASSERT_TRUE(terrace->TradeLot()->IsAvailable().Value());
  auto* frame = dynamic_cast<Client::View::UI::Widgets::Frames::UI_BuyAreaWidget_Frame*>(
      UI_Manager::Instance().GetWidgetFrame(CoreGame::eWidgetType::BuyArea));
  ASSERT_NE(frame, nullptr);
  ClientTest::RequestLog sent;
  sent.Start();
  ASSERT_TRUE(Taps().TapWorldObject(marker->GetSceneObject(), 60));
  client->StepUntilIdle(120);
  ASSERT_TRUE(frame->IsActive().Value()) << "the purchase popup showed";
  Client::View::UI::Widgets::UI_BuyAreaWidget* popup = frame->Content().Value();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Model(), terrace);
  ASSERT_TRUE(Taps().TapUi(popup->buyButton.Get()->GetSceneObject(), 60));
  ASSERT_TRUE(client->StepUntilIdle(600));
  const auto purchases = sent.Sent<tavrel::MakeInGamePurchaseRequest>();
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases.front().lottypeid(), "area_terrace");
  EXPECT_TRUE(terrace->IsOpenedNow());

  EXPECT_EQ(Errors(), ClientTest::Journal{});
  EXPECT_EQ(desyncs, (ClientTest::Journal{"Testing", "Testing"}));
}

}  // namespace
