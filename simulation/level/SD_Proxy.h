#pragma once
// SD_Proxy: the static data of one proxy kind, read from "Configs/ProxyData"
// (SD_ProxyData.h). The base names no properties; each kind is its own
// class, selected by the "$type" of its entry.
#include "engine/assets/StaticDataObject.h"

class SD_Proxy : public Engine::StaticDataObject {};

// The environment object's proxy kind; no properties of its own.
class SD_EnvObjectProxy : public SD_Proxy {};
