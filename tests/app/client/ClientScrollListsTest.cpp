// A scroll list takes a drag anywhere on it: in the bank, opened by a tap
// from a new profile, a finger that comes down on the gap between two lot
// cards and moves up scrolls the list.
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "tests/app/client/support/BankContent.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/UiBoxes.h"
#include "view/ui/bank/UI_BankLotWidget.h"
#include "view/ui/bank/UI_BankLotsGroup.h"
#include "view/ui/bank/UI_BankScreen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

// Drives one client through a real bank visit and measures its UI in screen points, the unit the
// raycast and the scripted finger also use. The test assigns the client before it calls Settle,
// which steps it. Boxes are measured once, so the list has to be at rest before they are taken.
class ClientScrollLists : public ClientTest::ClientTestBed {
 protected:
  ClientScrollLists() : ClientTestBed("client-scroll-lists") {}

  // The topmost UI object under a screen point, or null.
  static Engine::SceneObject* TopUiAt(glm::vec2 at) {
    // The first hit counts as the topmost; an empty hit list gives null.
    std::vector<Engine::RaycastResult> hits;
    Engine::EventSystem::Current()->RaycastAll(at, hits);
    return hits.empty() ? nullptr : hits.front().gameObject;
  }
  // The element's rectangle on the screen.
  static ClientTest::Box ScreenBoxOf(const Engine::SceneObject& element) {
    const auto corners = element.GetRectTransform()->GetWorldCorners();
    auto* canvas = element.GetComponentInParent<Engine::Canvas>();
    // The corners go through the camera the element's own canvas uses for events, or a null camera
    // when it has no canvas.
    Engine::Camera* camera = canvas != nullptr ? canvas->EventCamera() : nullptr;
    // The box starts inside out, so the first corner replaces both min and max and the later ones
    // only widen it.
    ClientTest::Box box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const glm::vec3& corner : corners) {
      const glm::vec2 at = Engine::RectTransformUtility::WorldToScreenPoint(camera, corner);
      box.min = glm::min(box.min, at);
      box.max = glm::max(box.max, at);
    }
    return box;
  }
  static glm::vec2 ContentAt(const Engine::ScrollRect& list) {
    return list.Content()->AnchoredPosition();
  }
  // Frames until the list's content has held still for ten.
  void Settle(const Engine::ScrollRect& list) {
    // Any movement sets the count back to zero, so ten still frames must come in a row. After 600
    // frames it returns even if the list still moves.
    for (int i = 0, still = 0; i < 600 && still < 10; ++i) {
      const glm::vec2 before = ContentAt(list);
      client->Step();
      still = ContentAt(list) == before ? still + 1 : 0;
    }
  }

  std::unique_ptr<CoreGame::App::ClientApp> client;
};

TEST_F(ClientScrollLists, ADragFromTheGapBetweenTwoBankLotsScrollsTheList) {
  client = Loaded();
  CoreGame::UI_ScreenWidget* hud =
      UI_Manager::Instance().GetScreenWidget(CoreGame::eWidgetType::HUD_Bottom);
  ASSERT_NE(hud, nullptr);
  Engine::SceneObject* bankButton = Find(hud->GetSceneObject(), "BankBtn");
  ASSERT_NE(bankButton, nullptr);
  Tap(*bankButton, 60);
  ASSERT_EQ(Current(), eScreenType::Bank);
  auto* frame =
      dynamic_cast<CoreGame::UI_BankScreen_Frame*>(UI_Manager::Instance().CurrentScreenPtr());
  ASSERT_NE(frame, nullptr);
  // The current screen is only the frame; the bank's content is waited for separately and may come
  // back null.
  CoreGame::UI_BankScreen* bank = ClientTest::WaitForBankContent(*client, *frame);
  ASSERT_NE(bank, nullptr);
  auto* list = bank->GetSceneObject().GetComponentInChildren<Engine::ScrollRect>();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->Content(), nullptr);
  Settle(*list);
  const ClientTest::Box shown = ScreenBoxOf(list->Viewport()->GetSceneObject());

  // Two cards side by side, wholly shown: the point between them.
  std::optional<glm::vec2> gap;
  std::vector<CoreGame::UI_BankLotsGroup*> groups;
  bank->GetSceneObject().GetComponentsInChildren(groups);
  // Once a gap is found the inner condition stops the search in later groups too. Writing i + 1 <
  // count also keeps groups of no cards or one card out of the loop.
  for (CoreGame::UI_BankLotsGroup* group : groups)
    for (size_t i = 0; !gap && i + 1 < group->LotCount(); ++i) {
      CoreGame::UI_BankLotWidget* left = group->LotAt(i);
      CoreGame::UI_BankLotWidget* right = group->LotAt(i + 1);
      if (left == nullptr || right == nullptr)
        continue;
      const ClientTest::Box a = ScreenBoxOf(left->GetSceneObject());
      const ClientTest::Box b = ScreenBoxOf(right->GetSceneObject());
      // Side by side means a real space in x and an overlap in y. With the left card at x 40 to
      // 500 and the right one from 540, the gap's x is 520.
      const bool sideBySide = b.min.x > a.max.x && b.min.y < a.max.y && a.min.y < b.max.y;
      // The point takes its height from the middle of the left card, so that card's extent keeps
      // it inside the viewport.
      const bool inView = a.min.y > shown.min.y && a.max.y < shown.max.y;
      if (sideBySide && inView)
        gap = glm::vec2(0.5f * (a.max.x + b.min.x), 0.5f * (a.min.y + a.max.y));
    }
  ASSERT_TRUE(gap.has_value()) << "no two cards stand side by side in view";
  Engine::SceneObject* under = TopUiAt(*gap);
  ASSERT_NE(under, nullptr);
  std::vector<CoreGame::UI_BankLotWidget*> lots;
  bank->GetSceneObject().GetComponentsInChildren(lots);
  // A press on a card would prove nothing about the gap, so the test stops here.
  for (CoreGame::UI_BankLotWidget* lot : lots)
    ASSERT_FALSE(under->IsChildOf(lot->GetSceneObject())) << "the point is on a card";
  EXPECT_TRUE(under->IsChildOf(list->GetSceneObject()))
      << "the press lands on " << under->Name() << ", not on the list";

  // Up by a tenth of the view, a frame a step.
  const glm::vec2 before = ContentAt(*list);
  // For a view 1200 high the drag is 120 in all, 10 a move.
  const glm::vec2 by(0.0f, 0.1f * (shown.max.y - shown.min.y));
  ASSERT_TRUE(Taps().PressAt(*gap));
  // Each position is reckoned from the gap, so the twelfth lands exactly on the full distance.
  for (int i = 1; i <= 12; ++i)
    Taps().MoveTo(*gap + by * (static_cast<float>(i) / 12.0f));
  Taps().Release();
  // The list was at rest before the press, so a changed position comes from the drag.
  EXPECT_NE(ContentAt(*list), before) << "the drag did not scroll the list";
  EXPECT_EQ(Current(), eScreenType::Bank) << "a drag is no tap";
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
