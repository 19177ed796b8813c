// Placed objects in the editor, from a new profile. Every placed object's
// template carries the content its clips move (the delivery stand's two
// counters among it) and a clip player with the edit clips its view data
// names. Every object type's template names its tap colliders, which the
// editor lifts to the edit layer. A table lifted by taps and set down again
// puffs the drop effect where it stands, once, as its drop clip lands it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "client_view_data/view_data_env_objects.pb.h"

#include "core/view/CameraManager.h"
#include "engine/animation/Animation.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_EnvObject_DeliveryStand.h"
#include "view/world/environment/V_Interaction_DeliveryStand.h"
#include "view/world/input/V_LobbyGameControl.h"
#include "view/world/visual/V_VisualController.h"
#include "view/world/visual/V_VisualSystem.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

class ClientEditDrop : public ClientTest::ClientTestBed {
 protected:
  ClientEditDrop() : ClientTestBed("client-edit-drop") {}

  static V_EnvObject* Placed(const std::string& type) {
    for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
      if (view->EnvObjectTypeId() == type && view->CurrentModel() != nullptr)
        return view;
    return nullptr;
  }
  // The drop effects now alive at `where`: the system's world effects
  // standing on the object's own point.
  static size_t DropEffectsAt(const glm::vec3& where) {
    size_t count = 0;
    for (const auto& effect : V_VisualSystem::Instance().VisualEffects()) {
      const Engine::SceneObject* shown = effect->VisualObject();
      if (shown != nullptr && !effect->IsCompleted() &&
          shown->Parent() == &V_VisualSystem::Instance().GetSceneObject() &&
          glm::length(shown->GetTransform().Position() - where) < 1e-3f)
        ++count;
    }
    return count;
  }
};

