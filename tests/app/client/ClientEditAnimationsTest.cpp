// A placed object lifted in the editor from a new profile, by taps: it plays
// its pick-up clip and then hovers on its edit-idle clip while the editor
// holds it, its content raised above the floor; when the edit ends it plays
// its drop clip, comes down to where it stood, and stops playing.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/view/CameraManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/state/environment/BM_EnvObject.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/input/V_LobbyGameControl.h"
#include "view/world/visual/V_VisualController.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

class ClientEditAnimations : public ClientTest::ClientTestBed {
 protected:
  ClientEditAnimations() : ClientTestBed("client-edit-animations") {}

  // The clips the object's controller starts, each once as it starts, and
  // the highest its content rises, over `count` frames.
  struct Played {
    std::vector<std::string> clips;
    float highest = 0.0f;
  };
  static void Watch(CoreGame::App::ClientApp& client,
                    const V_VisualController& clips,
                    const Engine::Transform& content,
                    int count,
                    Played& played) {
    for (int i = 0; i < count; ++i) {
      client.Step();
      const std::string& now = clips.CurrentAnimation();
      if (!now.empty() && (played.clips.empty() || played.clips.back() != now))
        played.clips.push_back(now);
      played.highest = std::max(played.highest, content.LocalPosition().y);
    }
  }
  void ExpectClean() {
    EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  }
};

TEST_F(ClientEditAnimations, ALiftedTablePlaysPickUpThenHoversAndDropsWhenTheEditEnds) {
  auto client = Loaded();
  V_EnvObject* table = nullptr;
  for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
    if (view->EnvObjectTypeId() == "table_two" && view->CurrentModel() != nullptr)
      table = view;
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->ChildContentTransform(), nullptr);
  const Engine::Transform& content = *table->ChildContentTransform();
  auto* clips = dynamic_cast<V_VisualController*>(table->VisualController());
  ASSERT_NE(clips, nullptr) << "the view gives its content a clip player";
  EXPECT_FALSE(clips->IsPlaying()) << "an object standing still plays nothing";
  const float restY = content.LocalPosition().y;

  CoreGame::CameraManager::Instance().MovableSteering().TeleportTo(table->GetTransform());
  Frames(*client, 30);

  // Held past the long press's time: the editor lifts the table.
  ASSERT_TRUE(Taps().PressWorldObject(table->GetSceneObject()));
  const float hold = V_LobbyGameControl::Instance().longPressGesture.Get()->TimeToPress();
  Played lifted;
  Watch(*client, *clips, content, static_cast<int>(hold * 60.0f) + 9, lifted);
  Taps().Release();
  Watch(*client, *clips, content, 120, lifted);
  ASSERT_EQ(Current(), eScreenType::EnvEditor);
  ASSERT_TRUE(table->IsEditModeEnabled().Value());
  EXPECT_EQ(lifted.clips, (std::vector<std::string>{"PickUp", "EditIdle"}));
  EXPECT_EQ(clips->IdleAnimation(), "EditIdle") << "it hovers while the editor holds it";
  EXPECT_TRUE(clips->IsPlaying());
  EXPECT_GT(lifted.highest, restY + 0.2f) << "the player sees it lifted";
  EXPECT_GT(content.LocalPosition().y, restY + 0.2f) << "and it stays up while held";

  auto* editHud = UI_Manager::Instance()
                      .RootRect()
                      ->GetSceneObject()
                      .GetComponentInChildren<CoreGame::UI_EditEnvObjectHUD>();
  ASSERT_NE(editHud, nullptr);
  int moves = 0;
  table->ChangePositionEvent().AddListener(table->ListenerCallbacks(),
                                           [&moves](V_EnvObject*) { ++moves; });
  Played dropped;
  ASSERT_TRUE(Taps().TapUi(editHud->cancelButton.Get()->GetSceneObject(), 0));
  Watch(*client, *clips, content, 120, dropped);
  EXPECT_FALSE(table->IsEditModeEnabled().Value());
  // The tap's own frames may already have ended the hover.
  if (!dropped.clips.empty() && dropped.clips.front() == "EditIdle")
    dropped.clips.erase(dropped.clips.begin());
  EXPECT_EQ(dropped.clips, (std::vector<std::string>{"Drop"})) << "the hover gives way to the drop";
  EXPECT_FALSE(clips->IsPlaying()) << "the drop ends the playing";
  EXPECT_EQ(clips->IdleAnimation(), "");
  EXPECT_FLOAT_EQ(content.LocalPosition().y, restY) << "it stands where it stood";
  EXPECT_GE(moves, 1) << "the cells under it follow once the drop has ended";
  ExpectClean();
}

}  // namespace
