// The field rules the services apply, read back from the schemas' options.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "auth/auth.pb.h"
#include "friends/friends.pb.h"
#include "groups/groups.pb.h"
#include "invoices/invoices.pb.h"
#include "profiles/profiles.pb.h"
#include "ratings/ratings.pb.h"
#include "validator/validator.pb.h"

#include "schemas/service_rules/FieldRuleCheck.h"

namespace {

using ServiceRules::FieldRuleViolations;

// The prototype is borrowed, not owned. The tests pass default instances, which protobuf keeps
// alive, and each one must be of the same type that the fill function expects.
struct Case {
  std::string label;
  std::function<void(google::protobuf::Message&)> fill;
  const google::protobuf::Message* prototype;
  bool admitted;
};

// Creates an empty message of the prototype's type for each case, fills it and checks whether the
// rules admit it. Only the presence of violations is compared, so a case meant to fail should
// break a single rule; otherwise it could pass for the wrong reason.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::unique_ptr<google::protobuf::Message> m(c.prototype->New());
    c.fill(*m);
    const auto violations = FieldRuleViolations(*m);
    EXPECT_EQ(violations.empty(), c.admitted)
        << c.label << (violations.empty() ? "" : ": " + violations[0]);
  }
}

// Adapts a function for one message type to the common signature in the case table. The downcast
// is unchecked: a T that differs from the case's prototype is undefined behaviour. The function is
// captured by value because it runs after this call has returned.
template <class T>
std::function<void(google::protobuf::Message&)> As(std::function<void(T&)> f) {
  return [f](google::protobuf::Message& m) { f(static_cast<T&>(m)); };
}

// Only plain ASCII, so the length is the same whether counted in bytes or in characters.
std::string Chars(size_t n) {
  return std::string(n, 'a');
}

TEST(ServiceFieldRules, ProfileChanges) {
  using namespace profiles;
  // The helpers return a fill function instead of running it, so the arguments are captured by
  // value and still exist when the cases are run.
  auto name = [](size_t n) {
    return As<ChangeNameRequest>([n](auto& r) { r.set_name(Chars(n)); });
  };
  auto region = [](size_t n) {
    return As<ChangeRegionRequest>([n](auto& r) { r.set_region(Chars(n)); });
  };
  auto offset = [](int v) {
    return As<ChangeUTCOffsetRequest>([v](auto& r) { r.set_utcoffsetmin(v); });
  };
  // Ratings 1 to 5 are admitted. The refused 0 is also what an unset rating reads as.
  auto rating = [](unsigned v) { return As<SetRatingRequest>([v](auto& r) { r.set_rating(v); }); };
  auto lang = [](std::string v) {
    return As<ChangeLanguageRequest>([v](auto& r) { r.set_lang(v); });
  };
  const auto* n = &ChangeNameRequest::default_instance();
  const auto* g = &ChangeRegionRequest::default_instance();
  const auto* o = &ChangeUTCOffsetRequest::default_instance();
  const auto* s = &SetRatingRequest::default_instance();
  const auto* l = &ChangeLanguageRequest::default_instance();
  // Each limit is probed on both sides, with the last admitted value next to the first refused
  // one. A region has to be exactly two characters, so 1 and 3 both fail.
  RunCases({
      {"name 3", name(3), n, false},
      {"name 4", name(4), n, true},
      {"name 64", name(64), n, true},
      {"name 65", name(65), n, false},
      {"region 1", region(1), g, false},
      {"region 2", region(2), g, true},
      {"region 3", region(3), g, false},
      {"offset -721", offset(-721), o, false},
      {"offset -720", offset(-720), o, true},
      {"offset 720", offset(720), o, true},
      {"offset 721", offset(721), o, false},
      {"rating 0", rating(0), s, false},
      {"rating 1", rating(1), s, true},
      {"rating 5", rating(5), s, true},
      {"rating 6", rating(6), s, false},
      {"lang tech", lang("tech"), l, true},
      {"lang 42", lang(Chars(42)), l, true},
      {"lang 43", lang(Chars(43)), l, false},
  });
}

