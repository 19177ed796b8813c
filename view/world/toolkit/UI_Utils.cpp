#include "view/world/toolkit/UI_Utils.h"

#include <algorithm>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/commerce/BM_PriceList.h"

namespace CoreGame {

namespace {

void CollectBelow(Engine::SceneObject& node, std::vector<Engine::RectTransform*>& out) {
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    if (Engine::RectTransform* rect = node.Child(i).GetRectTransform())
      out.push_back(rect);
  }
  for (size_t i = 0; i < node.ChildCount(); ++i)
    CollectBelow(node.Child(i), out);
}

// Rebuilds `node` when the walk of an ancestor's rebuild did not reach it,
// then goes on below. An inactive node has nothing laid out below it.
void RebuildUnreached(Engine::SceneObject& node, bool reached) {
  if (!node.IsAlive() || !node.ActiveInHierarchy())
    return;
  Engine::RectTransform* rect = Engine::LayoutUtility::LaidOutRect(node);
  if (rect == nullptr) {
    reached = false;
  } else if (!reached) {
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    reached = true;
  }
  for (size_t i = 0; i < node.ChildCount(); ++i)
    RebuildUnreached(node.Child(i), reached);
}

}  // namespace

void UI_Utils::CollectRebuildOrder(Engine::SceneObject& root,
                                   std::vector<Engine::RectTransform*>& out) {
  out.clear();
  CollectBelow(root, out);
  if (Engine::RectTransform* rect = root.GetRectTransform())
    out.push_back(rect);
  std::reverse(out.begin(), out.end());
}

void UI_Utils::RebuildLayout(Engine::SceneObject& root) {
  // The same layout as rebuilding every rect of the collection order in
  // turn: one rebuild of a rect lays out every rect its walk reaches, and
  // rebuilding a reached rect again changes nothing. So only the root and
  // the topmost rects the walks do not reach (under a non-rect node) are
  // rebuilt.
  RebuildUnreached(root, false);
}

std::vector<std::string> UI_Utils::GetUiPricesText(const GameModels::BM_PriceList& prices,
                                                   std::string_view priceFormat,
                                                   bool includeAllInOne,
                                                   bool roundToInt) {
  return prices.GetUiPricesText(priceFormat, includeAllInOne, roundToInt);
}

std::string UI_Utils::GetUiFreePriceText(const GameModels::BM_PriceList& prices,
                                         std::string_view priceFormat) {
  return prices.GetUiFreePriceText(priceFormat);
}

std::string UI_Utils::CombineTexts(std::span<const std::string> texts, bool insertNewLine) {
  std::string out;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0)
      out += insertNewLine ? "\n" : " ";
    out += texts[i];
  }
  return out;
}

}  // namespace CoreGame
