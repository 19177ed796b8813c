// Scripted touches on the sample restaurant through the real client: the
// level scene's gesture router and camera rig turn pointer events into a
// tap on an appliance that reaches its cooking HUD, a tap on a customer that
// reaches the customer's HUD, a drag that pans the camera while a
// customer's bubble keeps its place above her head, and into a long press
// that fills its ring under the finger and opens the placement editor on a
// table, a drag that moves it (the watch command's frames show
// it) and a confirmation that the offline fake server applies to the model.
// A touch on a UI control lying over something of the world makes exactly
// one interaction: the UI takes its touches first, the world gets only what
// the UI did not take. The cutscene runtime's global game state alone sets the router's three
// input switches; a desync turns them off and the reload's loading turns
// gesture input back on. The client also starts the developer overlay and
// releases it when it goes.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/WatchRecorder.h"
#include "core/app/AppState.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "core/helpers/EventTriggerExtension.h"
#include "core/view/CameraManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GestureManager.h"
#include "engine/input/Input.h"
#include "engine/input/LongPressGesture.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "model/state/environment/BM_EnvObject.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/MainScreenHud.h"
#include "view/cutscenes/runtime/CS_GlobalGameState.h"
#include "view/ui/controls/UI_ProgressViews.h"
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_EnvObjProdHUD.h"
#include "view/ui/hud/UI_InteractionElement.h"
#include "view/ui/hud/UI_SelectObjProgressHUD.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/shop/UI_EnvironmentEditorScreen.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/debug/DebugManager.h"
#include "view/world/environment/V_Character.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObjectEditor.h"
#include "view/world/environment/V_EnvObject_Prod.h"
#include "view/world/input/MissclickExclusiveContainer.h"
#include "view/world/input/V_LobbyGameControl.h"
#include "view/world/ui/IUI_Manager.h"

namespace {

using ClientTest::Journal;
using CoreGame::App::ClientApp;

class ClientInputTest : public ClientTest::ClientTestBed {
 protected:
  ClientInputTest() : ClientTestBed("client-input") {}
  ~ClientInputTest() override { Engine::Screen::SetSize(1080, 1920); }

