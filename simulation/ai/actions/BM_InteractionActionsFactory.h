#pragma once
// BM_InteractionActionsFactory: turns a tree node's action record into the
// running interaction action, by the record's exact class (a subclass does
// not match its base). One factory serves every behaviour; it is filled
// once at construction and only read afterwards.
//
// A record whose class has no action raises
// "Interaction Action type didn't register for '<short class name>'!".
// Main thread only.
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "simulation/ai/actions/BM_InteractionAction.h"

class BM_InteractionActionsFactory {
 public:
  using SD_Action = GameModels::Base::Level::AI::Behaviours::StaticData::SD_Action;
  using AITask = BM_InteractionAction::AITask;

  BM_InteractionActionsFactory();

  std::unique_ptr<BM_InteractionAction> CreateAction(const SD_Action& actionData,
                                                     AITask& task,
                                                     BM_Interaction& interaction,
                                                     IBM_Character& owner) const;

  // The class name without its namespaces ("SD_MoveAction").
  static std::string ShortTypeName(const std::type_info& type);

 private:
  using Maker = std::unique_ptr<BM_InteractionAction> (*)(const SD_Action&,
                                                          IBM_Character&,
                                                          AITask&,
                                                          BM_Interaction&);
  template <class TData, class TAction>
  void Register();

  std::unordered_map<std::type_index, Maker> actionsTypes;
};
