// Fixed-width fields: texts, integers with and without minimum digits, 5F13.6.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "textio/fixed_fields.h"

namespace {

// The field takes the record's first width characters, blank-padded when the record is short; an
// item longer than the field gets blanks after them, while a shorter item keeps the field's
// rightmost characters, so "abcde" read into an item of 3 gives "cde".
TEST(read_fixed, text_fields_fit_the_item) {
  EXPECT_EQ(textio::read_fixed("abc", textio::TextField{5}, 5), "abc  ");
  EXPECT_EQ(textio::read_fixed("abcdefgh", textio::TextField{5}, 8), "abcde   ");
  EXPECT_EQ(textio::read_fixed("abcdefgh", textio::TextField{5}, 3), "cde");
  EXPECT_EQ(textio::read_fixed("", textio::A80, 80), std::string(80, ' '));
}

TEST(read_fixed, integer_fields) {
  struct Case {
    const char* text;
    textio::IntField field;
    bool ok;
    std::int64_t value;
  };
  // Blanks anywhere in the field are dropped ("1 2" reads 12), and a blank or empty field reads 0;
  // only the field's width is read, so I4 takes 1900 from "1900010112" and I8 stops at 12345678;
  // any other character in the field fails the read.
  const Case cases[] = {
      {"  12    ", textio::I8, true, 12},
      {"1 2", textio::I8, true, 12},
      {"        ", textio::I8, true, 0},
      {"", textio::I8, true, 0},
      {" -7", textio::I8, true, -7},
      {"12!kout", textio::I8, false, 0},
      {"1900010112", textio::I4, true, 1900},
      {"x1", textio::I2, false, 0},
      {"123456789", textio::I8, true, 12345678},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::int64_t v = -1;
    EXPECT_EQ(textio::read_fixed(c.text, c.field, v), c.ok);
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
}

TEST(write_fixed, integer_fields_pad_or_fill_with_asterisks) {
  const auto written = [](textio::IntField field, std::int64_t value) {
    // Filled with '?' first so that any column write_fixed leaves unwritten shows in the result.
    std::string out(field.width, '?');
    textio::write_fixed(out.data(), field, value);
    return out;
  };
  struct Case {
    textio::IntField field;
    std::int64_t value;
    const char* text;
  };
  // A value that does not fit fills the whole width with asterisks: -1 under I4_4 needs a sign
  // plus four digits, five columns in four. I3_3 and I2_2 pad with leading zeros, I2 with blanks.
  const Case cases[] = {
      {textio::I3_3, 1, "001"},     {textio::I3_3, 999, "999"},    {textio::I3_3, 1000, "***"},
      {textio::I4_4, 1900, "1900"}, {textio::I4_4, 10000, "****"}, {textio::I4_4, -1, "****"},
      {textio::I2_2, 5, "05"},      {textio::I2, 5, " 5"},         {textio::I2, -5, "-5"},
      {textio::I2, 100, "**"},
  };
  for (const auto& c : cases) EXPECT_EQ(written(c.field, c.value), c.text) << c.value;
  EXPECT_EQ(written(textio::I14, 19000101000000), "19000101000000");
  // Ten digits in a 14-column field, right-justified behind four blanks.
  EXPECT_EQ(written(textio::I14, 1900010100), "    1900010100");
  std::string out(6, '?');
  textio::write_fixed(out.data(), textio::TextField{6}, "abc");
  EXPECT_EQ(out, "abc   ");
}

// Implied decimals, blanks inside the field, exponents (which need their
// letter), and the forms the one-pass route leaves to the general one. A tab
// is refused: the columns may have moved. A field that cannot be read leaves
// the value as it was.
TEST(parse_f13_6, implied_decimals_blanks_and_exponents) {
  struct Case {
    const char* field;
    float value;
  };
  // Without a decimal point six decimals are implied: "123" reads 0.000123, "15E+02" reads 15e-6
  // times 100 = 0.0015, and "1e39" reads 1e-6 times 1e39 = 1e33. With a point the value stands as
  // written, so "1.e39" further down lies beyond the float range and is refused.
  const Case cases[] = {
      {"          123", 0.000123f},      {"         1250", 0.00125f},
      {"       -3.500", -3.5f},          {"             ", 0.0f},
      {"    1 2.5    ", 12.5f},          {"      1.5E+02", 150.0f},
      {"       1.5D02", 150.0f},         {"       15E+02", 0.0015f},
      {"      25.0000", 25.0f},          {"    -0.500000", -0.5f},
      {"  20000.00000", 20000.0f},       {"      -.25   ", -0.25f},
      {"         +5. ", 5.0f},           {"      1234567", 1.234567f},
      {"           -0", -0.0f},          {"   16777217.0", 16777216.0f},
      {"123456789.123", 123456789.123f}, {"0000000000001", 0.000001f},
      {"  1 2 3 . 5  ", 123.5f},         {"       2.5d1 ", 25.0f},
      {"      1e39   ", 1e33f},          {"", 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    float v = 99.0f;
    EXPECT_TRUE(textio::parse_f13_6(c.field, v));
    EXPECT_EQ(v, c.value);
    // The sign is checked on its own because -0 and 0 compare equal.
    EXPECT_EQ(std::signbit(v), std::signbit(c.value));
  }
  const char* const unreadable[] = {
      "      1.5+02",  "      1.5-3",   "      1.5-02 ", "   1.5\t    ",
      "\t      1.500", "\t  12.345678", "   1.5E\t+02",  "         12.x",
      "          abc", "       -     ", "       .     ", "      1.2.3  ",
      "      12-    ", "      --1    ", "     1.e39   ", "      1,5    "};
  for (const char* field : unreadable) {
    SCOPED_TRACE(field);
    float v = 99.0f;
    EXPECT_FALSE(textio::parse_f13_6(field, v));
    EXPECT_EQ(v, 99.0f);
  }
}

TEST(read_fixed_reals, five_fields_per_record_and_short_records) {
  // Seven values: a record of five, then a record of two; the third record holds
  // only 3 of its fields and the remaining two read as 0.
  auto f = textio::records_from_text(
      "grid.dep",
      "        1.000        2.000        3.000        4.000        5.000   ignored\n"
      "        6.000        7.000\n"
      "        8.000        9.000       10.000\n");
  // Seven values span two records; the text after the first record's five fields ("ignored") is
  // never read.
  float row[7];
  textio::read_fixed_reals(f, row);
  EXPECT_EQ(row[0], 1.0f);
  EXPECT_EQ(row[4], 5.0f);
  EXPECT_EQ(row[6], 7.0f);
  float next[5] = {-1, -1, -1, -1, -1};
  // This read starts at the third record, whose missing fourth and fifth fields read 0 instead of
  // keeping -1.
  textio::read_fixed_reals(f, next);
  EXPECT_EQ(next[2], 10.0f);
  EXPECT_EQ(next[3], 0.0f);
  EXPECT_EQ(next[4], 0.0f);
}

}  // namespace
