#include "view/world/services/JsonLocalNotifications.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "core/logging/LogManager.h"
#include "engine/platform/DurableFile.h"

namespace CoreGame {

namespace {

ILog& Log() {
  static const auto log = LogManager::GetLogger("JsonLocalNotifications");
  return *log;
}

}  // namespace

JsonLocalNotifications::JsonLocalNotifications(std::filesystem::path path) : file(std::move(path)) {
  Load();
}

void JsonLocalNotifications::Initialize() {
  if (!initialized) {
    initialized = true;
    Save();
  }
  initializedEvent.Invoke();
}

void JsonLocalNotifications::Schedule(const LocalNotification& notification) {
  auto it = std::find_if(notifications.begin(), notifications.end(),
                         [&](const LocalNotification& n) { return n.id == notification.id; });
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
  if (std::erase_if(notifications, [id](const LocalNotification& n) { return n.id == id; }) > 0)
    Save();
}

void JsonLocalNotifications::CancelAll() {
  notifications.clear();
  Save();
}

void JsonLocalNotifications::Load() {
  if (file.empty() || !std::filesystem::exists(file))
    return;
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  std::vector<LocalNotification> loaded;
  bool ok = json.is_object() && json.contains("initialized") && json["initialized"].is_boolean();
  const auto list = ok ? json.find("notifications") : json.end();
  ok = ok && list != json.end() && list->is_array();
  if (ok) {
    for (const nlohmann::json& entry : *list) {
      if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() ||
          !entry.contains("deliveryLocalMs") || !entry["deliveryLocalMs"].is_number_integer()) {
        ok = false;
        break;
      }
      LocalNotification n;
      n.id = entry["id"].get<int32_t>();
      n.deliveryLocalMs = entry["deliveryLocalMs"].get<int64_t>();
      n.title = entry.value("title", std::string());
      n.body = entry.value("body", std::string());
      n.profile = entry.value("profile", std::string());
      loaded.push_back(std::move(n));
    }
  }
  if (!ok) {
    Log().ErrorFormat("The notification schedule {0} could not be read; starting empty.",
                      {file.string()});
    return;
  }
  initialized = json["initialized"].get<bool>();
  notifications = std::move(loaded);
}

void JsonLocalNotifications::Save() const {
  if (file.empty())
    return;
  nlohmann::json list = nlohmann::json::array();
  for (const LocalNotification& n : notifications)
    list.push_back({{"id", n.id},
                    {"deliveryLocalMs", n.deliveryLocalMs},
                    {"title", n.title},
                    {"body", n.body},
                    {"profile", n.profile}});
  const nlohmann::json json = {{"initialized", initialized}, {"notifications", list}};
  const std::string text = json.dump(2);
  if (auto error = Engine::WriteFileDurably(file, text))
    Log().ErrorFormat("The notification schedule {0} could not be written ({1}: {2}).",
                      {file.string(), error->step, error->reason});
}

}  // namespace CoreGame
