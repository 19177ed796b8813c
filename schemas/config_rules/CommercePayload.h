#pragma once
// Loading a commerce game config payload: the bytes are parsed into the
// payload's container message and the reader's table is built over it.
//
// - Any failure of either step (bytes that are no valid message, a key that
//   a table holds twice) raises CommercePayloadException with the text
//   "Error in parsing binary stream data for config '<name>'.", where name is
//   the payload's registered name ("shop", "exchanges" ...); Cause() keeps
//   the text of the underlying error. Nothing half-built escapes.
// - CommerceLoaded owns the message and the table; the table points into the
//   message, which lives on the heap, so moving the pair keeps it valid.
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/Exceptions.h"

namespace ConfigRules {

class CommercePayloadException : public CoreGame::Exception {
 public:
  CommercePayloadException(std::string_view configName, std::string cause);

  const std::string& ConfigName() const { return configName_; }
  const std::string& Cause() const { return cause_; }

 private:
  std::string configName_;
  std::string cause_;
};

template <typename Message, typename Table>
struct CommerceLoaded {
  std::unique_ptr<const Message> Config;
  Table Index;
};

// `makeTable(const Message&)` builds the table; it may throw.
template <typename Message, typename MakeTable>
auto LoadCommercePayload(std::string_view configName, std::string_view bytes, MakeTable makeTable)
    -> CommerceLoaded<Message, decltype(makeTable(std::declval<const Message&>()))> {
  auto message = std::make_unique<Message>();
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      !message->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
    throw CommercePayloadException(configName,
                                   "The bytes are no valid " + message->GetTypeName() + ".");
  }
  try {
    auto table = makeTable(std::as_const(*message));
    return {std::move(message), std::move(table)};
  } catch (const std::exception& e) {
    throw CommercePayloadException(configName, e.what());
  }
}

}  // namespace ConfigRules
