/*
 * Converts a reward list to JSON text and back with protobuf's JSON utilities; a failed write
 * throws, while a failed read returns false.
 */
#include "schemas/pdata_rules/ChestRewardsText.h"

#include "core/Exceptions.h"

#include <google/protobuf/util/json_util.h>

#include <utility>

namespace PDataRules {

std::string ChestRewardsText(const config_game::RewardList& rewards) {
  google::protobuf::util::JsonPrintOptions options;
  options.always_print_primitive_fields = true;
  options.preserve_proto_field_names = true;
  std::string text;
  const auto status = google::protobuf::util::MessageToJsonString(rewards, &text, options);
  if (!status.ok()) throw CoreGame::Exception("Cannot write chest rewards: " + std::string(status.message()));
  return text;
}

bool ParseChestRewardsText(std::string_view text, config_game::RewardList& out, std::string* error) {
  google::protobuf::util::JsonParseOptions options;
  options.ignore_unknown_fields = true;
  // Parsed into a local first, because a parse that fails midway can leave its target partly
  // filled.
  config_game::RewardList parsed;
  const auto status = google::protobuf::util::JsonStringToMessage(
      google::protobuf::StringPiece(text.data(), text.size()), &parsed, options);
  if (!status.ok()) {
    // Written on failure only, so after a success the caller's string still holds its earlier
    // content.
    if (error != nullptr) *error = std::string(status.message());
    return false;
  }
  out = std::move(parsed);
  return true;
}

}  // namespace PDataRules
