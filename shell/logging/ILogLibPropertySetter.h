#pragma once
// ILogLibPropertySetter: a component beside the log set-up that sets the
// logging back end's global properties before the configuration is read.
namespace CoreGame {

class ILogLibPropertySetter {
 public:
  virtual ~ILogLibPropertySetter() = default;
  virtual void SetProperties() = 0;
};

}  // namespace CoreGame
