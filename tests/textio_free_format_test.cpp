// The free-format reader: records and texts (the number forms are in the
// one-pass read table, the failure's report in the bad-input catalogue).
#include <gtest/gtest.h>

#include <string>

#include "textio/free_format.h"

namespace {

using textio::read_free;
using textio::ReadStatus;
using textio::records_from_text;
using textio::text_item;

TEST(read_free, each_read_starts_on_a_new_record) {
  auto f = records_from_text("t", "1 2 3\n4 5\n6\n");
  std::int32_t a = 0, b = 0;
  EXPECT_EQ(read_free(f, a), ReadStatus::ok);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(read_free(f, a, b), ReadStatus::ok);  // takes 4 5, not 2 3
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 5);
  // The third record holds one value: a still gets 6, but the read reports end_of_file for the
  // missing b.
  EXPECT_EQ(read_free(f, a, b), ReadStatus::end_of_file);
  EXPECT_EQ(a, 6);
  EXPECT_EQ(read_free(f, a), ReadStatus::end_of_file);
}

TEST(read_free, texts_quoted_and_unquoted) {
  struct Case {
    const char* text;
    const char* first;
    const char* second;
  };
  // Each text is blank-padded or cut to its item's width ("abcdefghij" to 8 gives "abcdefgh"). A
  // blank or comma ends an unquoted value, a doubled quote mark inside quotes stands for one, "2*"
  // gives the same value to two items, and a slash ends the read, leaving b unassigned.
  const Case cases[] = {
      {"SIM 'my file.sim'", "SIM     ", "my file.sim     "},
      {"SIM my file.sim", "SIM     ", "my              "},
      {"SIM \"a,b/c\"", "SIM     ", "a,b/c           "},
      {"'it''s' \"say \"\"hi\"\"\"", "it's    ", "say \"hi\"        "},
      {"SIM,x.sim", "SIM     ", "x.sim           "},
      {"SIM, x.sim", "SIM     ", "x.sim           "},
      {"abcdefghij k", "abcdefgh", "k               "},
      {"a/b c", "a       ", "?"},
      {"2*ab", "ab      ", "ab              "},
      {"2*'a b'", "a b     ", "a b             "},
      // Without its closing mark a quoted value ends with its record.
      {"'split\nover' x", "split   ", "over'           "},
      {"MAP 'out.map\nTIM 1.0", "MAP     ", "out.map         "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto f = records_from_text("t", c.text);
    // b starts as "?" so the slash case can show that the read left it untouched.
    std::string a, b = "?";
    EXPECT_EQ(read_free(f, text_item(a, 8), text_item(b, 16)), ReadStatus::ok);
    EXPECT_EQ(a, c.first);
    if (std::string_view(c.second) == "?") {
      EXPECT_EQ(b, "?");
    } else {
      EXPECT_EQ(b, c.second);
    }
  }
}

}  // namespace
