#pragma once
// IV_EnvStructureView: what the wall obstacle asks of its wall's view: the
// structure type id that names the model wall. The wall view implements
// it; the obstacle names the view in an editor field of type
// Engine::Component. Main thread only.
#include <string>

class IV_EnvStructureView {
 public:
  virtual ~IV_EnvStructureView() = default;
  virtual const std::string& EnvStructTypeId() const = 0;
};
