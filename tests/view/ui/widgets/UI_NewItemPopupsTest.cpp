// The new production station popup and the chapter part popup on their
// shipped templates: a station placed after loading queues its popup,
// whose card names it and shows only the recipes it completes with what
// the placed stations make; a completed chapter part queues its popup,
// whose header says when the chapter is done, and a popup closed before
// its skip shows the same part again even after its content unloaded.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppState.h"
#include "model/state/BM_Recipe.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "view/ui/widgets/UI_ChaptersPartCompletedWidget.h"
#include "view/ui/widgets/UI_NewEnvProdWidget.h"

namespace PopupTest {
namespace {

using CoreGame::ChapterPartCompleteData;
using CoreGame::eWidgetType;
using CoreGame::UI_ChaptersPartCompletedWidget;
using CoreGame::UI_ChaptersPartCompletedWidget_Frame;
using CoreGame::UI_Congratulations_NewAvailable_Product;
using CoreGame::UI_NewEnvProdWidget;
using CoreGame::UI_NewEnvProdWidget_Frame;

class NewItemPopupsTest : public PopupFixture {
 protected:
  // The stations supply dough, tomato and olive, and each recipe tests one way to be shown or left
  // out when the olive box arrives. The localization package must be current before Init, as the
  // tests compare real English texts.
  NewItemPopupsTest() {
    for (const char* id : {"dough", "tomato", "olive", "oregano"})
      configs.AddToken(id, config_game::TokenGroupID_Ingredient);
    configs.AddRecipe(1, "pizza_margherita", {"dough", "tomato"});
    configs.AddRecipe(2, "pizza_olive", {"dough", "tomato", "olive"});
    // Oregano comes from no station: never shown.
    configs.AddRecipe(3, "pizza_oregano", {"dough", "olive", "oregano"});
    configs.AddRecipe(4, "garlic_bread", {"dough"});
    for (const auto& [id, token] : {std::pair{"oven", "dough"}, std::pair{"tomato_box", "tomato"},
                                    std::pair{"olive_box", "olive"}})
      configs.AddEnvObject(id).mutable_prod()->set_storedtokentypeid(token);
    configs.AddEnvObject("plant").mutable_decor();
    for (auto& [id, view] : configs.envObjectsView) {
      view.set_textname("obj_" + id + "_name");
      view.mutable_iconsdata()->set_small_icon("icon_olive_box");
    }
    for (auto& [id, view] : configs.tokensView)
      view.mutable_iconsdata()->set_small_icon("icon_pizza_olive");
    configs.grids.emplace_back("floor", config_game::EnvGridType());
    // ch_1: [t1]; ch_2: [t2], [t3], [t4].
    for (int i = 1; i <= 4; ++i)
      configs.AddSimpleToken("t" + std::to_string(i), static_cast<uint32_t>(i));
    // Chapters and parts count from zero in the code: t1 completes {0, 0}, while t2, t3 and t4
    // complete {1, 0}, {1, 1} and {1, 2}.
    Chapter({"t1"});
    Chapter({"t2", "t3", "t4"});
    Load();
    CreateModel();
    Localization::LocalizationPackage::SetCurrent(&package);
    package.GlobalSources()[0]->ImportCSV(
        "Key,Type,Desc,English [en]\n"
        "obj_olive_box_name,Text,,Olive box\n"
        "chapter_fully_completed_header,Text,,Chapter {0} completed!\n"
        "chapters_part_completed_header,Text,,\"Chapter {0}, part {1} completed!\"\n"
        "chapters_part_completed_desc,Text,,Part {1} of chapter {0}\n");
    Kelvra::Game::LocalizationManager::Init("en");
    auto* grid = doc.mutable_environments()->add_grids();
    grid->set_gridinvid(1);
    grid->set_gridtypeid("floor");
    extraFrames = {{eWidgetType::NewEnvProd, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_NewEnvProd"},
                   {eWidgetType::ChaptersPartComplete,
                    "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_ChaptersPartComplete"}};
  }
  // The package is a member and was made current by its address, so the global pointer has to be
  // dropped before the member is destroyed.
  ~NewItemPopupsTest() override { Localization::LocalizationPackage::SetCurrent(nullptr); }

  // Adds a chapter in which each part is completed by exactly one simple token.
  void Chapter(const std::vector<std::string>& parts) {
    auto* chapter = configs.chaptersView.add_chapters();
    for (const std::string& token : parts)
      chapter->add_parts()->add_simpletokensforcomplete(token);
  }
  void Place(uint32_t id, const std::string& type) {
    auto* object = doc.mutable_environments()->add_placedobjects();
    object->set_envobjinvid(id);
    object->set_envobjtypeid(type);
    object->set_parentgridinvid(1);
  }
  void Loaded() {
    ApplyAndFlush(doc);
    BuildUi();
    CoreGame::AppState::StateCompleteLoadingEvent().Invoke(nullptr);
    Frame();
  }
  void Update() {
    ApplyAndFlush(doc);
    Frame();
  }
  UI_NewEnvProdWidget_Frame& Station() {
    return WidgetFrame<UI_NewEnvProdWidget_Frame>(eWidgetType::NewEnvProd);
  }
  UI_ChaptersPartCompletedWidget_Frame& ChapterPopup() {
    return WidgetFrame<UI_ChaptersPartCompletedWidget_Frame>(eWidgetType::ChaptersPartComplete);
  }
  // Null when the content is not loaded or not active, so a test can tell a hidden card from a
  // shown one.
  UI_Congratulations_NewAvailable_Product* ShownStation() {
    UI_NewEnvProdWidget* content = Station().Content().Value();
    if (content == nullptr || !content->IsActive().Value())
      return nullptr;
    return content->newProductWindow.Get();
  }
  // The header of the chapter card shown now, or "<none>".
  std::string ChapterHeader() {
    // The card inside can be inactive while the content around it is active, so both are checked
    // before the header is read.
    UI_ChaptersPartCompletedWidget* content = ChapterPopup().Content().Value();
    if (content == nullptr || !content->IsActive().Value() ||
        !content->congratulationsWindow.Get()->IsActive().Value())
      return "<none>";
    return content->congratulationsWindow.Get()->headerLabel.Get()->Text();
  }
  // Needs a popup whose content is loaded. The frame afterwards lets the next waiting part come up
  // or the popup close.
  void SkipChapter() {
    ChapterPopup().Content().Value()->skipButton.Get()->OnTap();
    Frame();
  }

  pdata::PDataGameBase doc;
  Localization::LocalizationPackage package;
};

TEST_F(NewItemPopupsTest, APlacedStationShowsItselfAndOnlyTheRecipesItCompletes) {
  // The oven and the tomato box stand before loading ends, so dough and tomato are already
  // available when the olive box comes.
  Place(10, "oven");
  Place(11, "tomato_box");
  Loaded();
  EXPECT_TRUE(Station().Queue().empty()) << "what stands while loading shows nothing";

  Place(12, "plant");
  Place(13, "olive_box");
  Update();
  EXPECT_EQ(Station().Queue(), (std::vector<std::string>{"olive_box"})) << "decor never queues";
  UI_Congratulations_NewAvailable_Product* card = ShownStation();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->productLabel.Get()->Text(), "Olive box");
  // Margherita lacks the olive, the oregano pizza a station: only one.
  const auto recipes = UI_Congratulations_NewAvailable_Product::RecipesOf("olive_box");
  // Garlic bread is left out as well: it needs dough alone, so the olive box adds nothing to it.
  // Recipe 2 is the one that uses the olive and has its other ingredients covered.
  ASSERT_EQ(recipes.size(), 1u);
  EXPECT_EQ(recipes[0]->RecipeTypeId(), 2u) << "the olive pizza";
  // The template has three recipe slots. One recipe fills the first, and the unused ones must be
  // switched off instead of showing stale icons.
  ASSERT_EQ(card->unlockedRecipes.items.size(), 3u);
  EXPECT_TRUE(card->unlockedRecipes.items[0].Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(card->unlockedRecipes.items[1].Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(card->unlockedRecipes.items[2].Get()->GetSceneObject().ActiveSelf());
  // The label for further recipes stays empty, because none are left over beyond the slots.
  EXPECT_EQ(card->othersLabel.Get()->Text(), "");

  // Closed another way the station stays first and shows again.
  Station().ShowWidget(false);
  Frame();
  // Hiding is not a skip: the entry stays queued until the skip button takes it off.
  EXPECT_EQ(Station().Queue(), (std::vector<std::string>{"olive_box"}));
  Station().ShowWidget(true);
  Frame();
  ASSERT_NE(ShownStation(), nullptr);
  Station().Content().Value()->skipButton.Get()->OnTap();
  Frame();
  EXPECT_TRUE(Station().Queue().empty());
  EXPECT_FALSE(Station().IsActive().Value());
}

TEST_F(NewItemPopupsTest, TheChapterHeaderSaysWhenTheLastPartIsDone) {
  Loaded();
  // The content loads with its first showing.
  ChapterPopup().OnChapterPartCompleted(1, 0);
  Frame();
  ASSERT_NE(ChapterPopup().Content().Value(), nullptr);
  CoreGame::UI_Congratulations_ChaptersPartComplete* card =
      ChapterPopup().Content().Value()->congratulationsWindow.Get();
  ASSERT_NE(card, nullptr);
  // Zero-based chapter and part, with the one-based texts expected from them.
  struct Case {
    int32_t chapter, part;
    const char* header;
    const char* description;
  };
  // Chapter 1 has three parts, so part 2 is its last: the header announces chapter 1 + 1 = 2 as
  // completed, while the description names part 2 + 1 = 3. Part 0 of the same chapter gets the
  // part header. In the last case a chapter with a single part is complete with its first.
  for (const Case& c : {Case{1, 2, "Chapter 2 completed!", "Part 3 of chapter 2"},
                        Case{1, 0, "Chapter 2, part 1 completed!", "Part 1 of chapter 2"},
                        Case{0, 0, "Chapter 1 completed!", "Part 1 of chapter 1"}}) {
    card->MountData(c.chapter, c.part);
    EXPECT_EQ(card->headerLabel.Get()->Text(), c.header) << c.chapter << "/" << c.part;
    EXPECT_EQ(card->descriptionLabel.Get()->Text(), c.description) << c.chapter << "/" << c.part;
  }
}

TEST_F(NewItemPopupsTest, AChapterPartClosedBeforeItsSkipShowsAgainThenTheNextFollows) {
  // The token for {0, 0} is set before loading ends, so that part counts as old and must not show.
  ModelTest::SetSimpleTokens(doc, {1});
  Loaded();
  EXPECT_EQ(ChapterHeader(), "<none>") << "parts done while loading show nothing";

  ModelTest::SetSimpleTokens(doc, {1, 2});
  Update();
  EXPECT_EQ(ChapterHeader(), "Chapter 2, part 1 completed!");
  // The next part completes while the first is still on screen. It has to wait in pending and must
  // not replace the card shown.
  ModelTest::SetSimpleTokens(doc, {1, 2, 3});
  Update();
  EXPECT_EQ(ChapterPopup().Queue().pending, (std::vector<ChapterPartCompleteData>{{1, 1}}));

  // Closed another way: its content unloads, the part stays the one shown.
  ChapterPopup().ShowWidget(false);
  Frame();
  EXPECT_EQ(ChapterPopup().Content().Value(), nullptr);
  // The shown part is kept in the queue and not in the content, which is why it outlives the
  // unloading. It must also not slip back into pending behind {1, 1}.
  EXPECT_EQ(ChapterPopup().Queue().shown, (ChapterPartCompleteData{1, 0}));
  ChapterPopup().ShowWidget(true);
  Frame();
  EXPECT_EQ(ChapterHeader(), "Chapter 2, part 1 completed!");

  SkipChapter();
  EXPECT_EQ(ChapterHeader(), "Chapter 2, part 2 completed!") << "the next part follows";
  // A part leaves pending when it becomes the one shown, so the list is empty although the second
  // card still waits for its skip.
  EXPECT_TRUE(ChapterPopup().Queue().pending.empty());
  SkipChapter();
  EXPECT_FALSE(ChapterPopup().IsActive().Value());
  // After the last skip nothing may stay marked as shown, or a later showing would bring back a
  // finished part.
  EXPECT_FALSE(ChapterPopup().Queue().shown.has_value());
}

}  // namespace
}  // namespace PopupTest
