// How the camera frames the restaurant, played from a new profile by taps:
// the tutorial's look at its oven, the story's opening and the main screen
// after the story's look at its guest all show the whole restaurant centred
// as the main screen's camera button brings it home; the look at the guest
// keeps the restaurant in view, and nothing of the world stands between the
// camera and the HUD's corners.
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "core/view/CameraManager.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterShape.h"
#include "engine/render/FootprintBox.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/level/IV_Character.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/FirstStory.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/widgets/UI_HudButtons.h"

namespace {

using CoreGame::eScreenType;

// What a drawn part of the world covers on the screen, and how near the
// camera its nearest corner is.
struct Footprint {
  glm::vec2 min{std::numeric_limits<float>::max()};
  glm::vec2 max{std::numeric_limits<float>::lowest()};
  float nearest = std::numeric_limits<float>::max();
  bool Holds(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  glm::vec2 Centre() const { return (min + max) * 0.5f; }
  void Add(const glm::vec3& world) {
    const glm::vec3 s = CoreGame::CameraManager::Instance().MainCamera().WorldToScreenPoint(world);
    min = glm::min(min, glm::vec2(s));
    max = glm::max(max, glm::vec2(s));
    nearest = std::min(nearest, s.z);
  }
  void Add(const Footprint& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
    nearest = std::min(nearest, other.nearest);
  }
  bool Empty() const { return min.x > max.x; }
};

std::ostream& operator<<(std::ostream& out, const Footprint& f) {
  return out << "(" << f.min.x << ", " << f.min.y << ") - (" << f.max.x << ", " << f.max.y
             << ") at depth " << f.nearest;
}

// A box of the object's local space, as the world drawer stands it.
Footprint OfLocalBox(const Engine::SceneObject& object, glm::vec3 from, glm::vec3 to) {
  Footprint f;
  const Engine::Transform& t = object.GetTransform();
  for (int corner = 0; corner < 8; ++corner)
    f.Add(t.TransformPoint(glm::vec3((corner & 1) != 0 ? to.x : from.x,
                                     (corner & 2) != 0 ? to.y : from.y,
                                     (corner & 4) != 0 ? to.z : from.z)));
  return f;
}

struct Drawn {
  const Engine::SceneObject* object = nullptr;
  Footprint footprint;
};

// Every part of the world the main camera draws now.
std::vector<Drawn> DrawnWorld(CoreGame::App::ClientApp& client) {
  std::vector<Drawn> drawn;
  const Engine::Camera& camera = CoreGame::CameraManager::Instance().MainCamera();
  const auto seen = [&](const Engine::Component& c) {
    return c.IsActiveAndEnabled() &&
           (camera.CullingMask() & (1u << c.GetSceneObject().Layer())) != 0u;
  };
  for (const Engine::FootprintBox* box :
       client.Runtime().Scenes().FindComponents<Engine::FootprintBox>()) {
    if (!seen(*box))
      continue;
    const glm::vec3 h(box->size.x * 0.5f, 0.0f, box->size.z * 0.5f);
    drawn.push_back({&box->GetSceneObject(), OfLocalBox(box->GetSceneObject(), -h,
                                                        h + glm::vec3(0.0f, box->size.y, 0.0f))});
  }
  for (const Engine::CharacterShape* shape :
       client.Runtime().Scenes().FindComponents<Engine::CharacterShape>()) {
    if (!seen(*shape))
      continue;
    const float w = shape->width * 0.5f;
    drawn.push_back(
        {&shape->GetSceneObject(), OfLocalBox(shape->GetSceneObject(), glm::vec3(-w, 0.0f, -w),
                                              glm::vec3(w, shape->height, w))});
  }
  for (const Engine::MeshRenderer* mesh :
       client.Runtime().Scenes().FindComponents<Engine::MeshRenderer>()) {
    if (!seen(*mesh))
      continue;
    const Engine::Bounds b = mesh->WorldBounds();
    Footprint f;
    for (int corner = 0; corner < 8; ++corner)
      f.Add(glm::vec3((corner & 1) != 0 ? b.Max().x : b.Min().x,
                      (corner & 2) != 0 ? b.Max().y : b.Min().y,
                      (corner & 4) != 0 ? b.Max().z : b.Min().z));
    drawn.push_back({&mesh->GetSceneObject(), f});
  }
  return drawn;
}

// The restaurant's rooms and walls and what stands in them (not the stands
// it puts up outside).
bool InRestaurant(const Engine::SceneObject& object) {
  const Engine::SceneObject* part = &object;
  while (part->Parent() != nullptr && part->Parent()->Parent() != nullptr)
    part = part->Parent();
  if (part->Parent() == nullptr || part->Parent()->Name() != "Restaurant")
    return false;
  for (const char* room : {"Kitchen", "Hall", "Terrace", "Walls"})
    if (part->Name() == room)
      return true;
  return false;
}

std::string PathOf(const Engine::SceneObject& object) {
  std::string path = object.Name();
  for (const Engine::SceneObject* up = object.Parent(); up != nullptr; up = up->Parent())
    path = up->Name() + "/" + path;
  return path;
}

class ClientWorldFraming : public ClientTest::ClientTestBed {
 protected:
  ClientWorldFraming() : ClientTestBed("client-world-framing") {}

