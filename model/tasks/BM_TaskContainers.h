#pragma once
// BM_TaskContainers: the raw mirror of the document's task systems, one
// collection per task container, in the document's own shape (collection ->
// groups -> entries -> tasks progress -> player tasks). Groups and entries
// stay once made; tasks come and go with the document.
//
// UpdateData walks visitors, regular, phone, narrative, passive revenue,
// then events and competitions only when the document has their progress
// parts (without them, their tasks are removed by the pass while their
// groups and entries stay). ForEach visits the fields' order: visitors,
// regular, phone, narrative, events, passive revenue, competitions.
#include <functional>
#include <memory>

#include "core/properties/UpdatableObject.h"

namespace pdata {
class PDataGameBase;
}

namespace GameModels::Base::Tasks {

class BM_TaskGroupCollection;

class BM_TaskContainers final : public CoreGame::UpdatableObject {
 public:
  BM_TaskContainers();
  ~BM_TaskContainers() override;

  BM_TaskGroupCollection& VisitorsCollection() const { return *visitors; }
  BM_TaskGroupCollection& RegularTasksCollection() const { return *regular; }
  BM_TaskGroupCollection& PhoneCollection() const { return *phone; }
  BM_TaskGroupCollection& NarrativeCollection() const { return *narrative; }
  BM_TaskGroupCollection& EventsCollection() const { return *events; }
  BM_TaskGroupCollection& PassiveRevenueCollection() const { return *passiveRevenue; }
  BM_TaskGroupCollection& CompetitionsCollection() const { return *competitions; }

  void UpdateData(const pdata::PDataGameBase& document);
  void ForEach(const std::function<void(BM_TaskGroupCollection&)>& callback) const;

 protected:
  void OnDisposed() override;

 private:
  std::unique_ptr<BM_TaskGroupCollection> visitors;
  std::unique_ptr<BM_TaskGroupCollection> regular;
  std::unique_ptr<BM_TaskGroupCollection> phone;
  std::unique_ptr<BM_TaskGroupCollection> narrative;
  std::unique_ptr<BM_TaskGroupCollection> events;
  std::unique_ptr<BM_TaskGroupCollection> passiveRevenue;
  std::unique_ptr<BM_TaskGroupCollection> competitions;
};

}  // namespace GameModels::Base::Tasks
