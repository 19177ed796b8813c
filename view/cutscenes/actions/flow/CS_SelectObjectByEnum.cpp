/*
 * Holds the logging part of the enum selection template, so its header does not need the manager.
 */
#include "view/cutscenes/actions/flow/CS_SelectObjectByEnum.h"

#include "view/cutscenes/runtime/CS_Manager.h"

namespace CoreGame {

template <class P>
void CS_SelectByEnum<P>::LogNotPresent(int32_t value) const {
  CS_Manager::Logger().Error("Enum value '" + std::to_string(value) + "' is not present.");
}

// LogNotPresent is defined only here, so another parameter type needs its own instantiation line
// or it will not link.
template class CS_SelectByEnum<Engine::Fsm::ObjectParam>;
template class CS_SelectByEnum<Engine::Fsm::Vector3Param>;

}  // namespace CoreGame
