#pragma once
// ClientTestBed: the client on the bundled content (baked by the build into
// GAME_CONTENT_DIR), offline, on manual clocks, in a fresh data folder that
// goes when the test ends. Every log line of the test is captured, and every
// desync the client raises is written down by reason.
//
// A test's fixture derives from it and names its data folder:
//   class ClientUi : public ClientTest::ClientTestBed {
//    protected:
//     ClientUi() : ClientTestBed("client-ui") {}
//   };
// Make() starts one client (one at a time per process); Options() gives the
// options Make uses, for a test that changes one before starting it.
// Taps() touches the client Make started last as a finger does (the tap
// driver), e.g. Taps().TapTag("UI_OrderDetails_AcceptBtn"): a touch that
// finds nothing fails the test with a message naming what it looked for.
// Saved(), Save() and StopAndEditSave() read and write the offline save of
// the data folder, for a test that starts the client again on a profile
// edited between two runs:
//   auto client = Loaded();
//   StopAndEditSave(client, [](pdata::PDataGameBase& document) {
//     ClientTest::SetSavedToken(document, "gold", 50);
//   });
//   client = Loaded();
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "app/client/TapDriver.h"
#include "app/states/AppState_Lobby.h"
#include "core/components/GameTagsManager.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/logging/CapturingAppender.h"
#include "core/view/CameraManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "model/commerce/M_AbstractOperationData.h"
#include "model/inventory/BM_Chest.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/tasks/BM_Task.h"
#include "shell/config/GameConfigsAccessor.h"
#include "tests/app/client/support/OfflineSave.h"
#include "tests/shell/support/ShellTestRuntime.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/ui/cooking/UI_MultiOrdersScreen.h"
#include "view/ui/cooking/UI_OpenRecipeWidget.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/hud/UI_EnvObjProdHUD.h"
#include "view/ui/shell/UI_AttentionMask.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/ui/shop/UI_ShopScreen.h"
#include "view/ui/shop/UI_ShopScreen_Frame.h"
#include "view/ui/shop/UI_TradeLot.h"
#include "view/ui/shop/UI_WidgetsToggle.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject_Prod.h"
#include "view/world/ui/IUI_HandWidget.h"

#ifndef GAME_CONTENT_DIR
#error "the client tests need the baked content"
#endif

