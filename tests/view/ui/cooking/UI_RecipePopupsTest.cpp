// The recipe popups: discovered recipes announced one after another, each
// only after the previous was confirmed, an interrupted showing shown
// again; the name background sized to the name; and the new-appliance
// popup's pages, from congratulation to summary.
#include <string>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/text/FakeTextEngine.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Recipe.h"
#include "tests/view/ui/cooking/CookingFixture.h"
#include "view/ui/cooking/UI_NewRecipesWidget.h"
#include "view/ui/cooking/UI_OpenRecipeWidget.h"

namespace CookingTest {
namespace {

using CoreGame::UI_OpenRecipeWidget;
using CoreGame::UI_OpenRecipeWidget_Frame;

// The frame and the popup pages are assembled in code, while the recipe content comes from its
// prefab through the frame's path.
class UI_RecipePopupsTest : public CookingFixture {
 protected:
  UI_OpenRecipeWidget_Frame& Frame() {
    auto& object =
        rt.Scenes().ActiveScene().CreateObject("open recipe", Engine::TransformKind::Rect);
    // Fields are set on the detached component, since initialization already acts on
    // isActiveOnStart and the content path must be known by then.
    auto made = std::make_unique<UI_OpenRecipeWidget_Frame>();
    made->isActiveOnStart = false;
    made->contentPrefabPath = "Prefabs/UI/ScreenWidgets/Content/UI_OpenRecipeWidget";
    auto& frame = static_cast<UI_OpenRecipeWidget_Frame&>(object.AttachComponent(std::move(made)));
    CoreGame::BaseUtils::TryInitialize(frame);
    frame.Init(CoreGame::eWidgetType::OpenRecipe);
    frame.EnableWidget();
    // The table is indexed by the enum's number, so a lookup of OpenRecipe through ui finds this
    // frame.
    ui->widgets[static_cast<int>(CoreGame::eWidgetType::OpenRecipe)] = &frame;
    return frame;
  }
  // Steps frames until the popup's showing or hiding has settled.
  void Settle() {
    // The count is fixed and does not wait for a condition. If a showing or hiding ever took
    // longer than 120 frames, the checks after Settle would come too early.
    for (int i = 0; i < 120; ++i) {
      rt.Frame();
      Flush();
    }
  }
  // A page of the new-appliance popup with its name label.
  template <class T>
  T* Page(const char* name) {
    // T needs the fields isActiveOnStart and nameLabel. The summary page calls its label
    // prodNameLabel, so the test builds that one by hand.
    auto& object = rt.Scenes().ActiveScene().CreateObject(name, Engine::TransformKind::Rect);
    auto made = std::make_unique<T>();
    made->isActiveOnStart = false;
    made->nameLabel =
        &object.CreateChild("name", Engine::TransformKind::Rect).AddComponent<Engine::TextLabel>();
    auto& page = static_cast<T&>(object.AttachComponent(std::move(made)));
    CoreGame::BaseUtils::TryInitialize(page);
    return &page;
  }
  // Returns 0 both when there is no content yet and when the frame is hidden, so the recipe ids
  // used in these tests must not be 0.
  static uint32_t Shown(UI_OpenRecipeWidget_Frame& frame) {
    UI_OpenRecipeWidget* content = frame.Content().Value();
    return content != nullptr && frame.IsShowing().Value() ? content->Recipe() : 0u;
  }
  // The tests install it as the global text engine and reset that to null at the end, because the
  // global pointer must not outlive this member.
  Engine::FakeTextEngine font;
};

TEST_F(UI_RecipePopupsTest, DiscoveredRecipesAreAnnouncedOneAfterTheOther) {
  Engine::ITextEngine::SetInstance(&font);
  Start();
  UI_OpenRecipeWidget_Frame& frame = Frame();
  frame.MountData(1);
  frame.MountData(3);
  Settle();
  EXPECT_EQ(Shown(frame), 1u);
  // The recipe on show stays at the head of the queue until it is confirmed, so the queue is {1,
  // 3} here and not {3}.
  EXPECT_EQ(frame.Queue(), (std::vector<uint32_t>{1, 3}));
  UI_OpenRecipeWidget& content = *frame.Content().Value();
  EXPECT_EQ(content.nameLabel.Get()->Text(), "token_pizza_name");
  // The background takes the name's size plus the margin.
  const auto bounds = content.nameLabel.Get()->TextBounds();
  const glm::vec2 size =
      content.nameBackground.Get()->GetSceneObject().GetRectTransform()->SizeDelta();
  EXPECT_FLOAT_EQ(size.x, bounds.width + content.nameBackgroundExtraSize.x);
  EXPECT_FLOAT_EQ(size.y, bounds.height + content.nameBackgroundExtraSize.y);

  // The tap confirms recipe 1 and takes it off the queue. Settle then has to cover both its hiding
  // and the showing of recipe 3.
  frame.Content().Value()->okButton.Get()->OnTap();
  Settle();
  EXPECT_EQ(frame.Queue(), (std::vector<uint32_t>{3}));
  EXPECT_EQ(Shown(frame), 3u);
  // The back key confirms just as the OK button does: recipe 3 leaves the queue and is not shown
  // again.
  frame.Content().Value()->OnBackButton();
  Settle();
  EXPECT_TRUE(frame.Queue().empty());
  EXPECT_FALSE(frame.IsShowing().Value());
  Engine::ITextEngine::SetInstance(nullptr);
}

TEST_F(UI_RecipePopupsTest, AShowingInterruptedKeepsItsRecipeForTheNextTurn) {
  Engine::ITextEngine::SetInstance(&font);
  Start();
  UI_OpenRecipeWidget_Frame& frame = Frame();
  frame.MountData(1);
  Settle();
  ASSERT_EQ(Shown(frame), 1u);
  // Hidden without the player's OK (the screen changed).
  frame.ShowWidget(false);
  Settle();
  EXPECT_FALSE(frame.IsShowing().Value());
  // Hiding alone does not take the recipe off the queue; only a confirmation does.
  EXPECT_EQ(frame.Queue(), (std::vector<uint32_t>{1}));
  frame.ShowWidget(true);
  Settle();
  // No second MountData was needed: the popup takes the recipe from the head of its queue again.
  EXPECT_EQ(Shown(frame), 1u);
  Engine::ITextEngine::SetInstance(nullptr);
}

// The new-appliance popup, built in code (nothing in the game queues it
// yet): an appliance that makes no recipe cookable goes from the
// congratulation straight to an empty summary, and the next tap closes it.
TEST_F(UI_RecipePopupsTest, AnApplianceWithoutRecipesGoesFromCongratulationToAnEmptySummary) {
  Start();
  Engine::Scene& scene = rt.Scenes().ActiveScene();
  auto* congratulation = Page<CoreGame::UI_NewRecipes_CongratulationsWidget>("congrats");
  auto* recipePage = Page<CoreGame::UI_NewRecipes_RecipeWidget>("recipe");
  auto& totalObject = scene.CreateObject("total", Engine::TransformKind::Rect);
  auto madeTotal = std::make_unique<CoreGame::UI_NewRecipes_TotalWidget>();
  madeTotal->isActiveOnStart = false;
  madeTotal->prodNameLabel = &totalObject.CreateChild("name", Engine::TransformKind::Rect)
                                  .AddComponent<Engine::TextLabel>();
  auto& total = static_cast<CoreGame::UI_NewRecipes_TotalWidget&>(
      totalObject.AttachComponent(std::move(madeTotal)));
  CoreGame::BaseUtils::TryInitialize(total);
  auto& popupObject = scene.CreateObject("popup", Engine::TransformKind::Rect);
  auto madePopup = std::make_unique<CoreGame::UI_NewRecipesWidget>();
  // The pages are made and initialized before the popup, which only refers to them and must have
  // all three before its own initialization.
  madePopup->congratulationsWidget = congratulation;
  madePopup->recipeWidget = recipePage;
  madePopup->totalWidget = &total;
  auto& popup = static_cast<CoreGame::UI_NewRecipesWidget&>(
      popupObject.AttachComponent(std::move(madePopup)));
  CoreGame::BaseUtils::TryInitialize(popup);
  popup.MountData(std::make_shared<CoreGame::EnvObjsQueue>(CoreGame::EnvObjsQueue{"olive_box"}));
  popup.ShowElement(true);
  rt.Frame();
  EXPECT_TRUE(popup.Recipes().empty());
  EXPECT_TRUE(congratulation->IsShowing().Value());
  EXPECT_EQ(congratulation->nameLabel.Get()->Text(), "envobj_olive_box_name");
  popup.OnClickNext();
  rt.Frame();
  EXPECT_FALSE(congratulation->IsActiveSelf().Value());
  // The recipe page never becomes the current one, because the recipe list is empty: one tap leads
  // from the congratulation to the summary.
  EXPECT_FALSE(recipePage->IsActiveSelf().Value());
  EXPECT_TRUE(total.IsActiveSelf().Value());
  EXPECT_EQ(total.prodNameLabel.Get()->Text(), "envobj_olive_box_name");
  // Two separate states: IsCompleted is true as soon as the summary is reached, while
  // IsCorrectedShown waits for the tap that closes it.
  EXPECT_TRUE(popup.IsCompleted());
  EXPECT_FALSE(popup.IsCorrectedShown());
  popup.OnClickNext();
  EXPECT_TRUE(popup.IsCorrectedShown());
  EXPECT_FALSE(popup.IsActiveSelf().Value());
}

}  // namespace
}  // namespace CookingTest
