#pragma once
// Reading the settings files: a field absent or null keeps its default.
#include <nlohmann/json.hpp>

namespace CoreGame {

template <class T>
void ReadField(const nlohmann::json& json, const char* key, T& field) {
  auto it = json.find(key);
  if (it != json.end() && !it->is_null())
    it->get_to(field);
}

}  // namespace CoreGame
