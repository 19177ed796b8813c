#pragma once
// IUpdatableObject<TValueData>: the update contract of model objects and
// countdowns. IsValidData says whether an entry is meant for this object;
// UpdateData takes the object's state from such an entry. Data that may be
// missing is passed as a pointer (nullptr: no data).
#include "core/properties/IResettableObject.h"

namespace CoreGame {

template <typename TValueData>
class IUpdatableObject : public virtual IResettableObject {
 public:
  virtual bool IsValidData(const TValueData& valueData) = 0;
  virtual void UpdateData(const TValueData& valueData) = 0;
};

}  // namespace CoreGame
