/*
 * Declares actions that put a UI step into a cutscene state. Each class lists its settings in
 * Describe under the names a document uses, and starts its work in OnEnterImpl. The two
 * screen-showing classes also inherit settings and a load-and-open sequence from
 * CS_UiShowScreenBase, which calls back into their hooks with the screen. Parameters marked
 * kOutput carry results back to the machine, while plain string members hold event names.
 * RegisterNarrativeActions is the entry point that makes the actions known to a registry.
 */
#pragma once
// The screen actions of narrative cutscenes: read the current screen, open
// a screen or a widget and wait for it, point at a shop lot, show a tip
// with one or two buttons. Events are names of the action's own machine;
// an empty one is not sent. Main thread only.
#include <string>

#include "engine/fsm/Parameters.h"
#include "view/cutscenes/actions/base/CS_Action.h"
#include "view/cutscenes/actions/base/CS_UiShowScreenBase.h"
#include "view/cutscenes/screens/UI_CharacterCardScreen.h"

namespace Engine::Fsm {
// A forward declaration is enough here, because the registry appears only as a reference parameter
// of RegisterNarrativeActions.
class Registry;
}

namespace CoreGame {

class CS_UiGetActiveScreen final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("resultObject", resultObject);
  }
  std::optional<std::string> Validate() const override;
  // Written by the action, not configured: kOutput marks it as a result for later states to read.
  Engine::Fsm::ObjectParam resultObject{Engine::Fsm::kOutput};

 protected:
  void OnEnterImpl() override;
};

class CS_UiShowScreen final : public CS_UiShowScreenBase<UI_Screen> {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    // The shared settings come from the base. An override that drops this call leaves them
    // undescribed, so their values in a document no longer reach the action.
    CS_UiShowScreenCore::Describe(visitor);
    visitor.Field("screenType", screenType);
    visitor.Field("showedUpEvent", showedUpEvent);
  }
  // The first argument names the enum table and the second the default entry, so the text must
  // match a name in the eScreenType table.
  Engine::Fsm::EnumParam screenType{"eScreenType", "Ovenry"};
  std::string showedUpEvent;

 protected:
  void OnEnterImpl() override;
  void OnScreenOpened(UI_Screen& screen) override;
};

class CS_UiShowCharacterCardScreen final
    : public CS_UiShowScreenBase<UI_CharacterCardScreen_Frame> {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    CS_UiShowScreenCore::Describe(visitor);
    visitor.Field("showedUpEvent", showedUpEvent);
    visitor.Field("characterId", characterId);
    visitor.Field("clickEvent", clickEvent);
  }
  std::string showedUpEvent;
  Engine::Fsm::StringParam characterId{std::string()};
  std::string clickEvent;

 protected:
  void OnEnterImpl() override;
  // Runs for the loaded screen, apart from OnScreenOpened below, which gives the card a step of
  // its own between loading and opening.
  void OnScreenLoaded(UI_CharacterCardScreen_Frame& screen) override;
  void OnScreenOpened(UI_CharacterCardScreen_Frame& screen) override;
};

class CS_UiShowWidget final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("screenType", screenType);
    visitor.Field("show", show);
    visitor.Field("showedUpEvent", showedUpEvent);
  }
  // Despite the field's name, the values come from eWidgetType, so a screen name from eScreenType
  // does not belong here.
  Engine::Fsm::EnumParam screenType{"eWidgetType", "Hand"};
  Engine::Fsm::BoolParam show{true};
  std::string showedUpEvent;

 protected:
  void OnEnterImpl() override;
};

class CS_UiShop_ShowItem final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("shopLotTypeId", shopLotTypeId);
    visitor.Field("fixedOnTarget", fixedOnTarget);
  }
  std::optional<std::string> Validate() const override;
  Engine::Fsm::StringParam shopLotTypeId{std::string()};
  Engine::Fsm::BoolParam fixedOnTarget{true};

 protected:
  void OnEnterImpl() override;
};

class CS_UiShowTipsOK final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("messageTextId", messageTextId);
    visitor.Field("buttonTextId", buttonTextId);
    visitor.Field("characterId", characterId);
    visitor.Field("tipsClosedEvent", tipsClosedEvent);
  }
  std::optional<std::string> Validate() const override;
  Engine::Fsm::StringParam messageTextId{std::string()};
  Engine::Fsm::StringParam buttonTextId{std::string()};
  // An action that leaves the character unset uses "Cook"; CS_UiShowTipsYesNo has the same
  // default, so change both together.
  Engine::Fsm::StringParam characterId{std::string("Cook")};
  std::string tipsClosedEvent;

 protected:
  void OnEnterImpl() override;
};

class CS_UiShowTipsYesNo final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("messageTextId", messageTextId);
    visitor.Field("characterId", characterId);
    visitor.Field("yesTextId", yesTextId);
    visitor.Field("noTextId", noTextId);
    visitor.Field("resultOfClose", resultOfClose);
    visitor.Field("tipsClosedYesEvent", tipsClosedYesEvent);
    visitor.Field("tipsClosedNoEvent", tipsClosedNoEvent);
  }
  std::optional<std::string> Validate() const override;
  Engine::Fsm::StringParam messageTextId{std::string()};
  Engine::Fsm::StringParam characterId{std::string("Cook")};
  Engine::Fsm::StringParam yesTextId{std::string()};
  Engine::Fsm::StringParam noTextId{std::string()};
  // The answer as a value, beside the two events below: a machine can branch at once by event or
  // read the flag later.
  Engine::Fsm::BoolParam resultOfClose{Engine::Fsm::kOutput};
  std::string tipsClosedYesEvent;
  std::string tipsClosedNoEvent;

 protected:
  void OnEnterImpl() override;
};

// The conversation and screen actions and the eScreenType and eWidgetType
// tables their documents name.
void RegisterNarrativeActions(Engine::Fsm::Registry& registry);

}  // namespace CoreGame
