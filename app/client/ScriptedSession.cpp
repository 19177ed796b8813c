/*
 * Plays a whole session on a running client: dialogs, welcome screen, tutorial, stories, chests,
 * spices, serving, event, shop and bank, in the order Run() gives them. Most waits go through
 * PlayUntil(), which steps the client one frame, updates the road log and then lets the scripted
 * player act, so customers are served while a step waits. The free TapThrough functions step the
 * client themselves and call back after their frames, so they also work without a session.
 * Requests made by the session's own steps go through Await(), which records their local and
 * server codes in own_; Results() joins these to the player's steps. A null taps_ means the model
 * road, where requests are created from the model instead of by touching widgets.
 */
#include "app/client/ScriptedSession.h"

#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "config_game/config_env_objects.pb.h"
#include "config_game/config_narrative_stages_types.pb.h"
#include "config_game/config_shop.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/client/ClientNetApp.h"
#include "app/client/ClientUiManager.h"
#include "app/client/TapDriver.h"
#include "app/states/AppState_Lobby.h"
#include "core/components/GameTagsManager.h"
#include "core/events/WeakCallbacksStorage.h"
#include "engine/fsm/StateMachine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "model/commerce/BM_Price.h"
#include "model/commerce/BM_PriceList.h"
#include "model/commerce/BM_TradeLot_Real.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_Chest.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Event.h"
#include "model/state/BM_Events.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_NarrativeStage.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"
#include "model/tasks/BM_Task.h"
#include "requests/Request.h"
#include "requests/Requester.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "simulation/level/BM_CharacterSpawner.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/IV_Character.h"
#include "store/Store.h"
#include "store/dev/LedgerPurchasingModule.h"
#include "view/cutscenes/conversations/UI_ConversationAnswers.h"
#include "view/cutscenes/conversations/UI_ConversationScreen.h"
#include "view/cutscenes/runtime/CS_LoadItem.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/cutscenes/screens/UI_CharacterCardScreen.h"
#include "view/cutscenes/screens/UI_TabletScreen.h"
#include "view/ui/bank/UI_BankLotWidget.h"
#include "view/ui/bank/UI_BankLotsGroup.h"
#include "view/ui/bank/UI_BankScreen.h"
#include "view/ui/bank/UI_LootboxWindow.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/hud/UI_AreaHUD.h"
#include "view/ui/shell/UI_AttentionMask.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/ui/shop/UI_ShopScreen.h"
#include "view/ui/shop/UI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_ShopTab.h"
#include "view/ui/shop/UI_TradeLot.h"
#include "view/ui/spices/UI_SpiceScreenCell.h"
#include "view/ui/spices/UI_SpiceScreenItem.h"
#include "view/ui/spices/UI_SpiceStorageScreen.h"
#include "view/ui/tasks/UI_ActiveTaskButtons.h"
#include "view/ui/tasks/UI_NarrativeWaitTaskDetailsScreen.h"
#include "view/ui/tasks/UI_WelcomeScreen.h"
#include "view/ui/widgets/UI_EventsWidget.h"
#include "view/ui/widgets/UI_EventsWidget_Frame.h"
#include "view/ui/widgets/UI_MessageBoxWidget.h"
#include "view/ui/widgets/UI_MessageBoxWidget_Frame.h"
#include "view/ui/widgets/UI_RateRequestWidget.h"
#include "view/ui/widgets/UI_TipsMessage.h"
#include "view/ui/widgets/UI_TipsWidget.h"
#include "view/world/visual/V_LogicUtils.h"

