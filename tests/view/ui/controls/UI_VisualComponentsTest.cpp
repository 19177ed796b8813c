// The typewriter's segments and boosts, chained fills, the two progress
// bars, the point scatterers, link taps and localised labels.
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/FakeTextEngine.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/controls/UI_FillImagesAnimation.h"
#include "view/ui/controls/UI_LinkInteraction.h"
#include "view/ui/controls/UI_PointsDispersion.h"
#include "view/ui/controls/UI_ProgressViews.h"
#include "view/ui/controls/UI_SpineFitter.h"
#include "view/ui/controls/UI_SpineVisualController.h"
#include "view/ui/controls/UI_TextAnimation.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/ui/localization/UI_LocalizedText.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {
namespace {

// Gives the visual components a scene and a fake font. Some tests advance a component directly
// through Tick, others run whole frames through Step.
class UI_VisualComponentsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Set before any label exists, as text layout goes through this global instance.
    Engine::ITextEngine::SetInstance(&font);
    BaseUtils::TryInitialize(Object("ui").AddComponent<UI_Manager>());
  }
  // The font is a member of the fixture, so the global pointer must not outlast the test.
  void TearDown() override { Engine::ITextEngine::SetInstance(nullptr); }
  Engine::SceneObject& Object(const char* name, Engine::SceneObject* parent = nullptr) {
    auto& o = rt.Scenes().ActiveScene().CreateObject(name, Engine::TransformKind::Rect);
    if (parent != nullptr)
      o.SetParent(parent, false);
    return o;
  }
  UI_TextAnimation& Typewriter() {
    auto& o = Object("typewriter");
    // Wide enough for the sample texts to stay on one line, which the line count of 1 relies on.
    o.GetRectTransform()->SetSizeDelta({2000.0f, 100.0f});
    auto& t = o.AddComponent<UI_TextAnimation>();
    t.textLabel = &o.AddComponent<Engine::TextLabel>();
    BaseUtils::TryInitialize(t);
    return t;
  }
  // Advances the whole runtime, so it also shows that a component is driven by the frame and not
  // just by a direct Tick.
  void Step(float seconds, int frames) {
    for (int i = 0; i < frames; ++i)
      rt.Runtime().Step(seconds);
  }

  // Declared before the runtime and so destroyed after it and the labels in its scene.
  Engine::FakeTextEngine font;
  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
};

TEST_F(UI_VisualComponentsTest, TypewriterStopsAtEachPauseMarkUntilBoosted) {
  auto& t = Typewriter();
  int finished = 0;
  int lines = -1;
  // The marks are taken out whatever their case, and their places are kept as counts of visible
  // characters: 5 after Hello, 10 after World, and 11 for the end of the text.
  t.SetDesiredText(
      "Hello[pause]World[PAUSE]!", [&finished] { ++finished; }, [&lines](int n) { lines = n; });
  Engine::TextLabel& label = *t.textLabel.Get();
  EXPECT_EQ(label.Text(), "HelloWorld!");
  EXPECT_EQ(t.PauseNumbers(), (std::vector<int>{5, 10, 11}));
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(t.IsComplete());
  std::vector<int> shown;
  for (int i = 0; i < 5; ++i) {
    t.Tick(0.016f);
    shown.push_back(label.MaxVisibleCharacters());
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 4, 5, 5, 5}));  // 2 a frame, then waits after Hello
  EXPECT_EQ(t.CurrentBoostType(), UI_TextAnimation::BoostType::Pause);
  // While the text waits at a pause, a boost releases the next segment, which runs at the normal
  // pace from 5 up to 10.
  t.Boost();
  shown.clear();
  for (int i = 0; i < 4; ++i) {
    t.Tick(0.016f);
    shown.push_back(label.MaxVisibleCharacters());
  }
  EXPECT_EQ(shown, (std::vector<int>{7, 9, 10, 10}));
  // The second mark is another stop, not the end, so the callback has not run.
  EXPECT_EQ(finished, 0);
  t.Boost();
  // One character is left, so a single tick completes the text and calls back.
  t.Tick(0.016f);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(finished, 1);
  t.Finish();
  EXPECT_EQ(finished, 1);  // called once and forgotten
}

