/*
 * Checks the spice and storage templates as they are loaded, then one lift of a jar in the running
 * screen. The first test instantiates widgets under the canvas that Start creates and looks for
 * the components and references the views rely on, so a broken template fails here. The second
 * calls PickUp on a jar and follows the sorting order of its canvas up, and back down once the
 * clip has ended. Both need Start first, which builds the model, the canvas and the screen.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/ui/Canvas.h"
#include "tests/view/ui/spices/SpiceScreenFixture.h"
#include "view/ui/spices/UI_SpiceScreenCupboardItem.h"
#include "view/ui/spices/UI_SpiceStorageScreen_Frame.h"
#include "view/ui/spices/UI_StorageScreen.h"
#include "view/world/visual/V_VisualController.h"

namespace SpiceTest {
namespace {

class SpiceContentTest : public SpiceScreenFixture {
 protected:
  // Start has to run first: canvasObject is null until then, and the instance would get no parent.
  Engine::SceneObject& Make(const std::string& path) {
    auto source = Engine::Resources::Current()->LoadTemplate(path);
    EXPECT_NE(source, nullptr) << path;
    return CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), canvasObject);
  }
};

TEST_F(SpiceContentTest, EveryNewTemplateLoadsThroughTheRegistryAndBindsItsParts) {
  Start();
  auto* cell =
      Make("Prefabs/UI/Spices/UI_SpiceTableCell").GetComponent<CoreGame::UI_SpiceScreenTableCell>();
  ASSERT_NE(cell, nullptr);
  EXPECT_NE(cell->ContentTransform(), nullptr);
  auto* item = Make("Prefabs/UI/Spices/UI_SpiceItem").GetComponent<UI_SpiceScreenItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_NE(item->draggableByClickItem.Get(), nullptr);
  EXPECT_NE(item->MainButton(), nullptr);
  EXPECT_NE(item->tableSpiceIcon.Get(), nullptr);
  EXPECT_NE(item->countWidget.currentCountText.Get(), nullptr);
  // The spice id is the end of the template path, and each jar must hold the three clips under the
  // same names.
  for (const char* spice : {"oregano", "basil"}) {
    auto* visual = Make(std::string("Prefabs/UI/Spices/Visuals/UI_Spice_") + spice)
                       .GetComponent<CoreGame::UI_SpiceScreenCupboardItem>();
    ASSERT_NE(visual, nullptr) << spice;
    EXPECT_EQ(visual->effectsMasks.Size(), 1u) << spice;
    ASSERT_FALSE(visual->VisualControllers().empty()) << spice;
    Engine::Animation* player = visual->VisualControllers().front()->AnimPlayer();
    ASSERT_NE(player, nullptr);
    for (const char* clip : {"anim_spice_pick_up", "anim_spice_idle", "anim_spice_drop"})
      EXPECT_TRUE(player->Play(clip)) << spice << " " << clip;
  }
  auto* slot =
      Make("Prefabs/UI/Storage/UI_StorageItem").GetComponent<CoreGame::UI_ValuableElement>();
  EXPECT_NE(slot, nullptr);
  auto* storage = Make("Prefabs/UI/Screens/Content/UI_StorageScreen")
                      .GetComponent<CoreGame::UI_StorageScreen>();
  ASSERT_NE(storage, nullptr);
  EXPECT_NE(storage->grid.Get(), nullptr);
  EXPECT_NE(storage->closeBtn.Get(), nullptr);
  // The two frame templates are only loaded, not instantiated, so just their presence is checked.
  auto frame =
      Engine::Resources::Current()->LoadTemplate("Prefabs/UI/Screens/UI_Screen_SpiceStorage");
  ASSERT_NE(frame, nullptr);
  EXPECT_NE(Engine::Resources::Current()->LoadTemplate("Prefabs/UI/Screens/UI_Screen_Storage"),
            nullptr);
  // The screen's own parts.
  EXPECT_EQ(screen->cupboardSpiceCells.Size(), UI_SpiceStorageScreen::cSpicesCupboardLimit);
  for (size_t i = 0; i < screen->cupboardSpiceCells.Size(); ++i)
    EXPECT_NE(screen->cupboardSpiceCells[i], nullptr) << i;
  EXPECT_NE(screen->closeButton.Get(), nullptr);
  EXPECT_NE(screen->atomizeButton.Get(), nullptr);
  EXPECT_NE(screen->desiredTableContainer.Get(), nullptr);
  EXPECT_NE(screen->atomizeRewardWidget.Get(), nullptr);
}

TEST_F(SpiceContentTest, ALiftRaisesTheJarOverTheRestUntilItsClipEndsAndItGoesHome) {
  Start();
  // Position 0 shows box 1, which the fixture fills with 5 oregano.
  UI_SpiceScreenItem* item = screen->CupboardItem(0);
  ASSERT_NE(item, nullptr);
  std::vector<Engine::Canvas*> canvases;
  item->inCupboardWidget->GetComponentsInChildren(canvases, true);
  ASSERT_FALSE(canvases.empty());
  const int saved = canvases.front()->OwnSortingOrder();
  // Called directly, with no pointer down, so nothing holds the jar when the clip ends. The order
  // is compared with the saved value plus the offset, which leaves the template free to choose its
  // base value.
  item->PickUp();
  EXPECT_EQ(canvases.front()->OwnSortingOrder(), saved + UI_SpiceScreenItem::cDragOrderOffset);
  Settle();  // the lift's clip reaches "PickUpFinished": the item flies home
  EXPECT_EQ(canvases.front()->OwnSortingOrder(), saved);
  EXPECT_EQ(screen->CupboardItem(0), item);
}

}  // namespace
}  // namespace SpiceTest
