// CSV fields of the run report: quoting and plain decimal numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "page/csv_text.h"

namespace {

TEST(csv_text, fields_and_numbers) {
  struct Text {
    std::string in, out;
  };
  const Text texts[] = {{"no_cell;dry", "no_cell;dry"},
                        {"a,b", "\"a,b\""},
                        {"say \"hi\"", "\"say \"\"hi\"\"\""},
                        {"two\nlines", "\"two\nlines\""},
                        {"", ""}};
  for (const auto& t : texts) EXPECT_EQ(page::csv_field(t.in), t.out);

  struct Number {
    double value;
    int digits;
    bool significant;
    std::string out;
  };
  const Number numbers[] = {
      {512027.4519052845, 3, false, "512027.452"},
      {-0.0001, 3, false, "0.000"},
      {1.5, 3, false, "1.500"},
      {0.012345, 4, true, "0.01235"},
      {1234567.0, 4, true, "1234567"},
      {7815.018, 4, true, "7815"},
      {-7.8, 4, true, "-7.800"},
      {0.0, 4, true, "0"},
      {1e-30, 4, true, "0.000000000000000000000000000001000"},
      {NAN, 4, true, ""},
      {INFINITY, 3, false, ""},
  };
  for (const auto& n : numbers) {
    SCOPED_TRACE(n.value);
    EXPECT_EQ(n.significant ? page::plain_significant(n.value, n.digits)
                            : page::plain_decimals(n.value, n.digits),
              n.out);
  }
}

// Ranges that wrap round print inside: a bearing in [0, 360) that rounds to
// 360 at its decimals is 0, an angle in (-180, 180] that rounds to -180 is 180.
TEST(csv_text, wrapped_ranges_print_inside) {
  struct Case {
    double value, open_end, other_end;
    int decimals;
    double printed;
  };
  const Case cases[] = {{359.9996, 360.0, 0.0, 3, 0.0},       {359.9994, 360.0, 0.0, 3, 359.9994},
                        {359.96, 360.0, 0.0, 1, 0.0},         {359.94, 360.0, 0.0, 1, 359.94},
                        {0.0004, 360.0, 0.0, 3, 0.0004},      {-179.96, -180.0, 180.0, 1, 180.0},
                        {-179.94, -180.0, 180.0, 1, -179.94}, {179.96, -180.0, 180.0, 1, 179.96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(page::wrapped_for_print(c.value, c.open_end, c.other_end, c.decimals), c.printed);
  }
  // As the station table writes a bearing: six significant digits.
  EXPECT_EQ(
      page::plain_significant(
          page::wrapped_for_print(359.9996, 360.0, 0.0, page::significant_decimals(359.9996, 6)),
          6),
      "0");
}

}  // namespace
