/*
 * Checks the CSV reader from its smallest steps up: cutting text into lines, cutting a line into
 * fields, typing one cell, and then whole tables. In a table the first line names the columns, and
 * a later line becomes a map from column name to typed value. The last test reads through the
 * runtime's resource folder, so it writes a real file first and keeps a runtime alive while it
 * reads.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/Exceptions.h"
#include "shell/localization/CSVReader.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace {

using Kelvra::Utils::CSVReader;
using Kelvra::Utils::CsvValue;

TEST(CSVReader, SplitsLinesAtEachBreakFormInOrder) {
  using V = std::vector<std::string_view>;
  // A pair of different break characters counts as one break in either order, so the four breaks
  // here give five lines with no empty one between them.
  EXPECT_EQ(CSVReader::SplitLines("a\r\nb\n\rc\nd\re"), (V{"a", "b", "c", "d", "e"}));
  // "\n\n" is two breaks; "\r\n\r\n" is two; "\n\r\n" is "\n\r" then "\n".
  EXPECT_EQ(CSVReader::SplitLines("a\n\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(CSVReader::SplitLines("a\r\n\r\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(CSVReader::SplitLines("a\n\r\nb"), (V{"a", "", "b"}));
  // Empty text is one empty line, not zero lines.
  EXPECT_EQ(CSVReader::SplitLines(""), (V{""}));
}

TEST(CSVReader, SplitsOnlyAtCommasOutsideQuotes) {
  using V = std::vector<std::string_view>;
  // Quotes are still in the field after splitting; taking them off is left to ParseCell.
  EXPECT_EQ(CSVReader::SplitFields("a,\"b,c\",d"), (V{"a", "\"b,c\"", "d"}));
  // A trailing comma opens one more empty field, so two commas give three fields.
  EXPECT_EQ(CSVReader::SplitFields("a,,"), (V{"a", "", ""}));
  // A doubled quote adds two to the count and leaves it odd or even as before. The comma before
  // "ok" has one quote after it and does not split; the comma before "x" has none and does.
  EXPECT_EQ(CSVReader::SplitFields("\"say \"\"hi\"\", ok\",x"), (V{"\"say \"\"hi\"\", ok\"", "x"}));
  // An unbalanced quote: a comma counts only with an even number of quotes
  // after it, so the comma before the lone quote does not split.
  EXPECT_EQ(CSVReader::SplitFields("a,b\",c"), (V{"a,b\"", "c"}));
}

struct CellCase {
  const char* field;
  CsvValue expected;
};

class CSVReaderCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(CSVReaderCell, ParsesTyped) {
  const auto& c = GetParam();
  // The raw text is printed on failure because the generated test name carries just an index.
  EXPECT_EQ(CSVReader::ParseCell(c.field), c.expected) << c.field;
}

// Leading zeros, outer spaces and a plus sign still give an integer, and the comma in the quoted
// 1,000.5 is dropped. A number needs at least one digit and a complete exponent, so "." and "1e"
// stay text. The lowest int32 is written as a subtraction because 2147483648 on its own does not
// fit an int.
INSTANTIATE_TEST_SUITE_P(
    Cells,
    CSVReaderCell,
    ::testing::Values(CellCase{"007", int32_t{7}},
                      CellCase{" -12 ", int32_t{-12}},
                      CellCase{"+5", int32_t{5}},
                      CellCase{"2147483647", int32_t{2147483647}},
                      CellCase{"-2147483648", int32_t{-2147483647 - 1}},
                      // Past int32: a float.
                      CellCase{"2147483648", 2147483648.0f},
                      CellCase{"1.5", 1.5f},
                      CellCase{".5", 0.5f},
                      CellCase{"5.", 5.0f},
                      CellCase{"1e3", 1000.0f},
                      CellCase{"-2.5E-1", -0.25f},
                      CellCase{"\"1,000.5\"", 1000.5f},
                      CellCase{"1e", std::string("1e")},
                      CellCase{".", std::string(".")},
                      CellCase{"1.2.3", std::string("1.2.3")},
                      CellCase{"folvano.package001", std::string("folvano.package001")},
                      // Quotes only at the ends go; doubled inner ones stay.
                      CellCase{"\"a \"\"b\"\" c\"", std::string("a \"\"b\"\" c")},
                      CellCase{"\"\"\"x\"\"\"", std::string("x")},
                      // Backslashes are deleted everywhere.
                      CellCase{"a\\nb\\\\", std::string("anb")},
                      CellCase{"\"\"", std::string()},
                      CellCase{"", std::string()}));

TEST(CSVReader, CellOutOfFloatRangeSaturates) {
  // A number outside float's range is still a number, not text: too large gives infinity with its
  // sign, too small gives zero.
  EXPECT_EQ(CSVReader::ParseCell("1e60"), CsvValue(HUGE_VALF));
  EXPECT_EQ(CSVReader::ParseCell("-1e60"), CsvValue(-HUGE_VALF));
  EXPECT_EQ(CSVReader::ParseCell("1e-60"), CsvValue(0.0f));
}

TEST(CSVReader, ReadsRowsByHeader) {
  const auto rows = CSVReader::ReadText(
      "Product ID,Price,Name\r\n"
      "folvano.package001,99,\"Small, pack\"\r\n"
      "\r\n"
      ",,\r\n"
      "folvano.package002,1.5\r\n"
      "folvano.package003,2,extra,more\r\n");
  // The blank line, the line of bare commas and the empty piece after the last break yield no row,
  // which leaves the three product lines.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("Product ID"), CsvValue(std::string("folvano.package001")));
  EXPECT_EQ(rows[0].at("Price"), CsvValue(int32_t{99}));
  EXPECT_EQ(rows[0].at("Name"), CsvValue(std::string("Small, pack")));
  // A short row lacks the missing columns; extra fields are ignored.
  EXPECT_EQ(rows[1].size(), 2u);
  EXPECT_EQ(rows[1].count("Name"), 0u);
  EXPECT_EQ(rows[1].at("Price"), CsvValue(1.5f));
  // Four fields meet three columns: "extra" lands under Name, and "more" has no column to go to.
  EXPECT_EQ(rows[2].size(), 3u);
  EXPECT_EQ(rows[2].at("Name"), CsvValue(std::string("extra")));
}

TEST(CSVReader, EdgesOfTheTable) {
  // A table without a data line is an empty result, not an error, whether or not the header ends
  // in a break.
  EXPECT_TRUE(CSVReader::ReadText("").empty());
  EXPECT_TRUE(CSVReader::ReadText("only,a,header").empty());
  EXPECT_TRUE(CSVReader::ReadText("a,b\n").empty());
  // Column names are not trimmed; a repeated name keeps the later cell.
  auto rows = CSVReader::ReadText(" a ,x,x\n1,2,3");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at(" a "), CsvValue(int32_t{1}));
  EXPECT_EQ(rows[0].at("x"), CsvValue(int32_t{3}));
  // A line break inside quotes still ends the line.
  rows = CSVReader::ReadText("a,b\n\"x\ny\",z");
  // The first data line is just "x with its opening quote, so it fills column a alone. The second
  // is y",z, whose comma has no quote after it and therefore splits. The stray quote is stripped
  // from both halves.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("a"), CsvValue(std::string("x")));
  EXPECT_EQ(rows[0].count("b"), 0u);
  EXPECT_EQ(rows[1].at("a"), CsvValue(std::string("y")));
  EXPECT_EQ(rows[1].at("b"), CsvValue(std::string("z")));
}

TEST(CSVReader, ReadsTextResourceAndRefusesMissingOne) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto root =
      std::filesystem::temp_directory_path() / ("csv_reader_test_" + std::to_string(::getpid()));
  // Removed however the test ends.
  struct Cleanup {
    std::filesystem::path dir;
    ~Cleanup() {
      std::error_code ec;
      // The overload with an error code is used because an exception leaving a destructor would
      // end the process.
      std::filesystem::remove_all(dir, ec);
    }
  } cleanup{root};
  std::filesystem::create_directories(root / "IAP");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(root / "IAP" / "google_play_goods.csv") << "Product ID\nfolvano.package001\n";
  // Declared after the cleanup object, so the runtime is destroyed first and its folder is removed
  // afterwards.
  CoreGameTest::CoreTestRuntime runtime(root);
  // The name is relative to the runtime's root and leaves out the .csv extension.
  const auto rows = CSVReader::Read("IAP/google_play_goods");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("Product ID"), CsvValue(std::string("folvano.package001")));
  // Failing with an exception lets a caller tell a file that cannot be found from a table that has
  // no rows.
  EXPECT_THROW(CSVReader::Read("IAP/missing"), CoreGame::NullReferenceException);
  EXPECT_THROW(CSVReader::Read("../outside"), CoreGame::NullReferenceException);
}

}  // namespace
