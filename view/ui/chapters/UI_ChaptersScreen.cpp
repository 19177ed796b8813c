/*
 * Shows the player's chapters as swipeable pages. When the screen starts showing, it collects the
 * chapters from the narrative model and hands them to the pager with the one to open on. Each page
 * then reads its chapter's state in UpdateView, which fills the texts and slots and finishes by
 * choosing a style that SetStyle spreads over the labels, images and slots. Pages hold plain
 * pointers to model chapters and own none of them.
 */
#include "view/ui/chapters/UI_ChaptersScreen.h"

#include <vector>

#include "client_view_data/view_data_chapters.pb.h"

#include "core/text/CompositeFormatter.h"
#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Chapters.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UI_Style.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

using Kelvra::Game::LocalizationManager;

namespace {

using UiHelpers::SetText;

// An unset reference is skipped, so a template may leave out the object.
void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
  if (Engine::SceneObject* o = object.Get())
    o->SetActive(shown);
}

}  // namespace

// ---- page ----

UI_ChapterWidget::~UI_ChapterWidget() {
  MarkDestroyed();
}

void UI_ChapterWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_SwipeElement<ChapterPage>::Describe(visitor);
  visitor.Field("activeStyle", activeStyle);
  visitor.Field("inactiveStyle", inactiveStyle);
  visitor.Field("defaultView", defaultView);
  visitor.Field("dummyView", dummyView);
  visitor.Field("content", content);
  visitor.Field("headerBackground", headerBackground);
  visitor.Field("windowBackground", windowBackground);
  visitor.Field("headerLabel", headerLabel);
  visitor.Field("descriptionLabel", descriptionLabel);
  visitor.Field("unlockedHeaderLabel", unlockedHeaderLabel);
  visitor.Field("chaptersPartsLabel", chaptersPartsLabel);
  visitor.Field("unlockedEnvObjects", unlockedEnvObjects);
  visitor.Field("goButton", goButton);
  visitor.Field("chapterDoneImage", chapterDoneImage);
  visitor.Field("notificationIndicatior", notificationIndicatior);
}

void UI_ChapterWidget::InitialPrepare() {
  UI_SwipeElement<ChapterPage>::InitialPrepare();
  // The manager is looked up at the time of the click, not here, so a click without one does
  // nothing.
  if (UI_Button* go = goButton.Get())
    go->TapClickEvent().AddListener(WeakCallbacks(),
                                    {this, [](IUI_TapHandler*) {
                                       if (IUI_Manager* ui = IUI_Manager::Instance())
                                         ui->ShowScreen(eScreenType::FlowGrade);
                                     }});
}

void UI_ChapterWidget::MountData(const ChapterPage& chapter) {
  // Stored before UpdateView runs, because that reads currentData and takes no argument.
  currentData = chapter;
  if (UI_GameNotificationsIndicator* badge = notificationIndicatior.Get()) {
    if (chapter != nullptr)
      badge->MountData(chapter->ChapterTypeId());
    else
      badge->Clear();
  }
  UpdateView();
}

void UI_ChapterWidget::Clear() {
  currentData = nullptr;
  if (UI_GameNotificationsIndicator* badge = notificationIndicatior.Get())
    badge->Clear();
  // A page without a chapter shows nothing of one: the next mounting shows
  // its slots, mark and button again.
  for (size_t i = 0; i < unlockedEnvObjects.Size(); ++i)
    if (UI_UnlockedElement* slot = unlockedEnvObjects[i])
      slot->StopAnimsAndHide();
  SetShown(chapterDoneImage, false);
  if (UI_Button* go = goButton.Get())
    go->GetSceneObject().SetActive(false);
}

// Rebuilds the page from the chapter's current state. The three flags are read once at the top, so
// the header, mark, button, style and view choice all agree with each other.
void UI_ChapterWidget::UpdateView() {
  const GameModels::IBM_Chapter* chapter = currentData;
  if (chapter == nullptr)
    return;
  const bool completed = chapter->IsCompletedNow();
  const bool active = chapter->IsActiveNow();
  const bool dummy = chapter->IsDummy();
  SetText(headerLabel, chapter->GetUiChapter_Header());
  SetText(descriptionLabel, chapter->GetUiChapter_Description());
  SetText(chaptersPartsLabel, chapter->GetUiChapter_PartsProgress());
  const auto& ids = chapter->StaticViewData().unlocked_envobjects();
  // Ids fill the slots by position. With five slots and three ids, slots 0 to 2 are mounted and
  // played while 3 and 4 are hidden, which also removes what an earlier chapter left there. Ids
  // beyond the last slot are not shown.
  for (size_t i = 0; i < unlockedEnvObjects.Size(); ++i) {
    UI_UnlockedElement* slot = unlockedEnvObjects[i];
    if (slot == nullptr)
      continue;
    if (static_cast<int>(i) < ids.size()) {
      slot->MountData(ids.Get(static_cast<int>(i)));
      slot->PlayAnimsAndShow();
    } else {
      slot->StopAnimsAndHide();
    }
  }
  // The same choice of text id is made by ChapterUnlockedHeader in ChapterProgress.cpp; keep the
  // two in step.
  SetText(unlockedHeaderLabel,
          LocalizationManager::GetText(completed ? "chapters_unlocked_header_done"
                                                 : "chapters_unlocked_header"));
  SetShown(chapterDoneImage, completed);
  // Same condition as ChapterShowsGoOnButton: a completed chapter hides the button even while it
  // is active.
  if (UI_Button* go = goButton.Get())
    go->GetSceneObject().SetActive(active && !completed && !dummy);
  // A copy: the page's style step may keep the pointer it is given.
  UI_Style style = UI_StylesStorage::GetStyle(completed || active ? activeStyle : inactiveStyle);
  // Runs after the slots are mounted and styles them too. Completed and active chapters share
  // activeStyle; the others get inactiveStyle.
  SetStyle(&style);
  SetShown(defaultView, !dummy);
  SetShown(dummyView, dummy);
}

