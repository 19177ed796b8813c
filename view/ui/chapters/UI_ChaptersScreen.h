#pragma once
// The chapters screen (screen type Chapters): one chapter of the player's
// chapters model per page of a swipe pager.
//
// UI_ChaptersScreen (content): when it starts showing it mounts the pager
// on the active chapter (the last one when none is active) over the whole
// list, and shows the pager. Starting to hide drops the pager's touch
// handlers; completing the hide hides the pager.
//
// UI_ChapterWidget (a page): header, description and parts progress from
// the chapter; one unlocked-object slot per object id, in order (ids beyond
// the slots are not shown, slots beyond the ids are hidden); the done image
// exactly when completed; the go button (to the flow-grade screen) exactly
// when active, not completed and not a dummy; the placeholder body for a
// dummy chapter. The page takes the common style activeStyle when the
// chapter is active or completed, else inactiveStyle, and its slots take
// "Chapters_UnlockedElement_<style>". A style name the storage lacks throws
// from the lookup. The badge follows the chapter's type id.
// Main thread only.
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Chapter.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_GameNotificationsIndicator.h"
#include "view/ui/controls/UI_SwipeElement.h"
#include "view/ui/controls/UI_SwipeWidget.h"
#include "view/ui/framework/UI_Widget_Content.h"
#include "view/ui/widgets/UI_Congratulations.h"

namespace CoreGame {

using ChapterPage = const GameModels::IBM_Chapter*;

class UI_ChapterWidget final : public UI_SwipeElement<ChapterPage> {
 public:
  static constexpr const char* cUnlockedElementStyleName = "Chapters_UnlockedElement_{0}";

  ~UI_ChapterWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  const ChapterPage& CurrentData() const override { return currentData; }
  void SetCurrentData(const ChapterPage& data) override { currentData = data; }
  void MountData(const ChapterPage& chapter) override;
  void Clear() override;
  void UpdateView();
  void SetStyle(UI_Style* style) override;
  const std::string& AppliedStyleName() const { return appliedStyle; }

  // ---- editor settings ----
  std::string activeStyle = "Default";
  std::string inactiveStyle = "Default_BW";
  Engine::Ref<Engine::SceneObject> defaultView;
  Engine::Ref<Engine::SceneObject> dummyView;
  Engine::Ref<Engine::SceneObject> content;
  Engine::Ref<Engine::Image> headerBackground;
  Engine::Ref<Engine::Image> windowBackground;
  Engine::Ref<Engine::TextLabel> headerLabel;
  Engine::Ref<Engine::TextLabel> descriptionLabel;
  Engine::Ref<Engine::TextLabel> unlockedHeaderLabel;
  Engine::Ref<Engine::TextLabel> chaptersPartsLabel;
  Engine::RefList<UI_UnlockedElement> unlockedEnvObjects;
  Engine::Ref<UI_Button> goButton;
  Engine::Ref<Engine::SceneObject> chapterDoneImage;
  Engine::Ref<UI_GameNotificationsIndicator> notificationIndicatior;

 protected:
  void InitialPrepare() override;

 private:
  ChapterPage currentData = nullptr;
  std::string appliedStyle;
};

// The pager over the chapters; it adds only the pager's settings.
class UI_ChaptersGroupWidget final : public UI_SwipeWidget<ChapterPage> {
 public:
  ~UI_ChaptersGroupWidget() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
};

class UI_ChaptersScreen final : public UI_Widget_Content {
 public:
  ~UI_ChaptersScreen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<UI_ChaptersGroupWidget> chaptersGroupWidget;

 protected:
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;
  void OnCompleteHiding() override;
};

}  // namespace CoreGame
