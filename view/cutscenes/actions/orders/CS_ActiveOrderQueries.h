#pragma once
// The questions about the order the player deals with now, each sending
// `trueEvent` or `falseEvent` (when set) and then finishing on entry. The
// active order is the task of the order screen while it is current, else
// the task in the hand; either may be absent (every answer is false).
// - CS_ActiveOrder_GetCharacter: the character of the first order sub-task
//   that has one, into `resultCharacter` (null when none).
// - CS_ActiveOrder_IsContainsIngredient: some portion's recipe holds
//   `ingredientId`.
// - CS_ActiveOrder_IsContainsRecipe: some portion's result is `recipeId`.
// - CS_ActiveOrder_IsThisType: Difficult (some recipe is), NotAvailable
//   (some recipe is not available) or MultiPortions (two portions or more).
// The configuration checks: "'ingredientId' is null or empty." and
// "'recipeId' is null or empty.".
#include <optional>
#include <string>

#include "view/cutscenes/actions/base/CS_Action.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace CoreGame {

class CS_ActiveOrderQuery : public CS_Action {
 public:
  CS_ActiveOrderQuery() = default;
  CS_ActiveOrderQuery(const CS_ActiveOrderQuery& other)
      : CS_Action(other), trueEvent(other.trueEvent), falseEvent(other.falseEvent) {}
  ~CS_ActiveOrderQuery() override = 0;

  std::string trueEvent;
  std::string falseEvent;

  // The order screen's task while it is current, else the hand's.
  static GameModels::Base::Tasks::BM_Task* ActiveOrderTask();

 protected:
  void DescribeEvents(Engine::FieldVisitor& visitor) {
    visitor.Field("trueEvent", trueEvent);
    visitor.Field("falseEvent", falseEvent);
  }
  void Answer(bool value);
};

inline CS_ActiveOrderQuery::~CS_ActiveOrderQuery() = default;

class CS_ActiveOrder_GetCharacter final : public CS_ActiveOrderQuery {
 public:
  CS_ActiveOrder_GetCharacter() = default;
  CS_ActiveOrder_GetCharacter(const CS_ActiveOrder_GetCharacter& other)
      : CS_ActiveOrderQuery(other), resultCharacter(other.resultCharacter) {}
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("resultCharacter", resultCharacter);
    DescribeEvents(visitor);
  }
  Engine::Fsm::ObjectParam resultCharacter{Engine::Fsm::kOutput};

 protected:
  void OnEnterImpl() override;
};

class CS_ActiveOrder_IsContainsIngredient final : public CS_ActiveOrderQuery {
 public:
  CS_ActiveOrder_IsContainsIngredient() = default;
  CS_ActiveOrder_IsContainsIngredient(const CS_ActiveOrder_IsContainsIngredient& other)
      : CS_ActiveOrderQuery(other), ingredientId(other.ingredientId) {}
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("ingredientId", ingredientId);
    DescribeEvents(visitor);
  }
  std::optional<std::string> Validate() const override {
    if (IsNullOrNone(ingredientId))
      return std::string("'ingredientId' is null or empty.");
    return std::nullopt;
  }
  Engine::Fsm::StringParam ingredientId;

 protected:
  void OnEnterImpl() override;
};

class CS_ActiveOrder_IsContainsRecipe final : public CS_ActiveOrderQuery {
 public:
  CS_ActiveOrder_IsContainsRecipe() = default;
  CS_ActiveOrder_IsContainsRecipe(const CS_ActiveOrder_IsContainsRecipe& other)
      : CS_ActiveOrderQuery(other), recipeId(other.recipeId) {}
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("recipeId", recipeId);
    DescribeEvents(visitor);
  }
  std::optional<std::string> Validate() const override {
    if (IsNullOrNone(recipeId))
      return std::string("'recipeId' is null or empty.");
    return std::nullopt;
  }
  Engine::Fsm::StringParam recipeId;

 protected:
  void OnEnterImpl() override;
};

class CS_ActiveOrder_IsThisType final : public CS_ActiveOrderQuery {
 public:
  CS_ActiveOrder_IsThisType() = default;
  CS_ActiveOrder_IsThisType(const CS_ActiveOrder_IsThisType& other)
      : CS_ActiveOrderQuery(other), orderType(other.orderType) {}
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("orderType", orderType);
    DescribeEvents(visitor);
  }
  Engine::Fsm::EnumParam orderType{"eOrderSpecificType", "Difficult"};

 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
