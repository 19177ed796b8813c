#pragma once
// UI_Utils: UI operations shared by the screens.
//
// - RebuildLayout(root): lays out the UI rectangles under and at `root` at
//   once, as rebuilding each of them in the order CollectRebuildOrder gives
//   (the root's direct children, then the same collection below each child
//   in order, the root last, rebuilt from the last to the first) would.
//   Non-rect nodes are walked through. Rebuilds only the root and the
//   topmost rects that a rebuild above does not reach, and allocates nothing.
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