namespace CoreGame::App {

namespace {

// Depth-first search that tests the root itself before its children, in child order, so the first
// match on the way down wins when a name occurs twice. Hidden objects are found too: whether the
// result can be touched is decided later, by the tap.
Engine::SceneObject* FindNamed(Engine::SceneObject& root, const std::string& name) {
  if (root.Name() == name)
    return &root;
  for (size_t i = 0; i < root.ChildCount(); ++i)
    if (Engine::SceneObject* found = FindNamed(root.Child(i), name))
      return found;
  return nullptr;
}

// Gives nullopt alike for no manager, no screen property and a property without a value. Comparing
// the result with a screen type is then simply false, which lets the waits poll it during loading.
std::optional<eScreenType> CurrentScreenType() {
  if (!UI_Manager::IsAlive())
    return std::nullopt;
  IUI_Manager::CurrentScreenProperty* current = UI_Manager::Instance().CurrentScreen();
  return current != nullptr ? current->Value() : std::nullopt;
}

// An empty property value compares unequal to any screen type, so this reads false while no screen
// is set.
bool OnScreen(eScreenType type) {
  return UI_Manager::IsAlive() && UI_Manager::Instance().CurrentScreen()->Value() == type;
}

using MessageBox = Client::View::UI::Widgets::UI_MessageBoxWidget;

// The message box's content while the box shows, or null.
MessageBox* ShownMessageBox() {
  // A widget that does not exist and one of another frame type both come out of the cast as null.
  // The frame must also be active, since its content alone does not tell that the box is showing.
  if (!UI_Manager::IsAlive())
    return nullptr;
  auto* frame = dynamic_cast<Client::View::UI::Widgets::Frames::UI_MessageBoxWidget_Frame*>(
      UI_Manager::Instance().GetScreenWidget(eWidgetType::MessageBox));
  return frame != nullptr && frame->IsActive().Value() ? frame->Content().Value() : nullptr;
}

// The active one of the components of type T, or null.
template <class T>
T* ActiveComponent(ClientApp& client) {
  // The loop does not stop at the first hit: when several components are active, the last one
  // found is returned.
  T* active = nullptr;
  for (T* found : client.Runtime().Scenes().FindComponents<T>())
    if (found->GetSceneObject().ActiveInHierarchy())
      active = found;
  return active;
}

// Whether the wallet holds the prices of all the lots together (none paid
// in real money).
bool Affordable(std::initializer_list<GameModels::BM_TradeLot*> lots) {
  // Prices are added up per currency before they are compared with the wallet, because the lots
  // are to be bought one after another. With 400 gold held, lots of 300 and 200 gold are each
  // affordable alone, but the 500 due together gives false. A null lot, or one without a price
  // list, adds nothing.
  std::map<std::string, GameModels::PriceAmount> due;
  for (GameModels::BM_TradeLot* lot : lots) {
    if (lot == nullptr || lot->PriceList() == nullptr)
      continue;
    for (const auto& price : lot->PriceList()->Prices()) {
      if (price == nullptr)
        continue;
      // One real-money price rejects the whole set at once, since the wallet cannot pay it.
      if (price->IsReal())
        return false;
      // A currency met for the first time starts from a default amount created by the map. The sum
      // is made in micros, so fractions of a price are kept.
      GameModels::PriceAmount& sum = due[price->CurrencyTypeId()];
      sum = GameModels::PriceAmount::FromMicros(sum.Micros() + price->Amount().Micros());
    }
  }
  const auto& held =
      GameModels::GameModelsRoot::BaseRoot().Inventory().ValuableElements().Elements();
  for (const auto& [currency, amount] : due) {
    auto it = held.find(currency);
    // The wallet counts whole units, so the held amount is converted before the comparison. A
    // currency that the wallet has no entry for counts as not affordable.
    if (it == held.end() ||
        GameModels::PriceAmount::FromWhole(it->second->Amount().Value()) < amount)
      return false;
  }
  return true;
}

// How many objects of a type stand in the environments; a type without an entry counts as zero.
// BuyAndPlace() compares two readings of it to see that a bought object arrived.
int32_t Placed(const std::string& envObjTypeId) {
  const auto& placed = GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().ExistedObjects();
  auto it = placed.find(envObjTypeId);
  return it == placed.end() ? 0 : it->second;
}

// Taps `button`; the first request the tap queued that `isIt` accepts, or
// null.
std::shared_ptr<Requests::IRequest> TapForRequest(
    TapDriver& taps,
    const Engine::SceneObject& button,
    const std::function<bool(const google::protobuf::Message&)>& isIt,
    std::string* why = nullptr) {
  // Declared before the listener storage, so it is destroyed after it: the callback writes to this
  // local by reference and must not outlive it.
  std::shared_ptr<Requests::IRequest> made;
  WeakCallbacksStorage listener;
  // Subscribed before the tap, because the widget queues its request while the tap's own frames
  // run. Subscribing afterwards would miss it.
  Requests::Requester::Instance()->AddedEvent().AddListener(
      listener, [&](const std::shared_ptr<Requests::IRequest>& request) {
        // The first matching request is kept; others queued during the same tap, such as one the
        // tap also triggers for another purpose, do not replace it.
        if (made == nullptr && request != nullptr && isIt(request->RequestData()))
          made = request;
      });
  // Two outcomes give null: the tap did not reach the button, or it did and no accepted request
  // followed. The reason in `why` tells them apart, and `why` may be null.
  if (const TapResult tapped = taps.TapUi(button, 1); !tapped) {
    if (why != nullptr)
      *why = tapped.error;
    return nullptr;
  }
  if (made == nullptr && why != nullptr)
    *why = "the tap on \"" + button.Name() + "\" made no such request";
  return made;
}

}  // namespace

// The preset for playing on the client through the tap road. Options not set here, among them the
// number of orders, keep their defaults.
ScriptedSession::Options ScriptedSession::ClientSession() {
  Options playing;
  // Customers take a while to walk in and ask, so the serving has time.
  playing.onlyAskingCustomers = true;
  playing.realMoneyLot = "gems_small";
  playing.shopDecorationLot = "vase_lot";
  playing.taps = true;
  return playing;
}

ScriptedSession::ScriptedSession(ClientApp& client) : ScriptedSession(client, Options{}) {}

ScriptedSession::ScriptedSession(ClientApp& client, Options options)
    : client_(client), options_(std::move(options)) {
  ScriptedPlayer::Options player;
  player.isAsking = options_.isAsking;
  if (options_.onlyAskingCustomers) {
    // Replaces whatever test the options gave. It reads roads_ when it is called and not here,
    // which matters because roads_ is created after the player, at the end of this constructor.
    player.isAsking = [this](ScriptedPlayer::Task& task) {
      return roads_->IsAsking(task.TaskInvId());
    };
  }
  player.customers = options_.orders;
  player.out = &client_.Out();
  // taps_ stays null on the model road, and later steps test it to choose their road. The player
  // gets a plain pointer to the driver, so the session must keep the driver alive as long as the
  // player.
  if (options_.taps) {
    taps_ = std::make_unique<TapDriver>(client_);
    player.taps = taps_.get();
  }
  player_ = std::make_unique<ScriptedPlayer>(client_.Lobby().RequestRoad(), std::move(player));
  roads_ = std::make_unique<RestaurantRoadLog>(&client_.Out());
}

ScriptedSession::~ScriptedSession() = default;

// The player's steps come first and the session's own after them, so the list is grouped by who
// made the request and is not in order of time. The copy works because both use the same step
// type.
std::vector<ScriptedSession::Result> ScriptedSession::Results() const {
  std::vector<Result> results = player_->Steps();
  results.insert(results.end(), own_.begin(), own_.end());
  return results;
}

// Tests `done` before the first frame, so a condition that already holds costs nothing. In the
// frame where it becomes true the player is not updated, which keeps it from making a new decision
// after the wait has ended. A condition that is always false turns this into a pause: with 45
// frames, the client steps and the player updates 45 times.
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

// Writes a line but records no result, so a step that does not apply leaves the outcome of Run()
// unchanged. Failed() is the counterpart that does count.
void ScriptedSession::PassOver(const std::string& action, const std::string& why) {
  client_.Out() << action << ": passed over: " << why << "\n";
}

// Records exactly one result on each path, and BuyForRealMoney() relies on that when it takes the
// last entry back. For example, local 200 followed by server 200 returns true, while a local
// refusal ends the wait at once with no answer and returns false. If the frames run out, the
// result is stored as far as it got and does not count as a success.
bool ScriptedSession::Await(Result result,
                            const std::shared_ptr<Requests::IRequest>& request,
                            int maxFrames) {
  // A request that could not be created is still recorded, with its codes at zero, so it makes the
  // run fail instead of vanishing from the report.
  if (request == nullptr) {
    client_.Out() << result.action << ": cannot be made\n";
    own_.push_back(result);
    return false;
  }
  WeakCallbacksStorage listeners;
  // The same ResCode() is read at both events, so the local code is copied here, before the
  // server's answer can change what it returns. Both callbacks write to `result` by reference; the
  // listener storage is local and goes before that parameter does.
  request->CompleteEvent().AddListener(listeners, [&](Requests::IRequest& r) {
    result.localDone = true;
    result.localCode = static_cast<Requests::Request&>(r).ResCode();
  });
  request->CompletedByServerEvent().AddListener(listeners, [&](Requests::IRequest& r) {
    result.answered = true;
    result.serverCode = static_cast<Requests::Request&>(r).ResCode();
  });
  // A request a tap made may have completed locally in the frames after it.
  if (request->IsComplete()) {
    result.localDone = true;
    result.localCode = static_cast<Requests::Request&>(*request).ResCode();
  }
  // A request refused locally is never sent: its result is the local one.
  PlayUntil([&] { return result.answered || (result.localDone && result.localCode != 200); },
            maxFrames);
  // Stored after the wait, not before, because own_ holds copies: an entry added earlier would not
  // see the codes that the callbacks fill in.
  own_.push_back(result);
  return result.Succeeded();
}

// Records a result with an action and no codes. Succeeded() is false for it, so the final loop of
// Run() turns the session's outcome to false.
void ScriptedSession::Failed(const std::string& action, const std::string& why) {
  client_.Out() << action << ": failed: " << why << "\n";
  Result failed;
  failed.action = action;
  own_.push_back(failed);
}

// Needs taps_, so it belongs to the tap road. At most 16 cards are skipped, which bounds the loop
// if a card keeps coming back.
void ScriptedSession::SkipCoverCards() {
  // A level gained while serving raises its cards one after another (the
  // level's, then what it unlocks): after each skip, the next gets half a
  // second to come.
  const auto skipOne = [this] {
    // Each tag is first looked up without pressing; a card that is absent or covered costs no tap.
    // One card is skipped per call.
    for (const char* tag : CoverCardSkipTags())
      if (taps_->PointOfTag(tag).ok && taps_->TapTag(tag).ok)
        return true;
    return false;
  };
  for (int round = 0; round < 16; ++round) {
    bool skipped = skipOne();
    // The first round does not wait, so with no card up the method returns without stepping a
    // frame. From the second round on, the next card has 30 frames to appear. With two cards,
    // rounds 0 and 1 skip them, and round 2 looks for 30 frames and returns.
    for (int frame = 0; round > 0 && frame < 30 && !skipped; ++frame) {
      // Lets one frame pass through PlayUntil() and not through a bare step, so the road log and
      // the player keep up while the cards are awaited.
      PlayUntil([] { return false; }, 1);
      skipped = skipOne();
    }
    if (!skipped)
      return;
    client_.Out() << "player: level-up: skipped\n";
  }
}

// Opens a screen by its button on the bottom HUD and succeeds once that screen is the current one,
// not merely when the tap landed. `why` may be null, and it is written on failure alone.
bool ScriptedSession::TapHudButton(const std::string& name,
                                   eScreenType screen,
                                   int maxFrames,
                                   std::string* why) {
  const auto fail = [&](std::string reason) {
    if (why != nullptr)
      *why = std::move(reason);
    return false;
  };
  UI_ScreenWidget* hud = UI_Manager::IsAlive()
                             ? UI_Manager::Instance().GetScreenWidget(eWidgetType::HUD_Bottom)
                             : nullptr;
  Engine::SceneObject* button = hud != nullptr ? FindNamed(hud->GetSceneObject(), name) : nullptr;
  // Covers three cases at once: no HUD, no object of that name in it, and a session without a tap
  // driver. The check has to come before the cover cards are skipped, as that uses taps_.
  if (button == nullptr || taps_ == nullptr)
    return fail("the bottom HUD shows no " + name);
  // A card over the HUD would take the tap meant for the button, so the cards go first.
  SkipCoverCards();
  if (const TapResult tapped = taps_->TapUi(*button); !tapped)
    return fail(tapped.error);
  if (PlayUntil([&] { return CurrentScreenType() == screen; }, maxFrames))
    return true;
  const std::optional<eScreenType> current = CurrentScreenType();
  return fail("the screen stayed " + (current ? ToString(*current) : std::string("none")) +
              " for " + std::to_string(maxFrames) + " frames");
}

// Waits until the shop is the current screen and takes input. When the frames run out, the result
// is what the last frame saw: null, or a shop that is not ready yet.
UI_ShopScreen* ScriptedSession::ShopOpen(int maxFrames) {
  UI_ShopScreen* shop = nullptr;
  PlayUntil(
      [&] {
        // The current screen is looked at again on each frame, because the cast is null until the
        // shop's frame has replaced the previous screen, and its content can come later still.
        auto* frame = dynamic_cast<UI_ShopScreen_Frame*>(UI_Manager::Instance().CurrentScreenPtr());
        shop = frame != nullptr ? frame->Content().Value() : nullptr;
        return shop != nullptr && shop->IsReadyToControl().Value();
      },
      maxFrames);
  return shop;
}

// Buys one lot from the shop tab that `tabOf` picks and waits until its object stands in the
// restaurant. NoRoom is kept apart from Failed, because the caller can answer it by buying
// furniture; a NoRoom result leaves the tip open and records nothing. `tabOf` is a plain function
// pointer, so the lambdas passed for it must capture nothing.
ScriptedSession::Placing ScriptedSession::BuyAndPlace(UI_ShopScreen& shop,
                                                      UI_ShopTab* (*tabOf)(UI_ShopScreen&),
                                                      const std::string& lotId,
                                                      const std::string& action,
                                                      int maxFrames) {
  // The lot must exist and its reward must hold at least one object: at() throws for an unknown
  // id, and the first object is read without a test. Callers look the lot up beforehand.
  GameModels::BM_TradeLot& lot =
      *GameModels::GameModelsRoot::BaseRoot().TradeLots().Lots().at(lotId);
  const std::string object = lot.StaticData().reward().envobjects(0).envobjtypeid();
  UI_TradeLot* widget = nullptr;
  // The tab and its lot widgets are asked for again on each frame, since a shop that has just
  // opened, or a tab just chosen, may not have built them yet.
  PlayUntil(
      [&] {
        UI_ShopTab* tab = tabOf(shop);
        widget = tab != nullptr ? tab->FindLot(lotId) : nullptr;
        return widget != nullptr && widget->BuyButton() != nullptr;
      },
      maxFrames);
  // The scroll that brings the lot into view ends first.
  PlayUntil([] { return false; }, 45);
  if (widget == nullptr || !taps_->TapUi(widget->BuyButton()->GetSceneObject(), 60)) {
    Failed(action, "the buy button of " + lotId + " could not be tapped");
    return Placing::Failed;
  }
  // The editor opens on the object, or a tip says there is no room for it.
  UI_EditEnvObjectHUD* editHud = nullptr;
  // Waits for either of two outcomes. The tip is tested first, so when both could be seen the
  // purchase is not attempted.
  PlayUntil(
      [&] {
        if (NoRoomTip() != nullptr)
          return true;
        // The HUD is searched under the root, and just while an environment editor screen is
        // current; otherwise the pointer is put back to null so that no earlier find is kept.
        editHud = UI_Manager::Instance().GetCurrentEnvironmentEditorScreen() == nullptr
                      ? nullptr
                      : UI_Manager::Instance()
                            .RootRect()
                            ->GetSceneObject()
                            .GetComponentInChildren<UI_EditEnvObjectHUD>();
        return editHud != nullptr && editHud->purchaseButton.Get() != nullptr;
      },
      maxFrames);
  if (Client::View::UI::Widgets::UI_TipsMessage* tip = NoRoomTip()) {
    const Engine::TextLabel* named = tip->objLabel.Get();
    const bool withObject =
        tip->objectView.Get() != nullptr && tip->objectView.Get()->ActiveInHierarchy();
    client_.Out() << "player: no room for " << object << ": the tip says \""
                  << (tip->descriptionLabel.Get() != nullptr ? tip->descriptionLabel.Get()->Text()
                                                             : std::string())
                  << "\""
                  << (withObject && named != nullptr ? " and shows " + named->Text()
                                                     : std::string())
                  << "\n";
    return Placing::NoRoom;
  }
  // Read before the purchase is tapped, so the later test looks for growth and not for presence.
  // With two such objects already placed, the wait ends when the count reads three.
  const int32_t before = Placed(object);
  if (editHud == nullptr) {
    Failed(action, "the editor did not open on " + object);
    return Placing::Failed;
  }
  std::string why;
  const std::shared_ptr<Requests::IRequest> purchase = TapForRequest(
      *taps_, editHud->purchaseButton.Get()->GetSceneObject(),
      [&lotId](const google::protobuf::Message& message) {
        // The request must name this lot, so another purchase queued during the tap is not taken
        // for this one.
        const auto* buy = dynamic_cast<const tavrel::MakeInGamePurchaseRequest*>(&message);
        return buy != nullptr && buy->lottypeid() == lotId;
      },
      &why);
  if (purchase == nullptr) {
    Failed(action, "the editor's purchase button: " + why);
    return Placing::Failed;
  }
  Result buy;
  buy.action = action;
  buy.requestType = "MakeInGamePurchaseRequest";
  // Await() has already recorded the refusal or the timeout, so Failed() is not called here: that
  // would count the same step twice.
  if (!Await(buy, purchase, maxFrames))
    return Placing::Failed;
  const bool placed = PlayUntil(
      [&] {
        // The higher count alone is not enough. The editor must have closed and the client be idle
        // too, so that the next tap on the HUD does not meet the editor or a request under way.
        return Placed(object) > before &&
               UI_Manager::Instance().GetCurrentEnvironmentEditorScreen() == nullptr &&
               client_.IsIdle();
      },
      maxFrames);
  if (!placed) {
    Failed(action, "the bought " + object + " was not placed");
    return Placing::Failed;
  }
  client_.Out() << "player: placed " << object << " (" << Placed(object) << " now)\n";
  return Placing::Placed;
}

// Finds the tip by what it says, as other tips use the same widget. Its text is compared with the
// localized text of the two no-room messages, so the test follows the language in use; a message
// reworded under a new id would have to be added here.
Client::View::UI::Widgets::UI_TipsMessage* ScriptedSession::NoRoomTip() {
  using Tips = Client::View::UI::Widgets::UI_TipsWidget;
  Tips* tips = ActiveComponent<Tips>(client_);
  Client::View::UI::Widgets::UI_TipsMessage* message = tips != nullptr ? tips->Message() : nullptr;
  // The widget can still give a message whose object is hidden, so the object's visibility is
  // tested as well.
  if (message == nullptr || !message->GetSceneObject().ActiveInHierarchy() ||
      message->descriptionLabel.Get() == nullptr)
    return nullptr;
  const std::string& said = message->descriptionLabel.Get()->Text();
  for (const char* id : {"tip_donthavespaceforobject_desc", "c_tips_dont_have_space_default"})
    if (said == Kelvra::Game::LocalizationManager::GetText(id))
      return message;
  return nullptr;
}

// Returns false at once when the tip or the wanted button is not showing, without waiting. This
// lets a caller try the cancel button and then OK. True means that the tip is gone, not just that
// the tap landed.
bool ScriptedSession::TapTipButton(bool ok, int maxFrames) {
  Client::View::UI::Widgets::UI_TipsMessage* tip = NoRoomTip();
  UI_Button* button =
      tip == nullptr ? nullptr : (ok ? tip->okButton.Get() : tip->cancelButton.Get());
  if (button == nullptr || !button->GetSceneObject().ActiveInHierarchy() ||
      !taps_->TapUi(button->GetSceneObject()).ok)
    return false;
  return PlayUntil([this] { return NoRoomTip() == nullptr; }, maxFrames);
}

bool ScriptedSession::LeaveTheShop(int maxFrames) {
  auto* frame = dynamic_cast<UI_ShopScreen_Frame*>(UI_Manager::Instance().CurrentScreenPtr());
  UI_ShopScreen* shop = frame != nullptr ? frame->Content().Value() : nullptr;
  // When the shop is not the current screen there is nothing to leave, and that counts as success.
  if (shop == nullptr)
    return true;
  // Evaluated left to right: the button must exist before it is tapped, and the wait for the main
  // screen starts after a tap that landed.
  return shop->closeButton.Get() != nullptr &&
         taps_->TapUi(shop->closeButton.Get()->GetSceneObject()).ok &&
         PlayUntil([] { return OnScreen(eScreenType::Ovenry); }, maxFrames);
}

// Buys the decoration, and when there is no room for it, first buys the furniture that makes room
// and then tries once more. True also covers the cases where the step is passed over: too little
// in the wallet, or no way to make room. False goes with a recorded failure.
bool ScriptedSession::BuyAndPlaceFromShop(int maxFrames) {
  const std::string& lotId = options_.shopDecorationLot;
  const std::string action = "buy " + lotId + " in the shop and place it";
  GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
  const auto& lots = root.TradeLots().Lots();
  auto found = lots.find(lotId);
  // Checked here because BuyAndPlace() reads the lot and its first object without testing for
  // either.
  if (found == lots.end() || found->second->StaticData().reward().envobjects_size() == 0) {
    Failed(action, "no such lot of an object");
    return false;
  }
  const std::string object = found->second->StaticData().reward().envobjects(0).envobjtypeid();
  if (!Affordable({found->second.get()})) {
    PassOver(action, "the wallet holds too little for it");
    return true;
  }
  client_.Out() << "player: " << action << "\n";
  if (std::string why; !TapHudButton("ShopBtn", eScreenType::Shop, maxFrames, &why)) {
    Failed(action, "the shop button did not open the shop: " + why);
    return false;
  }
  // These two lambdas capture nothing, so they convert to the function pointer that BuyAndPlace()
  // takes.
  const auto decoration = [](UI_ShopScreen& shop) -> UI_ShopTab* {
    return shop.tabDecoration.Get();
  };
  const auto furniture = [](UI_ShopScreen& shop) -> UI_ShopTab* { return shop.tabFurniture.Get(); };
  // A player opens the decoration tab by its button.
  const auto openDecorationTab = [&](UI_ShopScreen* shop) {
    // Searches for the tab's button inside the group of tab buttons, in two steps, so an object
    // called "Decoration" elsewhere in the shop is not tapped by mistake. A null shop falls
    // through to false.
    Engine::SceneObject* tabButton =
        shop != nullptr ? FindNamed(shop->GetSceneObject(), "TabButtons") : nullptr;
    tabButton = tabButton != nullptr ? FindNamed(*tabButton, "Decoration") : nullptr;
    return tabButton != nullptr && taps_->TapUi(*tabButton, 30);
  };
  UI_ShopScreen* shop = ShopOpen(maxFrames);
  if (!openDecorationTab(shop)) {
    Failed(action, "the decoration tab could not be tapped");
    return false;
  }
  const Placing placing = BuyAndPlace(*shop, decoration, lotId, action, maxFrames);
  // Placed and Failed are final here; what follows deals with the lack of room, with the tip still
  // open.
  if (placing != Placing::NoRoom)
    return placing == Placing::Placed;

  // No room: the tip's OK leads to the furniture that makes room, when
  // the shop has one to sell; else the player closes the tip and the shop.
  std::string furnitureLot;
  std::string furnitureObject;
  const auto& type = CoreGameImpl::GameConfigsAccessor::Instance()->EnvObjects().Find(object);
  GameModels::BM_TradeLot* makesRoom = nullptr;
  // Fills in both the lot and its object when it finds furniture for the group type of the
  // decoration. If it finds none, makesRoom stays null and the decoration is passed over.
  if (V_LogicUtils::TryFindFurnitureLot_ByInnerGridType(type.grouptype(), furnitureLot,
                                                        furnitureObject)) {
    makesRoom = lots.at(furnitureLot).get();
    // Both lots are checked together, before anything is spent: furniture bought with the money
    // for the decoration would leave the player with room and nothing to put there.
    if (!V_LogicUtils::CanBuyTradeLot_EnvObj(*makesRoom) ||
        !Affordable({makesRoom, found->second.get()}))
      makesRoom = nullptr;
  }
  // The player closes the tip and the shop and goes on without the object.
  const auto passOver = [&](const std::string& why) {
    // Cancel is tried first and OK second, for a tip that shows just the one button. If OK opens
    // or keeps the shop, the call below leaves it.
    if (!TapTipButton(false, maxFrames) && !TapTipButton(true, maxFrames)) {
      Failed(action, "the tip could not be closed");
      return false;
    }
    if (!LeaveTheShop(maxFrames)) {
      Failed(action, "the shop could not be left");
      return false;
    }
    PassOver(action, why);
    return true;
  };
  if (makesRoom == nullptr)
    return passOver("no room for " + object +
                    ", and the shop sells nothing that makes room, or not for what is held");
  // On this path OK is tapped on purpose: it is the button that leads to the furniture.
  if (!TapTipButton(true, maxFrames)) {
    Failed(action, "the tip's button could not be tapped");
    return false;
  }
  client_.Out() << "player: buy " << furnitureLot << " to make room\n";
  // The shop is fetched again and the earlier pointer dropped, because the tip's button changes
  // what is shown and the screen has to be ready once more.
  shop = ShopOpen(maxFrames);
  if (shop == nullptr) {
    Failed(action, "the tip's button did not lead to the shop");
    return false;
  }
  const Placing made = BuyAndPlace(*shop, furniture, furnitureLot,
                                   "buy " + furnitureLot + " in the shop and place it", maxFrames);
  if (made == Placing::NoRoom)
    return passOver("no room for " + object + ", nor for the " + furnitureObject +
                    " that makes room");
  // A failure inside BuyAndPlace() is already recorded, so it is passed on without a second entry.
  if (made != Placing::Placed)
    return false;
  // Then the object itself, now that there is room.
  if (std::string why; !TapHudButton("ShopBtn", eScreenType::Shop, maxFrames, &why)) {
    Failed(action, "the shop button did not open the shop: " + why);
    return false;
  }
  shop = ShopOpen(maxFrames);
  if (!openDecorationTab(shop)) {
    Failed(action, "the decoration tab could not be tapped");
    return false;
  }
  const Placing again = BuyAndPlace(*shop, decoration, lotId, action, maxFrames);
  // After furniture was bought for it, a second lack of room is a failure and no longer a reason
  // to pass over, so it is recorded here; BuyAndPlace() itself records nothing for NoRoom.
  if (again == Placing::NoRoom)
    Failed(action, "still no room for " + object + " after placing " + furnitureObject);
  return again == Placing::Placed;
}

// Tries the purchase and reports it with the gems before and after. A refusal by the store does
// not fail the session, but a buy button that makes no purchase request does, through Failed().
// Lots that are not sold for real money are passed over.
void ScriptedSession::BuyForRealMoney(int maxFrames) {
  std::ostream& out = client_.Out();
  GameModels::BM_Root& root = GameModels::GameModelsRoot::BaseRoot();
  const std::string action = "buy " + options_.realMoneyLot + " for real money";
  const auto& lots = root.TradeLots().Lots();
  auto found = lots.find(options_.realMoneyLot);
  // The cast separates real-money lots from ordinary ones: an id that exists but belongs to a lot
  // paid in game currency gives null here, just as an unknown id does.
  auto* lot = found == lots.end()
                  ? nullptr
                  : dynamic_cast<GameModels::BM_TradeLot_Real*>(found->second.get());
  if (lot == nullptr) {
    PassOver(action, "no such real-money lot");
    return;
  }
  // Looks the wallet up anew at each call, so the same lambda serves for the reading before and
  // the one after. A wallet without a gems entry counts as zero.
  auto gems = [&root]() -> int64_t {
    const auto& held = root.Inventory().ValuableElements().Elements();
    auto it = held.find(std::string(GameModels::BM_ValuableElement::cGemsTypeId));
    return it == held.end() ? 0 : it->second->Amount().Value();
  };
  const int64_t before = gems();
  out << "player: " << action << "\n";
  auto print = [&out](const std::string& line) { out << line << "\n"; };
  // Shows the store's and the ledger's lines during the purchase. Both outputs have to be switched
  // off again on each way out after this point, or they would keep printing through the rest of
  // the session.
  client_.NetApp().Store().SetWatch(print);
  client_.NetApp().Ledger().SetEcho(print);
  Result buy;
  buy.action = action;
  buy.requestType = "MakeExternalPurchaseRequest";
  if (taps_ != nullptr) {
    // As a player buys it: in the bank, from its buy button.
    UI_BankLotWidget* widget = nullptr;
    if (TapHudButton("BankBtn", eScreenType::Bank, maxFrames)) {
      PlayUntil(
          [&] {
            auto* frame =
                dynamic_cast<UI_BankScreen_Frame*>(UI_Manager::Instance().CurrentScreenPtr());
            UI_BankScreen* bank = frame != nullptr ? frame->Content().Value() : nullptr;
            if (bank == nullptr || !bank->IsReadyToControl().Value())
              return false;
            // The lot may sit in any of these groups. The widget is matched by the identity of its
            // model and not by a label, and a group that is not there is skipped by the test in
            // the loop's condition.
            for (UI_BankLotsGroup* group :
                 {bank->lotsGroupGems.Get(), bank->lotsGroupGold.Get(),
                  bank->lotsGroupPackages.Get(), bank->lotsGroupSpecialOffers.Get()})
              for (size_t i = 0; group != nullptr && i < group->LotCount(); ++i)
                if (UI_BankLotWidget* at = group->LotAt(i);
                    at != nullptr && at->CurrentModel() == lot)
                  widget = at;
            return widget != nullptr;
          },
          maxFrames);
      // A pause of 45 frames before the tap, as in the shop, so that the button is not aimed at
      // while the bank still moves.
      PlayUntil([] { return false; }, 45);
    }
    // A widget that was not found and a tap that made no request both end as a null purchase,
    // handled together below.
    const std::shared_ptr<Requests::IRequest> purchase =
        widget == nullptr || widget->BuyButton() == nullptr
            ? nullptr
            : TapForRequest(*taps_, widget->BuyButton()->GetSceneObject(),
                            [](const google::protobuf::Message& message) {
                              return dynamic_cast<const tavrel::MakeExternalPurchaseRequest*>(
                                         &message) != nullptr;
                            });
    if (purchase == nullptr) {
      Failed(action, "the bank's buy button made no purchase");
      client_.NetApp().Store().SetWatch({});
      client_.NetApp().Ledger().SetEcho({});
      return;
    }
    Await(buy, purchase, maxFrames);
  } else {
    // On the model road the lot's own operation creates the request, and no screen is opened or
    // left.
    Await(buy, lot->GetOperationData().CreateRequest(), maxFrames);
  }
  // The store's outcome is what its script made it (and outside
  // development builds the offline server grants no real money): it is
  // shown, not counted as the session's success.
  const Result bought = own_.back();
  // Takes back the entry that Await() has just added, so the final loop of Run() does not judge
  // it. This holds because Await() adds one result even when the request is null or times out.
  own_.pop_back();
  if (taps_ != nullptr)
    LeaveTheBank(maxFrames);
  PlayUntil([&] { return client_.IsIdle(); }, maxFrames);
  client_.NetApp().Store().SetWatch({});
  client_.NetApp().Ledger().SetEcho({});
  const int64_t after = gems();
  // A gain is written with a plus sign, a loss carries its own minus: 100 then 180 gems prints
  // (+80), 100 then 90 prints (-10). Without an answer the server code reads "none".
  out << bought.action << " (" << bought.requestType << "): local " << bought.localCode
      << ", server " << (bought.answered ? std::to_string(bought.serverCode) : "none") << "; gems "
      << before << " -> " << after << " (" << (after >= before ? "+" : "") << (after - before)
      << ")\n";
}

// Closes the store's message, then the bank. Problems are written out but not returned, in keeping
// with a purchase that does not decide the session's success.
void ScriptedSession::LeaveTheBank(int maxFrames) {
  std::ostream& out = client_.Out();
  // The store's verdict comes as a box over the bank a few frames after
  // the answer (a refusal says the purchase did not go through): the
  // player reads it and taps it away.
  PlayUntil([] { return ShownMessageBox() != nullptr; }, 60);
  if (MessageBox* box = ShownMessageBox()) {
    // OK is preferred when it is both enabled and visible; otherwise the box is closed by its
    // close button.
    UI_Button* ok = box->okButton.Get();
    UI_Button* button =
        ok != nullptr && ok->IsWidgetEnabled().Value() && ok->GetSceneObject().ActiveInHierarchy()
            ? ok
            : box->closeButton.Get();
    // The text is copied before the tap, because the box is gone by the time the line is written.
    const std::string said =
        box->descriptionText.Get() != nullptr ? box->descriptionText.Get()->Text() : std::string();
    if (button == nullptr || !taps_->TapUi(button->GetSceneObject()).ok ||
        !PlayUntil([] { return ShownMessageBox() == nullptr; }, maxFrames)) {
      out << "player: the bank's message \"" << said << "\" could not be closed\n";
      return;
    }
    out << "player: closed the bank's message \"" << said << "\"\n";
  }
  auto* frame = dynamic_cast<UI_BankScreen_Frame*>(UI_Manager::Instance().CurrentScreenPtr());
  UI_BankScreen* bank = frame != nullptr ? frame->Content().Value() : nullptr;
  if (bank == nullptr || bank->closeButton.Get() == nullptr)
    return;
  if (!taps_->TapUi(bank->closeButton.Get()->GetSceneObject()).ok ||
      !PlayUntil([] { return OnScreen(eScreenType::Ovenry); }, maxFrames)) {
    out << "player: the bank could not be left\n";
    return;
  }
  out << "player: left the bank\n";
}

// `lastFrame` is a value of the client's frame counter and not a number of frames to play: with
// the counter at 1000 and 1600 given, 600 frames are played. The loop also ends when the runtime
// shuts down.
void ScriptedSession::KeepServing(int64_t lastFrame) {
  // The session's steps are done: the player goes back to serving whoever
  // asks, however many they are.
  player_->SetCustomerLimit(-1);
  while (client_.Frames() < lastFrame && !client_.Runtime().HasShutDown()) {
    client_.Step();
    roads_->Update();
    player_->Update();
  }
}

namespace {
// Other stages keep cutscenes loaded too (a flow-grade stage holds one for as
// long as it lasts): a step waits only for the cutscenes of its own kind.
bool StageCutsceneRuns(config_game::NarrativeStageType::eStageGroupType type) {
  if (!CS_Manager::IsAlive())
    return false;
  // An item can be in the list without a game model, and it is then skipped, since its group
  // cannot be told.
  for (const auto& item : CS_Manager::Instance().StagesCutscenes())
    if (item != nullptr && item->GameModel != nullptr &&
        item->GameModel->StaticData().grouptype() == type)
      return true;
  return false;
}
}  // namespace

bool TutorialCutsceneRuns() {
  return StageCutsceneRuns(config_game::NarrativeStageType::Tutorial);
}

// True means that a tap was tried, even if the dialog did not react; false means that nothing
// waits or its button is out of reach, and the caller should let a frame pass.
bool TapWaitingDialog(ClientApp& client, std::ostream* out) {
  const ClientUiManager::WaitingTap waiting = client.Ui().WaitingButton();
  if (waiting.button == nullptr)
    return false;
  TapDriver taps(client);
  if (!taps.PointOfUi(*waiting.button).ok)
    return false;
  const TapResult tap = taps.TapUi(*waiting.button);
  // The tap counts as answered when the client no longer waits for that same button. A second
  // dialog waiting with another button therefore also shows that the first was answered.
  const bool answered = tap.ok && client.Ui().WaitingButton().button != waiting.button;
  if (out != nullptr)
    *out << "player: " << waiting.what
         << (answered
                 ? ": tapped its button\n"
                 : ": the tap did not answer it" + (tap.ok ? "" : " (" + tap.error + ")") + "\n");
  return true;
}

// Either taps or steps, not both: a tap runs frames of its own.
void StepAnsweringDialogs(ClientApp& client, std::ostream* out) {
  if (!TapWaitingDialog(client, out))
    client.Step();
}

bool TapThroughPlayerDialogs(ClientApp& client, int maxFrames, std::ostream* out) {
  // A deadline on the client's frame counter, so the frames used up inside the taps count too,
  // which a loop counter would not see.
  const int64_t last = client.Frames() + maxFrames;
  while (client.Ui().WaitingButton().button != nullptr && client.Frames() < last &&
         !client.Runtime().HasShutDown())
    StepAnsweringDialogs(client, out);
  return client.Ui().WaitingButton().button == nullptr;
}

// Plays the tutorial's single tap on the oven. Returns true when no tutorial cutscene runs at the
// end, which includes a profile that has none to play. `afterFrame` is called without a test, so
// it must hold a function; `tapped` may be null.
bool TapThroughFirstTutorial(ClientApp& client,
                             int maxFrames,
                             const std::function<void()>& afterFrame,
                             bool* tapped) {
  auto running = [] { return TutorialCutsceneRuns(); };
  auto waits = [] {
    return UI_AttentionMask::IsAlive() && UI_AttentionMask::Instance().Target() != nullptr;
  };
  int frame = 0;
  for (; frame < maxFrames && running() && !waits(); ++frame) {
    client.Step();
    afterFrame();
  }
  // No target came: either the cutscene ended, or never ran, and the result is true, or the frames
  // ran out while it was running, and the result is false.
  if (!waits())
    return !running();
  // The oven is found by its game tag, not through the attention mask; the mask's target just
  // tells that the tutorial is waiting for the tap.
  Engine::SceneObject* oven = GameTagsManager::Instance().TryFindEntity("EnvObject_oven");
  if (oven == nullptr || !TapDriver(client).TapWorldObject(*oven, 1).ok)
    return false;
  if (tapped != nullptr)
    *tapped = true;
  // Goes on with the same frame counter, so the waits before and after the tap share one budget.
  for (; frame < maxFrames && running(); ++frame) {
    client.Step();
    afterFrame();
  }
  return !running();
}

namespace {

UI_Screen* ShownScreen(eScreenType type) {
  if (!UI_Manager::IsAlive())
    return nullptr;
  UI_Screen* screen = UI_Manager::Instance().CurrentScreenPtr();
  auto* current = UI_Manager::Instance().CurrentScreen();
  // The screen object and the type property are read separately, and both must be there and agree
  // with the wanted type before the screen is used.
  if (screen == nullptr || current == nullptr || current->Value() != type)
    return nullptr;
  return screen;
}

template <class T>
T* OnShownScreen(eScreenType type) {
  // Searches below the shown screen, so a component of the same type that belongs to another
  // loaded screen is not returned.
  UI_Screen* screen = ShownScreen(type);
  return screen != nullptr ? screen->GetSceneObject().GetComponentInChildren<T>() : nullptr;
}

// These ids are used both as keys of the model's narrative stages and as the stage names of the
// running cutscenes.
constexpr const char* kFirstStory = "st_story_1";
constexpr const char* kSecondStory = "st_story_2";

// Whether the model holds the story stage `stageId` with its task still to
// do (a new profile's first story once the tutorial ends).
bool IsStoryDue(const std::string& stageId) {
  GameModels::BM_Narrative* narrative = GameModels::GameModelsRoot::BaseRoot().Narrative();
  if (narrative == nullptr)
    return false;
  const auto& stages = narrative->NarrativeStages().Elements();
  const auto it = stages.find(stageId);
  if (it == stages.end() || it->second == nullptr)
    return false;
  // A stage can be held without a task, and then it is not due; neither is one whose task is
  // already completed.
  const auto& task = it->second->StageTask().Value();
  return task != nullptr && !task->IsCompletedNow();
}

// The cutscene item of the story stage `stageId` while it runs, or null.
CS_LoadItem* StoryCutscene(const std::string& stageId) {
  // The pointer belongs to the manager's list and is good while the item stays there. Callers
  // therefore look the story up again on each frame instead of keeping the result.
  if (!CS_Manager::IsAlive())
    return nullptr;
  for (const auto& item : CS_Manager::Instance().StagesCutscenes())
    if (item != nullptr && item->StageName == stageId)
      return item.get();
  return nullptr;
}

// The current state's name, or an empty string when the story has no cutscene or no machine.
// PlaySecondStory() reads the empty string as not yet started before the wait, and as over while
// serving.
std::string StoryStateOf(const std::string& stageId) {
  CS_LoadItem* item = StoryCutscene(stageId);
  Engine::Fsm::StateMachine* machine = item != nullptr ? item->MainFsmObj.Target() : nullptr;
  return machine != nullptr ? machine->CurrentStateName() : std::string();
}

}  // namespace

// Returns the number of taps, 0 when no story is due and -1 when a step gave up. It plays from the
// tablet's quest through the conversation and the character card to the end of the cutscene. With
// SpiceTableClearing::Leave it may stop early in the spice storage and still return its taps.
int TapThroughFirstStory(ClientApp& client,
                         int maxFrames,
                         std::ostream* out,
                         const std::function<void()>& afterFrame,
                         SpiceTableClearing spices) {
  // Each story is played by its own steps: this one plays the first.
  auto running = [] { return StoryCutscene(kFirstStory) != nullptr; };
  auto say = [out](const std::string& line) {
    if (out != nullptr)
      *out << "player: story: " << line << "\n";
  };
  // A story that the tutorial's end unlocks comes with that request's
  // answer: what is under way settles first.
  for (int settling = 0; settling < maxFrames && !running() && !client.IsIdle(); ++settling) {
    client.Step();
    if (afterFrame)
      afterFrame();
  }
  if (!running()) {
    // No story is due: nothing to play. One that is due must come.
    if (!IsStoryDue(kFirstStory))
      return 0;
    const std::string due = kFirstStory;
    for (int waited = 0; waited < maxFrames && !running(); ++waited) {
      client.Step();
      if (afterFrame)
        afterFrame();
    }
    if (!running()) {
      say("the stage " + due + " is due but its story did not start within " +
          std::to_string(maxFrames) + " frames");
      return -1;
    }
  }
  int frame = 0;
  int taps = 0;
  TapDriver driver(client);
  auto step = [&] {
    client.Step();
    if (afterFrame)
      afterFrame();
    ++frame;
  };
  // Waits for `ready` (a frame at a time), each wait on its own budget;
  // false, said, when it never came.
  auto until = [&](const std::function<bool()>& ready, const std::string& what) {
    // The counter starts again for each wait, so maxFrames limits single waits and not the whole
    // story. After the loop `ready` is called once more, so the conditions passed in must give the
    // same answer when repeated.
    frame = 0;
    while (frame < maxFrames && !ready())
      step();
    if (ready())
      return true;
    say("gave up waiting for " + what);
    return false;
  };
  auto tap = [&](const Engine::SceneObject& object, const std::string& what) {
    const TapResult result = driver.TapUi(object);
    // Taps run frames that `step` does not count, so they are added by hand; the conversation loop
    // below compares this counter with maxFrames.
    frame += TapDriver::cFramesAfterTap;
    if (!result.ok) {
      say("cannot tap " + what + ": " + result.error);
      return false;
    }
    ++taps;
    say("tapped " + what);
    return true;
  };

  // The quest line sits in its chapter's details, which a tap on the
  // chapter opens when they are closed.
  UI_StoryQuest* quest = nullptr;
  UI_StoryChapter* closedChapter = nullptr;
  // True means that there is something to tap: an open quest line, or failing that a closed
  // chapter holding one. Callers look at `quest` to tell which. Both pointers are cleared first so
  // that nothing from an earlier frame is kept.
  auto findQuest = [&] {
    quest = nullptr;
    closedChapter = nullptr;
    auto* tablet = OnShownScreen<UI_TabletScreen>(eScreenType::Tablet);
    if (tablet == nullptr || !UI_Manager::Instance().CurrentScreenPtr()->IsReady().Value())
      return false;
    std::vector<UI_StoryQuest*> quests;
    // Hidden lines are collected as well, because a line in a closed chapter is what leads to the
    // chapter to be opened.
    tablet->GetSceneObject().GetComponentsInChildren<UI_StoryQuest>(quests, true);
    for (UI_StoryQuest* line : quests) {
      UI_Button* button = line->actionButton.Get();
      if (button == nullptr)
        continue;
      if (button->GetSceneObject().ActiveInHierarchy()) {
        quest = line;
        return true;
      }
      if (auto* chapter = line->GetSceneObject().GetComponentInParent<UI_StoryChapter>(true))
        closedChapter = chapter;
    }
    return closedChapter != nullptr;
  };
  if (!until(findQuest, "the tablet's quest"))
    return -1;
  if (quest == nullptr) {
    if (closedChapter->detailsBtn.Get() == nullptr ||
        !tap(closedChapter->detailsBtn.Get()->GetSceneObject(), "the quest's chapter"))
      return -1;
    // findQuest() alone would be true at once while the chapter is still closed, so the wait also
    // asks for the quest itself.
    if (!until([&] { return findQuest() && quest != nullptr; }, "the opened quest line"))
      return -1;
  }
  if (!tap(quest->actionButton.Get()->GetSceneObject(), "the tablet's quest"))
    return -1;

  Engine::SceneObject* bubble = nullptr;
  // The level manager and its spawner may not exist yet while the restaurant loads; both are
  // tested before the guest is asked for.
  auto findGuest = [] {
    return BM_LevelManager::IsAlive() && BM_LevelManager::Instance().CharacterSpawner()
               ? BM_LevelManager::Instance().CharacterSpawner()->TryFindSpawnedCharacter(
                     "story_guest")
               : nullptr;
  };
  // The main screen, once back, may first offer the first run's chests and
  // then its spices: a player takes them before going on.
  bool chestsTaken = false;
  bool spicesTaken = false;
  bool leftInStorage = false;
  const bool bubbleShown = until(
      [&] {
        // Has to come first: the wait calls this condition again after it was met. Without this
        // test the second call would look for the bubble, which is not reachable from the storage,
        // and the wait would be reported as given up.
        if (leftInStorage)
          return true;
        // A first run's popups (a chapter part, a new station) cover the
        // main screen: a player skips each as it comes.
        if (TapToSkipNewItemPopup(driver)) {
          say("skipped a popup");
          return false;
        }
        if (!chestsTaken && ShownScreen(eScreenType::LootBox) != nullptr) {
          // Set before the chests are played, so a lootbox that could not be finished is not
          // started again on the next frame. The spices' flag below works the same way.
          chestsTaken = true;
          say("the chests come first");
          const int chestTaps = TapThroughLootBox(client, maxFrames, afterFrame);
          if (chestTaps < 0)
            return false;
          taps += chestTaps;
          if (out != nullptr)
            *out << "player: lootbox: " << chestTaps << " taps\n";
        }
        // The spices are looked at once, and just after a lootbox was seen here; without one this
        // step is left to PlaySpiceStorage().
        if (chestsTaken && !spicesTaken) {
          spicesTaken = true;
          const int spiceTaps = TapThroughSpiceStorage(client, maxFrames, spices, out, afterFrame);
          if (spiceTaps < 0)
            return false;
          taps += spiceTaps;
          // The storage keeps its table, and the story waits for her bubble.
          if (spices == SpiceTableClearing::Leave &&
              ShownScreen(eScreenType::SpiceStorage) != nullptr) {
            leftInStorage = true;
            return true;
          }
        }
        IV_Character* guest = findGuest();
        bubble = guest != nullptr ? guest->ShownInteractionBubble() : nullptr;
        // The bubble must exist, the main screen must be the current one, and the point must be
        // free to touch; a bubble under a popup or off the view does not end the wait.
        return bubble != nullptr && ShownScreen(eScreenType::Ovenry) != nullptr &&
               driver.PointOfUi(*bubble).ok;
      },
      "the story guest's bubble");
  if (!bubbleShown)
    return -1;
  if (leftInStorage) {
    say("left in the spice storage; the story waits for her bubble");
    return taps;
  }
  if (!tap(*bubble, "the story guest's bubble"))
    return -1;

  // One tap ends one step of the conversation; the answers end it.
  UI_ConversationScreen* talk = nullptr;
  if (!until(
          [&] {
            talk = OnShownScreen<UI_ConversationScreen>(eScreenType::Conversation);
            return talk != nullptr;
          },
          "the conversation"))
    return -1;
  // At most 12 taps, with 30 frames before each look, so the message has time to change. The
  // answers are tested before the tap: once they are offered, a tap on the conversation is no
  // longer wanted.
  for (int i = 0; i < 12 && frame < maxFrames; ++i) {
    for (int wait = 0; wait < 30; ++wait)
      step();
    talk = OnShownScreen<UI_ConversationScreen>(eScreenType::Conversation);
    UI_ConversationAnswers* answers = talk != nullptr ? talk->answersControl.Get() : nullptr;
    if (answers != nullptr && answers->HasAnswers())
      break;
    if (talk == nullptr || !tap(talk->GetSceneObject(), "the conversation"))
      return -1;
  }
  UI_ConversationAnswers* answers = talk != nullptr ? talk->answersControl.Get() : nullptr;
  // Tested again after the loop, since the loop can also end by its count or by the frame limit.
  // The second answer has index 1, so at least two are needed.
  if (answers == nullptr || !answers->HasAnswers() || answers->answers.Size() < 2 ||
      answers->answers[1] == nullptr) {
    say("the conversation offered no second answer");
    return -1;
  }
  // The answers slide in before they can be pressed.
  Engine::SceneObject& second = answers->answers[1]->GetSceneObject();
  // Counts frames in a row in which the answer can be touched. One miss starts the count over: 29
  // good frames followed by a miss give 0, and 30 more are needed.
  int settled = 0;
  // The result is not used: if the answers did not settle, the tap that follows reports why it
  // failed.
  until(
      [&] {
        settled = driver.PointOfUi(second).ok ? settled + 1 : 0;
        return settled >= 30;
      },
      "the answers");
  if (!tap(second, "the second answer"))
    return -1;

  UI_CharacterCardScreen* card = nullptr;
  if (!until(
          [&] {
            card = OnShownScreen<UI_CharacterCardScreen>(eScreenType::CharacterCard);
            return card != nullptr && card->ScreenClickBtn() != nullptr &&
                   UI_Manager::Instance().CurrentScreenPtr()->IsReady().Value();
          },
          "the character card") ||
      !tap(card->ScreenClickBtn()->GetSceneObject(), "the character card"))
    return -1;

  // The story is over when its cutscene item has left the manager's list, which is the same test
  // that told it was running.
  if (!until([&] { return !running(); }, "the story's end")) {
    // Writes the state of each stage still loaded, so the output shows where the story stopped.
    for (const auto& item : CS_Manager::Instance().StagesCutscenes())
      if (item->MainFsmObj.Target() != nullptr)
        say("the stage " + item->StageName + " stays in its state '" +
            item->MainFsmObj.Target()->CurrentStateName() + "'");
    return -1;
  }
  say("the story ended");
  return taps;
}

// Just the road log is updated during the tutorial, not the player, so no customer is served in
// the meantime.
bool ScriptedSession::PlayTutorial(int maxFrames) {
  bool tapped = false;
  const bool done = TapThroughFirstTutorial(
      client_, maxFrames, [this] { roads_->Update(); }, &tapped);
  if (tapped)
    client_.Out() << "player: tutorial: tapped the oven\n";
  return done;
}

namespace {
// The first limits the wait for the main screen to offer a held chest, the second is the number of
// frames run after each tap on the lootbox. The second is also added to the frame count, so the
// two uses have to stay the same.
constexpr int cLootBoxOfferFrames = 600;
constexpr int cLootBoxTapFrames = 30;
}  // namespace

// Skips one card at most per call, so the caller sees each one and can let frames pass between
// them.
bool TapToSkipNewItemPopup(TapDriver& driver) {
  for (const char* tag : CoverCardSkipTags())
    if (driver.PointOfTag(tag).ok && driver.TapTag(tag, 2).ok)
      return true;
  return false;
}

namespace {

// The popups a first run raises over the main screen: a player skips each,
// waiting a little for the next, before the main screen offers anything
// else. The popups skipped.
int SkipNewItemPopups(ClientApp& client, const std::function<void()>& afterFrame) {
  // The first round waits as well, unlike in SkipCoverCards(): with no popup at all the call steps
  // 30 frames and returns 0. A round ends as soon as its popup was tapped, and 16 rounds are the
  // limit.
  TapDriver driver(client);
  int skipped = 0;
  for (int round = 0; round < 16; ++round) {
    bool tapped = false;
    for (int i = 0; i < 30 && !tapped; ++i) {
      tapped = TapToSkipNewItemPopup(driver);
      if (!tapped) {
        client.Step();
        if (afterFrame)
          afterFrame();
      }
    }
    if (!tapped)
      break;
    ++skipped;
  }
  return skipped;
}

}  // namespace

// Returns the taps made, 0 when no lootbox was offered, or -1 when it still shows after the last
// frame. PlayStory() may have emptied the chests already, and then no time is spent waiting for an
// offer.
int TapThroughLootBox(ClientApp& client, int maxFrames, const std::function<void()>& afterFrame) {
  SkipNewItemPopups(client, afterFrame);
  auto showing = [] {
    return UI_Manager::IsAlive() &&
           UI_Manager::Instance().CurrentScreen()->Value() == eScreenType::LootBox;
  };
  // An entry can remain with a count of zero, so the counts are tested and not whether the
  // collection is empty.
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
  // Waits while a chest is held and the screen has not come. With no chest held the loop does not
  // run, and a lootbox that already shows goes straight to the taps.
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
      // With the loop's own increment a tap counts as 33 frames: 2 and 30 here, then 1.
      // `afterFrame` is called once for the whole tap.
      frame += 2 + cLootBoxTapFrames;
    } else {
      client.Step();
    }
    frameDone();
  }
  return showing() ? -1 : taps;
}

