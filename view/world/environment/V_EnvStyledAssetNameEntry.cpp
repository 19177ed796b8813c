/*
 * Turns the scene's geometry texts into style and asset pairs, and picks the asset for a style
 * from such a list.
 */
#include "view/world/environment/V_EnvStyledAssetNameEntry.h"

#include "core/logging/LogManager.h"
#include "view/world/environment/V_ConstantStorage.h"

std::vector<V_EnvStyledAssetNameEntry> ParseStyledAssets(const std::vector<std::string>& texts,
                                                         std::string_view owner) {
  std::vector<V_EnvStyledAssetNameEntry> out;
  out.reserve(texts.size());
  for (const std::string& text : texts) {
    const size_t cut = text.find('=');
    // Only the first '=' separates, so "it=a=b" gives style "it" and asset "a=b". For "it=" the
    // cut is 2 and 2 + 1 equals the size 3, so the entry is skipped.
    if (cut == std::string::npos || cut == 0 || cut + 1 == text.size()) {
      static const auto log = CoreGame::LogManager::GetLogger("V_EnvStructure");
      log->ErrorFormat("Geometry entry '{0}' of '{1}' is not '<style>=<asset>'; it is skipped.",
                       {text, std::string(owner)});
      continue;
    }
    out.push_back({text.substr(0, cut), text.substr(cut + 1)});
  }
  return out;
}

std::optional<std::string> TryGetStateAssetName(
    std::string_view styleName,
    const std::vector<V_EnvStyledAssetNameEntry>& entries) {
  for (const V_EnvStyledAssetNameEntry& e : entries)
    if (e.StyleName == styleName)
      return e.AssetName;
  // A second pass, so that an exact match wins even when a default entry stands earlier in the
  // list.
  for (const V_EnvStyledAssetNameEntry& e : entries)
    if (e.StyleName == V_ConstantStorage::cEnvDefaultStyleName)
      return e.AssetName;
  return std::nullopt;
}
