// One picture of the client, whoever shows it: the window (on SDL's dummy
// video driver) and the watch command's files hold the same bytes, and in
// them the restaurant through the rig's main camera with the UI over it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ClientDrawing.h"
#include "app/client/WatchRecorder.h"
#include "app/client/WindowFrontEnd.h"
#include "core/view/CameraManager.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterShape.h"
#include "engine/render/FootprintBox.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/WorldDrawer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiDrawer.h"
#include "engine/window/SdlWindow.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/world/environment/V_Character.h"

namespace {

constexpr int cWidth = 540, cHeight = 960;

class ClientPicture : public ClientTest::ClientTestBed {
 protected:
  ClientPicture() : ClientTestBed("client-picture") { Engine::Screen::SetSize(cWidth, cHeight); }
  ~ClientPicture() override { Engine::Screen::SetSize(1080, 1920); }
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  // The colour at a screen point (pixels from the bottom-left).
  static glm::ivec3 At(const Engine::Texture& t, glm::vec2 screen) {
    const int x = static_cast<int>(screen.x), y = t.height - 1 - static_cast<int>(screen.y);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < t.width && y < t.height) << x << "," << y;
    if (x < 0 || y < 0 || x >= t.width || y >= t.height)
      return glm::ivec3(-1);
    const uint8_t* p =
        &t.rgba[(static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) *
                4u];
    return {p[0], p[1], p[2]};
  }
  static glm::ivec3 Bytes(const glm::vec4& colour) {
    return glm::ivec3(glm::round(glm::vec3(colour) * 255.0f));
  }
  static std::vector<uint8_t> Rgb(const Engine::Texture& t) {
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < t.rgba.size(); i += 4)
      rgb.insert(rgb.end(), t.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                 t.rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));
    return rgb;
  }
  static glm::vec2 ScreenOf(const glm::vec3& world) {
    return glm::vec2(CoreGame::CameraManager::Instance().MainCamera().WorldToScreenPoint(world));
  }
  // The world alone, or the UI alone, as the client stands now.
  Engine::Texture Layer(bool world) {
    Engine::Runtime& runtime = client->Runtime();
    Engine::SoftwareRenderer renderer;
    renderer.BeginFrame(cWidth, cHeight, {0.0f, 0.0f, 0.0f, 1.0f});
    if (world)
      runtime.World().Draw(runtime.Scenes(), renderer);
    else
      runtime.Drawer().Draw(runtime.CanvasUpdates().Canvases(), renderer);
    renderer.EndFrame();
    return renderer.Target();
  }

  std::unique_ptr<CoreGame::App::ClientApp> client;
};

