#pragma once
// BM_SimpleToken: one configured simple token (a named yes/no flag of the
// player) with its evented IsSet, its config entry and its view data (the
// specific view data of its name, else the collection's default).
//
// Level tokens: a name containing "bl_" and a number N stands for beauty
// level N + 1, one containing "lvl_" and N for account level N + 1; the
// texts and icons for a missing token follow that:
// - GetNotHaveReasonLocalizedText: "require_beautylvl" (or, when that fails
//   to give a number, "require_lvl" for a "lvl_" name, case-sensitive test,
//   number read from the lower-cased name) formatted with N + 1; else the
//   view data's NotHaveReasonTextId text.
// - GetNumValue(localized): -1 without either prefix; the number after
//   removing every "bl_" (or, without "bl_", every "lvl_" from the
//   lower-cased name); 0 when that is no number; plus 1 when localized and
//   not negative.
// - GetIconSpriteName: "_icon_beauty", "xp_icon", else the view data's
//   small icon, or none.
// Numbers are read like a plain decimal integer (optional spaces around,
// optional sign). Texts are formats of the composite formatter.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"

namespace client_view_data {
class ViewData_SimpleToken;
}  // namespace client_view_data
namespace config_game {
class SimpleTokenType;
}  // namespace config_game

namespace GameModels {

class BM_SimpleToken final : public CoreGame::UpdatableObject {
 public:
  static constexpr std::string_view cBeautyLevelPrefix = "bl_";
  static constexpr std::string_view cBeautyLevelIcon = "_icon_beauty";
  static constexpr std::string_view cAccountLevelPrefix = "lvl_";
  static constexpr std::string_view cAccountLevelIcon = "xp_icon";

  BM_SimpleToken(std::string simpleToken, const config_game::SimpleTokenType& staticData);
  ~BM_SimpleToken() override;

  const std::string& SimpleToken() const { return simpleTokenName; }
  CoreGame::IEventedProperty<BM_SimpleToken, bool>& IsSet() { return isSet; }
  const config_game::SimpleTokenType& StaticData() const { return *staticData; }
  const client_view_data::ViewData_SimpleToken* ViewData() const { return viewData; }

  void UpdateData(bool value) { isSet.SetValue(value); }
  bool Reset() { return false; }

  std::string GetNotHaveReasonLocalizedText() const;
  int32_t GetNumValue(bool localized) const;
  std::optional<std::string> GetIconSpriteName() const;

 private:
  std::string simpleTokenName;
  CoreGame::EventedProperty<BM_SimpleToken, bool> isSet;
  const config_game::SimpleTokenType* staticData;
  const client_view_data::ViewData_SimpleToken* viewData;
};

}  // namespace GameModels
