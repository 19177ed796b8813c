// The chapters screen on its shipped template over a chapters model: the
// page a chapter gets in each state, the chapter the pager opens on, and
// the go button.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Chapters.h"
#include "model/state/BM_Narrative.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/support/SourceFiles.h"
#include "tests/view/world/support/FakeAppState_Lobby.h"
#include "tests/view/world/support/RecordingWorldUiManager.h"
#include "view/ui/UiComponents.h"
#include "view/ui/chapters/UI_ChaptersScreen.h"
#include "view/world/WorldViewComponents.h"

namespace {

using CoreGame::UI_ChaptersScreen;
using CoreGame::UI_ChapterWidget;

// The constructor writes the chapter configs, Start builds the model, the UI recorder and the
// English table from them, Hold moves progress on, and Open puts the screen up. Start has to run
// before Hold, Open or ChapterAt, because these use the model it creates. The model, the document
// and the text package are shared by the whole test, so each Hold builds on what earlier ones
// left.
class UI_ChaptersScreenTest : public ModelTest::ModelFixture {
 protected:
  UI_ChaptersScreenTest() : ModelTest::ModelFixture(TestSupport::ContentResources()) {
    CoreGame::RegisterWorldViewComponents();
    CoreGame::RegisterUiComponents();
    // Token "t1" gets the number 1, "t2" the number 2 and so on. The parts name tokens by string
    // while Hold takes the numbers, so Hold({1, 2}) completes both parts of the first chapter.
    for (int i = 1; i <= 4; ++i)
      configs.AddSimpleToken("t" + std::to_string(i), static_cast<uint32_t>(i));
    for (const char* id : {"o1", "o2", "o3", "o4"}) {
      configs.AddEnvObject(id);
      configs.envObjectsView.back().second.set_textname(std::string("name_") + id);
    }
    // ch_1: [t1], [t2], four objects for three slots; ch_2: [t3], one
    // object; ch_3: a placeholder, [t4].
    Chapter("first", {"o1", "o2", "o3", "o4"}, {{"t1"}, {"t2"}});
    Chapter("second", {"o1"}, {{"t3"}});
    Chapter("", {}, {{"t4"}});
  }
  // Start makes the package member the global current one, so that pointer is cleared before the
  // member is destroyed.
  ~UI_ChaptersScreenTest() override { Localization::LocalizationPackage::SetCurrent(nullptr); }

  // Each inner list of `parts` becomes one part that needs all its tokens. Chapters keep the order
  // of the calls, which is the index ChapterAt takes, and they must be added before Start loads
  // the configs.
  void Chapter(const std::string& name,
               const std::vector<std::string>& objects,
               const std::vector<std::vector<std::string>>& parts) {
    auto* chapter = configs.chaptersView.add_chapters();
    chapter->set_textname(name);
    for (const std::string& id : objects)
      chapter->add_unlocked_envobjects(id);
    for (const auto& tokens : parts) {
      auto* part = chapter->add_parts();
      for (const std::string& token : tokens)
        part->add_simpletokensforcomplete(token);
    }
  }

  void Start() {
    Load();
    CreateModel();
    ApplyAndFlush(doc);
    // Held in an optional so that the recorder is constructed here, after the model, and not
    // together with the fixture.
    ui.emplace();
    Localization::LocalizationPackage::SetCurrent(&package);
    package.GlobalSources()[0]->ImportCSV(
        "Key,Type,Desc,English [en]\n"
        "first,Text,,First steps\n"
        "second,Text,,Next door\n"
        "chapters_chapter_header,Text,,Chapter {0}: {1}\n"
        "chapters_all_chapter_parts_completed,Text,,All done\n"
        "label_count_maxcount,Text,,{0}/{1}\n"
        "chapters_unlocked_header,Text,,Unlocks\n"
        "chapters_unlocked_header_done,Text,,Unlocked\n");
    // The language is chosen last, once the package is current and its table has been filled.
    Kelvra::Game::LocalizationManager::Init("en");
  }
  // The chapters move forward only, so the token sets only grow.
  void Hold(const std::vector<int32_t>& tokens) {
    ModelTest::SetSimpleTokens(doc, tokens);
    ApplyAndFlush(doc);
  }
  // Every call instantiates a new screen and runs three frames before handing it back. The caller
  // destroys it if another is to be opened in the same test.
  UI_ChaptersScreen& Open() {
    auto source =
        Engine::Resources::Current()->LoadTemplate("Prefabs/UI/Screens/Content/UI_ChaptersScreen");
    EXPECT_NE(source, nullptr);
    Engine::SceneObject& object =
        CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
    UI_ChaptersScreen& screen = *object.GetComponent<UI_ChaptersScreen>();
    screen.ShowWidget(true);
    rt.Frame(3);
    return screen;
  }
  // Zero-based; an index past the last chapter throws from at(). The reference is to the model's
  // own object, which lets tests compare addresses.
  const GameModels::BM_Chapter& ChapterAt(size_t index) {
    return *Root().Narrative()->Chapters().AllChapters().at(index);
  }
  static UI_ChapterWidget& Page(UI_ChaptersScreen& screen) {
    return *dynamic_cast<UI_ChapterWidget*>(screen.chaptersGroupWidget.Get()->Current());
  }
  // Counts slots by their own active flag, so a chapter with more objects than slots gives the
  // slot count: four objects in three slots count as 3.
  static size_t ShownSlots(const UI_ChapterWidget& page) {
    size_t shown = 0;
    for (size_t i = 0; i < page.unlockedEnvObjects.Size(); ++i)
      shown += page.unlockedEnvObjects[i]->GetSceneObject().ActiveSelf() ? 1u : 0u;
    return shown;
  }

