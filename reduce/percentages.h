// reduce/percentages.h: each condition's percentage of occurrence in each
// period of the steady-state run, and the repetitions that run makes of them:
// it takes percentage / 100 and multiplies by its output steps, in 4-byte
// reals, rounded half away from zero.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace reduce {

// The period (0 .. periods - 1) of a month (1 .. 12): consecutive groups of
// 12 / periods months, the first starting with first_month.
int period_of(int month, int first_month, int periods);

// The repetitions the steady-state run makes of a percentage for `steps`
// output steps.
std::int32_t repetitions(float percent, std::int32_t steps);

// The 4-byte percentage nearest 100 count / steps whose repetitions for
// `steps` are exactly `count`.
float percent_for_count(std::int32_t count, std::int32_t steps);

struct PeriodTable {
  int conditions = 0, periods = 0;
  std::vector<float> percent;         // [condition * periods + period]
  std::vector<std::int32_t> repeats;  // the same, with steps only
  std::vector<std::int64_t> period_records;
  std::optional<std::int32_t> steps;
  float at(int condition, int period) const {
    return percent[static_cast<std::size_t>(condition * periods + period)];
  }
  // The weight the steady-state run gives the condition in the period:
  // percentage / 100, or with steps the repetitions / steps.
  double weight(int condition, int period) const;
};

// (100 / periods) x (records of the period in the condition) / (records of
// the period); a period without records takes the shares of the whole
// series. With steps, repetitions by largest remainders that add up to
// steps / periods in each period, and the percentages that give them.
PeriodTable period_percentages(std::span<const std::int32_t> condition_of,
                               std::span<const std::uint8_t> month, int conditions, int periods,
                               int first_month, std::optional<std::int32_t> steps);

}  // namespace reduce
