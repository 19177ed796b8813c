#pragma once
// IWeakEventAbstract: what a callback storage needs of an event, to end on
// that one event every subscription made through the storage. Both forms
// return true when the event held a matching live subscription (and ended it).
namespace CoreGame {

class WeakDelegateAbstract;
class WeakCallbackAbstract;

class IWeakEventAbstract {
 public:
  virtual ~IWeakEventAbstract() = default;
  virtual bool RemoveListener(const WeakDelegateAbstract& callback) = 0;
  virtual bool RemoveListener(const WeakCallbackAbstract& callback) = 0;
};

}  // namespace CoreGame