namespace {

// One spice step: its frames and taps, counted against the whole step.
class SpiceStep {
 public:
  // `out` may be null and `afterFrame` may be empty; both are tested where they are used.
  SpiceStep(ClientApp& client, int maxFrames, std::ostream* out, std::function<void()> afterFrame)
      : client_(client), maxFrames_(maxFrames), out_(out), afterFrame_(std::move(afterFrame)) {}

  void Frame() {
    client_.Step();
    ++frame_;
    if (afterFrame_)
      afterFrame_();
  }
  // Frames until `done` (tested first); false when the frames ran out,
  // with `what` written.
  bool Until(const std::function<bool()>& done, const char* what) {
    // The frame count is not reset between waits, so a slow first wait leaves less for those that
    // follow. A condition that is already met succeeds even when the budget is spent.
    while (!done()) {
      if (frame_ >= maxFrames_) {
        Say(std::string(what) + ": not done after " + std::to_string(maxFrames_) + " frames");
        return false;
      }
      Frame();
    }
    return true;
  }
  // Taps the element `find` gives once it takes a tap (while it fades in,
  // a frame passes).
  bool Tap(const std::function<Engine::SceneObject*()>& find, const char* what) {
    // Keeps the reason of the latest try, because Until() can just say that time ran out. If the
    // element never came up, the reason stays "not shown".
    std::string missed = "not shown";
    const bool tapped = Until(
        [&] {
          // The element is asked for on each try and not passed in once, so a widget that is
          // created or replaced during the wait is still found.
          Engine::SceneObject* element = find();
          if (element == nullptr || !element->ActiveInHierarchy())
            return false;
          const TapResult tap = TapDriver(client_).TapUi(*element, TapDriver::cFramesAfterTap);
          if (!tap.ok) {
            missed = tap.error;
            return false;
          }
          frame_ += 2 + TapDriver::cFramesAfterTap;
          ++taps_;
          return true;
        },
        what);
    if (!tapped)
      Say(std::string(what) + ": the last try: " + missed);
    return tapped;
  }
  // A press on `from`, four moves and a release on `to`.
  bool Drag(glm::vec2 from, glm::vec2 to) {
    TapDriver driver(client_);
    if (!driver.PressAt(from).ok)
      return false;
    // Moves in quarters of the way, the last one ending exactly on the target. From x 100 to x 500
    // the finger goes over 200, 300 and 400 to 500.
    for (int i = 1; i <= 4; ++i)
      driver.MoveTo(from + (to - from) * (static_cast<float>(i) / 4.0f));
    driver.Release();
    // Six frames: the press, the four moves and the release. Together they count as one tap.
    frame_ += 6;
    ++taps_;
    return true;
  }
  void Say(const std::string& line) {
    if (out_ != nullptr)
      *out_ << "player: spices: " << line << "\n";
  }
  ClientApp& Client() { return client_; }
  int Taps() const { return taps_; }

