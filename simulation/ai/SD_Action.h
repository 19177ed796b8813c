#pragma once
// SD_Action: the static data of one action of an action tree (base of every
// action kind's static data, SD_InteractionAction.h), with the tip message
// its character's HUD may show. Read from "Configs/ActionTreesData"
// (SD_ActionTreesData.h); the tip classes share this namespace.
#include <string>

#include "engine/assets/StaticDataObject.h"
#include "engine/scene/FieldVisitor.h"

namespace GameModels::Base::Level::AI::Behaviours::StaticData {

class SD_TipMessage : public Engine::StaticDataObject {};

class SD_TipMessage_CustomMessageDontHaveSeatPlaces : public SD_TipMessage {
 public:
  std::string Message;
  std::string OkButton;
  std::string CancelButton;

  void Describe(Engine::FieldVisitor& v) override {
    v.Field("Message", Message);
    v.Field("OkButton", OkButton);
    v.Field("CancelButton", CancelButton);
  }
};

class SD_Action : public Engine::StaticDataObject {
 public:
  float Duration = 0.0f;         // > 0: finishes by itself after this much progress
  float WaitingDuration = 0.0f;  // how long it may wait blocked before it fails
  bool TrackObjectPosition = false;
  Engine::DataPtr<SD_TipMessage> TipMessage;

  void Describe(Engine::FieldVisitor& v) override {
    v.Field("Duration", Duration);
    v.Field("WaitingDuration", WaitingDuration);
    v.Field("TrackObjectPosition", TrackObjectPosition);
    v.Field("TipMessage", TipMessage);
  }
};

}  // namespace GameModels::Base::Level::AI::Behaviours::StaticData
