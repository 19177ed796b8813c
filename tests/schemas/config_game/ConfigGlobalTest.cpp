/*
 * Checks the presence rules, validator options and wire bytes of ConfigGlobal and its settings
 * messages. Byte tests compare serialized output with hand-written encodings, while the constraint
 * test reads options through Rule and then shows that serializing and parsing do not enforce them.
 */
#include <gtest/gtest.h>

#include "config_game/config_game.pb.h"
#include "validator/validator.pb.h"

namespace {

using config_game::ConfigGlobal;

// The name must be that of a field in d, as the lookup result is used directly. The reference
// points into the generated options, so it outlives the call.
const validator::FieldValidator& Rule(const google::protobuf::Descriptor* d, const char* field) {
  return d->FindFieldByName(field)->options().GetExtension(validator::field);
}

TEST(ConfigGlobal, OnlyGameSettingsIsWrittenAsFieldSixAlone) {
  ConfigGlobal g;
  g.mutable_gamesettings()->set_maxobjectsinhand(5);
  EXPECT_EQ(g.SerializeAsString(), std::string("\x32\x02\x10\x05", 4));
  ConfigGlobal back;
  ASSERT_TRUE(back.ParseFromString(g.SerializeAsString()));
  EXPECT_TRUE(back.has_gamesettings());
  EXPECT_FALSE(back.has_energysettings());
}

TEST(ConfigGlobal, ZeroRestoreTimeIsAbsent) {
  config_game::EnergySettings e;
  e.set_energyrestoretime(0);
  // A submessage has presence even when empty, so it is written as 1A 00, while the zero number
  // above is left out.
  e.mutable_defaultrestoreprice();
  EXPECT_EQ(e.SerializeAsString(), std::string("\x1A\x00", 2));
}

TEST(ConfigGlobal, ConstraintsAreCarriedNotChecked) {
  const auto* referrals = config_game::Referrals::descriptor();
  EXPECT_EQ(Rule(referrals, "InviteCodeLength").int_gt(), 5);
  const auto* profile = config_game::ProfileSettings::descriptor();
  EXPECT_EQ(Rule(profile, "DefaultLanguage").length_eq(), 2);
  EXPECT_EQ(Rule(profile, "SupportedLanguages").repeated_count_min(), 1);
  EXPECT_TRUE(Rule(profile, "ChangeRegionCooldown").has_int_gt());

  ConfigGlobal g;
  // Both values break their rule: 5 is not greater than 5, and "eng" has three characters instead
  // of two. They still come back unchanged.
  g.mutable_referrals()->set_invitecodelength(5);
  g.mutable_profilesettings()->set_defaultlanguage("eng");
  ConfigGlobal back;
  ASSERT_TRUE(back.ParseFromString(g.SerializeAsString()));
  EXPECT_EQ(back.referrals().invitecodelength(), 5u);
  EXPECT_EQ(back.profilesettings().defaultlanguage(), "eng");
}

TEST(ConfigGlobal, LocalNotificationsWire) {
  config_game::LocalNotificationSettings s;
  auto* day = s.add_weeknotifications();
  day->set_weekday(1);
  day->set_starttime(36000);
  day->set_endtime(36000);
  auto* msg = s.add_notificationmessages();
  msg->set_dayoffset(3);
  msg->set_onlyoneusage(true);
  msg->add_notificationphrases("p1");
  s.set_basetitle("t");
  // 36000 is 2 * 16384 + 25 * 128 + 32, hence the varint A0 99 02. The three parts take 12, 10 and
  // 3 bytes, 25 in total.
  EXPECT_EQ(s.SerializeAsString(), std::string("\x0A\x0A\x08\x01\x10\xA0\x99\x02\x18\xA0\x99\x02"
                                               "\x12\x08\x10\x03\x18\x01\x22\x02p1"
                                               "\x1A\x01t",
                                               25));
}

}  // namespace