// Passes the style to the base first, then recolours this page's own parts. A null style still
// reaches the base but leaves the labels, images, slots and appliedStyle as they were.
void UI_ChapterWidget::SetStyle(UI_Style* style) {
  UI_SwipeElement<ChapterPage>::SetStyle(style);
  if (style == nullptr)
    return;
  appliedStyle = style->Name();
  for (const auto* label :
       {&headerLabel, &descriptionLabel, &unlockedHeaderLabel, &chaptersPartsLabel})
    if (Engine::TextLabel* l = label->Get())
      l->SetColor(style->TextColor());
  for (const auto* image : {&headerBackground, &windowBackground}) {
    if (Engine::Image* i = image->Get()) {
      i->SetColor(style->BackgroundColor());
      i->SetMaterial(style->MainMaterial());
    }
  }
  // Without slots there is no use for a slot style, so the lookup by name below is skipped.
  if (unlockedEnvObjects.Size() == 0)
    return;
  // The slot style's name is built from the page style's name, so each page style used with slots
  // needs a matching slot style in the storage. Hidden slots are styled as well.
  UI_Style slotStyle = UI_StylesStorage::GetStyle(
      CompositeFormatter::Format(cUnlockedElementStyleName, {style->Name()}));
  for (size_t i = 0; i < unlockedEnvObjects.Size(); ++i)
    if (UI_UnlockedElement* slot = unlockedEnvObjects[i])
      slot->SetStyle(&slotStyle);
}

// ---- pager ----

void UI_ChaptersGroupWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_SwipeWidget<ChapterPage>::Describe(visitor);
  visitor.Field("spacing", spacing);
  visitor.Field("successSwipeValue", successSwipeValue);
  visitor.Field("leftSideStaticView", leftSideStaticView);
  visitor.Field("rightSideStaticView", rightSideStaticView);
}

// ---- screen ----

UI_ChaptersScreen::~UI_ChaptersScreen() {
  MarkDestroyed();
}

void UI_ChaptersScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  // Marked as required, yet the methods below still test the reference before using it.
  visitor.Field("chaptersGroupWidget", chaptersGroupWidget, Engine::FieldFlag::Required);
}

void UI_ChaptersScreen::OnStartShowing(bool isInstant) {
  UI_Widget_Content::OnStartShowing(isInstant);
  UI_ChaptersGroupWidget* pager = chaptersGroupWidget.Get();
  // BaseRoot is called only once the instance is known to exist; without it the screen shows no
  // pager.
  GameModels::BM_Narrative* narrative = GameModels::GameModelsRoot::Instance() != nullptr
                                            ? GameModels::GameModelsRoot::BaseRoot().Narrative()
                                            : nullptr;
  if (pager == nullptr || narrative == nullptr)
    return;
  const GameModels::BM_Chapters& chapters = narrative->Chapters();
  // Opens on the active chapter, or on the last one when none is active, the same order of choice
  // as ChapterListStartIndex. If neither exists, the pager is neither mounted nor shown.
  const GameModels::BM_Chapter* open = chapters.ActiveChapter();
  if (open == nullptr)
    open = chapters.GetLastChapter();
  if (open == nullptr)
    return;
  std::vector<ChapterPage> pages;
  pages.reserve(chapters.AllChapters().size());
  // The pages are raw pointers to chapters the model owns, so those chapters must outlive their
  // use in the pager.
  for (const auto& chapter : chapters.AllChapters())
    pages.push_back(chapter.get());
  // Mounting comes before showing, so the pager has its pages and opening chapter when it appears.
  pager->MountData(open, &pages);
  pager->ShowWidget(true);
}

void UI_ChaptersScreen::OnStartHiding(bool isInstant) {
  UI_Widget_Content::OnStartHiding(isInstant);
  // Touch subscriptions go as hiding starts, while the pager itself is hidden in OnCompleteHiding,
  // so it stays up until hiding ends.
  if (UI_ChaptersGroupWidget* pager = chaptersGroupWidget.Get())
    pager->ClearTouchSubscribes();
}

void UI_ChaptersScreen::OnCompleteHiding() {
  UI_Widget_Content::OnCompleteHiding();
  if (UI_ChaptersGroupWidget* pager = chaptersGroupWidget.Get())
    pager->ShowWidget(false);
}

}  // namespace CoreGame
