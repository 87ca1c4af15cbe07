// reduce/reduction.h: the representative conditions of a series by one
// method: the wave conditions, then the calm one, and the condition of every
// record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reduce/binning.h"
#include "reduce/options.h"
#include "reduce/series.h"
#include "reduce/wave_rates.h"

namespace reduce {

struct Condition {
  double hs = 0.0, tp = 0.0, dir = 0.0;  // as written: 4, 2 and 3 decimals
  double theta = 0.0;                    // to the normal
  double q = 0.0;                        // rate at the normal, m^3/yr
  std::int64_t records = 0;
  bool calm = false;
  bool solved = false;  // rate and its change reproduced (transport, kmeans)
  Curve curve{};        // rate at each curve rotation
};

struct Reduction {
  Method method = Method::transport;
  std::vector<Condition> conditions;       // the calm one last
  std::vector<std::int32_t> condition_of;  // of each good record
  std::vector<double> direction_edges;     // compass bearings between direction bins
};

// The records that carry waves toward the shore (Hs > 0, |theta| < 90).
std::vector<std::uint32_t> wave_records(const Series& s, const RecordRates& r);

Reduction reduce_by(Method method, const ReduceOptions& o, const Series& s, const RecordRates& r,
                    const RateModel& m);

// Hs (m) and theta (degrees, on the side of q_mean's sign) of a wave of
// period tp whose rate is q_mean and whose change of rate from a rotation of
// -5 to +5 degrees is dq_mean; nothing where no angle gives that change.
struct Solved {
  double hs = 0.0, theta = 0.0;
};
std::optional<Solved> solve_representative(const RateModel& m, double tp, double q_mean,
                                           double dq_mean);
// The Hs whose rate at theta is q (same sign as theta); 0 for none.
double height_for_rate(const RateModel& m, double tp, double theta, double q);

}  // namespace reduce