  // With `watched`, the watch command's recorder is made with the client,
  // as the executable makes it, on a small screen of the pictures' size (so
  // a picture's pixels are the screen's points); it draws only the frames
  // Watched() steps.
  void Start(bool watched = false) {
    client = Make(7);
    if (watched) {
      Engine::Screen::SetSize(270, 480);
      CoreGame::App::WatchOptions options;
      options.width = 270;
      options.height = 480;
      options.folder = data / "frames";
      recorder = std::make_unique<CoreGame::App::WatchRecorder>(client->Runtime(), options, out);
    }
    ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
    ClientTest::PlayFirstTutorial(*client);
    Frames(30);
    ASSERT_TRUE(V_LobbyGameControl::IsAlive());
    ASSERT_TRUE(CameraRig::IsAlive());
    ASSERT_TRUE(V_EnvManager::IsAlive());
    // No owner wants a channel closed: the global game state opened all
    // three when the loading started.
    ASSERT_NE(CoreGame::CS_GlobalGameState::Instance(), nullptr);
    ASSERT_EQ(Switches(), "111");
  }
  // The router's camera, scene-overlay and UI switches (1: on).
  static std::string Switches() {
    const V_LobbyGameControl& router = V_LobbyGameControl::Instance();
    std::string s;
    s += router.IsCameraControlEnabled() ? '1' : '0';
    s += router.IsSceneOverlayControlEnabled() ? '1' : '0';
    s += router.IsUiControlEnabled() ? '1' : '0';
    return s;
  }
  void Tap(glm::vec2 at) { Taps().TapAt(at); }
  // One frame drawn by the watch recorder, read back from its file.
  Engine::Texture Watched() {
    client->AddFrameHooks(recorder.get());
    client->Step();
    client->RemoveFrameHooks(recorder.get());
    EXPECT_FALSE(recorder->Written().empty());
    std::ifstream in(recorder->Written().back(), std::ios::binary);
    std::string error;
    auto image = Engine::PngCodec::ReadPng(
        std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}}, error);
    EXPECT_TRUE(image) << error;
    return image ? std::move(*image) : Engine::Texture{};
  }
  // The colour at a screen point (y from the bottom), or black outside.
  static glm::ivec3 Colour(const Engine::Texture& image, glm::ivec2 at) {
    const int y = image.height - 1 - at.y;
    if (at.x < 0 || y < 0 || at.x >= image.width || y >= image.height)
      return glm::ivec3(0);
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(at.x)) *
        4u;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
  }
  // The lowest and highest screen rows (y from the bottom) of the column
  // through `at`, within `reach` rows of it, that have `colour`; {-1, -1}
  // when none has.
  static glm::ivec2 RowsOf(const Engine::Texture& image,
                           glm::ivec2 at,
                           glm::ivec3 colour,
                           int reach) {
    glm::ivec2 rows(-1);
    for (int y = at.y - reach; y <= at.y + reach; ++y) {
      if (Colour(image, {at.x, y}) != colour)
        continue;
      rows.x = rows.x < 0 ? y : rows.x;
      rows.y = y;
    }
    return rows;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      client->Step();
  }
  static glm::vec2 ScreenOf(const glm::vec3& world) {
    const glm::vec3 screen =
        CoreGame::CameraManager::Instance().MainCamera().WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  // The middle of the view's first tap collider.
  static glm::vec3 TapPoint(const V_EnvObject& view) {
    const auto* collider = view.GetSceneObject().GetComponentInChildren<Engine::Collider>();
    EXPECT_NE(collider, nullptr) << view.GetSceneObject().Name();
    return collider != nullptr ? collider->WorldBounds().center : view.GetTransform().Position();
  }
  // A control under `parent`: an image of `size` pixels centred at a
  // screen point (the UI's canvases have no scaler, so their world
  // placement is in pixels).
  static Engine::SceneObject& UiControlAt(Engine::SceneObject& parent,
                                          const std::string& name,
                                          glm::vec2 at,
                                          glm::vec2 size) {
    Engine::SceneObject& o = parent.CreateChild(name, Engine::TransformKind::Rect);
    Engine::RectTransform* r = o.GetRectTransform();
    r->SetAnchorMin({0.5f, 0.5f});
    r->SetAnchorMax({0.5f, 0.5f});
    r->SetSizeDelta(size);
    o.GetTransform().SetPosition({at.x, at.y, 0.0f});
    o.AddComponent<Engine::Image>();
    return o;
  }
  // The topmost graphic under a screen point.
  static Engine::SceneObject* TopUiAt(glm::vec2 at) {
    std::vector<Engine::RaycastResult> hits;
    Engine::EventSystem::Current()->RaycastAll(at, hits);
    return hits.empty() ? nullptr : hits.front().gameObject;
  }
  // A customer who sits with an order bubble the player may tap.
  V_Character* WaitForACustomer() {
    for (int i = 0; i < 60 * 180; ++i) {
      client->Step();
      for (V_Character* c : client->Runtime().Scenes().FindComponents<V_Character>())
        if (c->IsActiveAndEnabled() && c->HudShowsOrderBubble() && c->IsReadyToTap())
          return c;
    }
    return nullptr;
  }
  static Engine::Collider* TapColliderOf(const V_Character& character) {
    std::vector<Engine::Collider*> colliders;
    character.GetSceneObject().GetComponentsInChildren(colliders);
    for (Engine::Collider* c : colliders)
      if (c->GetSceneObject().Layer() == V_ConstantStorage::cUnitsInteractionLayerId())
        return c;
    return nullptr;
  }
  glm::vec3 MainCameraPosition() const {
    return CoreGame::CameraManager::Instance().MainCamera().GetTransform().Position();
  }
  // A finger dragged from `from` by `by` pixels in twelve frames.
  void Drag(glm::vec2 from, glm::vec2 by) {
    Taps().PressAt(from);
    for (int i = 1; i <= 12; ++i)
      Taps().MoveTo(from + by * (static_cast<float>(i) / 12.0f));
    Taps().Release();
    Frames(1);
  }
  static V_EnvObject* Find(const std::string& type) {
    for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
      if (view->EnvObjectTypeId() == type)
        return view;
    return nullptr;
  }

  std::unique_ptr<ClientApp> client;
  std::unique_ptr<CoreGame::App::WatchRecorder> recorder;
};