TEST(ServiceFieldRules, ProfileListsAndUsers) {
  using namespace profiles;
  // Takes one length per user, so a list can mix valid and invalid ids. With {36, 37} the first id
  // is fine and the second is not, which shows that checking goes on past the first element.
  auto users = [](std::vector<size_t> lengths) {
    return As<GetUsersSettingsRequest>([lengths](auto& r) {
      for (size_t n : lengths)
        r.add_users()->set_userid(Chars(n));
    });
  };
  // The admitted case puts count, name length and value length at their limits together (100, 100,
  // 2048). The refused ones exceed one limit each and keep the other two within bounds.
  auto params = [](int count, size_t nameLength, size_t valueLength) {
    return As<UpdateClientSettingsRequest>([=](auto& r) {
      for (int i = 0; i < count; ++i) {
        auto* p = r.add_params();
        p->set_name(Chars(nameLength));
        p->set_value(Chars(valueLength));
      }
    });
  };
  auto names = [](int count) {
    return As<DeleteClientSettingsRequest>([count](auto& r) {
      for (int i = 0; i < count; ++i)
        r.add_names("n");
    });
  };
  // The other fields get admitted values, so only the language length can decide the result. The
  // limit here is 18, not the 42 of the language change request.
  auto entryLang = [](size_t n) {
    return As<GetUsersSettingsResponse::Entry>([n](auto& e) {
      e.set_userid(Chars(36));
      e.set_name(Chars(4));
      e.set_region("US");
      e.set_platform("android");
      e.set_lang(Chars(n));
    });
  };
  const auto* u = &GetUsersSettingsRequest::default_instance();
  const auto* p = &UpdateClientSettingsRequest::default_instance();
  const auto* d = &DeleteClientSettingsRequest::default_instance();
  const auto* e = &GetUsersSettingsResponse::Entry::default_instance();
  RunCases({
      {"no users", users({}), u, false},
      {"user 36", users({36}), u, true},
      {"user 35", users({35}), u, false},
      {"user 37", users({36, 37}), u, false},
      {"100 params", params(100, 100, 2048), p, true},
      {"101 params", params(101, 1, 1), p, false},
      {"name 101", params(1, 101, 1), p, false},
      {"value 2049", params(1, 1, 2049), p, false},
      {"100 names", names(100), d, true},
      {"101 names", names(101), d, false},
      {"entry lang 18", entryLang(18), e, true},
      {"entry lang 19", entryLang(19), e, false},
  });
}

TEST(ServiceFieldRules, SignInRules) {
  using namespace auth;
  // Calling the mutable accessor is enough to make the device info present, although it stays
  // empty. The rule asks for the message to exist, not for any content.
  auto request = [](bool withInfo, size_t deviceIdLength) {
    return As<AuthRequest>([=](auto& r) {
      r.set_deviceid(Chars(deviceIdLength));
      if (withInfo)
        r.mutable_deviceinfo();
    });
  };
  const auto* a = &AuthRequest::default_instance();
  RunCases({
      {"device info set", request(true, 9), a, true},
      {"device info missing", request(false, 9), a, false},
      {"device id 8", request(true, 8), a, false},
      {"device id 63", request(true, 63), a, true},
      // The app keeps ids up to 64 characters; the service refuses 64.
      {"device id 64", request(true, 64), a, false},
  });
  // An empty request breaks two rules, reported as message, field, rule and bound. The empty id
  // fails only the lower length bound, since zero characters are still below the upper one.
  const auto violations = FieldRuleViolations(AuthRequest());
  EXPECT_EQ(violations, (std::vector<std::string>{"auth.AuthRequest.DeviceID: length_gt 8",
                                                  "auth.AuthRequest.DeviceInfo: msg_exists"}));
}