TEST_F(ClientPicture, TheWindowAndTheWatchShowTheRestaurantWithItsCustomersAndBubbles) {
  client = Make(7);
  // The screen belongs to the client's runtime.
  Engine::Screen::SetSize(cWidth, cHeight);
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  ClientTest::PlayFirstTutorial(*client);
  // The level's rig handed its main camera to the world drawer.
  ASSERT_EQ(client->Runtime().World().GetCamera(),
            &CoreGame::CameraManager::Instance().MainCamera());

  // A customer sits and shows the bubble of its order.
  V_Character* customer = nullptr;
  for (int i = 0; i < 60 * 180 && customer == nullptr; ++i) {
    client->Step();
    for (V_Character* c : client->Runtime().Scenes().FindComponents<V_Character>())
      if (c->IsActiveAndEnabled() && c->HudShowsOrderBubble() && c->IsReadyToTap())
        customer = c;
  }
  ASSERT_NE(customer, nullptr) << "a customer waits with an order";
  for (int i = 0; i < 30; ++i)
    client->Step();  // its bubble has popped up

  // One frame, drawn once, shown in the window and written by the watch.
  Engine::SdlWindow::Options windowOptions;
  windowOptions.frameWidth = windowOptions.windowWidth = cWidth;
  windowOptions.frameHeight = windowOptions.windowHeight = cHeight;
  std::string error;
  auto window = Engine::SdlWindow::Open(windowOptions, error);
  ASSERT_NE(window, nullptr) << error;
  CoreGame::App::WatchOptions watch;
  watch.folder = data / "frames";
  CoreGame::App::WatchRecorder recorder(*client, watch, out);
  Engine::Texture shown, written;
  {
    CoreGame::App::WindowFrontEnd frontEnd(*client, *window);
    client->AddFrameHooks(&recorder);
    client->Step();
    client->RemoveFrameHooks(&recorder);
    shown = window->ReadPresented();
    ASSERT_EQ(recorder.Written().size(), 1u);
    std::ifstream in(recorder.Written().back(), std::ios::binary);
    auto image = Engine::PngCodec::ReadPng(
        std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}}, error);
    ASSERT_TRUE(image) << error;
    written = std::move(*image);
    // The window still draws every frame; the recorder left it so.
    EXPECT_TRUE(client->Drawing().IsDrawing());
  }
  EXPECT_FALSE(client->Drawing().IsDrawing());
  ASSERT_EQ(written.width, cWidth);
  ASSERT_EQ(written.height, cHeight);
  EXPECT_EQ(written.rgba, client->Drawing().Renderer().Target().rgba);
  ASSERT_EQ(shown.width, cWidth);
  ASSERT_EQ(shown.height, cHeight);
  EXPECT_TRUE(Rgb(shown) == Rgb(written)) << "the window shows what the watch wrote";

  // Nothing moved since: each part can be drawn alone to tell what lies where.
  const Engine::Texture world = Layer(true), ui = Layer(false);

  // The customer's head, seen from above: the top of its shape, lit as the
  // floor is.
  const auto* shape = customer->GetSceneObject().GetComponentInChildren<Engine::CharacterShape>();
  ASSERT_NE(shape, nullptr);
  const glm::vec2 head =
      ScreenOf(shape->GetTransform().Position() + glm::vec3(0.0f, shape->height, 0.0f));
  EXPECT_EQ(At(written, head), Bytes(shape->color)) << head.x << "," << head.y;

  // The hall's floor, at its front left corner, where nothing stands.
  const Engine::FootprintBox* floor = nullptr;
  for (const Engine::FootprintBox* box :
       client->Runtime().Scenes().FindComponents<Engine::FootprintBox>()) {
    const Engine::SceneObject* parent = box->GetSceneObject().Parent();
    if (parent != nullptr && parent->Name().rfind("hall_floor", 0) == 0)
      floor = box;
  }
  ASSERT_NE(floor, nullptr) << "the hall's floor is laid";
  const glm::mat4 toWorld = floor->GetTransform().LocalToWorldMatrix();
  // Points along its front edge, nearest first; the bottom HUD's buttons may
  // stand over some: the first where no UI does shows the floor in both.
  std::vector<glm::vec2> edge;
  for (int i = 0; i < 5; ++i) {
    const float z = -0.4f + 0.2f * static_cast<float>(i);
    edge.push_back(ScreenOf(glm::vec3(
        toWorld * glm::vec4(-0.4f * floor->size.x, floor->size.y, z * floor->size.z, 1.0f))));
  }
  std::sort(edge.begin(), edge.end(), [](glm::vec2 a, glm::vec2 b) { return a.y < b.y; });
  const auto uncovered = std::find_if(edge.begin(), edge.end(), [&](glm::vec2 at) {
    return At(world, at) == Bytes(floor->color) && At(written, at) == At(world, at);
  });
  ASSERT_NE(uncovered, edge.end()) << "the floor shows nowhere along its front edge";

  // The bubble over the customer: the UI's, over the world.
  auto* hud = dynamic_cast<CoreGame::UI_CharacterHUD*>(customer->Hud());
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->CurrentAvailableInteraction(), nullptr);
  const Engine::Image* back = nullptr;
  std::vector<Engine::Image*> images;
  hud->CurrentAvailableInteraction()->GetSceneObject().GetComponentsInChildren(images);
  for (const Engine::Image* image : images)
    if (image->IsActiveAndEnabled() && image->GetSceneObject().Name() == "Back")
      back = image;
  ASSERT_NE(back, nullptr);
  Engine::Canvas* canvas = back->GetCanvas();
  ASSERT_NE(canvas, nullptr);
  const Engine::ClipRect b = Engine::RectTransformUtility::ScreenBounds(
      *back->GetRect(), canvas->RootCanvas().EventCamera());
  ASSERT_GT(b.x1 - b.x0, 4.0f) << "the bubble is seen";
  const glm::vec2 bubble((b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f);
  EXPECT_EQ(At(written, bubble), At(ui, bubble)) << bubble.x << "," << bubble.y;
  EXPECT_NE(At(written, bubble), At(world, bubble));
  EXPECT_EQ(Errors(), ClientTest::Journal{});
}

}  // namespace
