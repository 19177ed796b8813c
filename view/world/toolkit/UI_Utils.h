#pragma once
// UI_Utils: UI operations shared by the screens.
//
// - RebuildLayout(root): forces an immediate layout rebuild of the UI
//   rectangles under and at `root`. They are collected first the root's
//   direct children, then the same collection below each child in order
//   (a node's direct children before their descendants), the root last,
//   and rebuilt from the last collected to the first (so the root first).
//   Non-rect nodes are walked through but not rebuilt. One shared buffer
//   (room for 200) serves every call and is emptied after it.
// - GetUiPricesText / GetUiFreePriceText: the price list's own texts
//   (BM_PriceList): one text per price or all joined by one blank; the free
//   text of the first price, empty for none.
// - CombineTexts: the texts joined by "\n" or by one blank; none gives "".
// Main thread only.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace GameModels {
class BM_PriceList;
}

namespace CoreGame {

class UI_Utils {
 public:
  static void RebuildLayout(Engine::SceneObject& root);
  // The rebuild order RebuildLayout uses, into `out` (cleared first).
  static void CollectRebuildOrder(Engine::SceneObject& root,
                                  std::vector<Engine::RectTransform*>& out);

  static std::vector<std::string> GetUiPricesText(const GameModels::BM_PriceList& prices,
                                                  std::string_view priceFormat,
                                                  bool includeAllInOne,
                                                  bool roundToInt);
  static std::string GetUiFreePriceText(const GameModels::BM_PriceList& prices,
                                        std::string_view priceFormat);
  static std::string CombineTexts(std::span<const std::string> texts, bool insertNewLine);
};

}  // namespace CoreGame