TEST(ServiceFieldRules, SocialRules) {
  // Supplies a valid 36-character user id so that the state alone decides. Group entries admit 2
  // but not 3, whereas a friend's state below may be 3.
  auto state = [](uint32_t v) {
    return As<groups::GroupUsersListResponse::Entry>([v](auto& e) {
      e.set_userid(Chars(36));
      e.set_state(v);
    });
  };
  // An empty group id passes here while 37 characters fail, unlike the user ids above, where 35 is
  // already refused.
  auto fetch = [](size_t idLength) {
    return As<groups::GroupsFetchRequest>(
        [idLength](auto& r) { r.add_groups()->set_groupid(Chars(idLength)); });
  };
  // Type and region are filled with admitted values, which leaves the limit, 10 to 100 inclusive,
  // as the only possible cause of a violation.
  auto limit = [](uint32_t v) {
    return As<ratings::GetRecordsRequest>([v](auto& r) {
      r.set_ratingtype(1);
      r.set_region("US");
      r.set_limit(v);
    });
  };
  auto ratingType = [](uint32_t v) {
    return As<ratings::GetRatingDistributionRequest>([v](auto& r) {
      r.set_ratingtype(v);
      r.set_region("US");
    });
  };
  auto friendState = [](uint32_t v) {
    return As<friends::Friend>([v](auto& f) {
      f.set_userid(Chars(36));
      f.set_state(v);
    });
  };
  // The same code is added n times, so the passing case of 10 also shows that duplicates are not
  // refused.
  auto codes = [](int n) {
    return As<friends::FriendsAddByInviteCodesRequest>([n](auto& r) {
      for (int i = 0; i < n; ++i)
        r.add_invitecodes("ABCDEF");
    });
  };
  RunCases({
      {"state 2", state(2), &groups::GroupUsersListResponse::Entry::default_instance(), true},
      {"state 3", state(3), &groups::GroupUsersListResponse::Entry::default_instance(), false},
      {"fetch empty id", fetch(0), &groups::GroupsFetchRequest::default_instance(), true},
      {"fetch id 37", fetch(37), &groups::GroupsFetchRequest::default_instance(), false},
      {"limit 9", limit(9), &ratings::GetRecordsRequest::default_instance(), false},
      {"limit 10", limit(10), &ratings::GetRecordsRequest::default_instance(), true},
      {"limit 100", limit(100), &ratings::GetRecordsRequest::default_instance(), true},
      {"limit 101", limit(101), &ratings::GetRecordsRequest::default_instance(), false},
      {"rating type 0", ratingType(0), &ratings::GetRatingDistributionRequest::default_instance(),
       false},
      {"rating type 255", ratingType(255),
       &ratings::GetRatingDistributionRequest::default_instance(), true},
      {"rating type 256", ratingType(256),
       &ratings::GetRatingDistributionRequest::default_instance(), false},
      {"friend state 3", friendState(3), &friends::Friend::default_instance(), true},
      {"friend state 4", friendState(4), &friends::Friend::default_instance(), false},
      {"no codes", codes(0), &friends::FriendsAddByInviteCodesRequest::default_instance(), false},
      {"10 codes", codes(10), &friends::FriendsAddByInviteCodesRequest::default_instance(), true},
      {"11 codes", codes(11), &friends::FriendsAddByInviteCodesRequest::default_instance(), false},
  });
}

// The creator, group id and language are valid, so exactly one violation is expected, and it comes
// from a map value. It is named after the value's own message type, not after the group or the map
// key. The bound is exclusive: 131073 bytes is the first refused length and 131072 the longest
// admitted.
TEST(ServiceFieldRules, NestedAndMapValuesAreChecked) {
  groups::Group group;
  group.set_groupid(Chars(36));
  group.set_creatorid(Chars(36));
  group.set_lang("en");
  (*group.mutable_profiles())[1].set_payload(std::string(131073, 'x'));
  EXPECT_EQ(FieldRuleViolations(group),
            std::vector<std::string>{"groups.ProfileEntry.Payload: length_lt 131073"});

  // The id is valid but the content message was never set, so its absence is the only violation.
  invoices::Invoice invoice;
  invoice.set_invoiceid(Chars(36));
  EXPECT_EQ(FieldRuleViolations(invoice),
            std::vector<std::string>{"invoices.Invoice.Content: msg_exists"});
}

TEST(ServiceFieldRules, OptionsAreCarriedInTheDescriptors) {
  // Fields are looked up by their spelling in the schema, which differs from the lower-case C++
  // accessors. A name that isn't found gives a null pointer, and the chain would then crash rather
  // than fail an expectation.
  const auto& rule = profiles::ChangeUTCOffsetRequest::descriptor()
                         ->FindFieldByName("UTCOffsetMin")
                         ->options()
                         .GetExtension(validator::field);
  // Both bounds are exclusive, which fits the profile cases: -720 and 720 pass, -721 and 721 do
  // not.
  EXPECT_EQ(rule.int_gt(), -721);
  EXPECT_EQ(rule.int_lt(), 721);
  const auto& count = ratings::GetFriendsRatingRecordsRequest::descriptor()
                          ->FindFieldByName("SocialIDs")
                          ->options()
                          .GetExtension(validator::field);
  EXPECT_EQ(count.repeated_count_min(), 1);
  EXPECT_EQ(count.repeated_count_max(), 100);
}

}  // namespace