 private:
  ClientApp& client_;
  int maxFrames_;
  std::ostream* out_;
  std::function<void()> afterFrame_;
  int frame_ = 0;
  int taps_ = 0;
};

GameModels::BM_Inventory& Inventory() {
  return GameModels::GameModelsRoot::BaseRoot().Inventory();
}

// Asks the model and not the screen, so it is true once the model holds no unallocated stack, even
// if the screen still animates.
bool TableEmpty() {
  return Inventory().UnallocatedSpices().Elements().empty();
}

// Box 2 unlocked for its gems, then the table's first stack dragged onto
// it; each waits for the model to follow.
bool StoreFirstStack(SpiceStep& step, UI_SpiceStorageScreen& screen) {
  // Box 2 has index 1 both in the model's list and in the cupboard's cells; the code relies on
  // these two orders agreeing. Returning true here means that there was nothing to do, and the
  // caller goes on to atomize.
  auto& boxes = Inventory().SpicesBoxes().Elements();
  if (boxes.size() < 2 || screen.CupboardCell(1) == nullptr)
    return true;  // no second box to buy
  GameModels::BM_InventorySpicesBox& box = *boxes[1];
  if (box.IsLocked().Value()) {
    // The tap just asks for the purchase. The wait that follows makes sure that the box is open in
    // the model before a stack is dragged onto it.
    if (!step.Tap(
            [&]() -> Engine::SceneObject* {
              UI_BuyStateButton* unlock = screen.CupboardCell(1)->lockWidget.unlockButton.Get();
              return unlock != nullptr ? &unlock->GetSceneObject() : nullptr;
            },
            "unlock box 2") ||
        !step.Until([&] { return !box.IsLocked().Value(); }, "box 2 unlocked"))
      return false;
    step.Say("box 2 unlocked");
  }
  // A box that already holds spices is left as it is.
  if (!box.IsEmpty())
    return true;
  UI_SpiceScreenItem* stack = nullptr;
  if (!step.Until(
          [&] {
            stack = screen.TableItem(0);
            // A stack that is still moving would be grabbed at a place it has left, so the drag
            // waits until it rests.
            return stack != nullptr && !stack->IsMoving();
          },
          "the first stack on the table"))
    return false;
  // Copied before the drag, since the stack's widget need not exist after the drop, when the line
  // is written.
  const std::string spice = stack->ModelData_StoredTokentTypeId();
  const TapResult from = TapDriver(step.Client()).PointOfUi(stack->GetSceneObject());
  // The cupboard's drop grid takes the drop at the cell's middle.
  const glm::vec2 to(screen.CupboardCell(1)->GetSceneObject().GetTransform().Position());
  if (!from.ok || !step.Drag(from.at, to)) {
    step.Say("the first stack cannot be dragged: " + from.error);
    return false;
  }
  // Waits for the model to hold the spices and for the screen to have let go of the dragged item,
  // so the next tap does not fall into a drag.
  if (!step.Until([&] { return !box.IsEmpty() && screen.DraggableItem() == nullptr; },
                  "the first stack into box 2"))
    return false;
  step.Say(spice + " into box 2: " + std::to_string(box.TokensCount().Value()));
  return true;
}

}  // namespace