TEST_F(ClientEditDrop, EveryPlacedObjectsContentCarriesTheEditClipsItsViewDataNames) {
  auto client = Loaded();
  ASSERT_FALSE(V_EnvManager::Instance().EnvObjects().Elements().empty());
  for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements()) {
    SCOPED_TRACE(view->EnvObjectTypeId());
    const Engine::Transform* content = view->ChildContentTransform();
    ASSERT_NE(content, nullptr) << "its template has a content node";
    auto* clips = dynamic_cast<V_VisualController*>(view->VisualController());
    ASSERT_NE(clips, nullptr);
    Engine::Animation* player = clips->AnimPlayer();
    ASSERT_NE(player, nullptr) << "the content has a clip player";
    ASSERT_NE(view->StaticData(), nullptr);
    ASSERT_TRUE(view->StaticData()->ViewData().has_animdata()) << "the view data names its clips";
    const client_view_data::ViewData_EnvObjAnimations* names =
        &view->StaticData()->ViewData().animdata();
    for (const std::string& clip :
         {names->pickupanimname(), names->editidleanimname(), names->dropanimname()})
      EXPECT_TRUE(player->HasClip(clip)) << clip;
  }
  // The stand's counters are what the player sees of it: they move with its content.
  auto* stand = dynamic_cast<V_EnvObject_DeliveryStand*>(Placed("logic_comm_delivery_stand"));
  ASSERT_NE(stand, nullptr);
  for (V_Interaction_DeliveryStand* counter :
       {stand->interaction1.Get(), stand->interaction2.Get()}) {
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetTransform().Parent(), stand->ChildContentTransform());
  }
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// Every object type's level template, placed or bought, names the node that
// holds its tap colliders, each on the object layer: the editor lifts those
// to the edit layer, where a finger pressed on the object finds it. A view
// made from one holds, beside each, its larger low-priority copy.
TEST_F(ClientEditDrop, EveryObjectTemplateNamesItsTapCollidersOnTheObjectLayer) {
  auto client = Loaded();
  const auto& types = CoreGameImpl::ClientConfigsAccessor::Instance()->EnvObjects();
  ASSERT_GT(types.size(), 0u);
  for (const auto& [type, typeData] : types) {
    SCOPED_TRACE(type);
    const std::string& path = typeData.ViewData().levelprefabname();
    std::shared_ptr<Engine::Template> made = Engine::Resources::Current()->LoadTemplate(path);
    ASSERT_NE(made, nullptr) << path;
    auto* view = made->Root().GetComponent<V_EnvObject>();
    ASSERT_NE(view, nullptr);
    Engine::SceneObject* container = view->interactionCollidersContainer.Get();
    ASSERT_NE(container, nullptr) << "the template names its colliders' node";
    std::vector<Engine::SceneObject*> nodes;
    container->GetDescendants(nodes);
    EXPECT_FALSE(nodes.empty());
    for (const Engine::SceneObject* node : nodes) {
      EXPECT_EQ(node->Layer(), V_ConstantStorage::cEnvObjectLayerId()) << node->Name();
      EXPECT_NE(node->GetComponent<Engine::BoxCollider>(), nullptr) << node->Name();
    }
  }
  ASSERT_FALSE(V_EnvManager::Instance().EnvObjects().Elements().empty());
  for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements()) {
    SCOPED_TRACE(view->EnvObjectTypeId());
    ASSERT_NE(view->interactionCollidersContainer.Get(), nullptr);
    std::vector<Engine::SceneObject*> nodes;
    view->interactionCollidersContainer.Get()->GetDescendants(nodes);
    const auto on = [&](int layer) {
      return std::count_if(nodes.begin(), nodes.end(),
                           [layer](const Engine::SceneObject* n) { return n->Layer() == layer; });
    };
    EXPECT_GT(on(V_ConstantStorage::cEnvObjectLayerId()), 0);
    EXPECT_EQ(on(V_ConstantStorage::cEnvObjectLowPriorityLayerId()),
              on(V_ConstantStorage::cEnvObjectLayerId()));
  }
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientEditDrop, ALiftedTableSetDownAgainPuffsTheDropEffectWhereItStands) {
  auto client = Loaded();
  V_EnvObject* table = Placed("table_two");
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->ChildContentTransform(), nullptr);
  const Engine::Transform& content = *table->ChildContentTransform();
  auto* clips = dynamic_cast<V_VisualController*>(table->VisualController());
  ASSERT_NE(clips, nullptr);
  const float restY = content.LocalPosition().y;
  const float hold = V_LobbyGameControl::Instance().longPressGesture.Get()->TimeToPress();

  CoreGame::CameraManager::Instance().MovableSteering().TeleportTo(table->GetTransform());
  Frames(*client, 30);
  ASSERT_TRUE(Taps().PressWorldObject(table->GetSceneObject()));
  Frames(*client, static_cast<int>(hold * 60.0f) + 9);
  Taps().Release();
  Frames(*client, 60);
  ASSERT_EQ(Current(), eScreenType::EnvEditor);
  ASSERT_TRUE(table->IsEditModeEnabled().Value()) << "the long press lifts it";
  EXPECT_GT(content.LocalPosition().y, restY + 0.2f);

  auto* editHud = UI_Manager::Instance()
                      .RootRect()
                      ->GetSceneObject()
                      .GetComponentInChildren<CoreGame::UI_EditEnvObjectHUD>();
  ASSERT_NE(editHud, nullptr);
  const glm::vec3 where = table->GetTransform().Position();
  ASSERT_EQ(DropEffectsAt(where), 0u);
  ASSERT_TRUE(Taps().TapUi(editHud->cancelButton.Get()->GetSceneObject(), 0));
  size_t puffs = 0;
  for (int i = 0; i < 120; ++i) {
    client->Step();
    puffs = std::max(puffs, DropEffectsAt(where));
  }
  EXPECT_FALSE(table->IsEditModeEnabled().Value());
  EXPECT_EQ(puffs, 1u) << "one drop effect where it stands";
  EXPECT_FLOAT_EQ(content.LocalPosition().y, restY);
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
