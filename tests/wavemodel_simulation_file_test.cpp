/*
 * Checks that read_simulation_file skips a leading name and reads the grid origin x, origin y and
 * azimuth. Each layout of the text must give the same three values.
 */
#include <gtest/gtest.h>

#include "tests/support.h"
#include "textio/record_file.h"
#include "wavemodel/simulation_file.h"

namespace {

TEST(wavemodel_simulation_file, name_then_origin_and_azimuth) {
  struct Case {
    const char* what;
    const char* text;
  };
  // The rows cover values after the third, which are ignored, commas, blank records, a quoted
  // name, and the Fortran exponent form 4.0D6.
  const Case cases[] = {
      {"one record, later values ignored", "bay 500000.0 4000000.0 30.0 7 8\nx\n"},
      {"name alone on the first record", "bay\n500000.0 4000000.0 30.0\n"},
      {"a long quoted name", "'a very long name' 500000.0, 4000000.0, 30.0\n"},
      {"numbers over several records", "bay 500000.0\n\n4.0D6\n3.0e1 x\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto f = textio::records_from_text("case.sim", c.text);
    const wavemodel::WaveGridPlacement g = wavemodel::read_simulation_file(f);
    EXPECT_EQ(g.wave_origin_x, 500000.0);
    EXPECT_EQ(g.wave_origin_y, 4000000.0);
    EXPECT_EQ(g.wave_azimuth, 30.0);
  }
}

}  // namespace