// Returns the taps made, or -1 when a wait ran out. 0 is also the answer when the table is empty
// and the storage is not open. A storage that is open with an empty table is simply closed.
int TapThroughSpiceStorage(ClientApp& client,
                           int maxFrames,
                           SpiceTableClearing how,
                           std::ostream* out,
                           const std::function<void()>& afterFrame) {
  if (TableEmpty() && !OnScreen(eScreenType::SpiceStorage))
    return 0;
  SpiceStep step(client, maxFrames, out, afterFrame);
  using Tips = Client::View::UI::Widgets::UI_TipsWidget;
  // The main screen's tip says the storage has no room; its button leads in.
  if (!OnScreen(eScreenType::SpiceStorage) &&
      !step.Tap(
          [&]() -> Engine::SceneObject* {
            // The tip is not looked for once the storage is the current screen.
            if (OnScreen(eScreenType::SpiceStorage))
              return nullptr;
            Tips* tips = ActiveComponent<Tips>(client);
            Client::View::UI::Widgets::UI_TipsMessage* message =
                tips != nullptr ? tips->Message() : nullptr;
            UI_Button* ok = message != nullptr ? message->okButton.Get() : nullptr;
            return ok != nullptr ? &ok->GetSceneObject() : nullptr;
          },
          "the spice tip"))
    return -1;
  UI_SpiceStorageScreen* screen = nullptr;
  if (!step.Until(
          [&] {
            screen = OnScreen(eScreenType::SpiceStorage)
                         ? ActiveComponent<UI_SpiceStorageScreen>(client)
                         : nullptr;
            // The screen counts as filled when its last stack has a widget: with 5 stacks it waits
            // for item 4. A count of 0 is accepted first, which also keeps the index from going
            // below zero.
            return screen != nullptr && (screen->TableCount() == 0 ||
                                         screen->TableItem(screen->TableCount() - 1) != nullptr);
          },
          "the spice storage"))
    return -1;
  step.Say("the storage shows " + std::to_string(screen->TableCount()) + " stacks on the table");
  // With Leave the storage stays open on purpose, and TapThroughFirstStory() recognizes this by
  // the screen that is shown.
  if (how == SpiceTableClearing::Leave)
    return step.Taps();
  if (how == SpiceTableClearing::StoreThenAtomize && !TableEmpty() &&
      !StoreFirstStack(step, *screen))
    return -1;
  // Asked again because storing the first stack may have emptied the table, and then there is
  // nothing to atomize.
  if (!TableEmpty()) {
    // Counted before the tap, as the collection is empty by the time the number is written.
    const size_t stacks = Inventory().UnallocatedSpices().Elements().size();
    if (!step.Tap(
            [&]() -> Engine::SceneObject* {
              UI_RequestStateButton* atomize = screen->atomizeButton.Get();
              // The button is offered for tapping just while the screen is in its atomize mode;
              // until then frames pass.
              return atomize != nullptr && screen->IsAtomizeModeActive()
                         ? &atomize->GetSceneObject()
                         : nullptr;
            },
            "atomize") ||
        !step.Until([&] { return TableEmpty() && screen->IsCloseAvailable(); }, "the table clear"))
      return -1;
    step.Say("atomized " + std::to_string(stacks) + " stacks");
  }
  if (!step.Tap(
          [&]() -> Engine::SceneObject* {
            UI_StateButton* close = screen->closeButton.Get();
            return close != nullptr && OnScreen(eScreenType::SpiceStorage)
                       ? &close->GetSceneObject()
                       : nullptr;
          },
          "close the storage") ||
      !step.Until([] { return OnScreen(eScreenType::Ovenry); }, "the main screen back"))
    return -1;
  step.Say(std::to_string(step.Taps()) + " taps");
  return step.Taps();
}

