#pragma once
// The stock actions every machine document may use, registered in each
// Registry as "Fsm.<Class>, Fsm". Each finishes on entry unless said
// otherwise; an action that sends an event sends it first and finishes only
// when the event did not take its machine out of the state.
//   SetBool, SetInt, SetFloat, SetString, SetObject
//                  `variable` (output) := `value`
//   BoolTest       sends `isTrue` or `isFalse` by `value`
//   IntCompare     sends `equal`, `lessThan` or `greaterThan` by comparing
//                  `integer1` with `integer2`
//   StringCompare  sends `equal` or `notEqual` by comparing `value` with
//                  `compareTo`
//   Wait           finishes (then sends `finishEvent`) once `time` seconds of
//                  scaled frame time passed in its updates; at once for a
//                  time of 0 or less
//   NextFrame      finishes (then sends `sendEvent`) in the first update of a
//                  later frame than the one it was entered in
//   SendEvent      sends `sendEvent` to its own machine
//   SendEventToObject sends `sendEvent` to every machine on `gameObject`
//   ActivateObject sets `gameObject` active or inactive by `activate`
// Events left empty are not sent. Main thread only.
#include <cstdint>
#include <string>

#include "engine/fsm/Action.h"
#include "engine/fsm/Parameters.h"

namespace Engine::Fsm {

class Registry;

void RegisterStockActions(Registry& registry);

template <class P>
class SetValue final : public Action {
 public:
  void Describe(FieldVisitor& v) override {
    v.Field("variable", variable);
    v.Field("value", value);
  }
  P variable{kOutput};
  P value;

 protected:
  void OnEnter() override {
    variable.Set(value.Get());
    Finish();
  }
};

using SetBool = SetValue<BoolParam>;
using SetInt = SetValue<IntParam>;
using SetFloat = SetValue<FloatParam>;
using SetString = SetValue<StringParam>;
using SetObject = SetValue<ObjectParam>;

class BoolTest final : public Action {
 public:
  void Describe(FieldVisitor& v) override;
  BoolParam value;
  std::string isTrue;
  std::string isFalse;

 protected:
  void OnEnter() override;
};

class IntCompare final : public Action {
 public:
  void Describe(FieldVisitor& v) override;
  IntParam integer1;
  IntParam integer2;
  std::string equal;
  std::string lessThan;
  std::string greaterThan;

 protected:
  void OnEnter() override;
};

class StringCompare final : public Action {
 public:
  void Describe(FieldVisitor& v) override;
  StringParam value;
  StringParam compareTo;
  std::string equal;
  std::string notEqual;

 protected:
  void OnEnter() override;
};

class Wait final : public Action {
 public:
  Wait() { SetReceivesUpdate(true); }
  void Describe(FieldVisitor& v) override;
  FloatParam time{1.0f};
  std::string finishEvent;

 protected:
  void OnEnter() override;
  void OnUpdate() override;

 private:
  float elapsed_ = 0.0f;
};

class NextFrame final : public Action {
 public:
  NextFrame() { SetReceivesUpdate(true); }
  void Describe(FieldVisitor& v) override;
  std::string sendEvent;

 protected:
  void OnEnter() override;
  void OnUpdate() override;

 private:
  int64_t enteredFrame_ = 0;
};

class SendEventAction final : public Action {
 public:
  void Describe(FieldVisitor& v) override;
  std::string sendEvent;

 protected:
  void OnEnter() override;
};

class SendEventToObject final : public Action {
 public:
  void Describe(FieldVisitor& v) override;
  ObjectParam gameObject;
  std::string sendEvent;

 protected:
  void OnEnter() override;
};

class ActivateObject final : public Action {
 public:
  void Describe(FieldVisitor& v) override;
  ObjectParam gameObject;
  BoolParam activate{true};

 protected:
  void OnEnter() override;
};

}  // namespace Engine::Fsm