TEST_F(ClientInputTest, ATapOnTheOvenReachesItsCookingHud) {
  Start();
  auto* oven = dynamic_cast<V_EnvObject_Prod*>(Find("oven"));
  ASSERT_NE(oven, nullptr);
  Engine::SceneObject* hudObject = oven->ProgressHUDObject();
  ASSERT_NE(hudObject, nullptr) << "the oven loads its cooking HUD";
  // The oven's template carries the real production HUD; the tap shows its
  // cooking HUD (the cook's hand is closed).
  auto* hud = hudObject->GetComponent<CoreGame::UI_EnvObjProdHUD>();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->CookingHud(), nullptr);
  ASSERT_FALSE(hud->CookingHud()->IsActive().Value());
  int clicks = 0;
  oven->ClickEvent().AddListener(listeners, [&](IUI_TapHandler*) { ++clicks; });

  ASSERT_TRUE(Taps().TapWorldObject(oven->GetSceneObject()));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(hud->CookingHud()->IsActive().Value());
  EXPECT_EQ(Errors(), ClientTest::Journal{});
}

TEST_F(ClientInputTest, ATapOnACustomerReachesItsHudUnlessOnlyTheOvenMayTakeTouches) {
  Start();
  // Customers come in from the street, sit and show their order bubbles.
  V_Character* customer = nullptr;
  for (int i = 0; i < 60 * 180 && customer == nullptr; ++i) {
    client->Step();
    for (V_Character* c : client->Runtime().Scenes().FindComponents<V_Character>())
      if (c->IsActiveAndEnabled() && c->HudShowsOrderBubble() && c->IsReadyToTap())
        customer = c;
  }
  ASSERT_NE(customer, nullptr) << "a customer waits with an order";
  ASSERT_NE(dynamic_cast<CoreGame::UI_CharacterHUD*>(customer->Hud()), nullptr)
      << "the customer wears the real character HUD";
  CoreGame::UI_ScreensControllerBase* screens =
      CoreGame::UI_Manager::Instance().ScreensController();
  ASSERT_NE(screens, nullptr);
  ASSERT_EQ(screens->CurrentScreen(), CoreGame::eScreenType::Ovenry);
  // The middle of its tap collider.
  std::vector<Engine::Collider*> colliders;
  customer->GetSceneObject().GetComponentsInChildren(colliders);
  const Engine::Collider* tapCollider = nullptr;
  for (const Engine::Collider* c : colliders)
    if (c->GetSceneObject().Layer() == V_ConstantStorage::cUnitsInteractionLayerId())
      tapCollider = c;
  ASSERT_NE(tapCollider, nullptr);
  const glm::vec2 at = ScreenOf(tapCollider->WorldBounds().center);

  // While the oven alone may take touches, the tap is a miss-click.
  auto* oven = Find("oven");
  ASSERT_NE(oven, nullptr);
  MissclickExclusiveContainer& exclusives = MissclickExclusiveContainer::Instance();
  int missclicks = 0;
  exclusives.OnMissclickEvent().AddListener(listeners, [&] { ++missclicks; });
  exclusives.AddExclusive(oven->GetSceneObject(), true);
  Tap(at);
  EXPECT_EQ(missclicks, 1);
  EXPECT_EQ(screens->CurrentScreen(), CoreGame::eScreenType::Ovenry);

  // Then the customer's order bubble opens the order screen.
  exclusives.RemoveExclusive(oven->GetSceneObject(), true);
  Tap(at);
  EXPECT_EQ(missclicks, 1);
  EXPECT_EQ(screens->CurrentScreen(), CoreGame::eScreenType::OrderScreen);
  EXPECT_EQ(Errors(), ClientTest::Journal{});
}

