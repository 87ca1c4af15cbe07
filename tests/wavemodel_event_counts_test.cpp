/*
 * Checks how many output events a run gets. steady_state_event_count divides the series length by
 * the time step, rounds halves away from zero, and gives no count for a zero step, an infinite
 * length, or a quotient outside the int32 range. count_output_events either copies the input count
 * and rewrites the mode flags, or takes that quotient and leaves the flags alone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "context/console.h"
#include "context/run_context.h"
#include "tests/support.h"
#include "wavemodel/event_counts.h"

namespace {

using testing_support::crlf_records;
using testing_support::written_text;

// Worked rounding: 10 / 4 = 2.5 gives 3, -10 / 4 = -2.5 gives -3, and 9 / 4 = 2.25 gives 2.
TEST(wavemodel_event_counts, steady_state_count_rounds_half_away_from_zero) {
  struct Case {
    float length, step;
    std::optional<std::int32_t> count;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The int32 edge rows: 2147483520 fits, and 2^31 does not. -2^31 is exactly the int32 minimum
  // and fits, while the next float below it does not.
  const Case cases[] = {
      {8760.0f, 1.0f, 8760},
      {8760.0f, 3.0f, 2920},
      {8760.0f, 7.0f, 1251},  // 1251.43
      {10.0f, 4.0f, 3},       // 2.5
      {-10.0f, 4.0f, -3},
      {9.0f, 4.0f, 2},  // 2.25
      {1.0f, 3.0f, 0},
      {0.0f, 5.0f, 0},
      {8760.0f, 0.0f, std::nullopt},  // the default time step
      {0.0f, 0.0f, std::nullopt},
      {-1.0f, 0.0f, std::nullopt},
      {inf, 1.0f, std::nullopt},
      {2147483520.0f, 1.0f, 2147483520},  // the largest float below 2^31
      {2147483648.0f, 1.0f, std::nullopt},
      {-2147483648.0f, 1.0f, std::numeric_limits<std::int32_t>::min()},
      {-2147483904.0f, 1.0f, std::nullopt},
      {1.0e30f, 1.0e-10f, std::nullopt},  // finite operands, overflowing quotient
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " / " << c.step);
    EXPECT_EQ(wavemodel::steady_state_event_count(c.length, c.step), c.count);
  }
}

TEST(wavemodel_event_counts, time_series_mode_keeps_input_order) {
  struct Case {
    std::int8_t krv_mode, random_order;
  };
  const Case cases[] = {{1, 1}, {1, 0}, {5, 1}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.krv_mode} << " " << int{c.random_order});
    context::RunContext ctx;
    ctx.params.krv_mode = c.krv_mode;
    ctx.params.random_order = c.random_order;
    // steady_state_event_count refuses a zero step, so an ok status here shows that this mode
    // computes no quotient.
    ctx.params.time_step_hours = 0.0f;  // no matter in this mode
    // The modes 1, 5 and -1 each expect this count to be copied unchanged to the output count.
    ctx.input_event_count = 17;
    EXPECT_EQ(wavemodel::count_output_events(ctx), context::Status::ok);
    EXPECT_EQ(ctx.output_event_count, 17);
    EXPECT_EQ(ctx.params.krv_mode, 1);
    EXPECT_EQ(ctx.params.random_order, 0);
  }
}

// Here 8760 / 3 = 2920 output events, and the input count of 17 plays no part.
TEST(wavemodel_event_counts, steady_state_mode_keeps_its_flags) {
  context::RunContext ctx;
  ctx.params.krv_mode = 0;
  ctx.params.random_order = 1;
  ctx.params.series_length_hours = 8760.0f;
  ctx.params.time_step_hours = 3.0f;
  ctx.input_event_count = 17;
  EXPECT_EQ(wavemodel::count_output_events(ctx), context::Status::ok);
  EXPECT_EQ(ctx.output_event_count, 2920);
  EXPECT_EQ(ctx.params.krv_mode, 0);
  EXPECT_EQ(ctx.params.random_order, 1);
}

}  // namespace
