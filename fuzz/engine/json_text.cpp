// JSON text from outside, read both ways: whenever the quick reader gives a
// value, nlohmann gives the same one, kind for kind (a double to the bit);
// whatever nlohmann refuses, the quick reader refuses too.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonText.h"
#include "fuzz/support/FuzzCheck.h"

using FuzzSupport::Check;

namespace {

using json = nlohmann::json;

bool Same(const json& a, const json& b) {
  if (a.type() != b.type() || a.size() != b.size())
    return false;
  switch (a.type()) {
    case json::value_t::object:
      for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
        if (ia.key() != ib.key() || !Same(*ia, *ib))
          return false;
      return true;
    case json::value_t::array:
      for (size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i]))
          return false;
      return true;
    case json::value_t::number_float:
      return std::bit_cast<uint64_t>(a.get<double>()) == std::bit_cast<uint64_t>(b.get<double>());
    default:
      return a == b;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = FuzzSupport::Text(data, size);
  const auto quick = Engine::TryParseJson(text);
  json expected;
  bool refused = false;
  try {
    expected = json::parse(text);
  } catch (const json::exception&) {
    refused = true;
  }
  if (refused) {
    Check(!quick.has_value(), "the quick reader reads what nlohmann refuses");
  } else if (quick.has_value()) {
    Check(Same(*quick, expected), "the quick reader reads another value than nlohmann");
  }
  return 0;
}
