#pragma once
// Messages in protobuf's own JSON form, with the fields' own names as keys
// ("PdataStream", "config_data"), default values left out, compact. This is
// the form of saved documents and of messages in log lines.
// Reading accepts both the field names and protobuf's lowerCamel names,
// parses into a fresh message and only then replaces `out`, so a failed read
// leaves `out` as it was.
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

namespace SchemaSupport {

// Throws CoreGame::Exception when protobuf's writer refuses the message.
std::string ToJson(const google::protobuf::Message& message);

struct JsonReadOptions {
  // Keys the schema does not know are skipped instead of failing the read.
  bool ignoreUnknownFields = false;
};

// False, with the parser's reason in *error when given, if `json` is not the
// JSON form of out's type.
bool FromJson(std::string_view json,
              google::protobuf::Message& out,
              std::string* error = nullptr,
              JsonReadOptions options = {});

}  // namespace SchemaSupport
