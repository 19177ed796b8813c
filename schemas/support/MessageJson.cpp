/*
 * Converts protobuf messages to JSON text and back, turning a failed write into an exception and a
 * failed read into a false result.
 */
#include "schemas/support/MessageJson.h"

#include <memory>

#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include "core/Exceptions.h"

namespace SchemaSupport {

std::string ToJson(const google::protobuf::Message& message) {
  google::protobuf::util::JsonPrintOptions options;
  options.preserve_proto_field_names = true;
  std::string out;
  const auto status = google::protobuf::util::MessageToJsonString(message, &out, options);
  if (!status.ok()) {
    throw CoreGame::Exception("Cannot write " + message.GetTypeName() +
                              " as JSON: " + std::string(status.message()));
  }
  return out;
}

bool FromJson(std::string_view json,
              google::protobuf::Message& out,
              std::string* error,
              JsonReadOptions options) {
  google::protobuf::util::JsonParseOptions parse;
  parse.ignore_unknown_fields = options.ignoreUnknownFields;
  // New() creates an empty message of out's own runtime type, which the swap below needs, since
  // reflection can only swap messages of one type.
  std::unique_ptr<google::protobuf::Message> fresh(out.New());
  const auto status = google::protobuf::util::JsonStringToMessage(
      google::protobuf::StringPiece(json.data(), json.size()), fresh.get(), parse);
  if (!status.ok()) {
    // The text is written only on failure, so on success *error keeps whatever the caller had in
    // it.
    if (error != nullptr) {
      *error = "Invalid JSON for " + out.GetTypeName() + ": " + std::string(status.message());
    }
    return false;
  }
  // Nothing of the old content is merged in: it moves into `fresh` and is freed with it on return.
  out.GetReflection()->Swap(&out, fresh.get());
  return true;
}

}  // namespace SchemaSupport