TEST_F(UI_VisualComponentsTest, BoostAcceleratesThenShowsTheRestOfTheSegment) {
  auto& t = Typewriter();
  // The 26 letters and 10 digits make a first segment of 36 characters, long enough to see both
  // kinds of boost before the pause.
  t.SetDesiredText("abcdefghijklmnopqrstuvwxyz0123456789[pause]end", {});
  Engine::TextLabel& label = *t.textLabel.Get();
  t.Tick(0.016f);
  EXPECT_EQ(label.MaxVisibleCharacters(), 2);
  t.Boost();
  t.Tick(0.016f);
  EXPECT_EQ(label.MaxVisibleCharacters(), 16);  // 14 a frame
  // The second boost within a segment jumps to its end without a tick, from 16 to 36, and stops at
  // the mark.
  t.Boost();
  EXPECT_EQ(label.MaxVisibleCharacters(), 36);
  EXPECT_EQ(t.CurrentBoostType(), UI_TextAnimation::BoostType::Pause);
  // Even a whole second does not carry the text past the pause; that takes another boost.
  t.Tick(1.0f);
  EXPECT_EQ(label.MaxVisibleCharacters(), 36);
  // Driven by the frame as well.
  t.Boost();
  // Three characters remain, and at 2 a frame three frames are enough.
  Step(0.016f, 3);
  EXPECT_TRUE(t.IsComplete());
}

TEST_F(UI_VisualComponentsTest, BlankTextsAndPauseMarksAloneFinishAtOnce) {
  auto& t = Typewriter();
  // Three ways to end up with nothing to show: no text, blanks, and marks that are all taken out.
  for (const char* text : {"", "   ", "[pause][Pause]"}) {
    int finished = 0;
    // Left unfinished on purpose. Setting the next text finishes it, which adds 1; had the
    // callback of the blank text run too, the sum would be 11.
    t.SetDesiredText("first", [&finished] { ++finished; });
    t.SetDesiredText(text, [&finished] { finished += 10; });
    EXPECT_TRUE(t.IsComplete()) << text;
    EXPECT_EQ(finished, 1) << text;  // the old callback ran, the new one was not kept
    EXPECT_EQ(t.textLabel.Get()->Text(), "") << text;
  }
}

