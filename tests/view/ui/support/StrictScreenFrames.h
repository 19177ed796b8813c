/*
 * Screen fakes share one base whose Record writes every call as a line into the test's vector.
 * Most methods only format their arguments and drop the callback, so nothing waiting for a lot to
 * be shown is called back. The shop and bank searches also run the caller's predicates over the
 * lots the test supplied, which lets real selection logic be checked without real screens. The
 * journal pointer and the lots must be set before the code under test reaches the frame.
 */
#pragma once
// Strict recording fakes of the shop, flow-grade, bank and suppliers screen
// frames:
// screens of the screen table that journal each call ("shop.decor:<lot>",
// "flow.subtask:<type>:<entry>", "bank.glow:<lot>", "suppliers.extra:<lot>:glow" ...) into a
// journal the test gives. The shop answers FindLot_Available_MaxBeauty with maxBeautyLot, and
// its searches by predicate ("shop.lot:<lot or ->", "shop.decor?<lot or ->") go over the test's
// lots in their order, the predicates tried in turn; the bank's lots are the test's, in its
// order. A call without a journal fails the test.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_env_objects.pb.h"

#include "model/commerce/BM_TradeLot.h"
#include "model/commerce/BM_TradeLotContent_EnvObject.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/shell/IUI_BankScreen_Frame.h"
#include "view/ui/shell/IUI_FlowGradeScreen_Frame.h"
#include "view/ui/shell/IUI_ShopScreen_Frame.h"
#include "view/ui/shell/IUI_SuppliersScreen_Frame.h"

namespace UiTest {

using Journal = std::vector<std::string>;

class RecordingScreen : public CoreGame::UI_Screen {
 protected:
  // ADD_FAILURE does not throw or end the test, so the calling method carries on after this
  // returns: without a journal, FindLot_Available_MaxBeauty still gives its answer.
  void Record(const std::string& line) {
    if (journal == nullptr) {
      ADD_FAILURE() << "unexpected " << line;
      return;
    }
    journal->push_back(line);
  }

 public:
  // Not owned; the vector must outlive every call on the frame.
  Journal* journal = nullptr;
};

class StrictShopScreenFrame final : public RecordingScreen, public CoreGame::IUI_ShopScreen_Frame {
 public:
  ~StrictShopScreenFrame() override { MarkDestroyed(); }
  void ShowDecorationLot(const std::string& lot, ShowedCallback, bool fixed, bool glow) override {
    Record("shop.decor:" + lot + Flags(fixed, glow));
  }
  void ShowFurnitureLot(const std::string& lot, ShowedCallback, bool fixed, bool glow) override {
    Record("shop.furniture:" + lot + Flags(fixed, glow));
  }
  void ShowIngredientsLot(const std::string& lot, ShowedCallback, bool fixed, bool glow) override {
    Record("shop.ingredients:" + lot + Flags(fixed, glow));
  }
  void ShowElement(const std::string& element, ShowedCallback, bool fixed, bool glow) override {
    Record("shop.element:" + element + Flags(fixed, glow));
  }
  // Writes the first matching lot's type id, or "-" when none matches, which includes an empty
  // list.
  void ShowDecorationLot(EnvObjMatch match, ShowedCallback, bool fixed, bool glow) override {
    std::string found = "-";
    for (GameModels::BM_TradeLot* lot : lots) {
      // The pointer form of the cast yields null for other kinds of content, so those lots are
      // skipped and the predicate sees only environment objects.
      const auto* content =
          dynamic_cast<const GameModels::BM_TradeLotContent_EnvObject*>(&lot->LotContent());
      if (content != nullptr && match(content->StaticData())) {
        found = lot->LotTypeId();
        break;
      }
    }
    Record("shop.decor?" + found + Flags(fixed, glow));
  }
  // A single predicate becomes a list of one, so both forms write the same kind of line.
  void ShowLot(LotMatch match, ShowedCallback callback, bool glow) override {
    ShowLot(std::vector<LotMatch>{std::move(match)}, std::move(callback), glow);
  }
  // Predicate order outranks lot order. With lots A, B and predicates "is B", "is A", the first
  // predicate passes over A and finds B, so "shop.lot:B" is written.
  void ShowLot(std::vector<LotMatch> matches, ShowedCallback, bool glow) override {
    std::string found = "-";
    for (const LotMatch& match : matches) {
      for (GameModels::BM_TradeLot* lot : lots)
        if (match(*lot)) {
          found = lot->LotTypeId();
          break;
        }
      // The break above leaves only the loop over lots; this one stops later predicates from
      // replacing the match.
      if (found != "-")
        break;
    }
    // This call has no fixed argument, so only ":glow" can follow the id.
    Record("shop.lot:" + found + Flags(false, glow));
  }
  std::string FindLot_Available_MaxBeauty() override {
    Record("shop.maxBeauty");
    return maxBeautyLot;
  }
  std::string maxBeautyLot;
  // Not owned, and dereferenced without a null check: each entry must point to a living lot.
  std::vector<GameModels::BM_TradeLot*> lots;

 private:
  // Both flags set give ":fixed:glow", neither gives an empty string, so a plain call ends with
  // its id.
  static std::string Flags(bool fixed, bool glow) {
    return std::string(fixed ? ":fixed" : "") + (glow ? ":glow" : "");
  }
};

class StrictFlowGradeScreenFrame final : public RecordingScreen,
                                         public CoreGame::IUI_FlowGradeScreen_Frame {
 public:
  ~StrictFlowGradeScreenFrame() override { MarkDestroyed(); }
  // The type is written as its enum number: value 2 with entry "x" gives "flow.subtask:2:x".
  void TryShowSubTask(pdata::SubTaskType type, const std::string& entry) override {
    Record("flow.subtask:" + std::to_string(static_cast<int>(type)) + ":" + entry);
  }
};

class StrictBankScreenFrame final : public RecordingScreen, public CoreGame::IUI_BankScreen_Frame {
 public:
  ~StrictBankScreenFrame() override { MarkDestroyed(); }
  // Returns every match in list order, or an empty vector; the journal line does not tell how many
  // were found.
  std::vector<GameModels::BM_TradeLot*> FindLots(const LotPredicate& predicate) override {
    Record("bank.find");
    std::vector<GameModels::BM_TradeLot*> found;
    for (GameModels::BM_TradeLot* lot : lots)
      if (predicate(*lot))
        found.push_back(lot);
    return found;
  }
  void ShowAndGlowLot(GameModels::BM_TradeLot& lot) override {
    Record("bank.glow:" + lot.LotTypeId());
  }
  void ScrollToSpecialoffers() override { Record("bank.scroll:specialoffers"); }
  void ScrollToGems() override { Record("bank.scroll:gems"); }
  void ScrollToGold() override { Record("bank.scroll:gold"); }
  void ScrollToSpecialLotTypeId(const std::string& lotTypeId) override {
    Record("bank.scroll:special:" + lotTypeId);
  }
  void ScrollToPackageLotTypeId(const std::string& lotTypeId) override {
    Record("bank.scroll:package:" + lotTypeId);
  }
  // Same rule as the shop's lots: no null entries, and the lots must outlive the searches.
  std::vector<GameModels::BM_TradeLot*> lots;
};

class StrictSuppliersScreenFrame final : public RecordingScreen,
                                         public CoreGame::IUI_SuppliersScreen_Frame {
 public:
  ~StrictSuppliersScreenFrame() override { MarkDestroyed(); }
  void ShowExtraLot(const std::string& lot, ShowedCallback, bool glow) override {
    Record("suppliers.extra:" + lot + (glow ? ":glow" : ""));
  }
};

}  // namespace UiTest
