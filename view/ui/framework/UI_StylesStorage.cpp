/*
 * Fills the style groups from the asset's JSON and answers lookups in them. ReadJson rewrites
 * every group it reads through a few small readers, and the static getters forward to the
 * singleton instance. Lookups return references or pointers into the instance's own vectors and
 * optionals, not copies, so a result must not be kept across another ReadJson. Named lookups scan
 * their list and throw on failure, while the fixed ones give null for a style that is unset.
 */
#include "view/ui/framework/UI_StylesStorage.h"

#include <nlohmann/json.hpp>

#include "core/Exceptions.h"
#include "core/text/CompositeFormatter.h"

namespace Client::View::UI::Styles {

// Shared by the three named groups, which differ only in the texts they pass. The scan runs in
// list order, and notFoundFormat takes the name at {0}: GetButtonsStyle("Red") without a match
// reports "Not found buttons Style with name: 'Red'".
const UI_Style& UI_NamedStyles::Find(std::string_view name,
                                     std::string_view emptyNameMessage,
                                     std::string_view notFoundFormat) const {
  // Checked before the scan, so a style whose own name is empty can be stored but not found here.
  if (name.empty())
    throw CoreGame::NullReferenceException(std::string(emptyNameMessage));
  for (const UI_Style& style : styles) {
    if (style.name == name)
      return style;
  }
  throw CoreGame::NullReferenceException(
      CoreGame::CompositeFormatter::Format(notFoundFormat, {CoreGame::TextValue(name)}));
}

const UI_Style& UI_ButtonsStyle::GetStyle(std::string_view name) const {
  return Find(name, "Try to find buttons Style without name",
              "Not found buttons Style with name: '{0}'");
}

const UI_Style& UI_SubTasksStyles::GetStyle(std::string_view name) const {
  return Find(name, "Try to find subTask Style without name",
              "Not found subTask Style with name: '{0}'");
}

const UI_Style& UI_TaskDetailsStyle::GetStyle(std::string_view name) const {
  return Find(name, "Try to find task details Style without name",
              "Not found task details Style with name: '{0}'");
}

}  // namespace Client::View::UI::Styles