TEST_F(UI_VisualComponentsTest, FillsRunOneAfterAnotherAndStopKeepsThem) {
  auto& o = Object("fills");
  auto& fills = o.AddComponent<UI_FillImagesAnimation>();
  std::vector<Engine::Image*> images;
  for (int i = 0; i < 2; ++i) {
    auto& image = Object("image", &o).AddComponent<Engine::Image>();
    // A fill other than zero, so that the work of Reset can be seen.
    image.SetFillAmount(0.7f);
    images.push_back(&image);
    FillRateAnimInfo& info = fills.animInfo.emplace_back();
    info.Image = &image;
    info.AnimTime = 1.0f;
  }
  fills.Reset();
  EXPECT_FLOAT_EQ(images[0]->FillAmount(), 0.0f);
  fills.Play();
  // Half a second of the first image's one second, so it is half full and the second has not
  // begun.
  Step(0.25f, 2);
  EXPECT_NEAR(images[0]->FillAmount(), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(images[1]->FillAmount(), 0.0f);
  // 1.25 seconds in all: the first image is full and the second is under way.
  Step(0.25f, 3);
  EXPECT_FLOAT_EQ(images[0]->FillAmount(), 1.0f);
  EXPECT_GT(images[1]->FillAmount(), 0.0f);
  // Unlike Reset, Stop leaves the fills where they are, and later frames do not move them.
  fills.Stop();
  const float kept = images[1]->FillAmount();
  Step(0.25f, 4);
  EXPECT_FLOAT_EQ(images[1]->FillAmount(), kept);
  EXPECT_FALSE(fills.isPlaying());
  // Playing again starts from the beginning and empties the first image at once. The 2.5 seconds
  // that follow cover both images' two seconds.
  fills.Play();
  EXPECT_FLOAT_EQ(images[0]->FillAmount(), 0.0f);
  Step(0.25f, 10);
  EXPECT_FLOAT_EQ(images[1]->FillAmount(), 1.0f);
  EXPECT_FALSE(fills.isPlaying());
}

TEST_F(UI_VisualComponentsTest, TwinBarDropsTheFrontAtOnceAndShrinksTheBackSlowly) {
  auto& o = Object("twin");
  auto& bar = o.AddComponent<UI_TwinProgressBar>();
  bar.realProgress = &Object("real", &o).AddComponent<Engine::Image>();
  bar.prevProgress = &Object("prev", &o).AddComponent<Engine::Image>();
  bar.prevProgressMask = &Object("mask", &o).AddComponent<Engine::Image>();
  BaseUtils::TryInitialize(bar);
  Engine::Image& real = *bar.realProgress.Get();
  Engine::Image& prev = *bar.prevProgress.Get();
  bar.UpdateProgress(60, 0, 100);  // a gain: glides
  EXPECT_FLOAT_EQ(real.FillAmount(), 0.0f);
  // The bar moves 0.1 a second, so three seconds bring it to 0.3.
  bar.Tick(3.0f);
  EXPECT_NEAR(real.FillAmount(), 0.3f, 1e-5f);
  EXPECT_NEAR(prev.FillAmount(), 0.3f, 1e-5f);  // the back follows at once
  // Far more time than the remaining 0.3 needs: the bar stops at 0.6 and does not overshoot.
  for (int i = 0; i < 10; ++i)
    bar.Tick(1.0f);
  EXPECT_FLOAT_EQ(real.FillAmount(), 0.6f);
  // A loss from 60 to 40: the front jumps to 0.4, while the mask holds the old 0.6.
  bar.UpdateProgress(40, 60, 100);
  EXPECT_FLOAT_EQ(real.FillAmount(), 0.4f);
  EXPECT_NEAR(bar.prevProgressMask.Get()->FillAmount(), 0.6f, 1e-6f);
  // The back shrinks at the same 0.1 a second, 0.6 to 0.5 to 0.4, and the third tick finds it
  // already there.
  bar.Tick(1.0f);
  EXPECT_NEAR(prev.FillAmount(), 0.5f, 1e-5f);
  bar.Tick(1.0f);
  EXPECT_NEAR(prev.FillAmount(), 0.4f, 1e-5f);
  bar.Tick(1.0f);
  EXPECT_NEAR(prev.FillAmount(), 0.4f, 1e-5f);
  // A maximum of zero would mean a division by zero, so the call is ignored and the value stays at
  // 0.4.
  bar.UpdateProgress(10, 0, 0);  // no maximum: nothing
  EXPECT_FLOAT_EQ(bar.ProgressValue(), 0.4f);
}

TEST_F(UI_VisualComponentsTest, ProgressViewFillsBetweenItsBoundsAndWritesTheCount) {
  auto& o = Object("view");
  auto& view = o.AddComponent<UI_ProgressView>();
  view.progressBar = &Object("bar", &o).AddComponent<Engine::Image>();
  view.progressLabel = &Object("label", &o).AddComponent<Engine::TextLabel>();
  view.minFill = 0.2f;
  view.maxFill = 0.8f;
  // The ratio is spread between the bounds: 0.2 + 0.3 * 0.6 = 0.38.
  view.UpdateData(3, 10);
  EXPECT_NEAR(view.progressBar.Get()->FillAmount(), 0.38f, 1e-6f);
  EXPECT_EQ(view.progressLabel.Get()->Text(), "3/10");
  // With no maximum the bar falls back to its lower bound, while the label still writes both
  // numbers.
  view.UpdateData(2.5f, 0.0f);
  EXPECT_FLOAT_EQ(view.progressBar.Get()->FillAmount(), 0.2f);
  EXPECT_EQ(view.progressLabel.Get()->Text(), "2.5/0");
  // Three times the maximum is held at the upper bound, 0.8.
  view.UpdateData(30u, 10u);
  EXPECT_FLOAT_EQ(view.progressBar.Get()->FillAmount(), 0.8f);
}

TEST_F(UI_VisualComponentsTest, LinesScatterPointsOverCellsFromTheBottom) {
  auto& o = Object("scatter");
  o.GetRectTransform()->SetSizeDelta({300.0f, 200.0f});
  auto& scatter = o.AddComponent<UI_PointsDispersion>();
  // Each line lists the points it takes. With five points, 0 to 4, the line with 9 has nothing to
  // place and takes up no height, so two rows share the rectangle, with centres at 0.25 and 0.75.
  scatter.lines = {{{0, 1, 2}}, {{3, 4}}, {{9}}};
  const std::vector<glm::vec3> points = scatter.GetPoints_ViewportInRect(5);
  ASSERT_EQ(points.size(), 5u);
  const float third = 1.0f / 3.0f;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(points[i].x, third * (static_cast<float>(i) + 0.5f), 1e-5f) << i;
    EXPECT_NEAR(points[i].y, 0.25f, 1e-5f) << i;
  }
  // The second row has two cells, so its points stand at 0.25 and 0.75 of the width, not in
  // thirds.
  EXPECT_NEAR(points[3].x, 0.25f, 1e-5f);
  EXPECT_NEAR(points[4].x, 0.75f, 1e-5f);
  EXPECT_NEAR(points[4].y, 0.75f, 1e-5f);
  EXPECT_TRUE(scatter.GetPoints_ViewportInRect(0).empty());
  const auto world = scatter.GetPoints_WorldInRect(5);
  const auto corners = o.GetRectTransform()->GetWorldCorners();
  // The last point, at 0.75 of both sides, is 0.75 * 300 = 225 and 0.75 * 200 = 150 from the lower
  // left corner.
  EXPECT_NEAR(world[4].x, corners[0].x + 225.0f, 1e-3f);
  EXPECT_NEAR(world[4].y, corners[0].y + 150.0f, 1e-3f);

  auto& stored = o.AddComponent<UI_PointsDispersion_v2>();
  // A stored set for two points with just one rotation; the missing second rotation is expected as
  // zero.
  stored.PointsInfo.push_back({{glm::vec3(1.0f), glm::vec3(2.0f)}, {glm::vec3(30.0f)}, false});
  std::vector<glm::vec3> rotations;
  const auto picked = stored.GetPoints_Screen_Full(2, nullptr, rotations);
  EXPECT_EQ(picked, (std::vector<glm::vec3>{glm::vec3(1.0f), glm::vec3(2.0f)}));
  EXPECT_EQ(rotations, (std::vector<glm::vec3>{glm::vec3(30.0f), glm::vec3(0.0f)}));
  // No set is stored for three points, so the result still has three entries, all zero.
  EXPECT_EQ(stored.GetPoints_World(3), std::vector<glm::vec3>(3, glm::vec3(0.0f)));
}

