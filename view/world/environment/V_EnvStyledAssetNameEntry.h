#pragma once
// V_EnvStyledAssetNameEntry: one (style name, geometry template path) pair
// of a structure's or loader's geometry list. Scene data writes each entry
// as one text "<style>=<asset path>"; ParseStyledAssets reads such a list
// in order and logs (under `owner`) and skips an entry without '=' or with
// an empty side, so a typo loses that entry only.
//
// TryGetStateAssetName: the first entry of `styleName`, else the first of
// the default style "it", else none.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct V_EnvStyledAssetNameEntry {
  std::string StyleName;
  std::string AssetName;
};

std::vector<V_EnvStyledAssetNameEntry> ParseStyledAssets(const std::vector<std::string>& texts,
                                                         std::string_view owner);

std::optional<std::string> TryGetStateAssetName(
    std::string_view styleName,
    const std::vector<V_EnvStyledAssetNameEntry>& entries);
