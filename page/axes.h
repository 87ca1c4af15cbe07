// page/axes.h: the axes of a page's charts: round steps, the ticks of a range
// (bounded, whatever the numbers), and a value axis with its grid lines.
#pragma once

#include <cstddef>
#include <cstdint>

#include "page/markup.h"

namespace page {

// A round step (1, 2 or 5 times a power of ten) of at least range / parts.
double nice_step(double range, int parts);

// The ticks start, start + step, ... up to end, each the one before plus the
// step. None when the step is not positive, the values are not finite, or
// there would be more than max_ticks of them: no geometry of a run makes a
// tick loop walk without end or write without bound.
inline constexpr std::int64_t max_ticks = 1000;
struct TickRange {
  double start = 0.0, step = 1.0;
  std::int64_t count = 0;
};
TickRange ticks_from(double start, double end, double step);

// Every n-th of `count` items so that about `parts` remain (a round n, at
// least 1).
std::size_t every_nth(double count, int parts);

// Value ticks from `low` to `max_value` every `step` along the left of a plot
// `height` high from `top`, with grid lines across to `right`.
void write_value_axis(Page& page, double left, double top, double height, double max_value,
                      double step, double low = 0.0, double right = 1000.0);

}  // namespace page
