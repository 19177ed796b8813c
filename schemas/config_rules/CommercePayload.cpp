/*
 * Builds the exception text from the config name alone and stores the underlying cause separately,
 * so a log needs Cause() to show it.
 */
#include "schemas/config_rules/CommercePayload.h"

namespace ConfigRules {

CommercePayloadException::CommercePayloadException(std::string_view configName, std::string cause)
    : CoreGame::Exception("Error in parsing binary stream data for config '" +
                          std::string(configName) + "'."),
      configName_(configName),
      cause_(std::move(cause)) {}

}  // namespace ConfigRules
