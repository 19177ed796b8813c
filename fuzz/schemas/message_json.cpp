// Messages read from their JSON form (saved documents, logged messages): a
// failed read leaves the target as it was and says why; a document that was
// read writes back and reads again to the same message, and the written text
// is stable.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_group.pb.h"
#include "pdata/pdata_shared.pb.h"

#include "fuzz/support/MessageChecks.h"
#include "schemas/support/MessageJson.h"

using namespace FuzzSupport;

namespace {

const google::protobuf::Message& Prototype(uint8_t selector) {
  switch (selector % 3) {
    case 0:
      return pdata::PDataGameBase::default_instance();
    case 1:
      return pdata::PDataShared::default_instance();
    default:
      return pdata::PDataGroup::default_instance();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  const uint8_t selector = data[0];
  const std::string_view json = Text(data + 1, size - 1);
  SchemaSupport::JsonReadOptions options;
  options.ignoreUnknownFields = (selector & 0x80) != 0;

  const auto& prototype = Prototype(selector);
  auto out = Sentinel(prototype);
  const auto before = Sentinel(prototype);
  std::string error;
  if (!SchemaSupport::FromJson(json, *out, &error, options)) {
    Check(!error.empty(), "a failed read says why");
    CheckEqual(*out, *before, "a failed read leaves the target as it was");
    return 0;
  }
  const std::string written = SchemaSupport::ToJson(*out);
  auto back = Sentinel(prototype);
  Check(SchemaSupport::FromJson(written, *back, &error), "written JSON reads again");
  CheckEqual(*back, *out, "written JSON reads back to the same message");
  Check(SchemaSupport::ToJson(*back) == written, "the written form is stable");
  return 0;
}
