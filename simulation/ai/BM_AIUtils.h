#pragma once
// BM_AIUtils: the searches by which an AI task without a fixed target picks
// one interaction among many objects. The rule lives here; the caller says
// how an object answers (its own best interaction for the task, or null,
// given a use point name or none) and how an answer ranks (its state's type,
// then its value: lower is better for both).
//
// - MoreAvailable: when the object used last is alive (non-null here), ask
//   it with the use point used last, then with none; the first answer wins.
//   Otherwise ask every object (no use point) and keep the best; on a full
//   tie the earlier object stays.
// - FirstAvailable: the same preference for the object used last, then the
//   first object, in order, that answers at all.
// - Random: no preference; every object's answer is collected and one is
//   picked uniformly with the engine's integer range over the indices.
// Any other type logs "Not implemented SearchType for interactions: '<n>'"
// on "BM_AIUtils" and finds nothing. Candidates are taken in the order
// given. The random search collects into the caller's scratch list (each
// searcher holds its own, so searches may nest): no allocation once it has
// grown. Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Random.h"
#include "simulation/ai/AIEnums.h"

namespace BM_AIUtils {

void LogUnknownSearchType(eInteractionSearchType searchType);

// `ask(object, usePointName)` -> Interaction* (usePointName null: none);
// `rank(interaction)` -> std::pair<int32_t, float> (state type, value);
// `scratch` is cleared and filled by the random search only.
template <class Object, class Interaction, class Ask, class Rank>
Interaction* FindBestInteraction(std::span<Object* const> objectsForSearch,
                                 Object* lastUseTarget,
                                 const std::string& lastUsePointName,
                                 eInteractionSearchType searchType,
                                 std::vector<Interaction*>& scratch,
                                 Ask&& ask,
                                 Rank&& rank) {
  const auto preferLastUsed = [&]() -> Interaction* {
    if (lastUseTarget == nullptr)
      return nullptr;
    if (Interaction* found = ask(*lastUseTarget, &lastUsePointName))
      return found;
    return ask(*lastUseTarget, nullptr);
  };
  switch (searchType) {
    case eInteractionSearchType::MoreAvailable: {
      if (Interaction* found = preferLastUsed())
        return found;
      Interaction* best = nullptr;
      std::pair<int32_t, float> bestRank{};
      for (Object* object : objectsForSearch) {
        if (object == nullptr)
          continue;
        Interaction* answer = ask(*object, nullptr);
        if (answer == nullptr)
          continue;
        const std::pair<int32_t, float> r = rank(*answer);
        if (best == nullptr || r.first < bestRank.first ||
            (r.first == bestRank.first && r.second < bestRank.second)) {
          best = answer;
          bestRank = r;
        }
      }
      return best;
    }
    case eInteractionSearchType::FirstAvailable: {
      if (Interaction* found = preferLastUsed())
        return found;
      for (Object* object : objectsForSearch)
        if (object != nullptr)
          if (Interaction* answer = ask(*object, nullptr))
            return answer;
      return nullptr;
    }
    case eInteractionSearchType::Random: {
      std::vector<Interaction*>& answers = scratch;
      answers.clear();
      for (Object* object : objectsForSearch)
        if (object != nullptr)
          if (Interaction* answer = ask(*object, nullptr))
            answers.push_back(answer);
      if (answers.empty())
        return nullptr;
      const int32_t at = Engine::Random::Range(0, static_cast<int32_t>(answers.size()));
      return answers[static_cast<size_t>(at)];
    }
  }
  LogUnknownSearchType(searchType);
  return nullptr;
}

}  // namespace BM_AIUtils