namespace ClientTest {

using Journal = std::vector<std::string>;

// The lines of a text, without their line ends.
inline Journal Lines(const std::string& text) {
  Journal lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Takes the cook's hand off the screen, for a test that fills the model's
// hand without an order: the hand on screen empties a hand that serves no
// order.
inline void RemoveCookHand(CoreGame::App::ClientApp& client) {
  CoreGame::UI_ScreenWidget* hand =
      CoreGame::UI_Manager::Instance().GetScreenWidget(CoreGame::eWidgetType::Hand);
  ASSERT_NE(hand, nullptr);
  Engine::Destroy(&hand->GetSceneObject());
  client.Step();
  ASSERT_EQ(IUI_HandWidget::FromUiManager(), nullptr);
}

// The screen point of the middle of the oven's first tap collider; none
// while the level shows no oven.
inline std::optional<glm::vec2> OvenOnScreen() {
  Engine::SceneObject* oven = CoreGame::GameTagsManager::Instance().TryFindEntity("EnvObject_oven");
  if (oven == nullptr || !CoreGame::CameraManager::IsAlive())
    return std::nullopt;
  const auto* collider = oven->GetComponentInChildren<Engine::Collider>();
  const glm::vec3 world =
      collider != nullptr ? collider->WorldBounds().center : oven->GetTransform().Position();
  const glm::vec3 screen =
      CoreGame::CameraManager::Instance().MainCamera().WorldToScreenPoint(world);
  return glm::vec2(screen.x, screen.y);
}

inline void TapAt(CoreGame::App::ClientApp& client, glm::vec2 at) {
  using Kind = Engine::PointerEvent::Kind;
  client.Runtime().Events().GetInput().PushPointer({Kind::Down, 0, at, {}, 0});
  client.Step();
  client.Runtime().Events().GetInput().PushPointer({Kind::Up, 0, at, {}, 0});
  client.Step();
  client.Step();
}

// Whether the first tutorial waits for the oven: its mask holds a target.
inline bool TutorialWaitsForTheOven() {
  return CoreGame::UI_AttentionMask::IsAlive() &&
         CoreGame::UI_AttentionMask::Instance().Target() != nullptr;
}

// The first story, tapped through as a player (nothing when none runs);
// with Leave it stops in the spice storage it meets on the way.
inline void PlayFirstStory(
    CoreGame::App::ClientApp& client,
    CoreGame::App::SpiceTableClearing spices = CoreGame::App::SpiceTableClearing::Atomize) {
  std::ostringstream storySteps;
  ASSERT_GE(CoreGame::App::TapThroughFirstStory(client, 6000, &storySteps, {}, spices), 0)
      << storySteps.str();
}

// A new profile's first tutorial tapped through as a player does (the
// session's tutorial step): the oven is tapped once the mask holds it, and
// the tutorial ends. With `played`, a profile that played it already is no
// failure and sets it.
inline void PlayFirstTutorialOnly(CoreGame::App::ClientApp& client, bool* played = nullptr) {
  bool tapped = false;
  const bool ended = CoreGame::App::TapThroughFirstTutorial(
      client, 1200, [] {}, &tapped);
  if (played != nullptr)
    *played = ended && !tapped;
  if (played != nullptr && *played)
    return;
  ASSERT_TRUE(tapped) << "the first tutorial never showed the oven, or the oven took no tap";
  ASSERT_TRUE(ended) << "the first tutorial did not end";
}

// Plays the first run of a new profile as a player does, for tests that
// start one and then play the restaurant: waits for the mask on the oven,
// taps the oven, and steps until no tutorial cutscene is left running; then
// plays the first story that follows, which brings the lootbox's chests and
// the spice tip into the spice storage on its way, whose table the player
// clears as `spices` says (Leave: the test goes on in the storage, the
// table as the chests filled it, the story waiting for a tap on the story
// guest's bubble). Without a story the chests and the spices come after
// the tutorial.
inline void PlayFirstTutorial(
    CoreGame::App::ClientApp& client,
    CoreGame::App::SpiceTableClearing spices = CoreGame::App::SpiceTableClearing::Atomize) {
  bool played = false;
  PlayFirstTutorialOnly(client, &played);
  if (::testing::Test::HasFatalFailure() || played)
    return;
  // The tutorial's camera move ends.
  const Engine::Transform& eye = CoreGame::CameraManager::Instance().MainCamera().GetTransform();
  for (int i = 0, still = 0; i < 900 && still < 10; ++i) {
    const glm::vec3 before = eye.Position();
    client.Step();
    still = eye.Position() == before ? still + 1 : 0;
  }
  PlayFirstStory(client, spices);
  if (::testing::Test::HasFatalFailure())
    return;
  // The main screen offers the new profile's chests: a player taps through
  // the lootbox until the main screen is back.
  ASSERT_GE(CoreGame::App::TapThroughLootBox(client, 6000, {}), 0)
      << "the lootbox did not give the main screen back";
  // The crate's spices wait on the table: the tip leads into the storage,
  // which closes once the table is clear.
  std::ostringstream spiceSteps;
  ASSERT_GE(CoreGame::App::TapThroughSpiceStorage(client, 3000, spices, &spiceSteps, {}), 0)
      << spiceSteps.str();
  if (spices == CoreGame::App::SpiceTableClearing::Leave)
    return;
  ASSERT_TRUE(client.StepUntilIdle(600));
  ASSERT_EQ(CoreGame::UI_Manager::Instance().CurrentScreen()->Value(),
            CoreGame::eScreenType::Ovenry);
  // The tap also reached the oven, which showed its cooking HUD: it goes,
  // so the test starts from the plain main screen.
  if (Engine::SceneObject* ovenObject =
          CoreGame::GameTagsManager::Instance().TryFindEntity("EnvObject_oven"))
    if (auto* prod = ovenObject->GetComponent<V_EnvObject_Prod>())
      if (Engine::SceneObject* hudObject = prod->ProgressHUDObject())
        if (auto* hud = hudObject->GetComponent<CoreGame::UI_EnvObjProdHUD>())
          if (hud->CookingHud() != nullptr)
            hud->CookingHud()->ShowWidget(false);
  client.Step();
}

// The tap driver of a test: each touch that finds nothing adds a failure
// with the driver's message and returns false (ASSERT_TRUE it to stop).
class TestTaps {
 public:
  using TapDriver = CoreGame::App::TapDriver;
  explicit TestTaps(CoreGame::App::ClientApp& client) : driver_(client) {}

  bool TapAt(glm::vec2 at, int framesAfter = TapDriver::cFramesAfterTap) {
    return Check(driver_.TapAt(at, framesAfter));
  }
  bool TapTag(std::string_view tag, int framesAfter = TapDriver::cFramesAfterTap) {
    return Check(driver_.TapTag(tag, framesAfter));
  }
  bool TapUi(const Engine::SceneObject& element, int framesAfter = TapDriver::cFramesAfterTap) {
    return Check(driver_.TapUi(element, framesAfter));
  }
  bool TapWorldObject(const Engine::SceneObject& object,
                      int framesAfter = TapDriver::cFramesAfterTap) {
    return Check(driver_.TapWorldObject(object, framesAfter));
  }
  // A drag: a press, moves, a release, each with its frame.
  bool PressAt(glm::vec2 at) { return Check(driver_.PressAt(at)); }
  bool PressTag(std::string_view tag) { return Check(driver_.PressTag(tag)); }
  bool PressWorldObject(const Engine::SceneObject& object) {
    return Check(driver_.PressWorldObject(object));
  }
  void MoveTo(glm::vec2 at) { driver_.MoveTo(at); }
  void Release() { driver_.Release(); }
  // The screen point a tap on the tag would take, without touching.
  std::optional<glm::vec2> PointOfTag(std::string_view tag) {
    const CoreGame::App::TapResult point = driver_.PointOfTag(tag);
    if (!Check(point))
      return std::nullopt;
    return point.at;
  }
  TapDriver& Driver() { return driver_; }

 private:
  static bool Check(const CoreGame::App::TapResult& result) {
    if (!result)
      ADD_FAILURE() << result.error;
    return result.ok;
  }

  TapDriver driver_;
};

class ClientTestBed : public ::testing::Test {
 protected:
  explicit ClientTestBed(std::string_view folder) : data(ShellTest::FreshTempDir(folder)) {}
  ~ClientTestBed() override {
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }

  // The first object named `name` at or below `root`, depth first.
  static Engine::SceneObject* Find(Engine::SceneObject& root, const std::string& name) {
    if (root.Name() == name)
      return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
      if (Engine::SceneObject* found = Find(root.Child(i), name))
        return found;
    return nullptr;
  }

  // Starts over as a fresh device would: an empty data folder (a new
  // profile), no output yet and the clocks at their first moment, so that
  // runs on the same seed match.
  void NewProfile() {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    out.str("");
    clock.SetUtcNowMs(1'700'000'000'000);
    clock.SetFrameCount(0);
    realtime.Set(100.0);
  }

  CoreGame::App::ClientOptions Options(std::optional<uint64_t> seed = std::nullopt) {
    CoreGame::App::ClientOptions options;
    options.randomSeed = seed;
    options.contentRoot = GAME_CONTENT_DIR;
    options.dataFolder = data;
    options.out = &out;
    options.clock = &clock;
    options.realtime = &realtime;
    return options;
  }

  std::unique_ptr<CoreGame::App::ClientApp> Make(std::optional<uint64_t> seed = std::nullopt) {
    return Make(Options(seed));
  }

  std::unique_ptr<CoreGame::App::ClientApp> Make(const CoreGame::App::ClientOptions& options) {
    taps_.reset();
    auto client = std::make_unique<CoreGame::App::ClientApp>(options);
    taps_.emplace(*client);
    // One listener however many clients the test starts.
    desyncListener_.Clear();
    CoreGame::App::AppState::StatePrepareToDesyncEvent().AddListener(
        desyncListener_, [this](CoreGame::AppState*, CoreGame::eDesyncStateReason reason) {
          desyncs.push_back(std::string(CoreGame::ToString(reason)));
        });
    return client;
  }

  // A client loaded and played through a new profile's first run, with what
  // that run started finished.
  std::unique_ptr<CoreGame::App::ClientApp> Loaded() { return Loaded(Options()); }
  std::unique_ptr<CoreGame::App::ClientApp> Loaded(const CoreGame::App::ClientOptions& options) {
    auto client = Make(options);
    EXPECT_TRUE(client->StepUntilLoaded(600)) << out.str();
    PlayFirstTutorial(*client);
    client->StepUntilIdle(120);
    return client;
  }

  // The offline save of the data folder, read and written whole.
  pdata::PDataGameBase Saved() const { return ReadOfflineSave(data); }
  void Save(const pdata::PDataGameBase& document) const { WriteOfflineSave(data, document); }
  // Lets `client` finish what it sends, stops it, and edits the save it
  // leaves: edit(document). A client that does not finish is stopped and
  // fails the test, its save left as it was.
  template <class Edit>
  void StopAndEditSave(std::unique_ptr<CoreGame::App::ClientApp>& client, Edit&& edit) {
    const bool idle = client->StepUntilIdle(600);
    client.reset();
    ASSERT_TRUE(idle) << "the client did not finish what it sent";
    pdata::PDataGameBase document = Saved();
    edit(document);
    Save(document);
  }

  // How much of the valuable token the player holds (gold in hundredths).
  static int64_t Held(std::string_view token) {
    const auto& held =
        GameModels::GameModelsRoot::BaseRoot().Inventory().ValuableElements().Elements();
    const auto it = held.find(std::string(token));
    return it != held.end() && it->second ? it->second->Amount().Value() : 0;
  }
  static int64_t Gold() { return Held(GameModels::BM_ValuableElement::cGoldTypeId); }

  // The screen showing, if any.
  static std::optional<CoreGame::eScreenType> Current() {
    CoreGame::UI_ScreensControllerBase* controller =
        CoreGame::UI_Manager::Instance().ScreensController();
    return controller != nullptr ? controller->CurrentScreen() : std::nullopt;
  }

  // The first T on the screen showing.
  template <class T>
  static T* OnCurrentScreen() {
    CoreGame::UI_Screen* screen = CoreGame::UI_Manager::Instance().CurrentScreenPtr();
    return screen != nullptr ? screen->GetSceneObject().GetComponentInChildren<T>() : nullptr;
  }

  // A finger's tap on the element as the screen shows it (the tap driver),
  // then frames until the screens have finished switching.
  void Tap(const Engine::SceneObject& element, int framesAfter = 90) {
    EXPECT_TRUE(Taps().TapUi(element, framesAfter));
  }
  static void Frames(CoreGame::App::ClientApp& client, int count) {
    for (int i = 0; i < count; ++i)
      client.Step();
  }
  // The restaurant played by taps, the scripted player serving every
  // customer, until `reached` holds (within `maxFrames`); then the client
  // finishes what it sent. With `toMainScreen`, the cards the level-ups left
  // are skipped as a player does, until the main screen shows with none
  // over it.
  void ServeByTapsUntil(CoreGame::App::ClientApp& client,
                        const std::function<bool()>& reached,
                        int maxFrames,
                        bool toMainScreen = true) {
    CoreGame::App::ScriptedSession::Options play;
    play.orders = -1;
    play.openChestAndEvent = false;
    play.taps = true;
    CoreGame::App::ScriptedSession session(client, play);
    ASSERT_TRUE(session.PlayUntil(reached, maxFrames))
        << "level " << GameModels::GameModelsRoot::BaseRoot().Account().AccountLevel().Value()
        << "\n"
        << out.str();
    ASSERT_TRUE(client.StepUntilIdle(600));
    if (!toMainScreen)
      return;
    // A level-up card shows over the main screen, and takes a tap once its
    // entrance is over: it is skipped too. A chest the play earned (the
    // daily chest's stars) is opened.
    for (int i = 0; i < 10; ++i) {
      if (Current() == CoreGame::eScreenType::LootBox) {
        ASSERT_GE(CoreGame::App::TapThroughLootBox(client, 6000, {}), 0);
      }
      bool skipped = false;
      for (int frame = 0; frame < 60 && !skipped; ++frame) {
        skipped = CoreGame::App::TapToSkipNewItemPopup(Taps().Driver());
        if (!skipped)
          client.Step();
      }
      client.StepUntilIdle(120);
      if (!skipped && Current() == CoreGame::eScreenType::Ovenry)
        break;
    }
    ASSERT_EQ(Current(), CoreGame::eScreenType::Ovenry);
    // A card left over the main screen is skipped too, and a recipe the
    // last order discovered is confirmed.
    for (int i = 0; i < 10; ++i) {
      auto* recipe = dynamic_cast<CoreGame::UI_OpenRecipeWidget_Frame*>(
          CoreGame::UI_Manager::Instance().GetWidgetFrame(CoreGame::eWidgetType::OpenRecipe));
      CoreGame::UI_OpenRecipeWidget* popup =
          recipe != nullptr && recipe->IsShowing().Value() ? recipe->Content().Value() : nullptr;
      if (popup != nullptr && popup->okButton.Get() != nullptr)
        ASSERT_TRUE(Taps().TapUi(popup->okButton.Get()->GetSceneObject(), 30));
      else if (!CoreGame::App::TapToSkipNewItemPopup(Taps().Driver()))
        break;
      client.StepUntilIdle(120);
    }
  }

  // The shop when it is the screen showing, and the edit HUD the editor
  // shows over the object it places.
  static CoreGame::UI_ShopScreen_Frame* ShopFrame() {
    return dynamic_cast<CoreGame::UI_ShopScreen_Frame*>(
        CoreGame::UI_Manager::Instance().CurrentScreenPtr());
  }
  static CoreGame::UI_EditEnvObjectHUD* EditHud() {
    return CoreGame::UI_Manager::Instance()
        .RootRect()
        ->GetSceneObject()
        .GetComponentInChildren<CoreGame::UI_EditEnvObjectHUD>();
  }
  // How many objects of the type stand placed in the restaurant.
  static int32_t Placed(const std::string& envObjectType) {
    const auto& placed =
        GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().ExistedObjects();
    const auto it = placed.find(envObjectType);
    return it == placed.end() ? 0 : it->second;
  }
  // The shop opened by a tap on the main HUD's shop button: its content,
  // or null (the test has failed).
  CoreGame::UI_ShopScreen* OpenShop() {
    CoreGame::UI_ScreenWidget* hud =
        CoreGame::UI_Manager::Instance().GetScreenWidget(CoreGame::eWidgetType::HUD_Bottom);
    Engine::SceneObject* button = hud != nullptr ? Find(hud->GetSceneObject(), "ShopBtn") : nullptr;
    if (button == nullptr) {
      ADD_FAILURE() << "the main HUD has no shop button";
      return nullptr;
    }
    if (!Taps().TapUi(*button, 90))
      return nullptr;
    CoreGame::UI_ShopScreen_Frame* frame = ShopFrame();
    CoreGame::UI_ShopScreen* shop = frame != nullptr ? frame->Content().Value() : nullptr;
    if (shop == nullptr)
      ADD_FAILURE() << "the shop button showed no shop";
    return shop;
  }
  // A player's tap on the shop's tab button at `index` (0 the ingredients,
  // 1 the furniture, 2 the decoration), then the frames the tab takes to
  // show.
  void TapShopTab(CoreGame::App::ClientApp& client, int32_t index) {
    CoreGame::UI_ShopScreen_Frame* frame = ShopFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->Content().Value(), nullptr);
    CoreGame::UI_WidgetsToggle* toggle = frame->Content().Value()->tabsToggle.Get();
    ASSERT_NE(toggle, nullptr);
    const CoreGame::UI_WidgetsToggle::Toggle* tab = toggle->At(static_cast<size_t>(index));
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->button.Get(), nullptr);
    ASSERT_TRUE(Taps().TapUi(tab->button.Get()->GetSceneObject(), 30));
    Frames(client, 30);
    ASSERT_EQ(toggle->CurrentIndex(), index) << "the tab button's tap shows its tab";
  }
  // A shop lot bought as a player does: its buy button opens the editor,
  // whose purchase button buys the object and places it on a free cell;
  // `framesAfter` frames follow that tap.
  void BuyAndPlace(CoreGame::UI_TradeLot& lot, int framesAfter = 210) {
    ASSERT_NE(lot.BuyButton(), nullptr);
    Tap(lot.BuyButton()->GetSceneObject());
    CoreGame::UI_EditEnvObjectHUD* hud = EditHud();
    ASSERT_NE(hud, nullptr) << "the editor places the bought object";
    ASSERT_NE(hud->purchaseButton.Get(), nullptr);
    ASSERT_TRUE(Taps().TapUi(hud->purchaseButton.Get()->GetSceneObject(), framesAfter));
  }

