/*
 * Turns the AI enumerations into fixed English names, returned as string literals that callers
 * must not free.
 */
#include "simulation/motion/BM_AITypes.h"

// Two-way test: a value other than Outside reads as "FreeWill".
const char* ToString(eSource source) {
  return source == eSource::Outside ? "Outside" : "FreeWill";
}

const char* ToString(ePriority priority) {
  switch (priority) {
    case ePriority::None:
      return "None";
    case ePriority::Low:
      return "Low";
    case ePriority::Medium:
      return "Medium";
    case ePriority::High:
      return "High";
    case ePriority::VeryHigh:
      return "VeryHigh";
  }
  // Reached only by a number outside the enumeration, for example one cast from an integer.
  return "";
}

const char* ToString(eResult result) {
  return result == eResult::Successful ? "Successful" : "Failed";
}

const char* ToString(eMovementType type) {
  switch (type) {
    case eMovementType::NotSpecified:
      return "NotSpecified";
    case eMovementType::Walk:
      return "Walk";
    case eMovementType::Run:
      return "Run";
  }
  return "";
}
