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
namespace client_view_data {}
namespace client_visualEffect_data {}
namespace client_ai_data {}

namespace MSConfigGame = config_game;
namespace MSConfig = config;
namespace ConfigCommon = config_common;
namespace MSConfigCommon = config_common;
namespace MSTavrel = tavrel;

// The three client view-data packages are one namespace in game code; their
// message names do not overlap.
namespace ClientProto {
using namespace client_view_data;
using namespace client_visualEffect_data;
using namespace client_ai_data;
}  // namespace ClientProto
