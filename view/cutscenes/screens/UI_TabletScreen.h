#pragma once
// The story tablet (screen type Tablet): every story season of the
// narrative model with its chapters; each chapter shows its picture, name
// and description and, behind a details toggle, its active quests (each with
// an action button) and its completed quests.
//
// UI_TabletScreen builds the season and chapter blocks at preparation, from
// what the model holds then, and keeps them while their model lives (a
// content reused from its pool shows them as the player left them; after a
// reload they are made again on the new model); the quest blocks follow their chapter's
// lists while the content lives. Opening the tablet opens the details of
// each season's first active chapter and leaves the others as they were.
// The close button always leads to the main screen.
//
// UI_StoryQuestsBlock keeps the pending template load of each quest by its
// inventory id, so a quest removed while its line is still loading is never
// shown. The block shows only while it holds a line.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_StoryChapter.h"
#include "model/state/BM_StoryQuest.h"
#include "model/state/BM_StorySeason.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/ui/framework/UI_ContentFitters.h"
#include "view/ui/framework/UI_StyleElements.h"
#include "view/ui/framework/UI_TextFitter.h"
#include "view/ui/framework/UI_Widget_Content.h"

namespace CoreGame {

class UI_StoryQuestDescription : public UI_Behaviour {
 public:
  static constexpr float minHeight = 130.0f;

  ~UI_StoryQuestDescription() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  virtual void MountData(const std::shared_ptr<GameModels::BM_StoryQuest>& model);
  void SetStyle(UI_Style* style) override;
  const GameModels::BM_StoryQuest* Model() const { return model.get(); }

  Engine::Ref<Engine::Image> background;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::TextLabel> description;

 protected:
  std::shared_ptr<GameModels::BM_StoryQuest> model;
};

class UI_StoryQuest final : public UI_StoryQuestDescription {
 public:
  ~UI_StoryQuest() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<UI_Button> actionButton;

 protected:
  void InitialPrepare() override;
};

class UI_StoryQuestsBlock final : public UI_StyleElements<UI_StoryQuestDescription> {
 public:
  using QuestsList = GameModels::BM_StoryChapter::QuestsList;

  ~UI_StoryQuestsBlock() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::string& headerTextName,
                 const std::string& questPrefabPath,
                 UI_Style* blockStyle,
                 QuestsList& questsList);
  UI_MinSizeContentFitter* Fitter() const { return fitter.Get(); }
  bool IsLoading(int32_t questInvId) const { return loadingQuests.contains(questInvId); }

  Engine::Ref<Engine::TextLabel> headerLabel;
  Engine::Ref<UI_MinSizeContentFitter> fitter;

 protected:
  void InitialPrepare() override;
  void OnElementAdded(UI_StoryQuestDescription& element) override;
  void OnElementRemoved(UI_StoryQuestDescription& element) override;

 private:
  void UpdateView();
  void OnQuestAdded(const std::shared_ptr<GameModels::BM_StoryQuest>& quest);
  void OnQuestRemoved(const std::shared_ptr<GameModels::BM_StoryQuest>& quest);

  std::string questPrefabPath;
  std::map<int32_t, WeakDelegateArgs1<UI_StoryQuestDescription*>> loadingQuests;
  WeakCallbacksStorage listCallbacks;
};

class UI_StoryChapter final : public UI_Behaviour {
 public:
  ~UI_StoryChapter() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::BM_StoryChapter& storyChapter);
  void ShowDetails(bool show);
  bool IsDetailsShown() const;
  UI_MinSizeContentFitter* Fitter() const { return fitter.Get(); }
  GameModels::BM_StoryChapter* Model() const { return model.Target(); }

  Engine::Ref<Engine::TextLabel> nameLabel;
  Engine::Ref<Engine::Image> chapterPicture;
  Engine::Ref<Engine::TextLabel> description;
  Engine::Ref<UI_TextFitter> descriptionFitter;
  Engine::Ref<UI_StoryQuestsBlock> activeTasksBlock;
  Engine::Ref<UI_StoryQuestsBlock> completedTasksBlock;
  Engine::Ref<UI_Button> detailsBtn;
  Engine::Ref<Engine::Image> detailsBtnIcon;
  Engine::Ref<Engine::RectTransform> detailsBlock;
  Engine::Ref<UI_MinSizeContentFitter> fitter;
  Engine::Ref<UI_MinSizeContentFitter> detailsFitter;
  glm::vec3 detailsIconRotation{0.0f, 0.0f, 180.0f};

 protected:
  void InitialPrepare() override;

 private:
  void OnCompletedChanged();

  WeakRef<GameModels::BM_StoryChapter> model;
};

class UI_StorySeason final : public UI_Behaviour {
 public:
  ~UI_StorySeason() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(GameModels::BM_StorySeason& storySeason);
  const std::vector<UI_StoryChapter*>& Chapters() const { return chapters; }
  UI_MinSizeContentFitter* Fitter() const { return fitter.Get(); }
  GameModels::BM_StorySeason* Model() const { return model.Target(); }

  Engine::Ref<Engine::TextLabel> nameLabel;
  Engine::Ref<Engine::Transform> chaptersContainer;
  Engine::Ref<UI_MinSizeContentFitter> fitter;

 protected:
  void ClearBeforeDespawn() override;

 private:
  std::vector<UI_StoryChapter*> chapters;
  WeakRef<GameModels::BM_StorySeason> model;
};

class UI_TabletScreen final : public UI_Widget_Content {
 public:
  ~UI_TabletScreen() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  UI_MinSizeContentFitter* ContainerFitter() const { return containerFitter.Get(); }
  const std::vector<UI_StorySeason*>& Seasons() const { return seasons; }

  Engine::Ref<UI_Button> closeBtn;
  Engine::Ref<Engine::RectTransform> container;
  Engine::Ref<UI_MinSizeContentFitter> containerFitter;

 protected:
  void InitialPrepare() override;
  void OnStartShowing(bool isInstant) override;

 private:
  void DropSeasons();

  std::vector<UI_StorySeason*> seasons;
};

}  // namespace CoreGame
