/*
 * Computes chart axis steps and ticks and writes a value axis as SVG markup to a Page. nice_step
 * picks a round step, ticks_from counts ticks by repeated addition under a bound, and
 * write_value_axis combines both to place grid lines and labels.
 */
#include "page/axes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace page {

double nice_step(double range, int parts) {
  // Zero, negative, NaN or infinite ranges fall back to a step of 1.
  if (!(range > 0.0) || !std::isfinite(range))
    return 1.0;
  const double rough = range / parts;
  // E.g. range 37, parts 5: rough 7.4, power 1, and the first m with m ≥ 7.4 is 10, giving 10.
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    // The 1e-9 slack keeps a rough value equal to a round step up to rounding from jumping to the
    // next one.
    if (m * power >= rough * (1 - 1e-9))
      return m * power;
  }
  return 10.0 * power;
}

TickRange ticks_from(double start, double end, double step) {
  TickRange t{start, step, 0};
  if (!(step > 0.0) || !std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step))
    return t;
  // Checked before the loop; the negated comparison also rejects a NaN quotient.
  if (!((end - start) / step < static_cast<double>(max_ticks)))
    return t;
  // Counted as the ticks are made, by adding: the same values as they get.
  for (double v = start; v <= end && t.count <= max_ticks; v += step) ++t.count;
  if (t.count > max_ticks)
    t.count = 0;
  return t;
}

std::size_t every_nth(double count, int parts) {
  const double step = nice_step(count, parts);
  return step >= 1.0 && step < 1e15 ? static_cast<std::size_t>(step) : 1;
}

void write_value_axis(Page& page, double left, double top, double height, double max_value,
                      double step, double low, double right) {
  page << "<g class=\"axis\">";
  // Starts at the lowest multiple of step at or above low (low -3, step 2: -2). The end is raised
  // by 1e-9 so a max_value on a multiple still gets its tick.
  const TickRange ticks = ticks_from(std::ceil(low / step) * step, max_value * (1 + 1e-9), step);
  const double largest = std::max(std::abs(low), std::abs(max_value));
  double v = ticks.start;
  // v advances by the same additions ticks_from counted with, so the count matches the values
  // drawn.
  for (std::int64_t k = 0; k < ticks.count; ++k, v += step) {
    const double y = top + height * (1.0 - (v - low) / (max_value - low));
    page << "<path class=\"gridline\" d=\"M" << Num{left} << " " << Num{y} << "h"
         << Num{right - left} << "\"/><text class=\"left\" x=\"" << Num{left - 5} << "\" y=\""
         << Num{y + 4} << "\">" << Text{tick_text(v, largest)} << "</text>";
  }
  page << "</g>\r\n";
}

}  // namespace page