// A story that is not due returns 0 taps and so counts as played; just -1 is a failure.
bool ScriptedSession::PlayStory(int maxFrames) {
  return TapThroughFirstStory(
             client_, maxFrames, &client_.Out(), [this] { roads_->Update(); }, options_.spices) >=
         0;
}

// Returns true when the story is not due, so Run() can call it both before and after the serving.
// The way through depends on the state its machine is in: it skips a running wait, calls the guest
// in if the wait is over, talks, serves the visitor and dismisses the rate request.
bool ScriptedSession::PlaySecondStory(int maxFrames) {
  std::ostream& out = client_.Out();
  auto say = [&out](const std::string& line) { out << "player: second story: " << line << "\n"; };
  if (!IsStoryDue(kSecondStory))
    return true;
  TapDriver driver(client_);
  const auto state = [] { return StoryStateOf(kSecondStory); };
  // Unlike PlayUntil() this does not update the player, so no customer's tap comes between the
  // taps of the story.
  auto until = [&](const std::function<bool()>& ready, const std::string& what) {
    for (int frame = 0; frame < maxFrames && !ready(); ++frame) {
      client_.Step();
      roads_->Update();
    }
    if (ready())
      return true;
    say("gave up waiting for " + what + "; the story is in '" + state() + "'");
    return false;
  };
  auto tap = [&](const Engine::SceneObject& object, const std::string& what) {
    const TapResult result = driver.TapUi(object);
    if (!result.ok) {
      say("cannot tap " + what + ": " + result.error);
      return false;
    }
    say("tapped " + what);
    return true;
  };
  // The stage's button on the HUD counts the guest's wait down.
  UI_ActiveNarrativeBtnWidget* button = nullptr;
  const auto findButton = [&] {
    button = nullptr;
    CS_LoadItem* item = StoryCutscene(kSecondStory);
    const auto* task = item != nullptr && item->GameModel != nullptr
                           ? item->GameModel->StageTask().Value().get()
                           : nullptr;
    // The button matters in two phases: while the wait runs and when the guest is ready to return.
    // rfind(x, 0) == 0 is a test for a prefix, so any state whose name begins with "BackSoon" is
    // accepted.
    if (task == nullptr || (state() != "Waiting" && state().rfind("BackSoon", 0) != 0) ||
        !OnScreen(eScreenType::Ovenry))
      return false;
    std::vector<UI_ActiveNarrativeBtnWidget*> buttons;
    UI_Manager::Instance().RootRect()->GetSceneObject().GetComponentsInChildren(buttons);
    // Several stages can have a button on the HUD, so the one wanted is told by its task, and it
    // must be free to touch.
    for (UI_ActiveNarrativeBtnWidget* shown : buttons)
      if (shown->Model() == task && shown->taskButton.Get() != nullptr &&
          driver.PointOfUi(shown->taskButton.Get()->GetSceneObject()).ok)
        button = shown;
    return button != nullptr;
  };
  // Its machine starts at the wait, or past it when the wait ended before
  // this run (skipped, or over while the game was closed).
  const auto settled = [&] {
    // The named states all come before the point where the player can act. An empty name means
    // that the cutscene is not running yet, and counts as not settled.
    const std::string now = state();
    return !now.empty() && now != "PrepareToNarrative" && now != "CompletePrepare" &&
           now != "Offer" && now != "ButtonShown" && now != "Resume";
  };
  if (!until(settled, "the story's start"))
    return false;
  // The stage's button opens the wait screen, whose skip is paid.
  const auto skipTheWait = [&] {
    if (!until(findButton, "the story's button") ||
        !tap(button->taskButton.Get()->GetSceneObject(), "the story's button"))
      return false;
    UI_NarrativeWaitTaskDetailsScreen* wait = nullptr;
    if (!until(
            [&] {
              wait = OnShownScreen<UI_NarrativeWaitTaskDetailsScreen>(
                  eScreenType::NarrativeWaitTaskDetails);
              return wait != nullptr && wait->skipButton.Get() != nullptr &&
                     UI_Manager::Instance().CurrentScreenPtr()->IsReady().Value();
            },
            "the wait screen"))
      return false;
    // Read before the skip is tapped, while the wait screen is still there.
    if (Engine::TextLabel* left = wait->timeText.Get())
      say("the wait screen shows \"" + left->Text() + "\"");
    return tap(wait->skipButton.Get()->GetSceneObject(), "the wait's skip");
  };
  // The state is read anew at each test, so a skipped wait and one that ended by itself both go on
  // correctly from where the machine then stands.
  if (state() == "Waiting" && !skipTheWait())
    return false;
  // A wait that ended by itself: the button calls her in.
  if (state().rfind("BackSoon", 0) == 0 &&
      (!until(findButton, "the story's button") ||
       !tap(button->taskButton.Get()->GetSceneObject(), "the story's button")))
    return false;
  // She comes back under the cinematic bars; her bubble shows once they go.
  Engine::SceneObject* bubble = nullptr;
  if (!until(
          [&] {
            IV_Character* guest =
                BM_LevelManager::IsAlive() && BM_LevelManager::Instance().CharacterSpawner()
                    ? BM_LevelManager::Instance().CharacterSpawner()->TryFindSpawnedCharacter(
                          "story_guest")
                    : nullptr;
            bubble = guest != nullptr ? guest->ShownInteractionBubble() : nullptr;
            return state() == "BarsOff" && bubble != nullptr && OnScreen(eScreenType::Ovenry) &&
                   driver.PointOfUi(*bubble).ok;
          },
          "the guest's bubble") ||
      !tap(*bubble, "the guest's bubble"))
    return false;
  // One tap a message, until the talk gives way to the restaurant.
  const auto talking = [&] {
    return state() == "Conversation" || state().rfind("Guest", 0) == 0 || state() == "PlayerAgrees";
  };
  // At most 12 rounds of 40 frames each. A round in which the conversation screen is not showing
  // passes without a tap, which allows for the moments between two messages.
  for (int i = 0; i < 12 && talking(); ++i) {
    for (int frame = 0; frame < 40; ++frame)
      client_.Step();
    auto* talk = OnShownScreen<UI_ConversationScreen>(eScreenType::Conversation);
    if (talk != nullptr && !tap(talk->GetSceneObject(), "the conversation"))
      return false;
  }
  // The guest points at a visitor: the player serves until she thanks.
  say("serving the visitor she points at");
  // Her visitor may be any customer: the session's own count of them is
  // served already.
  player_->SetCustomerLimit(-1);
  // PlayUntil() is used here because the player has to work. The story may be finished altogether
  // when it is next looked at, so an empty state also ends the wait.
  const bool served = PlayUntil(
      [&] {
        const std::string now = state();
        return now.empty() || now == "Thanks" || now == "GuestLeaves";
      },
      maxFrames);
  // Restored before the result is tested, so the limit is back on both ways out. Customers already
  // taken on are still served to the end, but no new one is accepted beyond the limit.
  player_->SetCustomerLimit(options_.orders);
  if (!served) {
    say("the visitor was not served; the story is in '" + state() + "'");
    return false;
  }
  using Client::View::UI::Widgets::UI_RateRequestWidget;
  UI_RateRequestWidget* rate = nullptr;
  // Picks the rate request by its cancel button: a widget that is loaded but hidden or covered
  // cannot be touched there, and is passed by.
  const auto findRate = [&] {
    rate = nullptr;
    std::vector<UI_RateRequestWidget*> widgets;
    UI_Manager::Instance().RootRect()->GetSceneObject().GetComponentsInChildren(widgets);
    for (UI_RateRequestWidget* widget : widgets)
      if (widget->cancelButton.Get() != nullptr &&
          driver.PointOfUi(widget->cancelButton.Get()->GetSceneObject()).ok)
        rate = widget;
    return rate != nullptr;
  };
  if (!until(findRate, "the rate request") ||
      !tap(rate->cancelButton.Get()->GetSceneObject(), "the rate request's later"))
    return false;
  if (!until([] { return StoryCutscene(kSecondStory) == nullptr; }, "the story's end"))
    return false;
  say("the story ended");
  // What the player took on meanwhile is finished before the next step.
  if (!PlayUntil([this] { return player_->IsDone(); }, maxFrames))
    say("the dishes taken on meanwhile were not all served");
  return true;
}

