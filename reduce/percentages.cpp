/*
 * Counts the records of each condition in each period and turns those counts into percentages of
 * occurrence. Without steps the percentages are stored directly. With steps, each period first
 * gets whole repetitions by largest remainders, and each count is then paired with a 4-byte
 * percentage that the run's own arithmetic, copied by repetitions, turns back into that count.
 * PeriodTable::weight reads whichever form the table holds.
 */
#include "reduce/percentages.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace reduce {

int period_of(int month, int first_month, int periods) {
  // Example: first_month 10 and 4 periods of 3 months; February gives (2 - 10 + 12) % 12 = 4, and
  // 4 / 3 = period 1.
  return ((month - first_month + 12) % 12) / (12 / periods);
}

std::int32_t repetitions(float percent, std::int32_t steps) {
  // Fraction and product stay in float, then std::round rounds half away from zero: 12.5 percent
  // of 1000 steps is 125.
  const float fraction = percent / 100.0f;
  const float product = fraction * static_cast<float>(steps);
  return static_cast<std::int32_t>(std::round(product));
}

float percent_for_count(std::int32_t count, std::int32_t steps) {
  const float start = static_cast<float>(100.0 * count / steps);
  // The nearest 4-byte real seldom misses; the next few on either side are
  // tried when it does.
  float up = start, down = start;
  // Up and down each move one float per pass, with up tried first; if 64 passes find no match, the
  // nearest float is returned anyway.
  for (int k = 0; k < 64; ++k) {
    if (repetitions(up, steps) == count)
      return up;
    if (repetitions(down, steps) == count)
      return down;
    up = std::nextafter(up, 1e30f);
    down = std::nextafter(down, -1e30f);
  }
  return start;
}

double PeriodTable::weight(int condition, int period) const {
  if (steps)
    return static_cast<double>(repeats[static_cast<std::size_t>(condition * periods + period)]) /
           *steps;
  return at(condition, period) / 100.0;
}

PeriodTable period_percentages(std::span<const std::int32_t> condition_of,
                               std::span<const std::uint8_t> month, int conditions, int periods,
                               int first_month, std::optional<std::int32_t> steps) {
  PeriodTable t;
  t.conditions = conditions;
  t.periods = periods;
  t.steps = steps;
  const auto cells = static_cast<std::size_t>(conditions * periods);
  std::vector<std::int64_t> count(cells, 0), whole(static_cast<std::size_t>(conditions), 0);
  t.period_records.assign(static_cast<std::size_t>(periods), 0);
  for (std::size_t k = 0; k < condition_of.size(); ++k) {
    const int p = period_of(month[k], first_month, periods);
    ++count[static_cast<std::size_t>(condition_of[k] * periods + p)];
    ++whole[static_cast<std::size_t>(condition_of[k])];
    ++t.period_records[static_cast<std::size_t>(p)];
  }
  // A period with no records takes each condition's share of the whole series instead of dividing
  // by zero.
  const auto total = static_cast<double>(condition_of.size());
  // The share of condition e within period p.
  const auto share = [&](int e, int p) {
    const auto n = static_cast<double>(t.period_records[static_cast<std::size_t>(p)]);
    return n > 0.0 ? static_cast<double>(count[static_cast<std::size_t>(e * periods + p)]) / n
                   : static_cast<double>(whole[static_cast<std::size_t>(e)]) / total;
  };
  t.percent.assign(cells, 0.0f);
  if (!steps) {
    for (int e = 0; e < conditions; ++e)
      for (int p = 0; p < periods; ++p)
        t.percent[static_cast<std::size_t>(e * periods + p)] =
            static_cast<float>(100.0 / periods * share(e, p));
    return t;
  }
  t.repeats.assign(cells, 0);
  // Integer division drops the remainder of steps: 1000 steps in 12 periods give blocks of 83, so
  // 996 repetitions in all.
  const std::int32_t block = *steps / periods;
  std::vector<double> remainder(static_cast<std::size_t>(conditions));
  std::vector<int> order(static_cast<std::size_t>(conditions));
  for (int p = 0; p < periods; ++p) {
    std::int32_t given = 0;
    for (int e = 0; e < conditions; ++e) {
      const double ideal = block * share(e, p);
      const double floor = std::floor(ideal);
      t.repeats[static_cast<std::size_t>(e * periods + p)] = static_cast<std::int32_t>(floor);
      remainder[static_cast<std::size_t>(e)] = ideal - floor;
      given += static_cast<std::int32_t>(floor);
    }
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return remainder[static_cast<std::size_t>(a)] > remainder[static_cast<std::size_t>(b)];
    });
    // Hands out the missing repetitions one each to the largest remainders, and ties go to the
    // lower condition because the sort is stable. Ideals of 41.5 and 41.5 in a block of 83 give 42
    // and 41.
    for (std::int32_t k = 0; given < block && k < conditions; ++k, ++given)
      ++t.repeats[static_cast<std::size_t>(order[static_cast<std::size_t>(k)] * periods + p)];
    for (int e = 0; e < conditions; ++e) {
      const auto at = static_cast<std::size_t>(e * periods + p);
      t.percent[at] = percent_for_count(t.repeats[at], *steps);
    }
  }
  return t;
}

}  // namespace reduce
