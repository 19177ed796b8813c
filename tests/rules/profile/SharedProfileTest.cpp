/*
 * Checks how profile attributes are set and tested in a shared document, and what a fresh document
 * holds. Attributes are bits in one word under Settings and CommonInfo, and the cases cover which
 * of these messages exist as well as the bits. The fresh document is checked twice, by its fields
 * and by its exact serialized bytes, so an added, dropped or reordered part shows up.
 */
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "rules/profile/SharedProfile.h"

namespace {

// Takes ints so that hex values and characters mix in one list. Appending byte by byte keeps the
// 0x00 bytes, which a C string literal would end at.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b)
    s.push_back(static_cast<char>(v));
  return s;
}

using pdata::ProfileAttr_None;
using pdata::ProfileAttr_Tester;

TEST(SharedProfile, SettingAttributesCreatesAllParts) {
  pdata::PDataShared d;
  PDataRules::SetProfileAttrs(d, {ProfileAttr_Tester}, false);
  const auto& s = d.settings();
  EXPECT_TRUE(s.has_sentratingtostore() && s.has_regiondata() && s.has_namedata() &&
              s.has_languagedata() && s.has_linkstosocialnetworksdata() && s.has_deviceinfo() &&
              s.has_commoninfo() && s.has_gdprdata());
  EXPECT_EQ(s.commoninfo().attrs(), 1u);
}

TEST(SharedProfile, ResetAndOr) {
  pdata::PDataShared d;
  // Settings now exists with CommonInfo alone, which is what makes the missing name data below
  // meaningful.
  d.mutable_settings()->mutable_commoninfo()->set_attrs(6);
  PDataRules::SetProfileAttrs(d, {ProfileAttr_Tester}, false);
  // The tester bit is added to the bits already there: 6 | 1 = 7.
  EXPECT_EQ(d.settings().commoninfo().attrs(), 7u);
  EXPECT_FALSE(d.settings().has_namedata()) << "an existing Settings is not filled up";
  // With the last argument true the old bits are dropped first, so an empty list leaves 0.
  PDataRules::SetProfileAttrs(d, {}, true);
  EXPECT_EQ(d.settings().commoninfo().attrs(), 0u);
}

TEST(SharedProfile, TestingAttributes) {
  struct Case {
    bool hasSettings;
    bool hasCommonInfo;
    uint32_t attrs;
    std::initializer_list<pdata::ProfileAttr> asked;
    bool expected;
  };
  // An empty request passes once CommonInfo exists and fails without it. Every attribute asked for
  // must be present, so 6 fails for bit 1, and ProfileAttr_None is never satisfied, even with all
  // 32 bits set or next to an attribute that is.
  const Case cases[] = {
      {false, false, 0, {ProfileAttr_Tester}, false},
      {false, false, 0, {}, false},
      {true, false, 0, {}, false},
      {true, true, 0, {}, true},
      {true, true, 1, {ProfileAttr_Tester}, true},
      {true, true, 0xFFFFFFFFu, {ProfileAttr_Tester}, true},
      {true, true, 6, {ProfileAttr_Tester}, false},
      {true, true, 0xFFFFFFFFu, {ProfileAttr_None}, false},
      {true, true, 1, {ProfileAttr_Tester, ProfileAttr_None}, false},
  };
  for (const Case& c : cases) {
    pdata::PDataShared d;
    if (c.hasSettings)
      d.mutable_settings();
    if (c.hasCommonInfo)
      d.mutable_settings()->mutable_commoninfo()->set_attrs(c.attrs);
    EXPECT_EQ(PDataRules::HasProfileAttrs(d, c.asked), c.expected) << c.attrs;
  }
}

TEST(SharedProfile, FreshDocument) {
  const pdata::PDataShared d = PDataRules::FreshSharedDocument();
  EXPECT_TRUE(d.has_changedfields());
  EXPECT_EQ(d.changedfields().changedfields_size(), 0);
  EXPECT_TRUE(d.has_version());
  EXPECT_EQ(d.settings().languagedata().lang(), "en");
  EXPECT_FALSE(d.settings().gdprdata().agreement());
  EXPECT_FALSE(PDataRules::HasProfileAttrs(d, {ProfileAttr_Tester}));
}

TEST(SharedProfile, FreshDocumentWireBytes) {
  const pdata::PDataShared fresh = PDataRules::FreshSharedDocument();
  // Empty parts still cost a tag and a zero length, which proves they were created. The Settings
  // length 0x14 is 20 bytes: 6 for the first three parts, 6 for the language and 8 for the last
  // four.
  EXPECT_EQ(
      fresh.SerializeAsString(),
      Bytes({0x0A, 0x00, 0x12, 0x00,                             // ChangedFields, Version
             0x1A, 0x14, 0x0A, 0x00, 0x12, 0x00, 0x1A, 0x00,     // Settings: rating, region, name
             0x22, 0x04, 0x0A, 0x02, 'e',  'n',                  // language
             0x2A, 0x00, 0x32, 0x00, 0x3A, 0x00, 0x42, 0x00}));  // links, device, common, GDPR
  EXPECT_FALSE(fresh.has_clientsettings());
}

}  // namespace
