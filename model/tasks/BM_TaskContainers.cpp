/*
 * Spreads one game document over seven task collections, each bound at construction to its own
 * container type. An update takes the document apart and lets the collections apply their own
 * parts; nothing of the document is kept here. The collections exist from construction until
 * destruction, so the code dereferences them without checks, and disposing them does not free
 * them.
 */
#include "model/tasks/BM_TaskContainers.h"

#include "pdata/pdata_game_base.pb.h"

#include "model/tasks/BM_TaskGroupCollection.h"

namespace GameModels::Base::Tasks {

BM_TaskContainers::BM_TaskContainers()
    : visitors(std::make_unique<BM_TaskGroupCollection>(pdata::TaskContainerType_Visitors)),
      regular(std::make_unique<BM_TaskGroupCollection>(pdata::TaskContainerType_RegularMissions)),
      phone(std::make_unique<BM_TaskGroupCollection>(pdata::TaskContainerType_PhoneMissions)),
      narrative(std::make_unique<BM_TaskGroupCollection>(pdata::TaskContainerType_Narrative)),
      events(std::make_unique<BM_TaskGroupCollection>(pdata::TaskContainerType_Events)),
      passiveRevenue(
          std::make_unique<BM_TaskGroupCollection>(pdata::TaskContainerType_PassiveRevenue)),
      competitions(
          std::make_unique<BM_TaskGroupCollection>(pdata::TaskContainerType_Competitions)) {}

// Members are destroyed only after this body has run, so the collections still exist when the life
// token is killed.
BM_TaskContainers::~BM_TaskContainers() {
  KillLifeToken();
}

void BM_TaskContainers::UpdateData(const pdata::PDataGameBase& document) {
  // A protobuf getter returns a default instance for an unset message, so presence is passed
  // separately: null means absent, not merely empty. The reference parameter avoids a copy, so the
  // pointer leads into the document itself.
  auto part = [](bool has, const pdata::TaskSystemProgress& progress) {
    return has ? &progress : nullptr;
  };
  visitors->UpdateData(part(document.has_visitortasksprogress(), document.visitortasksprogress()));
  regular->UpdateData(part(document.has_regulartasksprogress(), document.regulartasksprogress()));
  phone->UpdateData(part(document.has_phonetasksprogress(), document.phonetasksprogress()));
  narrative->UpdateData(
      part(document.has_narrativetasksprogress(), document.narrativetasksprogress()));
  passiveRevenue->UpdateData(
      part(document.has_passiverevenuetasksprogress(), document.passiverevenuetasksprogress()));
  // Presence has two levels here: without eventsprogress the collection is not called, while
  // eventsprogress without tasksystemprogress calls it with null.
  if (document.has_eventsprogress()) {
    events->UpdateData(part(document.eventsprogress().has_tasksystemprogress(),
                            document.eventsprogress().tasksystemprogress()));
  }
  if (document.has_competitionsprogress()) {
    competitions->UpdateData(part(document.competitionsprogress().has_tasksystemprogress(),
                                  document.competitionsprogress().tasksystemprogress()));
  }
}

void BM_TaskContainers::ForEach(
    const std::function<void(BM_TaskGroupCollection&)>& callback) const {
  callback(*visitors);
  callback(*regular);
  callback(*phone);
  callback(*narrative);
  callback(*events);
  callback(*passiveRevenue);
  callback(*competitions);
}

void BM_TaskContainers::OnDisposed() {
  visitors->Dispose();
  regular->Dispose();
  phone->Dispose();
  narrative->Dispose();
  events->Dispose();
  passiveRevenue->Dispose();
  competitions->Dispose();
}

}  // namespace GameModels::Base::Tasks
