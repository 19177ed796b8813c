#pragma once
// BM_InteractionsByType: the interactions of registered objects, grouped by
// interaction type, each list in registration order. An entry keeps its
// object weakly: the interaction of an object destroyed before it was
// unregistered is never answered. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/events/WeakRef.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/IBM_InteractionObject.h"

class BM_InteractionsByType {
 public:
  struct Entry {
    IBM_Interaction* interaction = nullptr;
    CoreGame::WeakRef<IBM_InteractionObject> object;
    bool IsAlive() const { return object.IsAlive(); }
  };
  using List = std::vector<Entry>;

  // Interactions that are not BM_Interaction count as NotSpecialized.
  static eInteractionType TypeOf(const IBM_Interaction& interaction) {
    const auto* concrete = dynamic_cast<const BM_Interaction*>(&interaction);
    return concrete != nullptr ? concrete->type : eInteractionType::NotSpecialized;
  }

  void Add(IBM_InteractionObject& object) {
    for (const auto& interaction : object.Interactions())
      ListOf(TypeOf(*interaction))
          .push_back({interaction.get(), CoreGame::WeakRef<IBM_InteractionObject>(&object)});
  }
  void Remove(IBM_InteractionObject& object) {
    for (const auto& interaction : object.Interactions()) {
      List& list = ListOf(TypeOf(*interaction));
      std::erase_if(list, [&](const Entry& e) { return e.interaction == interaction.get(); });
    }
    // Drop what died unregistered, so its address can never match again.
    for (List& list : lists)
      std::erase_if(list, [](const Entry& e) { return !e.IsAlive(); });
  }
  // Live interactions of the type.
  int32_t Count(eInteractionType type) const {
    int32_t count = 0;
    for (const Entry& e : Of(type))
      if (e.IsAlive())
        ++count;
    return count;
  }
  const List& Of(eInteractionType type) const { return lists[Index(type)]; }

 private:
  static constexpr std::size_t kTypes = static_cast<std::size_t>(eInteractionType::Story) + 1;
  static std::size_t Index(eInteractionType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kTypes ? i : 0;
  }
  List& ListOf(eInteractionType type) { return lists[Index(type)]; }

  std::array<List, kTypes> lists;
};
