/*
 * Pins down a keyed table that keeps insertion order and holds values in two ways: Add refers to
 * an object the caller owns, Emplace builds a value the table owns. The tests compare addresses as
 * well as contents, so a change that copies or relocates values fails here even when lookups still
 * return equal data.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/helpers/StandardContainersExtension.h"
#include "shell/config/ConfigTable.h"

namespace {

using CoreGameImpl::ConfigTable;

TEST(ConfigTable, KeepsInsertionOrderAndLooksUpWithoutCopies) {
  const std::vector<std::string> records = {"zeta", "alpha", "mid"};
  ConfigTable<std::string, std::string> table;
  for (const auto& r : records)
    table.Add(r + "_key", r);
  std::vector<std::string> walked;
  for (const auto& [key, value] : table)
    walked.push_back(key + "=" + value);
  EXPECT_EQ(walked, (std::vector<std::string>{"zeta_key=zeta", "alpha_key=alpha", "mid_key=mid"}));
  // The match with &records[1] shows that Add stored a reference to the caller's string, so
  // records has to outlive the table.
  EXPECT_EQ(&table.Find(std::string_view("alpha_key")), &records[1]);
  EXPECT_EQ(table.TryFind("nothing"), nullptr);
  EXPECT_EQ(table.KeyAt(2), "mid_key");
  // The shared lookup of the rules works on it too.
  EXPECT_EQ(&CoreGame::StandardContainersExtension::Find(table, "mid_key"), &records[2]);
}

TEST(ConfigTable, MissingKeyAndDuplicateKeyErrors) {
  ConfigTable<uint32_t, int> table;
  table.Emplace(7, 70);
  try {
    (void)table.Find(25);
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with 25 not found.");
  }
  EXPECT_THROW(table.Emplace(7, 71), CoreGame::DuplicateKeyException);
  const int other = 72;
  EXPECT_THROW(table.Add(7, other), CoreGame::DuplicateKeyException);
  // The refused adds left the table as it was.
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.Find(7), 70);
  EXPECT_EQ(table.ValueAt(0), 70);
}

TEST(ConfigTable, OwnedValuesStayInPlaceAcrossGrowthAndMove) {
  ConfigTable<uint32_t, std::string> table;
  table.Emplace(0, "first");
  const std::string* first = &table.Find(0);
  // The 199 further inserts must not shift the first value, so owned values cannot sit directly in
  // a buffer that reallocates.
  for (uint32_t i = 1; i < 200; ++i)
    table.Emplace(i, std::to_string(i));
  EXPECT_EQ(&table.Find(0), first);
  ConfigTable<uint32_t, std::string> moved = std::move(table);
  EXPECT_EQ(&moved.Find(0), first);
  EXPECT_EQ(moved.size(), 200u);
}

}  // namespace
