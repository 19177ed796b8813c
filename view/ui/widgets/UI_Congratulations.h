#pragma once
// The congratulation cards the level-up and new-item popups show, and the
// icon of one unlocked object.
//
// UI_AnimatedWidget is the base of every card: showing enables its animator
// (when set) and plays its animations after the base showing; hiding stops
// them and disables the animator before the base hiding.
//
// The texts come from the localisation; a card's labels and icons are each
// optional. The object and ability cards read view data that must exist:
// a missing entry fails with the lookup's error naming it. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/cooking/UI_RecipeElement.h"
#include "view/ui/framework/UI_Animation.h"
#include "view/ui/framework/UI_Behaviour.h"
#include "view/ui/framework/UI_Widget.h"

namespace GameModels {
class BM_Recipe;
}

namespace CoreGame {

class UI_AnimatedWidget : public UI_Widget {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::Ref<Engine::Animator> animator;
  Engine::RefList<UI_Animation> animations;

 protected:
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;
};

// The level reached; with increaseLvlForShow the one after it (the model
// counts levels from 0, the player from 1).
class UI_Congratulations_LvlUp : public UI_AnimatedWidget {
 public:
  ~UI_Congratulations_LvlUp() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void MountData(uint32_t lvl, bool increaseLvlForShow);

  Engine::Ref<Engine::TextLabel> valueLabel;
};

// A value that grew: header and description texts, the value's format text
// filled with the count as {0}, and a large icon.
class UI_Congratulations_Increase_Values : public UI_AnimatedWidget {
 public:
  ~UI_Congratulations_Increase_Values() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void MountData(const std::string& header,
                 const std::string& description,
                 const std::string& valuesFormat,
                 uint32_t count,
                 const std::string& iconName);

  Engine::Ref<Engine::TextLabel> headerLabel;
  Engine::Ref<Engine::TextLabel> valuesLabel;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::TextLabel> descriptionLabel;
};

// Animated panels only.
class UI_Congratulations_Increase_Territory : public UI_AnimatedWidget {
 public:
  ~UI_Congratulations_Increase_Territory() override { MarkDestroyed(); }
};
class UI_Congratulations_NewAvailable_Territory : public UI_AnimatedWidget {
 public:
  ~UI_Congratulations_NewAvailable_Territory() override { MarkDestroyed(); }
};

class UI_Congratulations_NewAvailable_Ability : public UI_AnimatedWidget {
 public:
  ~UI_Congratulations_NewAvailable_Ability() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void MountData(const std::string& abilityId);

  Engine::Ref<Engine::TextLabel> nameLabel;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::TextLabel> descriptionLabel;
};

// One unlocked object: its small icon, with a label its name (and its
// description as the tip), without one its name as the tip. The tip button
// shows the tip's text at the button; an empty tip shows nothing.
class UI_UnlockedElement : public UI_Behaviour {
 public:
  ~UI_UnlockedElement() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  void MountData(const std::string& envObjTypeId);
  void PlayAnimsAndShow();
  void StopAnimsAndHide();
  void SetStyle(UI_Style* style) override;

  const std::string& EnvObjTypeId() const { return envObjTypeId; }
  const std::string& TipTextName() const { return tipTextName; }

  // ---- editor settings ----
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Image> background;
  Engine::Ref<Engine::Image> frame;
  Engine::Ref<Engine::TextLabel> label;
  Engine::Ref<UI_Button> tipButton;
  Engine::RefList<UI_Animation> animations;
  std::string tipTextName;

 protected:
  void InitialPrepare() override;

 private:
  std::string envObjTypeId;
};

// Newly available decoration objects: one per slot, the rest counted in
// the others label ("c_common_plus_others" with how many did not fit).
class UI_Congratulations_NewAvailable_EnvObjects : public UI_AnimatedWidget {
 public:
  ~UI_Congratulations_NewAvailable_EnvObjects() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void MountData(const std::vector<std::string>& envObjTypeIds);

  Engine::Ref<Engine::TextLabel> widgetTitle;
  Engine::Ref<Engine::TextLabel> othersLabel;
  Engine::RefList<UI_UnlockedElement> unlockedObjectsView;
};

// A new production station: its small icon and name, and the player's
// recipes it completes: every ingredient is made by a placed station and
// one of them is the station's own stored token. The recipes fill the
// slots as the decoration card's objects do.
class UI_Congratulations_NewAvailable_Product : public UI_AnimatedWidget {
 public:
  ~UI_Congratulations_NewAvailable_Product() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void MountData(const std::string& productTypeId);

  // The recipes the card shows for the station, in the recipes' order.
  static std::vector<const GameModels::BM_Recipe*> RecipesOf(const std::string& productTypeId);

  Engine::Ref<Engine::TextLabel> productLabel;
  Engine::Ref<Engine::Image> productIcon;
  Engine::Ref<Engine::TextLabel> othersLabel;
  Engine::RefList<UI_RecipeElement> unlockedRecipes;
};

// A completed chapter part (both indices from 0; the texts count from 1):
// the last part of a chapter says the chapter is done.
class UI_Congratulations_ChaptersPartComplete : public UI_AnimatedWidget {
 public:
  ~UI_Congratulations_ChaptersPartComplete() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;
  void MountData(int32_t chapterIndex, int32_t chapterPartIndex);

  Engine::Ref<Engine::TextLabel> headerLabel;
  Engine::Ref<Engine::TextLabel> descriptionLabel;
};

// The others label of a card with `slots` places for `count` items: empty
// when everything fits, else the text of "c_common_plus_others" with the
// number left out.
std::string OthersLabelText(size_t count, size_t slots);

}  // namespace CoreGame
