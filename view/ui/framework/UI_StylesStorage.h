#pragma once
// UI_StylesStorage: every named style of the UI, a settings asset
// (UI_StylesStorage::Instance(), at "App/SingletonsData/UI_StylesStorage"),
// grouped by role. Named lookups never fall back: an empty name or a name no
// style of the group carries (exact, case-sensitive; the first of equal
// names wins) raises a NullReferenceException - a fault of the authored
// data, reported at the caller. The fixed styles answer the field as
// authored (null when unset). Read-only at run time. Main thread only.
//
// Asset form: {"buttons": {"styles": [style...]}, "subTasks": {...},
// "taskDetails": {...}, "tabs": {"active": style, "inactive": style},
// "prepareTokensWidget": {"defaultStyle", "success"}, "prepareTokenItem":
// {"defaultStyle", "desired", "realCommon", "realSpecial", "unknown"},
// "subMissionState": {"defaultStyle", "problem", "completed"},
// "commonStyles": [style...]} (style as UI_Style::FromJson reads it).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/SettingsAssetSingleton.h"
#include "view/ui/framework/UI_Style.h"

namespace Client::View::UI::Styles {

using CoreGame::UI_Style;

// A list of styles looked up by name, with the group's two error texts.
class UI_NamedStyles {
 public:
  std::vector<UI_Style> styles;
  const UI_Style& Find(std::string_view name,
                       std::string_view emptyNameMessage,
                       std::string_view notFoundFormat) const;
};

class UI_ButtonsStyle : public UI_NamedStyles {
 public:
  const UI_Style& GetStyle(std::string_view name) const;
};

class UI_SubTasksStyles : public UI_NamedStyles {
 public:
  const UI_Style& GetStyle(std::string_view name) const;
};

class UI_TaskDetailsStyle : public UI_NamedStyles {
 public:
  const UI_Style& GetStyle(std::string_view name) const;
};

class UI_TabStyle {
 public:
  std::optional<UI_Style> active, inactive;
  const UI_Style* Active() const { return active ? &*active : nullptr; }
  const UI_Style* Inactive() const { return inactive ? &*inactive : nullptr; }
};

class UI_SubMissionStateStyle {
 public:
  std::optional<UI_Style> defaultStyle, problem, completed;
  const UI_Style* Default() const { return defaultStyle ? &*defaultStyle : nullptr; }
  const UI_Style* Problem() const { return problem ? &*problem : nullptr; }
  const UI_Style* Completed() const { return completed ? &*completed : nullptr; }
};

class UI_PreparedTokensWidgetStyles {
 public:
  std::optional<UI_Style> defaultStyle, success;
  const UI_Style* Default() const { return defaultStyle ? &*defaultStyle : nullptr; }
  const UI_Style* Success() const { return success ? &*success : nullptr; }
};

class UI_PreparedTokenItemStyles {
 public:
  std::optional<UI_Style> defaultStyle, desired, realCommon, realSpecial, unknown;
  const UI_Style* Default() const { return defaultStyle ? &*defaultStyle : nullptr; }
  const UI_Style* Desired() const { return desired ? &*desired : nullptr; }
  const UI_Style* RealCommon() const { return realCommon ? &*realCommon : nullptr; }
  const UI_Style* RealSpecial() const { return realSpecial ? &*realSpecial : nullptr; }
  const UI_Style* Unknown() const { return unknown ? &*unknown : nullptr; }
};

class UI_PreparedTokenResultItemStyles {
 public:
  std::optional<UI_Style> defaultStyle, real, desired;
  const UI_Style* Default() const { return defaultStyle ? &*defaultStyle : nullptr; }
  const UI_Style* Real() const { return real ? &*real : nullptr; }
  const UI_Style* Desired() const { return desired ? &*desired : nullptr; }
};

}  // namespace Client::View::UI::Styles

namespace CoreGame {

class UI_StylesStorage final : public SettingsAssetSingleton<UI_StylesStorage> {
 public:
  Client::View::UI::Styles::UI_ButtonsStyle buttons;
  Client::View::UI::Styles::UI_SubTasksStyles subTasks;
  Client::View::UI::Styles::UI_TabStyle tabs;
  Client::View::UI::Styles::UI_TaskDetailsStyle taskDetails;
  Client::View::UI::Styles::UI_PreparedTokensWidgetStyles prepareTokensWidget;
  Client::View::UI::Styles::UI_PreparedTokenItemStyles prepareTokenItem;
  Client::View::UI::Styles::UI_SubMissionStateStyle subMissionState;
  std::vector<UI_Style> commonStyles;

  ~UI_StylesStorage() override { KillLifeToken(); }

  static const UI_Style& GetStyle(std::string_view name);
  static const UI_Style& GetButtonsStyle(std::string_view name);
  static const UI_Style& GetSubTaskStyle(std::string_view name);
  static const UI_Style& GetTaskDetailsStyle(std::string_view name);
  static const UI_Style* GetTabStyle_Active();
  static const UI_Style* GetTabStyle_Inactive();
  static const UI_Style* GetPreparedTokensWidgetStyle_Default();
  static const UI_Style* GetPreparedTokensWidgetStyle_Success();
  static const UI_Style* GetPreparedTokenItemStyle_Unknown();
  static const UI_Style* GetPreparedTokenItemStyle_Desired();
  static const UI_Style* GetPreparedTokenItemStyle_Real_Common();
  static const UI_Style* GetPreparedTokenItemStyle_Real_Special();
  static const UI_Style* GetSubMissionsStateStyle_Default();
  static const UI_Style* GetSubMissionsStateStyle_Problem();
  static const UI_Style* GetSubMissionsStateStyle_Completed();

  // Throws nlohmann::json::exception or std::runtime_error on a wrongly
  // typed member.
  void ReadJson(const nlohmann::json& json) override;
};

}  // namespace CoreGame
