#include "app/client/ScriptedSession.h"

#include <ostream>

#include "app/client/ClientApp.h"
#include "app/client/ClientNetApp.h"
#include "app/client/TapDriver.h"
#include "app/states/AppState_Lobby.h"
#include "core/components/GameTagsManager.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "model/commerce/BM_TradeLot_Real.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_Chest.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Event.h"
#include "model/state/BM_Events.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_Task.h"
#include "requests/Request.h"
#include "store/Store.h"
#include "store/dev/LedgerPurchasingModule.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/ui/bank/UI_LootboxWindow.h"
#include "view/ui/shell/UI_AttentionMask.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame::App {

ScriptedSession::ScriptedSession(ClientApp& client) : ScriptedSession(client, Options{}) {}

ScriptedSession::ScriptedSession(ClientApp& client, Options options)
    : client_(client), options_(std::move(options)) {
  ScriptedPlayer::Options player;
  player.isAsking = options_.isAsking;
  if (options_.onlyAskingCustomers) {
    player.isAsking = [this](ScriptedPlayer::Task& task) {
      return roads_->IsAsking(task.TaskInvId());
    };
  }
  player.customers = options_.orders;
  player.out = &client_.Out();
  if (options_.taps) {
    taps_ = std::make_unique<TapDriver>(client_);
    player.taps = taps_.get();
  }
  player_ = std::make_unique<ScriptedPlayer>(client_.Lobby().RequestRoad(), std::move(player));
  roads_ = std::make_unique<RestaurantRoadLog>(&client_.Out());
}

ScriptedSession::~ScriptedSession() = default;

std::vector<ScriptedSession::Result> ScriptedSession::Results() const {
  std::vector<Result> results = player_->Steps();
  results.insert(results.end(), own_.begin(), own_.end());
  return results;
}

bool ScriptedSession::PlayUntil(const std::function<bool()>& done, int maxFrames) {
  if (done())
    return true;
  for (int frame = 0; frame < maxFrames; ++frame) {
    client_.Step();
    roads_->Update();
    if (done())
      return true;
    player_->Update();
  }
  return false;
}

void ScriptedSession::PassOver(const std::string& action, const std::string& why) {
  client_.Out() << action << ": passed over: " << why << "\n";
}

bool ScriptedSession::Await(Result result,
                            const std::shared_ptr<Requests::IRequest>& request,
                            int maxFrames) {
  if (request == nullptr) {
    client_.Out() << result.action << ": cannot be made\n";
    own_.push_back(result);
    return false;
  }
  WeakCallbacksStorage listeners;
  request->CompleteEvent().AddListener(listeners, [&](Requests::IRequest& r) {
    result.localDone = true;
    result.localCode = static_cast<Requests::Request&>(r).ResCode();
  });
  request->CompletedByServerEvent().AddListener(listeners, [&](Requests::IRequest& r) {
    result.answered = true;
    result.serverCode = static_cast<Requests::Request&>(r).ResCode();
  });
  // A request refused locally is never sent: its result is the local one.
  PlayUntil([&] { return result.answered || (result.localDone && result.localCode != 200); },
            maxFrames);
  own_.push_back(result);
  return result.Succeeded();
}

void ScriptedSession::BuyForRealMoney(int maxFrames) {
  std::ostream& out = client_.Out();
  GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
  const std::string action = "buy " + options_.realMoneyLot + " for real money";
  const auto& lots = root.TradeLots().Lots();
  auto found = lots.find(options_.realMoneyLot);
  auto* lot = found == lots.end()
                  ? nullptr
                  : dynamic_cast<GameModels::BM_TradeLot_Real*>(found->second.get());
  if (lot == nullptr) {
    PassOver(action, "no such real-money lot");
    return;
  }
  auto gems = [&root]() -> int64_t {
    const auto& held = root.Inventory().ValuableElements().Elements();
    auto it = held.find(std::string(GameModels::BM_ValuableElement::cGemsTypeId));
    return it == held.end() ? 0 : it->second->Amount().Value();
  };
  const int64_t before = gems();
  out << "player: " << action << "\n";
  auto print = [&out](const std::string& line) { out << line << "\n"; };
  client_.NetApp().Store().SetWatch(print);
  client_.NetApp().Ledger().SetEcho(print);
  Result buy;
  buy.action = action;
  buy.requestType = "MakeExternalPurchaseRequest";
  Await(buy, lot->GetOperationData().CreateRequest(), maxFrames);
  // The store's outcome is what its script made it (and outside
  // development builds the offline server grants no real money): it is
  // shown, not counted as the session's success.
  const Result bought = own_.back();
  own_.pop_back();
  PlayUntil([&] { return client_.IsIdle(); }, maxFrames);
  client_.NetApp().Store().SetWatch({});
  client_.NetApp().Ledger().SetEcho({});
  const int64_t after = gems();
  out << bought.action << " (" << bought.requestType << "): local " << bought.localCode
      << ", server " << (bought.answered ? std::to_string(bought.serverCode) : "none") << "; gems "
      << before << " -> " << after << " (" << (after >= before ? "+" : "") << (after - before)
      << ")\n";
}

