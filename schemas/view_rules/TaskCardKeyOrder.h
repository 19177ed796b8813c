#pragma once
// The payload order of the specific details keys of every sub-task record of
// a "view_data_tasks" payload. A parsed map forgets the order its entries
// came in, but the specific-details match lets the last matching key win, so
// readers take the order from the bytes here.
// - A record is named by its place: the layer (defaults list, a group look,
//   a custom look), the look's key and the record's index in its list.
// - Keys(place, member) lists the keys of that record's Details member in
//   order of first appearance, or nullptr when the payload has no such
//   member there. The parser's own merge rules are followed: a later map
//   entry of the same look key replaces the look, a repeated member merges
//   into the earlier one, a different member replaces it.
// - FromPayload throws CoreGame::Exception for bytes that are no valid
//   encoding.
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace ViewRules {

enum class TaskLookLayer { Defaults = 0, Group = 1, Custom = 2 };

struct TaskRecordPlace {
  TaskLookLayer Layer = TaskLookLayer::Defaults;
  std::string LookKey;  // empty for the defaults list
  int RecordIndex = 0;
};

class TaskCardKeyOrder {
 public:
  static TaskCardKeyOrder FromPayload(std::string_view payload);

  const std::vector<std::string>* Keys(const TaskRecordPlace& place, int memberNumber) const;

 private:
  struct Member {
    int Number = 0;
    std::vector<std::string> Keys;
  };
  using PlaceKey = std::tuple<int, std::string, int>;

  void WalkRecord(std::string_view record, const PlaceKey& place);
  void WalkTask(std::string_view task,
                TaskLookLayer layer,
                const std::string& lookKey,
                int& nextIndex);
  void DropLook(TaskLookLayer layer, const std::string& lookKey);

  std::map<PlaceKey, Member> members_;
};

}  // namespace ViewRules
