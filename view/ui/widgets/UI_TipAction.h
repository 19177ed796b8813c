#pragma once
// UI_TipAction: what one button of a tip shows and does: its label's text
// id (empty: the button's default label) and its callback (none: the
// button only closes the tip).
//
// The factories' callbacks are held weakly through the storage the caller
// passes. The shop and flow-grade ones open that screen and act on its
// frame once it is ready; a screen whose frame cannot do it yet opens bare
// and one line is logged. The furniture and ingredients ones do nothing
// for an empty lot id. ShowPhone shows the main screen and then the phone
// of the restaurant. ClearHand empties the cook's hand. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "pdata/tasks_progress.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"

namespace Client::View::UI::Widgets::Tips {

class UI_TipAction {
 public:
  using Ptr = std::shared_ptr<const UI_TipAction>;

  UI_TipAction(std::optional<CoreGame::WeakDelegateArgs0> callback, std::string btnTextKey)
      : Callback(std::move(callback)), BtnTextKey(std::move(btnTextKey)) {}

  static Ptr CreateAction_Empty(const std::string& btnText);
  static Ptr CreateAction_CustomCallback(std::optional<CoreGame::WeakDelegateArgs0> callback,
                                         const std::string& btnText);
  static Ptr CreateAction_ClearHand(CoreGame::WeakCallbacksStorage& storage,
                                    const std::string& btnText);
  static Ptr CreateAction_ShowLotInShop_Decor(CoreGame::WeakCallbacksStorage& storage,
                                              const std::string& lotTypeId,
                                              const std::string& btnText);
  static Ptr CreateAction_ShowLotInShop_Furniture(CoreGame::WeakCallbacksStorage& storage,
                                                  const std::string& lotTypeId,
                                                  const std::string& btnText);
  static Ptr CreateAction_ShowLotInShop_Ingredients(CoreGame::WeakCallbacksStorage& storage,
                                                    const std::string& lotTypeId,
                                                    const std::string& btnText);
  static Ptr CreateAction_ShowPhone(CoreGame::WeakCallbacksStorage& storage,
                                    const std::string& btnText);
  static Ptr CreateAction_TryShowSubTaskInFlowGradeScreen(CoreGame::WeakCallbacksStorage& storage,
                                                          pdata::SubTaskType subTaskType,
                                                          const std::string& entryTypeId,
                                                          const std::string& btnText);

  std::optional<CoreGame::WeakDelegateArgs0> Callback;
  std::string BtnTextKey;
};

}  // namespace Client::View::UI::Widgets::Tips
