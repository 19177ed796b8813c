#pragma once
// The enumerations the AI shares: who gave a goal, how urgent it is, which
// role may take it, how a step ended and how interactions are searched.
#include <cstdint>

enum class eSource : int32_t { FreeWill = 0, Outside = 1 };
// Also the penalty level of moving obstacles.
enum class ePriority : int32_t { None = 0, Low = 1, Medium = 2, High = 3, VeryHigh = 4 };
enum class eRole : int32_t {
  None = 0,
  Cook = 1,
  Waiter = 2,
  Customer = 3,
  Story = 4,
  Delivery = 5,
  FoodTruck = 6
};
enum class eResult : int32_t { Failed = 0, Successful = 1 };
enum class eProcessState : int32_t { InProgress = 0, InWaiting = 1, Completed = 2 };
enum class eInteractionSearchType : int32_t { MoreAvailable = 0, FirstAvailable = 1, Random = 2 };
enum class eSpawnType : int32_t { Default = 0, UrgentlyInside = 1, UrgentlyOutside = 2 };
enum class eAISystemMessage : int32_t { DestinationBlocked = 0 };
enum class eMovementType : int32_t { NotSpecified = 0, Walk = 1, Run = 2 };
// How high the object in use is; the animator sits high at High ones.
enum class eInteractionHeightType : int32_t { Default = 0, High = 1 };

const char* ToString(eSource source);
const char* ToString(ePriority priority);
const char* ToString(eResult result);
const char* ToString(eMovementType type);
