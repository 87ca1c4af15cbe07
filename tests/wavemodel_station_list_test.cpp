/*
 * Checks the station count that read_station_count takes from either form of the file. A count
 * that cannot be found comes back as 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support.h"
#include "textio/record_file.h"
#include "wavemodel/station_list.h"

namespace {

using testing_support::at_column;

// The annotated form (a '!' among the first record's first 150 columns)
// takes the field in front of the marker; the plain form the fifth value or
// the last one read.
TEST(wavemodel_station_list, count_in_either_form) {
  struct Case {
    const char* what;
    std::string text;
    std::int32_t count;
  };
  // In the annotated form only the first 8 columns before the marker are read, with blanks dropped
  // (" 1 2" gives 12). In the plain form, "2*7 3*9" reads 7, 7, 9, 9, 9, so the fifth value is 9.
  // A fault, a slash or the file's end stops the read and returns the last integer read, and null
  // values leave that integer unchanged.
  const Case cases[] = {
      {"count in columns 4-5, marker at 9", "   12   !kout\n", 12},
      {"count right before the marker", "12!kout\n", 12},
      {"count beyond the first 8 columns", at_column(11, "12 !kout") + "\n", 0},
      {"marker in column 1", "!kout 12\n", 0},
      {"blanks inside the field are ignored", " 1 2    !kout\n", 12},
      {"signed count", "  -3 !kout\n", -3},
      {"count in front of a marker ending in column 80", "       7" + at_column(68, "!kout\n"), 7},
      {"marker starting after column 76 is not seen", "       7" + at_column(69, "!kout\n"), 0},
      {"upper-case marker is not recognised", "   12 !KOUT\n", 0},
      {"a comment selects the form, no marker follows", "! stations\n   12 kout\n", 0},
      {"marker on a later record", "! stations\n1 2 3\n    4 !kout\n   99 !kout\n", 4},
      {"marker record is the first record", "    9 !kout 1 2 3\n", 9},
      {"blank and short records before the marker", "!\n\n \n   21 !kout\n", 21},
      {"CR LF records", "! x\r\n    5 !kout\r\n", 5},
      {"a bang in column 150 selects the annotated form", at_column(150, "!") + "\n 3 !kout\n", 3},
      // The plain form.
      {"seven values on one record", "1 0 1 0 5 1 0\n", 5},
      {"values over two records", "1 0 1\n0 7\n", 7},
      {"blank records between values", "1 0\n\n  \n1 0\n6\n", 6},
      {"commas as separators", "1,0,1,0,8\n", 8},
      {"a fifth value of 0", "1 2 3 4 0\n", 0},
      {"repeat forms", "2*7 3*9\n", 9},
      {"the file ends early", "1 0 3\n", 3},
      {"a blank record only", "\n", 0},
      {"a value that is no integer stops the read", "1 2 x 4 5\n", 2},
      {"a real is no integer", "1 2 3 4 2.5\n", 4},
      {"no integer at all", "abc 1 2 3 4\n", 0},
      {"a null value before the failing one", "1,,x,4,5\n", 1},
      {"null values keep the last value", "1 2 3 2*\n", 3},
      {"a slash ends the read", "1 2 3 / 4 5\n", 3},
      {"a bang after column 150 is not seen", "1 2 3 4 11" + at_column(141, "!\n"), 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = textio::records_from_text("case.std", c.text);
    // A fresh file per case, so each read starts at the first record.
    EXPECT_EQ(wavemodel::read_station_count(f), c.count);
  }
}

}  // namespace