bool ScriptedSession::PlayTutorial(int maxFrames) {
  auto running = [] {
    return CS_Manager::IsAlive() && !CS_Manager::Instance().StagesCutscenes().empty();
  };
  auto waits = [] {
    return UI_AttentionMask::IsAlive() && UI_AttentionMask::Instance().Target() != nullptr;
  };
  int frame = 0;
  for (; frame < maxFrames && running() && !waits(); ++frame) {
    client_.Step();
    roads_->Update();
  }
  if (!waits())
    return !running();
  Engine::SceneObject* oven = GameTagsManager::Instance().TryFindEntity("EnvObject_oven");
  if (oven == nullptr || !TapDriver(client_).TapWorldObject(*oven, 1).ok)
    return false;
  client_.Out() << "player: tutorial: tapped the oven\n";
  for (; frame < maxFrames && running(); ++frame) {
    client_.Step();
    roads_->Update();
  }
  return !running();
}

namespace {
constexpr int cLootBoxOfferFrames = 600;
constexpr int cLootBoxTapFrames = 30;
}  // namespace

int TapThroughLootBox(ClientApp& client, int maxFrames, const std::function<void()>& afterFrame) {
  auto showing = [] {
    return UI_Manager::IsAlive() &&
           UI_Manager::Instance().CurrentScreen()->Value() == eScreenType::LootBox;
  };
  auto chestHeld = [] {
    for (const auto& [id, chest] :
         GameModels::GameModelsRoot::BaseRoot().Inventory().Chests().Elements())
      if (chest->Count().Value() != 0)
        return true;
    return false;
  };
  auto frameDone = [&] {
    if (afterFrame)
      afterFrame();
  };
  // The main screen offers a held chest once its camera has settled.
  int frame = 0;
  for (; frame < cLootBoxOfferFrames && !showing() && chestHeld(); ++frame) {
    client.Step();
    frameDone();
  }
  int taps = 0;
  for (; frame < maxFrames && showing(); ++frame) {
    UI_LootboxWindow* window = nullptr;
    for (UI_LootboxWindow* found : client.Runtime().Scenes().FindComponents<UI_LootboxWindow>())
      if (found->GetSceneObject().ActiveInHierarchy())
        window = found;
    // While the window fades in its button takes no tap: a frame passes.
    if (window != nullptr && window->skipBtn.Get() != nullptr &&
        TapDriver(client).TapUi(window->skipBtn.Get()->GetSceneObject(), cLootBoxTapFrames).ok) {
      // A player's tap about every half second.
      ++taps;
      frame += 2 + cLootBoxTapFrames;
    } else {
      client.Step();
    }
    frameDone();
  }
  return showing() ? -1 : taps;
}

bool ScriptedSession::PlayLootBox(int maxFrames) {
  const int taps = TapThroughLootBox(client_, maxFrames, [this] { roads_->Update(); });
  if (taps > 0)
    client_.Out() << "player: lootbox: " << taps << " taps\n";
  return taps >= 0;
}

bool ScriptedSession::Run(int maxFrames) {
  std::ostream& out = client_.Out();
  if (!PlayTutorial(maxFrames))
    out << "tutorial: not played after " << maxFrames << " frames\n";
  if (!PlayLootBox(maxFrames))
    out << "lootbox: still shown after " << maxFrames << " frames\n";
  bool succeeded =
      PlayUntil([&] { return player_->ServedOrders() >= options_.orders && !player_->IsWaiting(); },
                maxFrames);
  if (!succeeded) {
    out << "serve " << options_.orders << " orders: " << player_->ServedOrders() << " served after "
        << maxFrames << " frames\n";
    for (const std::string& problem : player_->Problems())
      out << "  " << problem << "\n";
  }

  if (succeeded && options_.openChestAndEvent) {
    GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
    GameModels::BM_Chest* chest = nullptr;
    for (const auto& [id, held] : root.Inventory().Chests().Elements()) {
      if (held->Count().Value() != 0) {
        chest = held.get();
        break;
      }
    }
    if (chest == nullptr) {
      PassOver("open a chest", "no chest is held");
    } else {
      Result open;
      open.action = "open a chest";
      open.requestType = "OpenChestRequest";
      succeeded =
          Await(open, chest->GetOperationData_OpenChest().CreateRequest(), maxFrames) && succeeded;
    }
    const auto& available = root.Events().AvailableEvents().Elements();
    if (available.empty()) {
      PassOver("open the event", "no event is available");
    } else {
      Result open;
      open.action = "open the event";
      open.requestType = "OpenEventRequest";
      succeeded = Await(open, available.front()->StartEvent(), maxFrames) && succeeded;
    }
  }

  if (succeeded && !options_.realMoneyLot.empty())
    BuyForRealMoney(maxFrames);

  // Every answer in, so that each step reads as it ended.
  PlayUntil([&] { return !player_->IsWaiting() && client_.IsIdle(); }, maxFrames);
  for (const Result& result : Results()) {
    out << result.action << " (" << result.requestType << "): local " << result.localCode
        << ", server " << (result.answered ? std::to_string(result.serverCode) : "none") << "\n";
    succeeded = succeeded && result.Succeeded();
  }
  out << "orders served: " << player_->ServedOrders() << "\n";
  return succeeded;
}

}  // namespace CoreGame::App
