#pragma once
// Namespace names under which game code knows some schema packages. Each is
// an alias of the package's own C++ namespace; the generated headers are
// still included by their own paths.
//
// Package config_common has two such names, one for its condition, gateway,
// service-config and state files and one for its enumeration files; both
// alias the one package namespace.
namespace config_game {}
namespace config_common {}
namespace config {}
namespace client_configs_crc {}
namespace tavrel {}
namespace events {}
namespace webapp {}
namespace notifications {}
namespace invoices {}
namespace logs {}
namespace internationalization {}
namespace profiles {}
namespace auth {}
namespace ads {}
namespace iap {}
namespace intercluster {}
namespace gdpr {}
namespace geoip {}
namespace groups {}
namespace ratings {}
namespace topics {}
namespace friends {}
namespace relations {}
namespace invites {}
namespace referrals {}
namespace client_view_data {}
namespace client_visualEffect_data {}
namespace client_ai_data {}

namespace MSConfigGame = config_game;
namespace MSConfig = config;
namespace ConfigCommon = config_common;
namespace MSConfigCommon = config_common;
namespace MSTavrel = tavrel;
namespace MSEvents = events;
namespace MSWebapp = webapp;
namespace MSNotifications = notifications;
namespace MSInvoices = invoices;
namespace MSLogs = logs;
namespace MSInternationalization = internationalization;
namespace MSProfiles = profiles;
namespace MSAuth = auth;
namespace MSAds = ads;
namespace MSIAP = iap;
namespace MSIntercluster = intercluster;
namespace MSGdpr = gdpr;
namespace MSGeoip = geoip;
namespace MSGroups = groups;
namespace MSRatings = ratings;
namespace MSTopics = topics;
namespace MSFriends = friends;
namespace MSRelations = relations;
namespace MSInvites = invites;
namespace MSReferrals = referrals;

// The three client view-data packages are one namespace in game code; their
// message names do not overlap.
namespace ClientProto {
using namespace client_view_data;
using namespace client_visualEffect_data;
using namespace client_ai_data;
}  // namespace ClientProto
