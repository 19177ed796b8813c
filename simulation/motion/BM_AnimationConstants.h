/*
 * Gives code and animator assets a common vocabulary of layer numbers, parameter names and state
 * numbers.
 */
#pragma once
// The animator's layers, parameter names and the state enumerations the
// character's animation controllers are written for.
#include <string_view>

// The state triggers spell "CanDrive", "StateType" and "SubStateType" as literals, so a change to
// one of those names has to be made there as well.
struct BM_AnimationConstants {
  static constexpr int cMainLayerIndex = 0;
  static constexpr int cCarryLayerIndex = 1;
  static constexpr int cHighSitLayerIndex = 2;
  static constexpr int cLowSitLayerIndex = 3;
  static constexpr std::string_view cAnimationRandomName = "AnimationRandom";
  static constexpr std::string_view cStateTypeParamName = "StateType";
  static constexpr std::string_view cSubStateTypeParamName = "SubStateType";
  static constexpr std::string_view cSpeedParamName = "Speed";
  static constexpr std::string_view cCanDriveParamName = "CanDrive";
  static constexpr std::string_view cCarryTypeParamName = "CarryType";
  static constexpr std::string_view cInteractionHeightTypeParamName = "InteractionHeightType";
};

// The values are explicit because the animator holds the state as a plain integer; renumbering
// would break controllers and saved trigger settings.
enum class eAnimationStateType { Stay = 0, Sit = 1, Drive = 2 };

// Idle must stay 0: BM_SignalTrigger writes a literal 0 to return the sub state to it.
enum class eAnimationSubStateType {
  Idle = 0,
  Talk = 1,
  Wave = 2,
  Take = 3,
  Give = 4,
  TakePhoto = 5,
  MakeOrder = 6,
  Eat = 7,
  Drink = 8,
  StartProduction = 9,
  Riot = 10,
  Glad = 11,
  Clap = 12,
  UseTopping = 13,
  Inspect = 14,
  UseCashMachine = 15,
  CleanTable = 16,
  CleanBarTable = 17,
  CleanOnWall = 18,
  Dance = 19,
};

// The names of the main-layer states that IsCurrentState tests.
inline std::string_view StateName(eAnimationStateType s) {
  // The names must match the controllers' state names; a value outside the enumeration gives an
  // empty name.
  switch (s) {
    case eAnimationStateType::Stay:
      return "Stay";
    case eAnimationStateType::Sit:
      return "Sit";
    case eAnimationStateType::Drive:
      return "Drive";
  }
  return "";
}
