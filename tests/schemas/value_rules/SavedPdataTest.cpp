/*
 * Pins how a token definition is saved as a versioned JSON record and read back. The document
 * travels as JSON text escaped inside the PdataStream string, so a read has two layers that can
 * fail. Tests start from Doc(), whose id is gems, and an id still reading gems afterwards shows
 * that a refused read left the caller's message alone.
 */
#include <gtest/gtest.h>

#include "config_game/config_token_types.pb.h"

#include "schemas/support/MessageJson.h"
#include "schemas/value_rules/SavedPdata.h"

namespace {

using namespace ValueRules;
using config_game::TokenType;

TokenType Doc() {
  TokenType t;
  t.set_tokentypeid("gems");
  t.set_maxcount(3);
  return t;
}

TEST(SavedPdata, RecordHoldsVersionAndStreamOnly) {
  EXPECT_EQ(SavedPdataToJson(Doc()),
            R"({"version":17,"PdataStream":"{\"TokenTypeID\":\"gems\",\"MaxCount\":3}"})");
}

TEST(SavedPdata, VersionDecidesWhetherADocumentIsRead) {
  const std::string stream = R"("PdataStream":"{\"TokenTypeID\":\"gold\"}")";
  struct Case {
    const char* version;
    SavedPdataStatus status;
  };
  // Version 17 is what SavedPdataToJson writes. 16 yields NoDocument while 18 still loads, so the
  // version is a lower bound, not an exact match.
  for (const Case& c :
       {Case{"16", SavedPdataStatus::NoDocument}, Case{"17", SavedPdataStatus::Loaded},
        Case{"18", SavedPdataStatus::Loaded}}) {
    // Rebuilt per case, because a load overwrites the id.
    TokenType doc = Doc();
    const auto r =
        SavedPdataFromJson(std::string("{\"version\":") + c.version + "," + stream + "}", doc);
    EXPECT_EQ(r.status, c.status) << c.version;
    EXPECT_EQ(doc.tokentypeid(), c.status == SavedPdataStatus::Loaded ? "gold" : "gems");
  }
}

TEST(SavedPdata, RoundTripsAndReportsCorruptText) {
  TokenType back;
  ASSERT_EQ(SavedPdataFromJson(SavedPdataToJson(Doc()), back).status, SavedPdataStatus::Loaded);
  // Comparing serialized bytes covers MaxCount as well as the id.
  EXPECT_EQ(back.SerializeAsString(), Doc().SerializeAsString());

  // The last input is a well-formed record whose inner stream is not JSON, so the inner layer must
  // report Corrupt too.
  for (const char* bad : {"", "{\"version\":17,", R"({"version":17,"PdataStream":"{not json"})"}) {
    TokenType doc = Doc();
    const auto r = SavedPdataFromJson(bad, doc);
    EXPECT_EQ(r.status, SavedPdataStatus::Corrupt) << bad;
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(doc.tokentypeid(), "gems");
  }
}

}  // namespace
