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

BM_TaskContainers::~BM_TaskContainers() = default;

namespace {
const pdata::TaskSystemProgress* Part(bool has, const pdata::TaskSystemProgress& part) {
  return has ? &part : nullptr;
}
}  // namespace

void BM_TaskContainers::UpdateData(const pdata::PDataGameBase& document) {
  visitors->UpdateData(Part(document.has_visitortasksprogress(), document.visitortasksprogress()));
  regular->UpdateData(Part(document.has_regulartasksprogress(), document.regulartasksprogress()));
  phone->UpdateData(Part(document.has_phonetasksprogress(), document.phonetasksprogress()));
  narrative->UpdateData(
      Part(document.has_narrativetasksprogress(), document.narrativetasksprogress()));
  passiveRevenue->UpdateData(
      Part(document.has_passiverevenuetasksprogress(), document.passiverevenuetasksprogress()));
  if (document.has_eventsprogress())
    events->UpdateData(Part(document.eventsprogress().has_tasksystemprogress(),
                            document.eventsprogress().tasksystemprogress()));
  if (document.has_competitionsprogress())
    competitions->UpdateData(Part(document.competitionsprogress().has_tasksystemprogress(),
                                  document.competitionsprogress().tasksystemprogress()));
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
  ForEach([](BM_TaskGroupCollection& collection) { collection.Dispose(); });
}

}  // namespace GameModels::Base::Tasks