TEST_F(ClientInputTest, ATouchOnUiOverTheWorldMakesExactlyOneInteraction) {
  Start();
  Journal interactions;
  // Every handler's call counts, so one that runs twice shows; only the
  // scroll list's value stream notes one entry however often it changes.
  const auto note = [&](const char* what) { interactions.push_back(what); };
  const auto noteStream = [&](const char* what) {
    if (interactions.empty() || interactions.back() != what)
      interactions.push_back(what);
  };
  auto* oven = Find("oven");
  ASSERT_NE(oven, nullptr);
  oven->ClickEvent().AddListener(listeners, [&](IUI_TapHandler*) { note("oven"); });
  V_Character* customer = WaitForACustomer();
  ASSERT_NE(customer, nullptr) << "a customer waits with an order";
  customer->ClickEvent().AddListener(listeners, [&](IUI_TapHandler*) { note("customer"); });
  Engine::Collider* customerCollider = TapColliderOf(*customer);
  ASSERT_NE(customerCollider, nullptr);
  auto* hud = dynamic_cast<CoreGame::UI_CharacterHUD*>(customer->Hud());
  ASSERT_NE(hud, nullptr);
  CoreGame::UI_InteractionElement* bubble = hud->CurrentAvailableInteraction();
  ASSERT_NE(bubble, nullptr);
  auto* trigger = bubble->GetSceneObject().GetComponentInChildren<Engine::EventTrigger>(true);
  ASSERT_NE(trigger, nullptr) << "the bubble takes pointer clicks itself";
  CoreGame::EventTriggerExtension::AddPointerClickListener(*trigger,
                                                           [&](auto&) { note("bubble"); });
  Engine::SceneObject& ui = CoreGame::UI_Manager::Instance().GetSceneObject();
  CoreGame::UI_ScreensControllerBase* screens =
      CoreGame::UI_Manager::Instance().ScreensController();
  ASSERT_NE(screens, nullptr);

  // With nothing over it, a drag on the floor pans the camera (what the
  // scroll list's case must not do).
  const glm::vec2 floor(540.0f, 700.0f);
  const glm::vec2 along(0.0f, 240.0f);
  ASSERT_EQ(TopUiAt(floor), nullptr);
  glm::vec3 camera = MainCameraPosition();
  Drag(floor, along);
  ASSERT_NE(MainCameraPosition(), camera) << "the floor pans the camera";
  Frames(120);  // its glide runs out

  struct Case {
    const char* name;
    std::function<glm::vec2()> place;  // builds the control, gives its point
    glm::vec2 drag;                    // zero: a tap
    Journal expected;
  };
  Engine::SceneObject* control = nullptr;
  const Case cases[] = {
      {"a button over the oven",
       [&] {
         const glm::vec2 at = ScreenOf(TapPoint(*oven));
         control = &UiControlAt(ui, "button", at, {120.0f, 120.0f});
         control->AddComponent<Engine::Button>().OnClick().AddListener([&] { note("button"); });
         return at;
       },
       {},
       {"button"}},
      {"a scroll list over the floor",
       [&] {
         control = &UiControlAt(ui, "list", floor, {400.0f, 400.0f});
         auto& scroll = control->AddComponent<Engine::ScrollRect>();
         Engine::SceneObject& content =
             control->CreateChild("content", Engine::TransformKind::Rect);
         content.GetRectTransform()->SetSizeDelta({400.0f, 1600.0f});
         scroll.SetContent(content.GetRectTransform());
         scroll.SetHorizontal(false);
         scroll.OnValueChanged().AddListener([&](glm::vec2) { noteStream("list"); });
         return floor;
       },
       along,
       {"list"}},
      {"a bubble over its own character",
       [&] {
         // The bubble floats over the head; a tap box grown up into it makes
         // the bubble lie over its character. A point of the bubble under
         // which the ray meets the character:
         auto* box = dynamic_cast<Engine::BoxCollider*>(customerCollider);
         EXPECT_NE(box, nullptr);
         if (box != nullptr) {
           box->SetCenter(box->Center() + glm::vec3(0.0f, box->Size().y * 2.0f, 0.0f));
           box->SetSize(box->Size() * glm::vec3(1.0f, 5.0f, 1.0f));
         }
         // (the bubble's canvas stands in the world)
         const auto corners = trigger->GetSceneObject().GetRectTransform()->GetWorldCorners();
         const glm::vec2 low = ScreenOf(corners[0]), high = ScreenOf(corners[2]);
         const Engine::Camera& eye = CoreGame::CameraManager::Instance().MainCamera();
         for (float u = 0.1f; u < 1.0f; u += 0.1f)
           for (float v = 0.1f; v < 1.0f; v += 0.1f) {
             const glm::vec2 at = low + (high - low) * glm::vec2(u, v);
             Engine::RaycastHit hit;
             const Engine::SceneObject* top = TopUiAt(at);
             if (top != nullptr && top->IsChildOf(bubble->GetSceneObject()) &&
                 customerCollider->Raycast(eye.ScreenPointToRay(at), V_LobbyGameControl::cRayLength,
                                           hit))
               return at;
           }
         ADD_FAILURE() << "the bubble lies over its character";
         return glm::vec2(0.0f);
       },
       {},
       {"bubble"}},
      {"the order screen over a customer",
       [&] {
         EXPECT_EQ(screens->CurrentScreen(), CoreGame::eScreenType::OrderScreen)
             << "the bubble opened it";
         auto* screen = screens->ScreenAt(static_cast<size_t>(CoreGame::eScreenType::OrderScreen));
         const glm::vec2 at = ScreenOf(customerCollider->WorldBounds().center);
         control = &UiControlAt(screen->GetSceneObject(), "orderButton", at, {120.0f, 120.0f});
         control->AddComponent<Engine::Button>().OnClick().AddListener(
             [&] { note("order screen"); });
         return at;
       },
       {},
       {"order screen"}},
      {"the settings screen's background over the oven",
       [&] {
         // Back from the order screen, then the HUD's settings button: the
         // screen lies over the whole world, and at the oven's point only
         // its background, which has no handler.
         auto* order = OnCurrentScreen<CoreGame::UI_OrderScreeen>();
         EXPECT_NE(order, nullptr);
         if (order != nullptr) {
           EXPECT_TRUE(Taps().TapUi(order->closeBtn.Get()->GetSceneObject(), 90));
         }
         EXPECT_EQ(screens->CurrentScreen(), CoreGame::eScreenType::Ovenry);
         auto* settings = ClientTest::SettingsButton();
         EXPECT_NE(settings, nullptr);
         if (settings != nullptr) {
           EXPECT_TRUE(Taps().TapUi(settings->GetSceneObject(), 90));
         }
         EXPECT_EQ(screens->CurrentScreen(), CoreGame::eScreenType::Settings);
         const glm::vec2 at = ScreenOf(TapPoint(*oven));
         Engine::SceneObject* top = TopUiAt(at);
         const Engine::SceneObject& screen =
             CoreGame::UI_Manager::Instance().CurrentScreenPtr()->GetSceneObject();
         EXPECT_TRUE(top != nullptr && top->IsChildOf(screen))
             << "the screen covers the oven's point";
         EXPECT_TRUE(top == nullptr ||
                     Engine::ExecuteEvents::GetEventHandler<Engine::IPointerClickHandler>(top) ==
                         nullptr)
             << "with no control there";
         return at;
       },
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    interactions.clear();
    control = nullptr;
    const glm::vec2 at = c.place();
    Frames(1);  // laid out
    if (control != nullptr) {
      ASSERT_TRUE(TopUiAt(at) != nullptr && TopUiAt(at)->IsChildOf(*control))
          << "the control is on top at its point";
    }
    camera = MainCameraPosition();
    if (c.drag == glm::vec2(0.0f))
      Tap(at);
    else
      Drag(at, c.drag);
    Frames(60);  // click animations end
    EXPECT_EQ(interactions, c.expected);
    EXPECT_EQ(MainCameraPosition(), camera) << "the camera stays";
    if (control != nullptr)
      Engine::Destroy(control);
    Frames(1);
  }
  EXPECT_EQ(Errors(), ClientTest::Journal{});
}

// A finger's drag across the floor pans the camera: a seated customer's
// order bubble moves across the screen with her, and stays where it was
// above her head.
TEST_F(ClientInputTest, ADragPansTheCameraAndACustomersBubbleKeepsItsPlaceAboveHerHead) {
  Start();
  V_Character* customer = WaitForACustomer();
  ASSERT_NE(customer, nullptr) << "a customer sits with her order";
  Engine::SceneObject* bubble = customer->ShownInteractionBubble();
  ASSERT_NE(bubble, nullptr);
  ASSERT_NE(customer->HudTransform(), nullptr);
  const Engine::Transform& head = *customer->HudTransform();
  // Above her head on the screen: the bubble's offset is turned with the
  // camera, so it points up the screen whichever way the camera looks.
  auto expectAbove = [&](const char* when) {
    const glm::vec3 offset =
        CoreGame::CameraManager::Instance().MainCamera().GetTransform().Rotation() *
        glm::vec3(0.0f, 0.65f, 0.0f);
    EXPECT_LT(glm::length(bubble->GetTransform().Position() - (head.Position() + offset)), 1e-3f)
        << when;
    const glm::vec2 above = ScreenOf(bubble->GetTransform().Position()) - ScreenOf(head.Position());
    EXPECT_GT(above.y, 10.0f) << when;
    EXPECT_LT(std::abs(above.x), 2.0f) << when;
  };
  expectAbove("before the drag");
  const glm::vec2 headBefore = ScreenOf(head.Position());

  // The drag starts on the UI-free floor below the screen's middle.
  const glm::vec2 from(static_cast<float>(Engine::Screen::Width()) / 2.0f,
                       static_cast<float>(Engine::Screen::Height()) * 0.35f);
  const glm::vec3 eyeBefore = MainCameraPosition();
  Drag(from, {-240.0f, 160.0f});
  // The camera's glide settles.
  for (int i = 0, still = 0; i < 300 && still < 10; ++i) {
    const glm::vec3 eye = MainCameraPosition();
    Frames(1);
    still = MainCameraPosition() == eye ? still + 1 : 0;
  }
  ASSERT_GT(glm::length(MainCameraPosition() - eyeBefore), 0.1f) << "the drag panned the camera";
  ASSERT_EQ(customer->ShownInteractionBubble(), bubble);
  EXPECT_GT(glm::length(ScreenOf(head.Position()) - headBefore), 50.0f)
      << "she moved across the screen";
  expectAbove("after the drag");
}

TEST_F(ClientInputTest, ALongPressDragAndConfirmMovesATableThroughTheOfflineServer) {
  Start(true);
  // The bare table of the hall (the kitchen's grid is static).
  V_EnvObject* table = nullptr;
  for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
    if (view->EnvObjectTypeId() == "table_two" &&
        view->CurrentModel()->GridPos().Value().first == 4)
      table = view;
  ASSERT_NE(table, nullptr);
  GameModels::BM_EnvObject* model = table->CurrentModel();
  ASSERT_NE(model, nullptr);
  const auto [startX, startY] = model->GridPos().Value();

  // The first tutorial left the camera on the oven: it comes to the table.
  CoreGame::CameraManager::Instance().MovableSteering().TeleportTo(table->GetTransform());
  Frames(30);
  const glm::vec3 startPoint = TapPoint(*table);
  const Engine::Texture before = Watched();

  // Held past the long press's time: the editor opens on the table. While
  // the finger holds, a ring under it fills, and goes once the table is
  // lifted.
  const glm::vec2 from = ScreenOf(startPoint);
  Taps().PressAt(from);
  const float hold = V_LobbyGameControl::Instance().longPressGesture.Get()->TimeToPress();
  CoreGame::UI_SelectObjProgressHUD* ring = nullptr;
  for (auto* found : client->Runtime().Scenes().FindComponents<CoreGame::UI_SelectObjProgressHUD>())
    ring = found;
  ASSERT_NE(ring, nullptr) << "the level loads the long press's ring";
  std::vector<float> fills;
  CoreGame::IUI_EnvironmentEditorScreen* screen = nullptr;
  for (int i = 0; i < static_cast<int>(hold * 60.0f) + 9 && screen == nullptr; ++i) {
    Frames(1);
    screen = CoreGame::IUI_Manager::Instance()->GetCurrentEnvironmentEditorScreen();
    if (screen == nullptr && ring->IsShown()) {
      ASSERT_NE(ring->ProgressBar(), nullptr);
      fills.push_back(ring->ProgressBar()->image.Get()->FillAmount());
      auto* canvas = ring->GetSceneObject().GetComponentInParent<Engine::Canvas>();
      ASSERT_NE(canvas, nullptr);
      const glm::vec2 at = Engine::RectTransformUtility::WorldToScreenPoint(
          canvas->EventCamera(), ring->GetTransform().Position());
      EXPECT_LT(glm::length(at - from), 2.0f) << "the ring stands under the finger";
    }
  }
  Frames(9);
  screen = CoreGame::IUI_Manager::Instance()->GetCurrentEnvironmentEditorScreen();
  ASSERT_NE(screen, nullptr) << "the long press opens the editor";
  ASSERT_GE(fills.size(), 10u) << "the ring shows while the finger holds";
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end())) << ::testing::PrintToString(fills);
  EXPECT_LT(fills.front(), 0.2f);
  EXPECT_GT(fills.back(), 0.9f) << "full as the table lifts";
  EXPECT_FALSE(ring->IsShown()) << "the ring goes with the lift";
  EXPECT_EQ(screen->Target(), table);
  EXPECT_TRUE(table->IsEditModeEnabled().Value());

  // Dragged up the screen (a sixteenth of its height), over the kitchen
  // floor, and let go.
  const glm::vec2 to = from + glm::vec2(0.0f, static_cast<float>(Engine::Screen::Height()) / 16.0f);
  for (int i = 1; i <= 12; ++i)
    Taps().MoveTo(from + (to - from) * (static_cast<float>(i) / 12.0f));
  Taps().Release();
  Frames(1);
  auto* editorScreen = dynamic_cast<CoreGame::UI_EnvironmentEditorScreen*>(screen);
  ASSERT_NE(editorScreen, nullptr);
  V_EnvObjectEditor* editor = editorScreen->EnvObjEditor();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->Grid(), nullptr);
  const glm::ivec2 cell = editor->PositionOnGrid();
  const uint32_t grid = editor->Grid()->GridInvID();
  EXPECT_NE(cell, glm::ivec2(startX, startY)) << "the drag moved the table";
  ASSERT_TRUE(editor->CanBePlaced());

  // The edit HUD's place button.
  editor->Complete();
  ASSERT_TRUE(client->StepUntilIdle(120));
  Frames(2);
  EXPECT_EQ(model->ParentGridInvID().Value(), grid);
  const auto [x, y] = model->GridPos().Value();
  EXPECT_EQ(glm::ivec2(x, y), cell);
  EXPECT_FALSE(table->IsEditModeEnabled().Value());
  EXPECT_EQ(table->ParentGrid(), V_EnvManager::Instance().FindGrid(grid));
  EXPECT_EQ(CoreGame::IUI_Manager::Instance()->GetCurrentEnvironmentEditorScreen(), nullptr);

  // The watch command's pictures show the move: in the column through the
  // table, its top's colour spans rows that went up the screen with it.
  const Engine::Texture after = Watched();
  ASSERT_EQ(after.width, 270);
  const glm::vec2 oldAt = ScreenOf(startPoint), newAt = ScreenOf(TapPoint(*table));
  ASSERT_LT(glm::length(oldAt - from), 0.5f) << "both pictures are taken from one place";
  const float shift = newAt.y - oldAt.y;
  ASSERT_GT(shift, 4.0f) << "the move is seen from the camera";
  const glm::ivec2 column(oldAt);
  const glm::ivec3 top = Colour(before, column);
  const glm::ivec2 wasAt = RowsOf(before, column, top, 40), isAt = RowsOf(after, column, top, 40);
  ASSERT_GE(wasAt.y - wasAt.x, 4) << "the table's top before the move";
  ASSERT_GE(isAt.x, 0) << "the table's top after the move";
  EXPECT_NEAR(static_cast<float>(isAt.x - wasAt.x), shift, 2.0f);
  EXPECT_NEAR(static_cast<float>(isAt.y - wasAt.y), shift, 2.0f);
  EXPECT_EQ(Errors(), ClientTest::Journal{});
  EXPECT_EQ(desyncs, ClientTest::Journal{});
}

