/*
 * Holds a notification list in memory and mirrors it to a JSON text. The constructor loads the
 * file once through Parse; from then on the list in memory is what counts, and Save rewrites the
 * whole file from it after a change. Parse is all or nothing, so one malformed entry rejects the
 * text and no partial list is taken over.
 */
#include "view/world/services/JsonLocalNotifications.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "core/logging/LogManager.h"
#include "engine/platform/DurableFile.h"

namespace CoreGame {

namespace {

ILog& JsonLocalNotificationsLog() {
  static const auto log = LogManager::GetLogger("JsonLocalNotifications");
  return *log;
}

}  // namespace

JsonLocalNotifications::JsonLocalNotifications(std::filesystem::path path) : file(std::move(path)) {
  Load();
}

void JsonLocalNotifications::Initialize() {
  // Only the first call changes and stores the flag, while the event below is raised on each call,
  // even when a loaded file had already set the flag.
  if (!initialized) {
    initialized = true;
    Save();
  }
  initializedEvent.Invoke();
}

void JsonLocalNotifications::Schedule(const LocalNotification& notification) {
  auto it = std::find_if(notifications.begin(), notifications.end(),
                         [&](const LocalNotification& n) { return n.id == notification.id; });
  // Replacing in place keeps the id, so the order by id holds without sorting; only a new entry
  // needs the sort.
  if (it != notifications.end()) {
    *it = notification;
  } else {
    notifications.push_back(notification);
    std::sort(notifications.begin(), notifications.end(),
              [](const LocalNotification& a, const LocalNotification& b) { return a.id < b.id; });
  }
  Save();
}

void JsonLocalNotifications::Cancel(int32_t id) {
  // An unknown id erases nothing and leaves the file untouched.
  if (std::erase_if(notifications, [id](const LocalNotification& n) { return n.id == id; }) > 0)
    Save();
}

void JsonLocalNotifications::CancelAll() {
  notifications.clear();
  Save();
}

std::optional<JsonLocalNotifications::Schedule_> JsonLocalNotifications::Parse(
    std::string_view text) {
  // The last argument turns exceptions off: malformed or empty text yields a discarded value,
  // which fails the is_object test below.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object() || !json.contains("initialized") || !json["initialized"].is_boolean())
    return std::nullopt;
  const auto list = json.find("notifications");
  if (list == json.end() || !list->is_array())
    return std::nullopt;
  Schedule_ schedule;
  schedule.initialized = json["initialized"].get<bool>();
  // A missing text key is accepted and leaves the string empty; a key of another type rejects the
  // whole schedule.
  const auto text_ = [](const nlohmann::json& entry, const char* key, std::string& out) {
    const auto it = entry.find(key);
    if (it == entry.end())
      return true;
    if (!it->is_string())
      return false;
    out = it->get<std::string>();
    return true;
  };
  for (const nlohmann::json& entry : *list) {
    if (!entry.is_object())
      return std::nullopt;
    const auto id = entry.find("id");
    const auto at = entry.find("deliveryLocalMs");
    if (id == entry.end() || !id->is_number_integer() || at == entry.end() ||
        !at->is_number_integer())
      return std::nullopt;
    const int64_t idValue = id->get<int64_t>();
    // Checked before narrowing: 2147483648 would otherwise wrap to -2147483648 and collide with a
    // different id.
    if (idValue < INT32_MIN || idValue > INT32_MAX)
      return std::nullopt;
    LocalNotification n;
    n.id = static_cast<int32_t>(idValue);
    n.deliveryLocalMs = at->get<int64_t>();
    if (!text_(entry, "title", n.title) || !text_(entry, "body", n.body) ||
        !text_(entry, "profile", n.profile))
      return std::nullopt;
    schedule.notifications.push_back(std::move(n));
  }
  return schedule;
}

void JsonLocalNotifications::Load() {
  // A missing file is the normal first run, so it is not logged.
  if (file.empty() || !std::filesystem::exists(file))
    return;
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<Schedule_> schedule = Parse(text);
  if (!schedule) {
    JsonLocalNotificationsLog().ErrorFormat(
        "The notification schedule {0} could not be read; starting empty.", {file.string()});
    // The members keep their defaults, and the unreadable file stays on disk until the next Save
    // replaces it.
    return;
  }
  initialized = schedule->initialized;
  notifications = std::move(schedule->notifications);
}

void JsonLocalNotifications::Save() const {
  if (file.empty())
    return;
  // Made an array explicitly: a default json value is null, so an empty schedule would be written
  // as null and Parse would refuse it on the next load.
  nlohmann::json list = nlohmann::json::array();
  for (const LocalNotification& n : notifications)
    list.push_back({{"id", n.id},
                    {"deliveryLocalMs", n.deliveryLocalMs},
                    {"title", n.title},
                    {"body", n.body},
                    {"profile", n.profile}});
  const nlohmann::json json = {{"initialized", initialized}, {"notifications", list}};
  const std::string text = json.dump(2);
  // A failed write is only logged. The change stays in memory, and the next successful Save
  // carries it because the whole list is written.
  if (auto error = Engine::WriteFileDurably(file, text))
    JsonLocalNotificationsLog().ErrorFormat(
        "The notification schedule {0} could not be written ({1}: {2}).",
        {file.string(), error->step, error->reason});
}

}  // namespace CoreGame