namespace CoreGame {

namespace {

// Keeps the array's order, which decides the winner among equal names. A JSON null iterates as
// empty and gives an empty list.
std::vector<UI_Style> ReadStyles(const nlohmann::json& json) {
  std::vector<UI_Style> styles;
  for (const auto& s : json)
    styles.push_back(UI_Style::FromJson(s));
  return styles;
}

// The list is cleared first, so a group absent from the JSON ends up empty instead of keeping
// styles of an earlier read. contains is false on anything but an object, so a group of another
// type also reads as empty.
void ReadNamed(const nlohmann::json& json,
               const char* key,
               Client::View::UI::Styles::UI_NamedStyles& into) {
  into.styles.clear();
  if (json.contains(key) && json.at(key).contains("styles"))
    into.styles = ReadStyles(json.at(key).at("styles"));
}

// Only an absent key means unset. A key that is present with a null value is still handed to
// FromJson.
void ReadOne(const nlohmann::json& group, const char* key, std::optional<UI_Style>& into) {
  into.reset();
  if (group.contains(key))
    into = UI_Style::FromJson(group.at(key));
}

// Returns a reference into json, or to a static empty object on which each later ReadOne finds no
// key and resets its style. The fallback is static because it must outlive the call; both branches
// are const lvalues, so nothing is copied.
const nlohmann::json& Group(const nlohmann::json& json, const char* key) {
  static const nlohmann::json empty = nlohmann::json::object();
  return json.contains(key) ? json.at(key) : empty;
}

}  // namespace

// commonStyles is a plain vector without the group class, so the scan and its two error texts are
// written out here.
const UI_Style& UI_StylesStorage::GetStyle(std::string_view name) {
  if (name.empty())
    throw NullReferenceException("Try to get Style without name!");
  for (const UI_Style& style : Instance().commonStyles) {
    if (style.name == name)
      return style;
  }
  throw NullReferenceException(
      CompositeFormatter::Format("Not found Common Style with name: '{0}'", {TextValue(name)}));
}

const UI_Style& UI_StylesStorage::GetButtonsStyle(std::string_view name) {
  return Instance().buttons.GetStyle(name);
}
const UI_Style& UI_StylesStorage::GetSubTaskStyle(std::string_view name) {
  return Instance().subTasks.GetStyle(name);
}
const UI_Style& UI_StylesStorage::GetTaskDetailsStyle(std::string_view name) {
  return Instance().taskDetails.GetStyle(name);
}
const UI_Style* UI_StylesStorage::GetTabStyle_Active() {
  return Instance().tabs.Active();
}
const UI_Style* UI_StylesStorage::GetTabStyle_Inactive() {
  return Instance().tabs.Inactive();
}
const UI_Style* UI_StylesStorage::GetPreparedTokensWidgetStyle_Default() {
  return Instance().prepareTokensWidget.Default();
}
const UI_Style* UI_StylesStorage::GetPreparedTokensWidgetStyle_Success() {
  return Instance().prepareTokensWidget.Success();
}
// An unset style gives null here; the group's defaultStyle is not put in its place.
const UI_Style* UI_StylesStorage::GetPreparedTokenItemStyle_Unknown() {
  return Instance().prepareTokenItem.Unknown();
}
const UI_Style* UI_StylesStorage::GetPreparedTokenItemStyle_Desired() {
  return Instance().prepareTokenItem.Desired();
}
const UI_Style* UI_StylesStorage::GetPreparedTokenItemStyle_Real_Common() {
  return Instance().prepareTokenItem.RealCommon();
}
const UI_Style* UI_StylesStorage::GetPreparedTokenItemStyle_Real_Special() {
  return Instance().prepareTokenItem.RealSpecial();
}
const UI_Style* UI_StylesStorage::GetSubMissionsStateStyle_Default() {
  return Instance().subMissionState.Default();
}
const UI_Style* UI_StylesStorage::GetSubMissionsStateStyle_Problem() {
  return Instance().subMissionState.Problem();
}
const UI_Style* UI_StylesStorage::GetSubMissionsStateStyle_Completed() {
  return Instance().subMissionState.Completed();
}

// Each destination is emptied just before it is read, so a second read leaves nothing behind from
// the first. The read is not atomic: if a style throws midway, the groups before it are already
// new and those after it still hold their old content.
void UI_StylesStorage::ReadJson(const nlohmann::json& json) {
  ReadNamed(json, "buttons", buttons);
  ReadNamed(json, "subTasks", subTasks);
  ReadNamed(json, "taskDetails", taskDetails);
  // The group references point into json and are used only within this call.
  const nlohmann::json& tabGroup = Group(json, "tabs");
  ReadOne(tabGroup, "active", tabs.active);
  ReadOne(tabGroup, "inactive", tabs.inactive);
  const nlohmann::json& widget = Group(json, "prepareTokensWidget");
  ReadOne(widget, "defaultStyle", prepareTokensWidget.defaultStyle);
  ReadOne(widget, "success", prepareTokensWidget.success);
  const nlohmann::json& item = Group(json, "prepareTokenItem");
  ReadOne(item, "defaultStyle", prepareTokenItem.defaultStyle);
  ReadOne(item, "desired", prepareTokenItem.desired);
  ReadOne(item, "realCommon", prepareTokenItem.realCommon);
  ReadOne(item, "realSpecial", prepareTokenItem.realSpecial);
  ReadOne(item, "unknown", prepareTokenItem.unknown);
  const nlohmann::json& mission = Group(json, "subMissionState");
  ReadOne(mission, "defaultStyle", subMissionState.defaultStyle);
  ReadOne(mission, "problem", subMissionState.problem);
  ReadOne(mission, "completed", subMissionState.completed);
  // Cleared outside the condition, so JSON without common styles empties the list too.
  commonStyles.clear();
  if (json.contains("commonStyles"))
    commonStyles = ReadStyles(json.at("commonStyles"));
}

}  // namespace CoreGame
