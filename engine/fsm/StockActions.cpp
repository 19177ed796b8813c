/*
 * Implements the built-in actions: tests that pick an event from their parameters, timers, event
 * senders and an object switch. The tests, the timers and the plain sender end in SendThenFinish,
 * so the chosen event goes out before the action counts as finished.
 */
#include "engine/fsm/StockActions.h"

#include "engine/fsm/Registry.h"
#include "engine/fsm/StateMachine.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneObject.h"

namespace Engine::Fsm {

namespace {

// Sends `event` when set, then finishes unless that event's transition left
// (or re-entered) the state.
void SendThenFinish(Action& action, const std::string& event) {
  // SendEvent can run a whole transition before it returns. If that re-enters this state, the
  // count goes from, say, 3 to 4 while IsEntered() is true again, and a Finish() here would end
  // the new entry's work early.
  const uint64_t entry = action.EntryCount();
  if (!event.empty())
    action.SendEvent(event);
  if (action.EntryCount() == entry && action.IsEntered())
    action.Finish();
}

}  // namespace

void RegisterStockActions(Registry& registry) {
  registry.RegisterAction<SetBool>("Fsm.SetBool");
  registry.RegisterAction<SetInt>("Fsm.SetInt");
  registry.RegisterAction<SetFloat>("Fsm.SetFloat");
  registry.RegisterAction<SetString>("Fsm.SetString");
  registry.RegisterAction<SetObject>("Fsm.SetObject");
  registry.RegisterAction<BoolTest>("Fsm.BoolTest");
  registry.RegisterAction<IntCompare>("Fsm.IntCompare");
  registry.RegisterAction<StringCompare>("Fsm.StringCompare");
  registry.RegisterAction<Wait>("Fsm.Wait");
  registry.RegisterAction<NextFrame>("Fsm.NextFrame");
  registry.RegisterAction<SendEventAction>("Fsm.SendEvent");
  registry.RegisterAction<SendEventToObject>("Fsm.SendEventToObject");
  registry.RegisterAction<ActivateObject>("Fsm.ActivateObject");
}

void BoolTest::Describe(FieldVisitor& v) {
  v.Field("value", value);
  v.Field("isTrue", isTrue);
  v.Field("isFalse", isFalse);
}

void BoolTest::OnEnter() {
  SendThenFinish(*this, value.Get() ? isTrue : isFalse);
}

void IntCompare::Describe(FieldVisitor& v) {
  v.Field("integer1", integer1);
  v.Field("integer2", integer2);
  v.Field("equal", equal);
  v.Field("lessThan", lessThan);
  v.Field("greaterThan", greaterThan);
}

void IntCompare::OnEnter() {
  const int32_t a = integer1.Get();
  const int32_t b = integer2.Get();
  // With 3 and 5 this picks lessThan; an outcome left empty sends nothing and the action just
  // finishes.
  SendThenFinish(*this, a == b ? equal : (a < b ? lessThan : greaterThan));
}

void StringCompare::Describe(FieldVisitor& v) {
  v.Field("value", value);
  v.Field("compareTo", compareTo);
  v.Field("equal", equal);
  v.Field("notEqual", notEqual);
}

void StringCompare::OnEnter() {
  SendThenFinish(*this, value.Get() == compareTo.Get() ? equal : notEqual);
}

void Wait::Describe(FieldVisitor& v) {
  v.Field("time", time);
  v.Field("finishEvent", finishEvent);
}

void Wait::OnEnter() {
  elapsed_ = 0.0f;
  if (time.Get() <= 0.0f)
    SendThenFinish(*this, finishEvent);
}

void Wait::OnUpdate() {
  // A finished action still gets updates; without this check finishEvent could be sent again on
  // later frames.
  if (IsFinished())
    return;
  elapsed_ += Time::DeltaTime();
  // The limit is read on each update, so a bound variable can change the wait. With 0.5 and steps
  // of 0.2 it ends on the third update.
  if (elapsed_ >= time.Get())
    SendThenFinish(*this, finishEvent);
}

void NextFrame::Describe(FieldVisitor& v) {
  v.Field("sendEvent", sendEvent);
}

void NextFrame::OnEnter() {
  enteredFrame_ = Time::FrameCount();
}

void NextFrame::OnUpdate() {
  // A state entered while Update() drains its queue is updated in that same frame, so the frame
  // number has to be compared.
  if (!IsFinished() && Time::FrameCount() > enteredFrame_)
    SendThenFinish(*this, sendEvent);
}

void SendEventAction::Describe(FieldVisitor& v) {
  v.Field("sendEvent", sendEvent);
}

void SendEventAction::OnEnter() {
  SendThenFinish(*this, sendEvent);
}

void SendEventToObject::Describe(FieldVisitor& v) {
  v.Field("gameObject", gameObject);
  v.Field("sendEvent", sendEvent);
}

void SendEventToObject::OnEnter() {
  // Comes first because the event may lead back to this machine and move it on. During entry
  // Finish() only counts, so FINISHED still goes out after the event.
  Finish();
  SceneObject* target = gameObject.Get();
  if (target != nullptr && !sendEvent.empty())
    StateMachine::SendEventToObject(*target, sendEvent);
}

void ActivateObject::Describe(FieldVisitor& v) {
  v.Field("gameObject", gameObject);
  v.Field("activate", activate);
}

void ActivateObject::OnEnter() {
  if (SceneObject* target = gameObject.Get())
    target->SetActive(activate.Get());
  Finish();
}

}  // namespace Engine::Fsm