TEST_F(ClientInputTest, OnlyTheGlobalGameStateSetsTheSwitchesADesyncTurnsThemOffTheReloadOn) {
  Start();
  using CoreGame::eControlState;
  CoreGame::CS_GlobalGameState& state = *CoreGame::CS_GlobalGameState::Instance();
  auto* oven = dynamic_cast<V_EnvObject_Prod*>(Find("oven"));
  ASSERT_NE(oven, nullptr);
  int clicks = 0;
  oven->ClickEvent().AddListener(listeners, [&](IUI_TapHandler*) { ++clicks; });

  // A cutscene closes the scene channel: taps reach no object.
  Engine::SceneObject& cutscene = client->Runtime().Scenes().ActiveScene().CreateObject("cutscene");
  state.UpdateInputControl(cutscene, eControlState::Default, eControlState::Disabled,
                           eControlState::Default);
  EXPECT_EQ(Switches(), "101");
  Taps().TapWorldObject(oven->GetSceneObject());
  EXPECT_EQ(clicks, 0);
  state.FreeControl(cutscene);
  EXPECT_EQ(Switches(), "111");
  Taps().TapWorldObject(oven->GetSceneObject());
  EXPECT_EQ(clicks, 1);

  // A state machine that lives on through the reload keeps the camera shut.
  Engine::SceneObject& stage = client->Runtime().Scenes().PersistentScene().CreateObject("stage");
  state.UpdateInputControl(stage, eControlState::Disabled, eControlState::Default,
                           eControlState::Default);
  EXPECT_EQ(Switches(), "011");

  // What the desync and the next start of loading leave, seen by listeners
  // that come after the router's.
  std::string atDesync, atLoadingStart;
  CoreGame::WeakCallbacksStorage seen;
  Engine::GestureManager& gestures = client->Runtime().Gestures();
  CoreGame::AppState::StateEnterToDesyncEvent().AddListener(
      seen, [&](CoreGame::AppState*, CoreGame::eDesyncStateReason) {
        atDesync = Switches() + (gestures.IsInputEnabled() ? " input" : " no input");
      });
  CoreGame::AppState::StateStartLoadingEvent().AddListener(seen, [&](CoreGame::AppState*) {
    atLoadingStart = gestures.IsInputEnabled() ? "input" : "no input";
  });
  Engine::CanvasGroup* canvas = CoreGame::IUI_Manager::Instance()->UICanvasGroup();
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(canvas->Interactable());

  client->Lobby().EnableDesyncState(CoreGame::eDesyncStateReason::Testing);
  client->Step();
  EXPECT_EQ(atDesync, "000 no input") << "a desync turns all three off";
  EXPECT_FALSE(canvas->Interactable());
  ASSERT_TRUE(client->StepUntilLoaded(240)) << out.str();
  EXPECT_EQ(atLoadingStart, "input") << "each start of loading takes touches again";
  Frames(30);
  EXPECT_TRUE(gestures.IsInputEnabled());
  ASSERT_TRUE(V_LobbyGameControl::IsAlive());
  EXPECT_EQ(Switches(), "011") << "the state, not the loading, decides each channel";
  EXPECT_TRUE(canvas->Interactable()) << "the UI takes taps again after the reload";

  // The reloaded level's oven takes taps; the camera opens when the stage goes.
  oven = dynamic_cast<V_EnvObject_Prod*>(Find("oven"));
  ASSERT_NE(oven, nullptr);
  clicks = 0;
  listeners.Clear();
  oven->ClickEvent().AddListener(listeners, [&](IUI_TapHandler*) { ++clicks; });
  Taps().TapWorldObject(oven->GetSceneObject());
  EXPECT_EQ(clicks, 1);
  state.FreeControl(stage);
  EXPECT_EQ(Switches(), "111");
  EXPECT_EQ(Errors(), ClientTest::Journal{});
}

TEST_F(ClientInputTest, TheDeveloperOverlayStartsWithTheClient) {
  client = Make(7);
  using Sources::Debugs::Debugging::DebugManager;
  bool started = false;
  DebugManager::Try([&](DebugManager& manager) {
    started = manager.FpsTracker() != nullptr && manager.Views().size() == 2u;
  });
  EXPECT_TRUE(started);
  client.reset();
  EXPECT_FALSE(DebugManager::Try(nullptr));
}

}  // namespace
