/*
 * Checks the text of the config request: ids are sorted and duplicates dropped, the tag is left
 * out when empty, and values are percent-encoded.
 */
#include <vector>

#include <gtest/gtest.h>

#include "schemas/value_rules/GetConfigQuery.h"

namespace {

using ValueRules::BuildGetConfigQuery;
using ValueRules::BuildGetConfigUrl;

TEST(GetConfigQuery, IdsAscendingAbTagOnlyWhenSet) {
  const std::vector<uint32_t> ids = {7, 2, 16};
  EXPECT_EQ(
      BuildGetConfigUrl("https://cfg.example:8443", "1.42.0", ids, "B"),
      "https://cfg.example:8443/config/GetConfig?version=1.42.0&items=2&items=7&items=16&abtag=B");
  EXPECT_EQ(BuildGetConfigQuery("", ids, ""), "version=&items=2&items=7&items=16");
  const std::vector<uint32_t> dup = {3, 3};
  EXPECT_EQ(BuildGetConfigQuery("v", dup, ""), "version=v&items=3");
}

TEST(GetConfigQuery, ValuesArePercentEncoded) {
  const std::vector<uint32_t> ids = {2};
  // Encoding & and = keeps the version from adding an items parameter of its own. The letter ü is
  // encoded as its two UTF-8 bytes, C3 BC.
  EXPECT_EQ(BuildGetConfigQuery("a b&items=9", ids, "x/y?z=ü"),
            "version=a%20b%26items%3D9&items=2&abtag=x%2Fy%3Fz%3D%C3%BC");
  EXPECT_EQ(ValueRules::PercentEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(ValueRules::PercentEncode("+%"), "%2B%25");
}

}  // namespace