bool ScriptedSession::PlaySpiceStorage(int maxFrames) {
  return TapThroughSpiceStorage(client_, maxFrames, options_.spices, &client_.Out(),
                                [this] { roads_->Update(); }) >= 0;
}

// A lootbox that was not offered gives 0 taps, which is a success without a line written.
bool ScriptedSession::PlayLootBox(int maxFrames) {
  const int taps = TapThroughLootBox(client_, maxFrames, [this] { roads_->Update(); });
  if (taps > 0)
    client_.Out() << "player: lootbox: " << taps << " taps\n";
  return taps >= 0;
}

namespace {

// The first chest with a count above zero, skipping entries that are used up. The pointer belongs
// to the inventory.
GameModels::BM_Chest* HeldChest() {
  for (const auto& [id, held] :
       GameModels::GameModelsRoot::BaseRoot().Inventory().Chests().Elements())
    if (held->Count().Value() != 0)
      return held.get();
  return nullptr;
}

int64_t GoldHeld() {
  const auto& held =
      GameModels::GameModelsRoot::BaseRoot().Inventory().ValuableElements().Elements();
  auto it = held.find("gold");
  // Widened to 64 bits, so differences between two readings are computed in that type.
  return it == held.end() ? 0 : int64_t{it->second->Amount().Value()};
}

// The requests queued while it lives whose data is a `Data`, in order.
template <class Data>
class RequestsMade {
 public:
  RequestsMade() {
    // Listening starts with the object and ends with it, as the listener storage is a member. It
    // has to be created before the taps whose requests it is to collect.
    Requests::Requester::Instance()->AddedEvent().AddListener(
        listener_, [this](const std::shared_ptr<Requests::IRequest>& request) {
          if (request != nullptr && dynamic_cast<const Data*>(&request->RequestData()) != nullptr)
            made_.push_back(request);
        });
  }
  const std::vector<std::shared_ptr<Requests::IRequest>>& Made() const { return made_; }