  ModelTest::FakeLobby lobby;
  WorldViewTest::FakeAppState_Lobby profile;
  std::optional<WorldViewTest::RecordingWorldUiManager> ui;
  Localization::LocalizationPackage package;
  pdata::PDataGameBase doc;
};

// `chapter` is a zero-based index while the header counts from one, so index 0 expects "Chapter
// 1". An empty string means the label must be blank, not that it goes unchecked.
struct PageCase {
  const char* name;
  std::vector<int32_t> tokens;
  size_t chapter;
  std::string header, parts, unlockedHeader, style;
  size_t slots;
  bool goButton, done, dummy;
};

TEST_F(UI_ChaptersScreenTest, EachChapterStateGetsItsPage) {
  // The order matters: tokens grow from {} to {1, 2} to {1, 2, 3}, and a case needing fewer cannot
  // follow one needing more. "1/2" with no tokens held shows that the first number is the part in
  // progress, not the number completed.
  const PageCase cases[] = {
      {"active, more objects than slots",
       {},
       0,
       "Chapter 1: First steps",
       "1/2",
       "Unlocks",
       "Default",
       3,
       true,
       false,
       false},
      {"neither active nor completed",
       {},
       1,
       "Chapter 2: Next door",
       "",
       "Unlocks",
       "Default_BW",
       1,
       false,
       false,
       false},
      {"an inactive placeholder", {}, 2, "", "", "Unlocks", "Default_BW", 0, false, false, true},
      {"completed",
       {1, 2},
       0,
       "Chapter 1: First steps",
       "All done",
       "Unlocked",
       "Default",
       3,
       false,
       true,
       false},
      {"an active placeholder", {1, 2, 3}, 2, "", "", "Unlocks", "Default", 0, false, false, true},
  };
  Start();
  // One screen serves all the cases, so each mount must also overwrite what the previous chapter
  // left on the page.
  UI_ChaptersScreen& screen = Open();
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(c.tokens);
    UI_ChapterWidget& page = Page(screen);
    // Mounted directly, so the page can show a chapter other than the active one, such as index 1
    // while the first is still unfinished.
    page.MountData(&ChapterAt(c.chapter));
    EXPECT_EQ(page.headerLabel.Get()->Text(), c.header);
    EXPECT_EQ(page.chaptersPartsLabel.Get()->Text(), c.parts);
    EXPECT_EQ(page.unlockedHeaderLabel.Get()->Text(), c.unlockedHeader);
    EXPECT_EQ(page.AppliedStyleName(), c.style);
    EXPECT_EQ(ShownSlots(page), c.slots);
    EXPECT_EQ(page.goButton.Get()->GetSceneObject().ActiveSelf(), c.goButton);
    EXPECT_EQ(page.chapterDoneImage.Get()->ActiveSelf(), c.done);
    EXPECT_EQ(page.dummyView.Get()->ActiveSelf(), c.dummy);
    EXPECT_EQ(page.defaultView.Get()->ActiveSelf(), !c.dummy);
  }
}

TEST_F(UI_ChaptersScreenTest, ThePagerOpensOnTheActiveChapterOrElseTheLast) {
  const struct {
    std::vector<int32_t> tokens;
    // With {} the first chapter is active, {1, 2} finishes it and makes index 1 active, and {1, 2,
    // 3, 4} finishes all three, leaving the last, index 2.
    size_t opensOn;
  } cases[] = {{{}, 0}, {{1, 2}, 1}, {{1, 2, 3, 4}, 2}};
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opensOn);
    Hold(c.tokens);
    UI_ChaptersScreen& screen = Open();
    // Compares addresses: the page must hold the model's chapter itself, not an equal copy.
    EXPECT_EQ(Page(screen).CurrentData(), &ChapterAt(c.opensOn));
    EXPECT_TRUE(screen.chaptersGroupWidget.Get()->CanSwipe()) << "every chapter is a page";
    Engine::Destroy(&screen.GetSceneObject());
    rt.Frame();
  }
}

TEST_F(UI_ChaptersScreenTest, TheGoButtonShowsTheFlowGradeScreen) {
  Start();
  UI_ChaptersScreen& screen = Open();
  // Taken after opening, so only what the tap records is counted. No tokens are held, so the page
  // is the active first chapter, whose go button is shown.
  const size_t from = ui->journal.size();
  Page(screen).goButton.Get()->OnTap();
  ASSERT_EQ(ui->journal.size(), from + 1);
  EXPECT_EQ(ui->journal.back(), "show screen 14");
}

}  // namespace
