#include "view/world/toolkit/UI_Utils.h"

#include <algorithm>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/commerce/BM_PriceList.h"

namespace CoreGame {

namespace {

constexpr size_t cBufferCapacity = 200;

void CollectBelow(Engine::SceneObject& node, std::vector<Engine::RectTransform*>& out) {
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    if (Engine::RectTransform* rect = node.Child(i).GetRectTransform())
      out.push_back(rect);
  }
  for (size_t i = 0; i < node.ChildCount(); ++i)
    CollectBelow(node.Child(i), out);
}

std::vector<Engine::RectTransform*>& SharedBuffer() {
  static std::vector<Engine::RectTransform*> buffer = [] {
    std::vector<Engine::RectTransform*> b;
    b.reserve(cBufferCapacity);
    return b;
  }();
  return buffer;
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
  std::vector<Engine::RectTransform*>& shared = SharedBuffer();
  // A rebuild that reaches this again uses a buffer of its own.
  std::vector<Engine::RectTransform*> own;
  std::vector<Engine::RectTransform*>& buffer = shared.empty() ? shared : own;
  CollectRebuildOrder(root, buffer);
  for (Engine::RectTransform* rect : buffer)
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  buffer.clear();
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