  // The cook's hand, the appliance that stores an ingredient, and whether an
  // appliance cooks (a cooking one is tapped last).
  static CoreGame::UI_HandWidget* Hand() {
    return dynamic_cast<CoreGame::UI_HandWidget*>(IUI_HandWidget::FromUiManager());
  }
  // On the multi-orders screen of `task`: a view for each of its orders with
  // a separator between two; its serve button puts the first order in the
  // hand, back on the main screen.
  void ServeTheFirstOrderFromTheMultiOrdersScreen(GameModels::Base::Tasks::BM_Task& task) {
    const auto orders = task.TryFindSubTasks<GameModels::BM_SubTask_Order>(false);
    ASSERT_FALSE(orders.empty());
    ASSERT_EQ(Current(), CoreGame::eScreenType::MultiOrders);
    auto* screen = OnCurrentScreen<CoreGame::UI_MultiOrdersScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->OrdersViews().size(), orders.size());
    EXPECT_EQ(screen->Separators().size(), orders.size() - 1);
    ASSERT_NE(screen->actionBtn.Get(), nullptr);
    ASSERT_TRUE(Taps().TapUi(screen->actionBtn.Get()->GetSceneObject(), 60));
    Taps().Driver().Frames(30);
    ASSERT_EQ(Current(), CoreGame::eScreenType::Ovenry);
    CoreGame::UI_HandWidget* hand = Hand();
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->TaskIsEquals(&task));
    EXPECT_EQ(hand->CurrentOrder(), orders.front());
  }
  static V_EnvObject* Storing(const std::string& token) {
    for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements()) {
      const config_game::EnvObjType* type =
          CoreGameImpl::GameConfigsAccessor::Instance()->EnvObjects().TryFind(
              view->EnvObjectTypeId());
      if (type != nullptr && type->has_prod() && type->prod().storedtokentypeid() == token)
        return view;
    }
    return nullptr;
  }
  static bool Cooks(const V_EnvObject& view) {
    auto* prod = dynamic_cast<GameModels::BM_EnvObject_Prod*>(view.CurrentModel());
    return prod != nullptr && prod->MaxCookingCount().Value() != 0;
  }
  // One tap on each appliance whose ingredient the hand's dish needs, the
  // one that cooks last.
  void CookWhatTheHandNeeds(CoreGame::App::ClientApp& client) {
    CoreGame::UI_HandWidget* hand = Hand();
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(hand->FixedRecipe(), nullptr);
    std::vector<std::string> ingredients = hand->FixedRecipe()->SortedIngridients();
    std::stable_partition(ingredients.begin(), ingredients.end(), [](const std::string& token) {
      const V_EnvObject* view = Storing(token);
      return view != nullptr && !Cooks(*view);
    });
    for (const std::string& token : ingredients) {
      if (GameModels::BM_Recipe::IsOperationIngridient(token))
        continue;
      V_EnvObject* appliance = Storing(token);
      ASSERT_NE(appliance, nullptr) << token;
      ASSERT_TRUE(Taps().TapWorldObject(appliance->GetSceneObject())) << token;
      ASSERT_TRUE(client.StepUntilIdle(120)) << token;
      Frames(client, 2);
    }
  }

  // Touches on the client Make started last, while it lives.
  TestTaps& Taps() {
    if (!taps_)
      throw std::logic_error("Taps() before Make()");
    return *taps_;
  }

  // Error and fatal lines of the test, for "nothing went wrong" checks.
  Journal Errors() const {
    Journal errors;
    for (const auto& e : capture.Events()) {
      if (e.level >= CoreGame::Level::ERROR)
        errors.push_back(e.loggerName + ": " + e.Msg() + " " + e.exceptionText);
    }
    return errors;
  }

  std::filesystem::path data;
  Engine::ManualClock clock{1'700'000'000'000};
  Engine::ManualRealtimeClock realtime{100.0};
  Engine::Time::RealtimeScoped realtimeScope{realtime};
  std::ostringstream out;
  CoreGame::ScopedLogCapture capture;
  CoreGame::WeakCallbacksStorage listeners;
  Journal desyncs;

 private:
  CoreGame::WeakCallbacksStorage desyncListener_;
  std::optional<TestTaps> taps_;
};

}  // namespace ClientTest
