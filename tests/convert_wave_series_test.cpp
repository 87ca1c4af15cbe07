/*
 * Checks that each time step's wave row is taken from per-event tables of height, period and
 * direction by a 1-based event number per step, for every station, with direction narrowed from
 * double to float. The copying builder and the builder that may move its inputs must produce the
 * same three tables. The second empties its inputs only when the steps list every event exactly
 * once and in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "convert/wave_series.h"
#include "tests/support.h"

namespace {

using Ints = std::vector<std::int32_t>;
using testing_support::elements;

struct Inputs {
  context::Table<float> height, period;
  context::Table<double> direction;
};

// events x stations of distinct values: height e + 10 s, period 100 + e + 10 s.
Inputs inputs(std::int32_t events, std::int32_t stations) {
  Inputs in;
  context::create_table(in.height, events, stations, 0.0f);
  context::create_table(in.period, events, stations, 0.0f);
  context::create_table(in.direction, events, stations, 0.0);
  for (std::int32_t s = 0; s < stations; ++s) {
    for (std::int32_t e = 0; e < events; ++e) {
      // Every input value is at least 1, so a 0.0 in the output can only come from the fill for a
      // step with no event.
      in.height(e, s) = static_cast<float>(e + 1 + 10 * s);
      in.period(e, s) = static_cast<float>(100 + e + 1 + 10 * s);
      in.direction(e, s) = 123.456789012 + e + 10 * s;
    }
  }
  return in;
}

// Each step's row is its event's (an event of no input is kept at 0.0, never
// read), the direction narrowed to the nearest 4-byte real. Moving the inputs
// gives the same series; they are moved only where every step shows its own
// event, one row per step.
TEST(build_wave_series, rows_follow_series_event_inputs_moved_only_in_order) {
  struct Case {
    const char* name;
    std::int32_t events;
    Ints series_event;
    bool moved = false;
  };
  // An event outside 1 to the event count, such as 0, -1, or 3 when there are 2 events, gives a
  // row of zeros.
  const Case cases[] = {
      {"time series", 3, {1, 2, 3}, true},
      {"fewer steps than events", 3, {1, 2}},
      {"one step out of order", 3, {1, 3, 2}},
      {"a step with no event", 3, {1, 2, 0}},
      {"repetitions", 2, {1, 1}},
      {"repetitions 2 and 1 over 4 steps", 2, {1, 1, 2, 0}},
      {"shuffled", 3, {3, 0, 1, 3, 2}},
      {"no steps", 2, {}},
      {"no steps, no events", 0, {}, true},
      {"event beyond the inputs", 2, {3, -1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t stations = 2;
    const Inputs copied = inputs(c.events, stations);
    context::Table<float> h, p, d;
    convert::build_wave_series(copied.height, copied.period, copied.direction, c.series_event, h, p,
                               d);
    // Each step is one row of the output tables, and each station is one column.
    const auto steps = static_cast<std::int32_t>(c.series_event.size());
    ASSERT_EQ(h.rows, steps);
    ASSERT_EQ(h.columns, stations);
    ASSERT_EQ(p.values.size(), h.values.size());
    ASSERT_EQ(d.values.size(), h.values.size());
    for (std::int32_t s = 0; s < stations; ++s) {
      for (std::int32_t t = 0; t < steps; ++t) {
        const std::int32_t e = c.series_event[static_cast<std::size_t>(t)];
        const bool read = e >= 1 && e <= c.events;
        EXPECT_EQ(h(t, s), read ? copied.height(e - 1, s) : 0.0f);
        EXPECT_EQ(p(t, s), read ? copied.period(e - 1, s) : 0.0f);
        EXPECT_EQ(d(t, s), read ? static_cast<float>(copied.direction(e - 1, s)) : 0.0f);
      }
    }
    // 123.456789012 narrowed to the nearest float is 123.456787109375; this is checked only where
    // step 1 shows event 1.
    if (steps > 0 && c.series_event[0] == 1) {
      EXPECT_EQ(static_cast<double>(d(0, 0)), 123.456787109375);
    }

    Inputs in = inputs(c.events, stations);
    context::Table<float> mh, mp, md;
    convert::build_wave_series_moving_inputs(in.height, in.period, in.direction, c.series_event, mh,
                                             mp, md, 3);
    EXPECT_EQ(elements(mh), elements(h));
    EXPECT_EQ(elements(mp), elements(p));
    EXPECT_EQ(elements(md), elements(d));
    EXPECT_EQ(mh.rows, h.rows);
    EXPECT_EQ(mh.columns, h.columns);
    EXPECT_EQ(md.columns, d.columns);
    // Moved inputs come back empty; otherwise the inputs keep every value they held.
    EXPECT_EQ(elements(in.height), c.moved ? std::vector<float>{} : elements(copied.height));
    EXPECT_EQ(elements(in.period), c.moved ? std::vector<float>{} : elements(copied.period));
    EXPECT_EQ(in.direction.values.empty(), c.moved);
  }
}

}  // namespace
