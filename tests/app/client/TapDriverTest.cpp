// The tap driver on the real client: a tag's element is touched at its
// middle through the pointer input and its button clicks once; a tag that
// nothing carries, an element under another control and an object of the
// world under UI are each refused with a message naming them, and nothing
// is touched; a drag's press, moves and release reach a scroll list.
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/TapDriver.h"
#include "core/components/GameTagsManager.h"
#include "core/view/CameraManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"

namespace {

using CoreGame::App::TapDriver;
using CoreGame::App::TapResult;

class TapDriverTest : public ClientTest::ClientTestBed {
 protected:
  TapDriverTest() : ClientTestBed("client-taps") {}

  void SetUp() override {
    client = Make(7);
    ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
    Frames(30);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      client->Step();
  }
  // A control of `size` pixels centred at a screen point, on the UI's
  // canvas (no scaler: its world placement is in pixels).
  static Engine::SceneObject& ControlAt(const std::string& name, glm::vec2 at, glm::vec2 size) {
    Engine::SceneObject& ui = CoreGame::UI_Manager::Instance().GetSceneObject();
    Engine::SceneObject& o = ui.CreateChild(name, Engine::TransformKind::Rect);
    Engine::RectTransform* r = o.GetRectTransform();
    r->SetAnchorMin({0.5f, 0.5f});
    r->SetAnchorMax({0.5f, 0.5f});
    r->SetSizeDelta(size);
    o.GetTransform().SetPosition({at.x, at.y, 0.0f});
    o.AddComponent<Engine::Image>();
    return o;
  }
  static V_EnvObject* Find(const std::string& type) {
    for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
      if (view->EnvObjectTypeId() == type)
        return view;
    return nullptr;
  }

  std::unique_ptr<CoreGame::App::ClientApp> client;
};

TEST_F(TapDriverTest, ATaggedButtonClicksOnceAndACoveredOneIsRefusedNamingWhatLiesOnTop) {
  const glm::vec2 at(540.0f, 1500.0f);
  Engine::SceneObject& target = ControlAt("target", at, {160.0f, 120.0f});
  int clicks = 0;
  target.AddComponent<Engine::Button>().OnClick().AddListener([&] { ++clicks; });
  CoreGame::GameTagsManager::Instance().RegisterEntity(*target.GetComponent<Engine::Button>(),
                                                       {"UI_TapDriver_Target"});
  Frames(1);

  ASSERT_TRUE(Taps().TapTag("UI_TapDriver_Target"));
  EXPECT_EQ(clicks, 1);

  // A control laid over it takes the touch: refused, nothing pushed.
  Engine::SceneObject& cover = ControlAt("cover", at, {400.0f, 400.0f});
  Frames(1);
  TapDriver& driver = Taps().Driver();
  const TapResult covered = driver.TapTag("UI_TapDriver_Target");
  EXPECT_FALSE(covered);
  EXPECT_NE(covered.error.find("UI_TapDriver_Target"), std::string::npos) << covered.error;
  EXPECT_NE(covered.error.find("\"cover\""), std::string::npos) << covered.error;
  EXPECT_EQ(clicks, 1);

  // Uncovered, a press, moves off and back, and a release still click once.
  Engine::Destroy(&cover);
  Frames(1);
  ASSERT_TRUE(Taps().PressTag("UI_TapDriver_Target"));
  Taps().MoveTo(at + glm::vec2(2.0f, 0.0f));
  Taps().MoveTo(at);
  Taps().Release();
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(driver.Finger());

  // Hidden, the tag has no active element.
  target.SetActive(false);
  const TapResult hidden = driver.TapTag("UI_TapDriver_Target");
  EXPECT_FALSE(hidden);
  EXPECT_EQ(hidden.error, "no active UI element has the tag \"UI_TapDriver_Target\"");
  const TapResult unknown = driver.TapTag("UI_NoSuchTag");
  EXPECT_EQ(unknown.error, "no active UI element has the tag \"UI_NoSuchTag\"");
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Errors(), ClientTest::Journal{});
}

TEST_F(TapDriverTest, AWorldObjectIsTouchedAtItsColliderUnlessUiLiesOverIt) {
  V_EnvObject* oven = Find("oven");
  ASSERT_NE(oven, nullptr);
  int clicks = 0;
  oven->ClickEvent().AddListener(listeners, [&](IUI_TapHandler*) { ++clicks; });
  TapDriver& driver = Taps().Driver();
  const TapResult point = driver.PointOfWorldObject(oven->GetSceneObject());
  ASSERT_TRUE(point) << point.error;

  Engine::SceneObject& cover = ControlAt("banner", point.at, {200.0f, 200.0f});
  Frames(1);
  const TapResult covered = driver.TapWorldObject(oven->GetSceneObject());
  EXPECT_FALSE(covered);
  EXPECT_NE(covered.error.find(oven->GetSceneObject().Name()), std::string::npos) << covered.error;
  EXPECT_NE(covered.error.find("\"banner\""), std::string::npos) << covered.error;
  EXPECT_EQ(clicks, 0);

  Engine::Destroy(&cover);
  Frames(1);
  ASSERT_TRUE(Taps().TapWorldObject(oven->GetSceneObject()));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Errors(), ClientTest::Journal{});
}

TEST_F(TapDriverTest, ADragsPressMovesAndReleaseScrollAList) {
  const glm::vec2 at(540.0f, 1200.0f);
  Engine::SceneObject& list = ControlAt("list", at, {400.0f, 400.0f});
  auto& scroll = list.AddComponent<Engine::ScrollRect>();
  Engine::SceneObject& content = list.CreateChild("content", Engine::TransformKind::Rect);
  content.GetRectTransform()->SetSizeDelta({400.0f, 1600.0f});
  scroll.SetContent(content.GetRectTransform());
  scroll.SetHorizontal(false);
  int moved = 0;
  scroll.OnValueChanged().AddListener([&](glm::vec2) { ++moved; });
  Frames(1);

  ASSERT_TRUE(Taps().PressAt(at));
  ASSERT_TRUE(Taps().Driver().Finger());
  EXPECT_EQ(*Taps().Driver().Finger(), at);
  // A second press while the finger is down is refused.
  EXPECT_FALSE(Taps().Driver().PressAt(at));
  for (int i = 1; i <= 6; ++i)
    Taps().MoveTo(at + glm::vec2(0.0f, 40.0f * static_cast<float>(i)));
  Taps().Release();
  EXPECT_GT(moved, 0);
  EXPECT_EQ(Errors(), ClientTest::Journal{});
}

}  // namespace
