#pragma once
// The visitor-finding actions. Each searches the level's visitors with
// active orders (BM_LevelManager::TryFindCharacterBy: the first match whose
// task is available, else the last match), writes the visitor's object into
// `resultObject` (cleared when none is found; nothing when it is none),
// sends `foundEvent` or `notFoundEvent` when set, and finishes. Array
// results (`resultObjects` set while `resultObject` is none) are not
// supported (NotImplementedException).
// - CS_FindVisitors_ByIngredient: Exist, an order with a portion whose
//   recipe's ingredients hold `ingredientId`; NotExist, an order with no
//   such portion (an order without portions qualifies).
// - CS_FindVisitors_ByOrderType: Difficult (the only type searched for), an
//   order with a difficult recipe.
// - CS_FindVisitors_ByRecipe: an order with an active portion making
//   `recipeId`.
// - CS_FindVisitors_FirstAvailable: a visitor whose task group is not
//   "Courier".
// Configuration checks: "'recipeId' is null or empty.", "'ingredientId' is
// null or empty." and "Only one result type can by, not both.".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "view/cutscenes/actions/base/CS_Action.h"

class IV_Character;
namespace GameModels {
class BM_SubTask_Order;
namespace Base::Tasks {
class BM_Task;
}
}  // namespace GameModels

namespace CoreGame {

enum class eLogicExisting : int32_t { Exist = 0, NotExist = 1 };
enum class eOrderSpecificType : int32_t { Difficult = 0, NotAvailable = 1, MultiPortions = 2 };

class CS_FindVisitorsBase : public CS_Action {
 public:
  using Orders = std::vector<GameModels::BM_SubTask_Order*>;
  using Match =
      std::function<bool(IV_Character&, GameModels::Base::Tasks::BM_Task&, const Orders&)>;

  Engine::Fsm::ObjectParam resultObject{Engine::Fsm::kOutput};
  Engine::Fsm::ArrayParam resultObjects{Engine::Fsm::kOutput};
  std::string foundEvent;
  std::string notFoundEvent;

 protected:
  void DescribeResults(Engine::FieldVisitor& visitor, bool withArray);
  std::optional<std::string> ValidateResults() const;
  // Refuses array results, searches, reports and finishes.
  void Search(const Match& match);
};

class CS_FindVisitors_ByIngredient final : public CS_FindVisitorsBase {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;
  std::optional<std::string> Validate() const override;
  Engine::Fsm::StringParam ingredientId;
  Engine::Fsm::EnumParam logicOperationType{"eLogicExisting", "Exist"};

 protected:
  void OnEnterImpl() override;
};

class CS_FindVisitors_ByOrderType final : public CS_FindVisitorsBase {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;
  std::optional<std::string> Validate() const override { return ValidateResults(); }
  Engine::Fsm::EnumParam orderType{"eOrderSpecificType", "Difficult"};

 protected:
  void OnEnterImpl() override;
};

class CS_FindVisitors_ByRecipe final : public CS_FindVisitorsBase {
 public:
  void Describe(Engine::FieldVisitor& visitor) override;
  std::optional<std::string> Validate() const override;
  Engine::Fsm::StringParam recipeId;

 protected:
  void OnEnterImpl() override;
};

class CS_FindVisitors_FirstAvailable final : public CS_FindVisitorsBase {
 public:
  void Describe(Engine::FieldVisitor& visitor) override { DescribeResults(visitor, false); }

 protected:
  void OnEnterImpl() override;
};

// Sends `competedEvent` once the character's task is none (during the entry
// when it has none; a task replaced by another sends nothing), and finishes
// on entry. Asserts the character. The configuration check:
// "'targetCharacter' is null.".
class CS_WhenCharacterOrder_Completed final : public CS_Action {
 public:
  void Describe(Engine::FieldVisitor& visitor) override {
    visitor.Field("targetCharacter", targetCharacter);
    visitor.Field("competedEvent", competedEvent);
  }
  std::optional<std::string> Validate() const override {
    if (targetCharacter.IsNone())
      return std::string("'targetCharacter' is null.");
    return std::nullopt;
  }
  Engine::Fsm::ObjectParam targetCharacter;
  std::string competedEvent;

 protected:
  void OnEnterImpl() override;
};

}  // namespace CoreGame
