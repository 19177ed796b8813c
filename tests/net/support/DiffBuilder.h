/*
 * Serialises a document into a one-entry versioned diff, and can first mark which field numbers of
 * the document count as changed.
 */
#pragma once
// Builders of player-data diffs and profile answers for tests.
//   NetTest::Diff(2, 42, delta).SerializeAsString()
#include <cstdint>
#include <initializer_list>
#include <string>

#include "events/base_events.pb.h"

namespace NetTest {

template <class Document>
events::PDataDiff Diff(uint32_t key, uint64_t version, const Document& payload) {
  events::PDataDiff diff;
  auto& entry = (*diff.mutable_diffs())[key];
  entry.set_version(version);
  entry.set_payload(payload.SerializeAsString());
  return diff;
}

// Works on a by-value copy, so the caller's document keeps its own changedfields; numbers are
// appended as given, duplicates included.
template <class Document>
Document Delta(Document document, std::initializer_list<uint32_t> changed) {
  for (uint32_t number : changed)
    document.mutable_changedfields()->add_changedfields(number);
  return document;
}

}  // namespace NetTest
