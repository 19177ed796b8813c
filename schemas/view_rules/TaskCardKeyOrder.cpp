/*
 * Walks the raw protobuf bytes of the tasks payload and records, for each sub-task record, the
 * order in which its map keys arrived. FromPayload descends from the top-level fields through
 * looks and tasks to records, and WalkRecord stores the keys in members_ under layer, look key and
 * record index. The walk has to count records and apply merges just as the parser does, or the
 * places would not line up with the parsed message. Keys then answers lookups from the finished
 * map.
 */
#include "schemas/view_rules/TaskCardKeyOrder.h"

#include <algorithm>
#include <functional>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include "client_view_data/view_data_tasks.pb.h"

#include "core/Exceptions.h"
#include "schemas/support/MapKeyOrder.h"

namespace ViewRules {
namespace {

using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;

[[noreturn]] void Malformed() {
  throw CoreGame::Exception("Malformed bytes while reading the tasks view data.");
}

// Calls fn(number, bytes) for each length-delimited field of a message;
// other fields are skipped.
void ForEachLengthDelimited(std::string_view bytes,
                            const std::function<void(int, std::string_view)>& fn) {
  CodedInputStream in(reinterpret_cast<const uint8_t*>(bytes.data()),
                      static_cast<int>(bytes.size()));
  while (true) {
    const uint32_t tag = in.ReadTag();
    // ReadTag returns 0 at the end of the input but also for a tag it cannot read, so the position
    // decides whether the walk ended normally.
    if (tag == 0) {
      if (in.CurrentPosition() != static_cast<int>(bytes.size()))
        Malformed();
      return;
    }
    const int number = static_cast<int>(WireFormatLite::GetTagFieldNumber(tag));
    if (WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
      uint32_t length = 0;
      if (!in.ReadVarint32(&length))
        Malformed();
      const int at = in.CurrentPosition();
      // The declared length is compared with the bytes left, before the cast to int and the substr
      // below. The position never exceeds the size, so the subtraction cannot wrap.
      if (length > bytes.size() - static_cast<size_t>(at))
        Malformed();
      if (!in.Skip(static_cast<int>(length)))
        Malformed();
      // The callback gets a view into the original bytes, not a copy, so nested walks depend on
      // the payload staying alive.
      fn(number, bytes.substr(static_cast<size_t>(at), length));
    } else if (!WireFormatLite::SkipField(&in, tag)) {
      Malformed();
    }
  }
}

// A map entry: its key (field 1, a string) and the value bytes (field 2),
// several occurrences of the value merged in order.
struct MapEntry {
  std::string Key;
  std::vector<std::string_view> Values;
};

MapEntry ReadEntry(std::string_view entry) {
  MapEntry e;
  ForEachLengthDelimited(entry, [&](int number, std::string_view bytes) {
    // A repeated key field overwrites the earlier one, and an entry without a key keeps the empty
    // string.
    if (number == 1)
      e.Key.assign(bytes);
    if (number == 2)
      e.Values.push_back(bytes);
  });
  return e;
}

}  // namespace

TaskCardKeyOrder TaskCardKeyOrder::FromPayload(std::string_view payload) {
  TaskCardKeyOrder order;
  // Counts across the whole payload, since occurrences of a repeated field need not stand next to
  // each other.
  int defaultsIndex = 0;
  ForEachLengthDelimited(payload, [&](int number, std::string_view bytes) {
    if (number == 1) {
      order.WalkRecord(bytes,
                       {static_cast<int>(TaskLookLayer::Defaults), std::string(), defaultsIndex++});
    } else if (number == 2) {
      const MapEntry e = ReadEntry(bytes);
      // Places left by an earlier entry with this key must go first. If the old look had three
      // records and the new one has one, indices 1 and 2 would otherwise survive.
      order.DropLook(TaskLookLayer::Group, e.Key);
      // Declared outside the value loop because merged values append their records: if the first
      // value holds two, the next value's first record gets index 2.
      int next = 0;
      for (auto value : e.Values) {
        // A group value wraps its task in field 1, whereas a custom value is the task itself;
        // hence the extra level here.
        ForEachLengthDelimited(value, [&](int groupField, std::string_view task) {
          if (groupField == 1)
            order.WalkTask(task, TaskLookLayer::Group, e.Key, next);
        });
      }
    } else if (number == 3) {
      const MapEntry e = ReadEntry(bytes);
      order.DropLook(TaskLookLayer::Custom, e.Key);
      int next = 0;
      for (auto value : e.Values)
        order.WalkTask(value, TaskLookLayer::Custom, e.Key, next);
    }
  });
  return order;
}

void TaskCardKeyOrder::WalkTask(std::string_view task,
                                TaskLookLayer layer,
                                const std::string& lookKey,
                                int& nextIndex) {
  ForEachLengthDelimited(task, [&](int number, std::string_view record) {
    // The index advances for each record, even one whose walk stores no keys, to match positions
    // in the parsed list.
    if (number == 2)
      WalkRecord(record, {static_cast<int>(layer), lookKey, nextIndex++});
  });
}

void TaskCardKeyOrder::WalkRecord(std::string_view record, const PlaceKey& place) {
  const auto& specific =
      *client_view_data::ViewData_SubTaskDetails::descriptor()->FindFieldByNumber(
          client_view_data::ViewData_SubTaskDetails::kSpecificSubTaskDetailsFieldNumber);
  ForEachLengthDelimited(record, [&](int number, std::string_view member) {
    if (number < 10 || number > 31)
      return;
    std::vector<std::string> keys =
        SchemaSupport::MapKeysInWireOrder<std::string>(member, specific);
    auto it = members_.find(place);
    // Member 12 with keys a,b followed by member 12 with b,c gives a,b,c; a following member 13
    // with d discards these and leaves only d.
    if (it == members_.end() || it->second.Number != number) {
      members_[place] = Member{number, std::move(keys)};
      return;
    }
    auto& held = it->second.Keys;
    for (auto& k : keys) {
      if (std::find(held.begin(), held.end(), k) == held.end())
        held.push_back(std::move(k));
    }
  });
}

void TaskCardKeyOrder::DropLook(TaskLookLayer layer, const std::string& lookKey) {
  // Tuples sort by layer, then look key, then index, so the records of one look are adjacent and
  // start at the lower bound for index 0.
  auto it = members_.lower_bound({static_cast<int>(layer), lookKey, 0});
  while (it != members_.end() && std::get<0>(it->first) == static_cast<int>(layer) &&
         std::get<1>(it->first) == lookKey) {
    it = members_.erase(it);
  }
}

const std::vector<std::string>* TaskCardKeyOrder::Keys(const TaskRecordPlace& place,
                                                       int memberNumber) const {
  auto it = members_.find({static_cast<int>(place.Layer), place.LookKey, place.RecordIndex});
  // A record holding a different member counts as having no keys. The returned pointer is into
  // members_ and lasts no longer than this object.
  if (it == members_.end() || it->second.Number != memberNumber)
    return nullptr;
  return &it->second.Keys;
}

}  // namespace ViewRules
