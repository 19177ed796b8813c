/*
 * Keeps an on/off state with a check graphic and lets a group hold its members to one that is on.
 * Clicks, submits and the public setters go through Toggle::Set, which may refuse, then stores the
 * state, has the group switch the others off, and notifies last. The group keeps plain pointers,
 * so a toggle must unregister before it goes away, as its destructor does.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"

namespace Engine {

Toggle::~Toggle() {
  KillLifeToken();
  if (ToggleGroup* g = group_.Get())
    g->Unregister(*this);
}

void Toggle::Describe(FieldVisitor& visitor) {
  Selectable::Describe(visitor);
  visitor.Field("isOn", isOn_);
  visitor.Field("group", group_);
  visitor.Field("graphic", graphic_);
}

void Toggle::Awake() {
  Selectable::Awake();
  if (ToggleGroup* g = group_.Get())
    g->Register(*this);
  ShowCheck();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get())
    old->Unregister(*this);
  group_.Set(group);
  if (group != nullptr) {
    group->Register(*this);
    if (isOn_)
      group->NotifyOn(*this, true);
  }
}

void Toggle::SetCheckGraphic(Graphic* g) {
  graphic_.Set(g);
  ShowCheck();
}

void Toggle::ShowCheck() {
  if (Graphic* g = graphic_.Get())
    g->SetRenderAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_)
    return;
  ToggleGroup* group = group_.Get();
  // Only an active toggle is held on by its group; a disabled one can still be turned off.
  if (!on && group != nullptr && !group->AllowSwitchOff() && IsActiveAndEnabled())
    return;
  isOn_ = on;
  // Listeners of the toggles switched off hear false before this toggle's listeners hear true, and
  // by then isOn_ is already set here.
  if (on && group != nullptr)
    group->NotifyOn(*this, notify);
  ShowCheck();
  if (notify)
    onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button == 0 && IsActiveAndEnabled() && IsInteractable())
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
  if (IsActiveAndEnabled() && IsInteractable())
    SetIsOn(!isOn_);
}

void ToggleGroup::Describe(FieldVisitor& visitor) {
  visitor.Field("allowSwitchOff", allowSwitchOff_);
}

void ToggleGroup::Register(Toggle& t) {
  if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end())
    toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
  toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), &t), toggles_.end());
}

void ToggleGroup::NotifyOn(Toggle& on, bool notify) {
  for (size_t i = 0; i < toggles_.size(); ++i) {
    Toggle* t = toggles_[i];
    if (t == &on || !t->IsAlive() || !t->isOn_)
      continue;
    // Written directly because Set would refuse to turn it off while the group forbids switching
    // off.
    t->isOn_ = false;
    t->ShowCheck();
    if (notify)
      t->onValueChanged_.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return FirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->IsAlive() && t->IsActiveAndEnabled() && t->IsOn())
      return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allow = allowSwitchOff_;
  // Lifted for the loop, since Set would otherwise refuse for active members.
  allowSwitchOff_ = true;
  for (size_t i = 0; i < toggles_.size(); ++i)
    if (toggles_[i]->IsAlive())
      toggles_[i]->Set(false, notify);
  allowSwitchOff_ = allow;
}

}  // namespace Engine
