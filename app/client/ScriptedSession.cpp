#include "app/client/ScriptedSession.h"

#include <ostream>
#include <string_view>

#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/states/AppState_Lobby.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "core/timing/TimeData.h"
#include "requests/Request.h"
#include "requests/Requester.h"
#include "shell/config/GameConfigsAccessor.h"

namespace CoreGame::App {
namespace {

constexpr uint32_t cVisitorsContainer = 0;
constexpr std::string_view cVisitorsGroup = "Visitors";
constexpr std::string_view cEventTypeId = "pizza_fest";
constexpr uint32_t cCookingItemId = 1;

// The visitor the session serves, found by the accept action.
struct ServedTask {
  uint32_t taskInvId = 0;
  std::string group;
  std::string entry;
};

const CoreGameImpl::GameConfigsAccessor& Configs() {
  return *CoreGameImpl::GameConfigsAccessor::Instance();
}

void SetBase(tavrel::BaseTaskRequest& base, const ServedTask& task) {
  base.set_taskcontainerid(cVisitorsContainer);
  base.set_taskinvid(task.taskInvId);
  base.set_grouptypeid(task.group);
  base.set_groupentrytypeid(task.entry);
  base.set_subtaskinvid(0);
  base.set_ordersubtaskid(0);
}

const pdata::TaskProgressEntry* FindTask(const pdata::PDataGameBase& document,
                                         const ServedTask& task) {
  for (const auto& group : document.visitortasksprogress().groupsdata()) {
    if (group.grouptypeid() != task.group)
      continue;
    for (const auto& entry : group.groupentries()) {
      if (entry.entrytypeid() != task.entry)
        continue;
      for (const auto& running : entry.tasksprogress().runningtasks()) {
        if (running.taskinvid() == task.taskInvId)
          return &running;
      }
    }
  }
  return nullptr;
}

// The dish of the served task's first order portion.
const std::string* Dish(const pdata::PDataGameBase& document, const ServedTask& task) {
  const pdata::TaskProgressEntry* running = FindTask(document, task);
  if (running == nullptr || running->subtasks().empty() ||
      running->subtasks(0).order().ordertasks().empty())
    return nullptr;
  return &running->subtasks(0).order().ordertasks(0).resulttokentypeid();
}

// The placed object that stores `token` (an ingredient box, the oven).
const pdata::EnvObjEntry* Storing(const pdata::PDataGameBase& document, const std::string& token) {
  for (const pdata::EnvObjEntry& object : document.environments().placedobjects()) {
    const config_game::EnvObjType* type = Configs().EnvObjects().TryFind(object.envobjtypeid());
    if (type != nullptr && type->has_prod() && type->prod().storedtokentypeid() == token)
      return &object;
  }
  return nullptr;
}

}  // namespace

ScriptedSession::ScriptedSession(ClientApp& client) : client_(client) {}

std::vector<ScriptedSession::Action> ScriptedSession::DefaultActions() {
  auto served = std::make_shared<ServedTask>();
  std::vector<Action> actions;

  actions.push_back(Action{
      "accept a task",
      [served](const pdata::PDataGameBase& document,
               std::string& why) -> std::unique_ptr<google::protobuf::Message> {
        for (const auto& group : document.visitortasksprogress().groupsdata()) {
          if (group.grouptypeid() != cVisitorsGroup)
            continue;
          for (const auto& entry : group.groupentries()) {
            for (const auto& running : entry.tasksprogress().runningtasks()) {
              if (running.isaccepted() || running.iscompleted())
                continue;
              *served = ServedTask{running.taskinvid(), group.grouptypeid(), entry.entrytypeid()};
              auto request = std::make_unique<tavrel::AcceptTaskRequest>();
              SetBase(*request->mutable_base(), *served);
              return request;
            }
          }
        }
        why = "no visitor is waiting";
        return nullptr;
      },
      {},
      {}});

  // One action per ingredient, made when the dish is known.
  for (int ingredient = 0; ingredient < 3; ++ingredient) {
    actions.push_back(Action{
        "take ingredient " + std::to_string(ingredient + 1),
        [served, ingredient](const pdata::PDataGameBase& document,
                             std::string& why) -> std::unique_ptr<google::protobuf::Message> {
          const std::string* dish = Dish(document, *served);
          if (dish == nullptr) {
            why = "the accepted task has no order";
            return nullptr;
          }
          const config_game::RecipeType& recipe = Configs().TokenRecipesByResult().Find(*dish);
          if (ingredient >= recipe.tokentypeids_size()) {
            why = "the dish needs no more ingredients";
            return nullptr;
          }
          const std::string& token = recipe.tokentypeids(ingredient);
          const pdata::EnvObjEntry* object = Storing(document, token);
          if (object == nullptr) {
            why = "no placed object stores " + token;
            return nullptr;
          }
          auto request = std::make_unique<tavrel::UseEnvObjRequest>();
          request->set_envobjinvid(object->envobjinvid());
          return request;
        },
        {},
        [served, ingredient](const pdata::PDataGameBase& document) -> std::string {
          const std::string* dish = Dish(document, *served);
          if (dish == nullptr)
            return {};
          const config_game::RecipeType* recipe = Configs().TokenRecipesByResult().TryFind(*dish);
          return recipe != nullptr && ingredient >= recipe->tokentypeids_size()
                     ? "the dish needs no more ingredients"
                     : std::string();
        }});
  }

  actions.push_back(Action{"start cooking",
                           [served](const pdata::PDataGameBase&,
                                    std::string&) -> std::unique_ptr<google::protobuf::Message> {
                             auto request = std::make_unique<tavrel::StartCookingRequest>();
                             SetBase(*request->mutable_base(), *served);
                             request->set_envobjslotidx(0);
                             request->set_cookingitemid(cCookingItemId);
                             return request;
                           },
                           {},
                           {}});

  actions.push_back(Action{"serve",
                           [served](const pdata::PDataGameBase&,
                                    std::string&) -> std::unique_ptr<google::protobuf::Message> {
                             auto request = std::make_unique<tavrel::CompleteSubTaskRequest>();
                             SetBase(*request->mutable_base(), *served);
                             return request;
                           },
                           [](const pdata::PDataGameBase& document) -> int64_t {
                             for (const pdata::CookingItem& dish : document.hand().cookingitems()) {
                               if (dish.id() == cCookingItemId)
                                 return int64_t{dish.finishtime()} * 1000;
                             }
                             return 0;
                           },
                           {}});

  actions.push_back(Action{"open a chest",
                           [](const pdata::PDataGameBase& document,
                              std::string& why) -> std::unique_ptr<google::protobuf::Message> {
                             for (const pdata::ChestEntry& chest : document.chests().chests()) {
                               if (chest.count() == 0)
                                 continue;
                               auto request = std::make_unique<tavrel::OpenChestRequest>();
                               request->set_chesttypeid(chest.chesttypeid());
                               return request;
                             }
                             why = "no chest is held";
                             return nullptr;
                           },
                           {},
                           [](const pdata::PDataGameBase& document) -> std::string {
                             for (const pdata::ChestEntry& chest : document.chests().chests()) {
                               if (chest.count() != 0)
                                 return {};
                             }
                             return "no chest is held";
                           }});

  actions.push_back(Action{
      "open the event",
      [](const pdata::PDataGameBase&, std::string&) -> std::unique_ptr<google::protobuf::Message> {
        auto request = std::make_unique<tavrel::OpenEventRequest>();
        request->set_eventtypeid(std::string(cEventTypeId));
        return request;
      },
      {},
      [](const pdata::PDataGameBase& document) -> std::string {
        const uint32_t now = TimeData::ServerUnixTimeNow();
        for (const pdata::ActiveEvent& event : document.eventsprogress().activeevents()) {
          if (event.eventtypeid() == cEventTypeId && now < event.rotatetime())
            return "the event runs or cools down";
        }
        return {};
      }});
  return actions;
}

bool ScriptedSession::Run(int maxFrames) {
  return Run(DefaultActions(), maxFrames);
}

bool ScriptedSession::Run(const std::vector<Action>& actions, int maxFrames) {
  for (const Action& action : actions) {
    if (!Play(action, maxFrames))
      return false;
  }
  client_.StepUntilIdle(maxFrames);
  return true;
}

bool ScriptedSession::Play(const Action& action, int maxFrames) {
  std::ostream& out = client_.Out();
  int frame = 0;
  if (action.readyAtMs) {
    const pdata::PDataGameBase* document = client_.Lobby().LastValidPDataBase();
    const int64_t readyAt = document != nullptr ? action.readyAtMs(*document) : 0;
    for (; frame < maxFrames && TimeData::ServerUnixTimeNowMs() < readyAt; ++frame)
      client_.Step();
  }
  const pdata::PDataGameBase* document = client_.Lobby().LastValidPDataBase();
  if (document != nullptr && action.skipReason) {
    if (const std::string reason = action.skipReason(*document); !reason.empty()) {
      out << action.name << ": passed over: " << reason << "\n";
      return true;
    }
  }
  std::string why = "no player data";
  std::unique_ptr<google::protobuf::Message> message =
      document != nullptr ? action.make(*document, why) : nullptr;
  if (!message) {
    out << action.name << ": cannot be made: " << why << "\n";
    return false;
  }
  const std::string type = message->GetDescriptor()->name();
  auto request = std::dynamic_pointer_cast<Requests::Request>(Requests::Requester::Instance()->Add(
      std::unique_ptr<const google::protobuf::Message>(std::move(message))));
  Result result{action.name, 0, 0, false};
  bool localDone = false;
  WeakCallbacksStorage listeners;
  request->CompleteEvent().AddListener(listeners, [&](Requests::IRequest& r) {
    localDone = true;
    result.localCode = static_cast<Requests::Request&>(r).ResCode();
  });
  request->CompletedByServerEvent().AddListener(listeners, [&](Requests::IRequest& r) {
    result.answered = true;
    result.serverCode = static_cast<Requests::Request&>(r).ResCode();
  });
  // A request refused locally is never sent: its result is the local one.
  for (; frame < maxFrames; ++frame) {
    client_.Step();
    if (result.answered || (localDone && result.localCode != 200))
      break;
  }
  results_.push_back(result);
  out << action.name << " (" << type << "): local " << result.localCode << ", server "
      << (result.answered ? std::to_string(result.serverCode) : std::string("none")) << "\n";
  return result.Succeeded();
}

}  // namespace CoreGame::App
