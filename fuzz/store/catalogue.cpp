// The store catalogue: whatever the bytes, the reader gives products with
// ids that are text, unique and free of control bytes, or refuses the text
// with an error that names the resource and a row, whole (no NUL of an id
// cuts it short).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/support/FuzzCheck.h"
#include "shell/localization/CSVReader.h"
#include "store/Delegate.h"

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto rows = Kelvra::Utils::CSVReader::ReadText(FuzzSupport::Text(data, size));
  try {
    std::set<std::string, std::less<>> seen;
    for (const Purchasing::ProductDefinition& product : Purchasing::Delegate::ReadCatalogue(rows)) {
      Check(!product.id.empty(), "an id is not empty");
      for (const char c : product.id)
        Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "an id holds no control byte");
      Check(seen.insert(product.id).second, "an id is not repeated");
    }
  } catch (const std::exception& e) {
    // what() is read up to its first NUL: the row's number and what follows
    // it must all be there.
    const std::string_view message(e.what());
    const std::string where =
        std::string("store catalogue ") + Purchasing::Delegate::CataloguePath + ", row ";
    const size_t at = message.find(where);
    Check(at != std::string_view::npos, "a refusal names the catalogue and the row");
    size_t end = at + where.size();
    Check(end < message.size() && message[end] >= '0' && message[end] <= '9',
          "a refusal numbers the row");
    while (end < message.size() && message[end] >= '0' && message[end] <= '9')
      ++end;
    const std::string_view rest = message.substr(end);
    Check(rest == ")" || (rest.size() > 2 && rest.substr(0, 2) == ": "),
          "a refusal is whole after the row");
  }
  return 0;
}