  static glm::vec3 Eye() {
    return CoreGame::CameraManager::Instance().MainCamera().GetTransform().Position();
  }
  // Frames until the camera has held still for ten.
  void Settle() {
    for (int i = 0, still = 0; i < 900 && still < 10; ++i) {
      const glm::vec3 before = Eye();
      game->Step();
      still = Eye() == before ? still + 1 : 0;
    }
  }
  Footprint Restaurant() {
    Footprint restaurant;
    for (const Drawn& d : DrawnWorld(*game))
      if (InRestaurant(*d.object))
        restaurant.Add(d.footprint);
    return restaurant;
  }
  // The whole restaurant on the screen; `centred`: its middle where the
  // first centred look had it (within a twentieth of the screen).
  void ExpectFramed(const std::string& when, bool centred) {
    const glm::vec2 screen(static_cast<float>(Engine::Screen::Width()),
                           static_cast<float>(Engine::Screen::Height()));
    const Footprint restaurant = Restaurant();
    ASSERT_FALSE(restaurant.Empty()) << when;
    EXPECT_GE(restaurant.min.x, 0.0f) << when << ": " << restaurant;
    EXPECT_GE(restaurant.min.y, 0.0f) << when << ": " << restaurant;
    EXPECT_LE(restaurant.max.x, screen.x) << when << ": " << restaurant;
    EXPECT_LE(restaurant.max.y, screen.y) << when << ": " << restaurant;
    const glm::vec2 centre = restaurant.Centre() / screen;
    if (!centred)
      return;
    if (!firstCentre) {
      firstCentre = centre;
      firstLook = when;
      return;
    }
    EXPECT_NEAR(centre.x, firstCentre->x, 0.05f) << when << " against " << firstLook;
    EXPECT_NEAR(centre.y, firstCentre->y, 0.05f) << when << " against " << firstLook;
  }
  // Where the HUD holds its corner controls, nothing drawn nearer the
  // camera than the restaurant's front.
  void ExpectHudCornersClear(const std::string& when) {
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    const float front = Restaurant().nearest;
    const std::array<glm::vec2, 4> corners{{{w * 0.08f, h * 0.05f},
                                            {w * 0.92f, h * 0.05f},
                                            {w * 0.08f, h * 0.96f},
                                            {w * 0.92f, h * 0.96f}}};
    for (const glm::vec2 corner : corners) {
      std::vector<Engine::RaycastResult> hits;
      Engine::EventSystem::Current()->RaycastAll(corner, hits);
      EXPECT_FALSE(hits.empty()) << when << ": no HUD at " << corner.x << ", " << corner.y;
      for (const Drawn& d : DrawnWorld(*game))
        EXPECT_FALSE(d.footprint.nearest < front && d.footprint.Holds(corner))
            << when << ": " << PathOf(*d.object) << " covers the HUD at " << corner.x << ", "
            << corner.y << " nearer than the restaurant (" << front << "): " << d.footprint;
    }
  }

