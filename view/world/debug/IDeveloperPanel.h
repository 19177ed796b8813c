#pragma once
// IDeveloperPanel: the developer panel of the main menu as the test
// components see it: they hide it after acting. The panel's widget (a UI
// layer class) implements it; the components look for the nearest one
// among their object's ancestors.
namespace Tests {

class IDeveloperPanel {
 public:
  virtual ~IDeveloperPanel() = default;
  virtual void HideDeveloperPanel() = 0;
};

}  // namespace Tests