TEST_F(UI_VisualComponentsTest, LinkTapsRaiseTheLinkIdAndNothingElse) {
  auto& o = Object("text");
  o.GetRectTransform()->SetSizeDelta({400.0f, 100.0f});
  auto& label = o.AddComponent<Engine::TextLabel>();
  label.SetText("<link=\"https://example.com\">tap</link> rest");
  auto& links = o.AddComponent<UI_LinkInteraction>();
  // The component found the label on its own object; nothing was assigned here.
  ASSERT_EQ(links.text, &label);
  std::vector<std::string> ids;
  WeakCallbacksStorage storage;
  links.InteractionEvent().AddListener(
      storage, {this, [&ids](std::string id) { ids.push_back(std::move(id)); }});
  // The text has to be laid out before a tap can be compared with the place of the link.
  label.ForceMeshUpdate();
  Engine::PointerEventData miss;
  miss.position = {-1000.0f, -1000.0f};
  links.OnPointerClick(miss);
  EXPECT_TRUE(ids.empty());
  const Engine::Rect bounds = label.TextBounds();
  const auto corners = o.GetRectTransform()->GetWorldCorners();
  Engine::PointerEventData hit;
  // The corner minus the rectangle's origin gives the pivot in world space, and the text bounds
  // are added to that. Two units in from the left edge lie on the first word, which is the link.
  hit.position = {
      corners[0].x - o.GetRectTransform()->GetRect().x + bounds.x + 2.0f,
      corners[0].y - o.GetRectTransform()->GetRect().y + bounds.y + bounds.height * 0.5f};
  links.OnPointerClick(hit);
  EXPECT_EQ(ids, (std::vector<std::string>{"https://example.com"}));
}

TEST_F(UI_VisualComponentsTest, LocalisedLabelTranslatesWhenPreparedAndTakesItsStyle) {
  Localization::LocalizationPackage package;
  // The package is local to this test, so the global pointer to it is cleared again in the last
  // line.
  Localization::LocalizationPackage::SetCurrent(&package);
  package.GlobalSources()[0]->ImportCSV("Key,Type,Desc,English [en]\nhello,Text,,Hello {0}\n");
  Kelvra::Game::LocalizationManager::Init("en");
  UI_Style style =
      UI_Style::CreateStyle(glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(0.25f));
  style.name = "Caption";
  UI_StylesStorage::Instance().commonStyles.push_back(style);
  auto& o = Object("label");
  auto& text = o.AddComponent<UI_LocalizedText>();
  text.textComp = &o.AddComponent<Engine::TextLabel>();
  text.textId = "hello";
  text.styleName = "Caption";
  BaseUtils::TryInitialize(text);
  EXPECT_EQ(text.textComp.Get()->Text(), "Hello {0}");  // shown as it stands
  // The label takes the text colour of the style found by its name.
  EXPECT_EQ(text.textComp.Get()->Color(), glm::vec4(0.25f));
  // An id without a translation leaves the earlier text in place.
  text.SetTextId("missing_id");
  EXPECT_EQ(text.textComp.Get()->Text(), "Hello {0}");
  Localization::LocalizationPackage::SetCurrent(nullptr);
}

