/*
 * Renders a sample as text; the arguments follow the placeholder numbers, so latency precedes the
 * server offset.
 */
#include "gateway/RttSample.h"

#include "core/text/CompositeFormatter.h"

namespace Core::Networks {

std::string RttSample::ToString() const {
  return CoreGame::CompositeFormatter::Format("RttSample(rtt {0}, latency {1}, serverOffset {2})",
                                              {rtt, latency, serverTimeOffset});
}

}  // namespace Core::Networks