  std::unique_ptr<CoreGame::App::ClientApp> game;
  std::optional<glm::vec2> firstCentre;
  std::string firstLook;
};

TEST_F(ClientWorldFraming, EveryLookOfTheFirstRunEndsOnTheRestaurantFramedAsTheCameraButtonsHome) {
  game = Make();
  ASSERT_TRUE(game->StepUntilLoaded(600)) << out.str();
  // The tutorial's look at its oven shows the oven where the whole
  // restaurant stands framed.
  ASSERT_TRUE(ClientTest::StepUntil(*game, ClientTest::TutorialWaitsForTheOven, 1200));
  Settle();
  ASSERT_TRUE(ClientTest::TutorialWaitsForTheOven());
  ExpectFramed("the tutorial's look at its oven", true);
  ExpectHudCornersClear("the tutorial's look at its oven");
  // The story's guest walks in with the whole restaurant in view.
  ClientTest::PlayFirstTutorialOnly(*game);
  ASSERT_TRUE(ClientTest::StepUntil(
      *game, [] { return ClientTest::StoryState() == "GuestWalksIn"; }, 1200))
      << ClientTest::StoryState();
  Settle();
  ASSERT_EQ(ClientTest::StoryState(), "GuestWalksIn");
  ExpectFramed("the story's opening", true);

  // The first run played out, the main screen: the story's look at its
  // guest (from the tablet's quest) came back home with the story's end.
  ClientTest::PlayFirstStory(*game);
  ASSERT_GE(CoreGame::App::TapThroughLootBox(*game, 6000, {}), 0);
  ASSERT_GE(CoreGame::App::TapThroughSpiceStorage(
                *game, 3000, CoreGame::App::SpiceTableClearing::Atomize, nullptr, {}),
            0);
  ASSERT_TRUE(game->StepUntilIdle(600));
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  Settle();
  ExpectFramed("the main screen after the story's look at its guest", true);
  ExpectHudCornersClear("the main screen");
  // The camera button brings the camera home: the story's framing.
  auto* frame = dynamic_cast<CoreGame::UI_ScreenWidget*>(
      CoreGame::UI_Manager::Instance().GetWidgetFrame(CoreGame::eWidgetType::HUD_Bottom));
  ASSERT_NE(frame, nullptr);
  auto* home =
      frame->GetSceneObject()
          .GetComponentInChildren<Client::View::UI::Widgets::Buttons::UI_CameraToDefaultBtnWidget>(
              true);
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(Taps().TapUi(home->GetSceneObject(), 2));
  Settle();
  ExpectFramed("the main screen's home", true);
  ExpectHudCornersClear("the main screen's home");
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientWorldFraming, TheStorysLookAtItsGuestKeepsTheRestaurantInViewAndTheHudClear) {
  game = Make();
  ASSERT_TRUE(game->StepUntilLoaded(600)) << out.str();
  ASSERT_NE(ClientTest::PlayToTheGuestsBubble(*game, Taps()), nullptr);
  Settle();
  ASSERT_EQ(ClientTest::StoryState(), "QuestOffered");
  // The look is at the guest: she stands in the middle half of the screen,
  // and the restaurant stays in view, all but an edge (where she stands
  // varies with the customers about, so the whole of it need not fit).
  IV_Character* guest = ClientTest::StoryGuest();
  ASSERT_NE(guest, nullptr);
  const glm::vec3 at = CoreGame::CameraManager::Instance().MainCamera().WorldToScreenPoint(
      guest->SceneNode().GetTransform().Position());
  const glm::vec2 screen(static_cast<float>(Engine::Screen::Width()),
                         static_cast<float>(Engine::Screen::Height()));
  EXPECT_GT(at.z, 0.0f);
  EXPECT_TRUE(at.x > 0.25f * screen.x && at.x < 0.75f * screen.x && at.y > 0.25f * screen.y &&
              at.y < 0.75f * screen.y)
      << "the guest at " << at.x << ", " << at.y;
  const Footprint restaurant = Restaurant();
  ASSERT_FALSE(restaurant.Empty());
  const glm::vec2 size = restaurant.max - restaurant.min;
  const glm::vec2 shown =
      glm::min(restaurant.max, screen) - glm::max(restaurant.min, glm::vec2(0.0f));
  EXPECT_GE(std::max(shown.x, 0.0f) * std::max(shown.y, 0.0f), 0.9f * size.x * size.y)
      << restaurant;
  ExpectHudCornersClear("the story's guest");
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