// Records what is set on track 0 and completes entries when told.
class RecordingSkeleton final : public IUI_SkeletonGraphic {
 public:
  void SetAnimation(int track, std::string_view animation, bool loop) override {
    // An entry reads "0:jump", with " loop" after it when the animation repeats.
    journal.push_back(std::to_string(track) + ":" + std::string(animation) + (loop ? " loop" : ""));
    current = std::string(animation);
    looping = loop;
  }
  void SetCompleteListener(CompleteListener l) override { listener = std::move(l); }
  const std::string& StartingAnimation() const override { return starting; }
  glm::vec2 SkeletonSize() const override { return {100.0f, 200.0f}; }
  // Plays the part of the skeleton reaching the end of its entry. The listener may answer with a
  // new SetAnimation call, which moves the queue on.
  void CompleteEntry() {
    if (listener)
      listener(current, looping);
  }

  std::vector<std::string> journal;
  std::string current;
  bool looping = false;
  // What the queue falls back to as long as no other idle has been set.
  std::string starting = "start";
  CompleteListener listener;
};

TEST_F(UI_VisualComponentsTest, SkeletonQueuePlaysEachNameOnceThenTheIdle) {
  auto& o = Object("spine");
  auto& view = o.AddComponent<UI_SpineVisualController>();
  RecordingSkeleton skeleton;
  view.SetGraphic(&skeleton);
  std::vector<std::string> announced;
  WeakCallbacksStorage storage;
  view.OnAnimationChange().AddListener(
      storage, {this, [&announced](std::string name) { announced.push_back(std::move(name)); }});
  // A queue of a single name is played as a loop and so does not end by itself.
  view.PlayAnimationQueue({"wave"}, false);
  EXPECT_EQ(skeleton.journal, (std::vector<std::string>{"0:wave loop"}));
  skeleton.CompleteEntry();  // a looping entry is ignored
  EXPECT_EQ(skeleton.journal.size(), 1u);

  skeleton.journal.clear();
  // With more names each is played once, the next one starting when the entry completes. After the
  // last one the starting animation loops.
  view.PlayAnimationQueue({"jump", "land"}, false);
  skeleton.CompleteEntry();
  skeleton.CompleteEntry();
  EXPECT_EQ(skeleton.journal, (std::vector<std::string>{"0:jump", "0:land", "0:start loop"}));

  skeleton.journal.clear();
  // A looping animation played directly becomes the new idle, which is why "idle" and not "start"
  // follows the bow.
  view.PlayAnimation("idle", true);
  view.PlayAnimationQueue({"cheer"}, false);
  view.PlayAnimation("bow", false);  // empties the queue
  skeleton.CompleteEntry();
  EXPECT_EQ(skeleton.journal,
            (std::vector<std::string>{"0:idle loop", "0:cheer loop", "0:bow", "0:idle loop"}));
  EXPECT_EQ(announced.back(), "idle");
  // One for each animation set: wave, jump, land, start, idle, cheer, bow and idle again.
  EXPECT_EQ(announced.size(), 8u);
  // The skeleton is a local and ends before the view, so the view has to give it up; it takes its
  // listener back as it does so.
  view.SetGraphic(nullptr);
  EXPECT_FALSE(skeleton.listener);
}

TEST_F(UI_VisualComponentsTest, SkeletonScalesToItsFrameByTheChosenSide) {
  auto& frame = Object("frame");
  frame.GetRectTransform()->SetSizeDelta({300.0f, 300.0f});
  auto& o = Object("spine", &frame);
  // Set before the fitter is prepared. Each expected scale is a multiple of this 2, not of the
  // case before, and the depth of 5 is left alone.
  o.GetTransform().SetLocalScale({2.0f, 2.0f, 5.0f});
  auto& fitter = o.AddComponent<UI_SpineFitter>();
  BaseUtils::TryInitialize(fitter);
  RecordingSkeleton skeleton;  // 100 x 200
  fitter.spineGraphics = &skeleton;
  struct Case {
    UI_SpineFitter::eAspectMode mode;
    float scale;
  };
  using M = UI_SpineFitter::eAspectMode;
  // The frame is 3 times the skeleton's width and 1.5 times its height. With the factor 2 passed
  // to Fit that makes 6 by width and 3 by height, and fitting inside takes the smaller. The last
  // two modes leave the scale as it was, without the factor.
  for (const Case& c :
       {Case{M::WidthControlsHeight, 6.0f}, Case{M::HeightControlsWidth, 3.0f},
        Case{M::FitInParent, 3.0f}, Case{M::None, 1.0f}, Case{M::EnvelopeParent, 1.0f}}) {
    fitter.aspectMode = c.mode;
    fitter.Fit(2.0f);
    EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(2.0f * c.scale, 2.0f * c.scale, 5.0f))
        << static_cast<int>(c.mode);
  }
}

}  // namespace
}  // namespace CoreGame