 private:
  WeakCallbacksStorage listener_;
  std::vector<std::shared_ptr<Requests::IRequest>> made_;
};

}  // namespace

bool ScriptedSession::OpenAChest(int maxFrames) {
  GameModels::BM_Chest* chest = HeldChest();
  if (chest == nullptr) {
    PassOver("open a chest", "no chest is held");
    return true;
  }
  Result open;
  open.action = "open a chest";
  open.requestType = "OpenChestRequest";
  return Await(open, chest->GetOperationData_OpenChest().CreateRequest(), maxFrames);
}

bool ScriptedSession::StartTheEvent(int maxFrames) {
  const auto& available =
      GameModels::GameModelsRoot::BaseRoot().Events().AvailableEvents().Elements();
  // The test is needed before front() below, which must not be called on an empty list.
  if (available.empty()) {
    PassOver("open the event", "no event is available");
    return true;
  }
  Result open;
  open.action = "open the event";
  open.requestType = "OpenEventRequest";
  return Await(open, available.front()->StartEvent(), maxFrames);
}

// Collects the requests that the taps make and judges each of them, since one visit to the lootbox
// can open several chests.
bool ScriptedSession::TapToOpenAChest(int maxFrames) {
  if (HeldChest() == nullptr) {
    PassOver("open a chest", "no chest is held");
    return true;
  }
  // The main screen offers a held chest in the lootbox; its taps open it.
  RequestsMade<tavrel::OpenChestRequest> made;
  const int taps = TapThroughLootBox(client_, maxFrames, [this] { roads_->Update(); });
  if (taps > 0)
    client_.Out() << "player: lootbox: " << taps << " taps\n";
  // A chest was held, so no request at all is a failure. The sign of `taps` tells whether the
  // lootbox got stuck or did not come.
  if (made.Made().empty()) {
    Failed("open a chest",
           taps < 0 ? "the lootbox still shows after " + std::to_string(maxFrames) + " frames"
                    : "a chest is held but the lootbox did not offer it");
    return false;
  }
  bool succeeded = true;
  for (const auto& request : made.Made()) {
    Result open;
    open.action = "open a chest";
    open.requestType = "OpenChestRequest";
    // Await() stands first in the expression, so each request is awaited and recorded even after
    // an earlier one failed. The other order would skip the rest.
    succeeded = Await(open, request, maxFrames) && succeeded;
  }
  // All requests may have succeeded and the lootbox still cover the screen; that is not a success,
  // as later taps would not reach the main screen.
  return succeeded && taps >= 0;
}

// Goes through two widgets, the area's event button and then the popup's start button; the request
// comes from the second tap. Each part that does not appear is recorded as its own failure.
bool ScriptedSession::TapToStartTheEvent(int maxFrames) {
  const std::string action = "open the event";
  if (GameModels::GameModelsRoot::BaseRoot().Events().AvailableEvents().Elements().empty()) {
    PassOver(action, "no event is available");
    return true;
  }
  // The area that holds the event announces it on its floor.
  UI_AreaHUD* area = nullptr;
  PlayUntil(
      [&] {
        // Cleared on each frame so that an area whose button has gone out of reach since is not
        // kept.
        area = nullptr;
        if (!OnScreen(eScreenType::Ovenry))
          return false;
        for (UI_AreaHUD* hud : client_.Runtime().Scenes().FindComponents<UI_AreaHUD>())
          if (hud->IsReadyToTap() && taps_->PointOfUi(hud->eventBtn.Get()->GetSceneObject()).ok)
            area = hud;
        return area != nullptr;
      },
      maxFrames);
  if (area == nullptr) {
    Failed(action, "no area's event button can be tapped");
    return false;
  }
  // Cards can have come up while the area was awaited, and they would take the tap.
  SkipCoverCards();
  if (const TapResult tapped = taps_->TapUi(area->eventBtn.Get()->GetSceneObject()); !tapped) {
    Failed(action, "the event button: " + tapped.error);
    return false;
  }
  client_.Out() << "player: event: tapped the "
                << (area->Model() != nullptr ? area->Model()->EnvAreaTypeId() : std::string())
                << "'s event button\n";
  using Client::View::UI::Widgets::UI_EventsWidget;
  using Client::View::UI::Widgets::Frames::UI_EventsWidget_Frame;
  UI_EventsWidget* popup = nullptr;
  PlayUntil(
      [&] {
        // The popup is a widget over the screen and not a screen itself, so it is found through
        // its widget frame, which must be active: the frame can exist while it is closed.
        auto* frame = dynamic_cast<UI_EventsWidget_Frame*>(
            UI_Manager::Instance().GetWidgetFrame(eWidgetType::EventsInfo));
        popup = frame != nullptr && frame->IsActive().Value() ? frame->Content().Value() : nullptr;
        return popup != nullptr && popup->startBtn.Get() != nullptr &&
               taps_->PointOfUi(popup->startBtn.Get()->GetSceneObject()).ok;
      },
      maxFrames);
  if (popup == nullptr || popup->startBtn.Get() == nullptr) {
    Failed(action, "the events popup did not show");
    return false;
  }
  std::string why;
  std::shared_ptr<Requests::IRequest> request = TapForRequest(
      *taps_, popup->startBtn.Get()->GetSceneObject(),
      [](const google::protobuf::Message& data) {
        return dynamic_cast<const tavrel::OpenEventRequest*>(&data) != nullptr;
      },
      &why);
  if (request == nullptr) {
    Failed(action, why);
    return false;
  }
  client_.Out() << "player: event: tapped start\n";
  Result open;
  open.action = action;
  open.requestType = "OpenEventRequest";
  return Await(open, request, maxFrames);
}

bool ScriptedSession::CollectWelcome(int maxFrames) {
  // The first screen is chosen once the restaurant is loaded.
  PlayUntil([] { return CurrentScreenType().has_value(); }, maxFrames);
  // On any other first screen there is nothing to collect, which counts as success.
  if (!OnScreen(eScreenType::Welcome))
    return true;
  // Read before the tap, to tell the collected gold as a difference: 500 before and 620 after make
  // 120.
  const int64_t before = GoldHeld();
  std::string said;
  bool tapped = false;
  const bool closed = PlayUntil(
      [&] {
        if (!OnScreen(eScreenType::Welcome))
          return true;
        // Once a tap has landed the welcome screen is not looked for again, so it is tapped
        // successfully just once. The condition then waits for the screen to go, and a tap that
        // failed is tried again on the next frame.
        auto* welcome = tapped ? nullptr : ActiveComponent<UI_WelcomeScreen>(client_);
        if (welcome == nullptr || welcome->skipBtn.Get() == nullptr)
          return false;
        // Copied on each try before the tap, because the text goes with the screen.
        if (const Engine::TextLabel* text = welcome->revenueDescription.Get())
          said = text->Text();
        tapped = taps_->TapUi(welcome->skipBtn.Get()->GetSceneObject()).ok;
        return false;
      },
      maxFrames);
  if (!closed)
    return false;
  // The collect request's answer credits the gold.
  PlayUntil([&] { return client_.IsIdle(); }, maxFrames);
  client_.Out() << "player: welcome: collected "
                << GameModels::BM_ValuableElement::GetUiCount(
                       GameModels::BM_ValuableElement::cGoldTypeId,
                       static_cast<int32_t>(GoldHeld() - before), false)
                << " gold (the screen said \"" << said << "\")\n";
  return true;
}

// Each step gets the full maxFrames for itself, so the whole run can take many times that. The
// steps before the serving write a line when they fail but do not stop the run; the serving, the
// chest, the event and the shop decide whether the later steps are tried at all.
bool ScriptedSession::Run(int maxFrames) {
  std::ostream& out = client_.Out();
  const bool answered = TapThroughPlayerDialogs(client_, maxFrames, &out);
  // A player back after a while meets the welcome screen first.
  if (taps_ != nullptr && !CollectWelcome(maxFrames))
    out << "welcome: still shown after " << maxFrames << " frames\n";
  if (!PlayTutorial(maxFrames))
    out << "tutorial: not played after " << maxFrames << " frames\n";
  // The story brings the new profile's chests and spices on its way; the
  // steps after it find nothing left to do then.
  if (!PlayStory(maxFrames))
    out << "story: not played to its end\n";
  if (!PlayLootBox(maxFrames))
    out << "lootbox: still shown after " << maxFrames << " frames\n";
  if (!PlaySpiceStorage(maxFrames))
    out << "spices: the storage's table was not cleared\n";
  // A second story the save brings (unlocked in an earlier run) is played
  // before the serving, which its cutscene would stand in the way of.
  if (taps_ != nullptr && !PlaySecondStory(maxFrames))
    out << "second story: not played to its end\n";
  // Waits for the requests as well as for the count, so the last serving has its answer. With zero
  // or fewer orders asked for, the count is met from the start.
  bool succeeded =
      PlayUntil([&] { return player_->ServedOrders() >= options_.orders && !player_->IsWaiting(); },
                maxFrames);
  if (!succeeded) {
    out << "serve " << options_.orders << " orders: " << player_->ServedOrders() << " served after "
        << maxFrames << " frames\n";
    for (const std::string& problem : player_->Problems())
      out << "  " << problem << "\n";
  }
  // A dialog that was left unanswered fails the run even if the orders were served, and the
  // optional steps below are then skipped.
  succeeded = answered && succeeded;
  // The second level brings the second story: it waits for the player.
  if (succeeded && taps_ != nullptr && !PlaySecondStory(maxFrames))
    out << "second story: not played to its end\n";

  if (succeeded && options_.openChestAndEvent) {
    succeeded =
        (taps_ != nullptr ? TapToOpenAChest(maxFrames) : OpenAChest(maxFrames)) && succeeded;
    // The call stands before `succeeded`, so the event is tried even when the chest step failed,
    // and both end up in the report.
    succeeded =
        (taps_ != nullptr ? TapToStartTheEvent(maxFrames) : StartTheEvent(maxFrames)) && succeeded;
  }

  if (succeeded && taps_ != nullptr && !options_.shopDecorationLot.empty())
    succeeded = BuyAndPlaceFromShop(maxFrames) && succeeded;

  if (succeeded && !options_.realMoneyLot.empty())
    BuyForRealMoney(maxFrames);

  // Every answer in, so that each step reads as it ended.
  PlayUntil([&] { return !player_->IsWaiting() && client_.IsIdle(); }, maxFrames);
  // Each recorded step must have succeeded, the player's as well as the session's. One refused or
  // unanswered request therefore makes the run false, even if all the orders were served in the
  // end.
  for (const Result& result : Results()) {
    out << result.action << " (" << result.requestType << "): local " << result.localCode
        << ", server " << (result.answered ? std::to_string(result.serverCode) : "none") << "\n";
    succeeded = succeeded && result.Succeeded();
  }
  out << "orders served: " << player_->ServedOrders() << "\n";
  return succeeded;
}

}  // namespace CoreGame::App
