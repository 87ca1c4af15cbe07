// reduce/quality.h: how faithful a set of conditions is to its series: the
// rates the steady-state run of the frequency file gives against the
// series' own, at the normal, over turned normals and period by period.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "reduce/percentages.h"
#include "reduce/reduction.h"

namespace reduce {

inline constexpr double curve_error_span = 40.0;  // degrees each side
inline constexpr double hs_quantiles[] = {0.5, 0.9, 0.99};

struct Quality {
  double full_net = 0.0, full_gross = 0.0, reduced_net = 0.0, reduced_gross = 0.0;  // m^3/yr
  double net_error = 0.0, gross_error = 0.0, curve_error = 0.0;  // % of the full gross
  Curve full_curve{}, reduced_curve{};
  std::optional<double> full_equilibrium, reduced_equilibrium;  // rotation, degrees
  std::vector<double> period_full, period_reduced;              // net rate of each period
  double period_rmse = 0.0;                                     // % of the full gross
  double period_weighting = 0.0;  // the net error the periods' equal weights alone make, %
  double flux_direction_full = 0.0, flux_direction_reduced = 0.0, flux_direction_error = 0.0;
  std::array<double, 3> hs_full{}, hs_reduced{};
  // Reduced less full, nothing where either is missing.
  std::optional<double> equilibrium_error() const {
    if (!full_equilibrium || !reduced_equilibrium)
      return std::nullopt;
    return *reduced_equilibrium - *full_equilibrium;
  }
};

Quality quality_of(const Reduction& red, const PeriodTable& t, const Series& s,
                   const RecordRates& r, int first_month);

}  // namespace reduce
