/*
 * Works the longshore transport formulas for a breaking wave. transport_coefficients folds the
 * sediment and beach values into one factor per formula. Each rate multiplies its factor by powers
 * of Hb, and of tp for Kamphuis, and by sin 2 theta_b = 2 sin cos, which carries the direction.
 * The SedimentParameters overloads recompute the coefficients on every call. The file also finds
 * the equilibrium rotation and turns a rate gradient into shoreline change.
 */
#include "physics/transport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "physics/curve_zero.h"
#include "physics/wave_physics.h"

namespace physics {
namespace {

double porosity_factor(const SedimentParameters& p) {
  return 1.0 - p.porosity;
}

}  // namespace

double cerc_factor(const SedimentParameters& p) {
  return p.cerc_coefficient * water_density * std::sqrt(gravity) /
         (16.0 * std::sqrt(p.breaker_index) * (sand_density - water_density) * porosity_factor(p));
}

TransportCoefficients transport_coefficients(const SedimentParameters& p) {
  // D50 arrives in millimetres. The Kamphuis and van Rijn factors divide by the bulk density of
  // the packed sand, rho_s (1 - porosity).
  const double d50 = p.d50_mm / 1000.0;  // m
  const double bulk = sand_density * porosity_factor(p);
  return {cerc_factor(p), 2.27 * std::pow(p.slope, 0.75) * std::pow(d50, -0.25) / bulk,
          0.00018 * sand_density * std::sqrt(gravity) * std::pow(p.slope, 0.4) *
              std::pow(d50, -0.6) / bulk};
}

double cerc_rate(const Breaking& b, const TransportCoefficients& k) {
  return k.cerc * b.height * b.height * std::sqrt(b.height) * 2.0 * b.sin_theta * b.cos_theta;
}

double kamphuis_rate(const Breaking& b, double tp, const TransportCoefficients& k) {
  const double s = 2.0 * b.sin_theta * b.cos_theta;
  // The power 0.6 is taken of |sin 2 theta| with the sign put back, since pow of a negative base
  // to 0.6 gives NaN.
  return k.kamphuis * b.height * b.height * tp * std::sqrt(tp) *
         std::copysign(std::pow(std::abs(s), 0.6), s);
}

double van_rijn_rate(const Breaking& b, const TransportCoefficients& k) {
  const double s = 2.0 * b.sin_theta * b.cos_theta;
  return k.van_rijn * std::pow(b.height, 3.1) * s;
}

double cerc_rate(const Breaking& b, const SedimentParameters& p) {
  return cerc_rate(b, transport_coefficients(p));
}

double kamphuis_rate(const Breaking& b, double tp, const SedimentParameters& p) {
  return kamphuis_rate(b, tp, transport_coefficients(p));
}

double van_rijn_rate(const Breaking& b, const SedimentParameters& p) {
  return van_rijn_rate(b, transport_coefficients(p));
}

std::optional<double> zero_rotation(const std::array<double, rotation_count>& net) {
  return zero_crossing(net, first_rotation, rotation_step);
}

std::optional<double> shoreline_change_rate(double q0, double x0, double q1, double x1,
                                            const SedimentParameters& p) {
  // The negated comparison also refuses a NaN distance. A missing berm height or closure depth
  // gives no rate.
  if (!(std::abs(x1 - x0) >= same_place) || !p.berm_height || !p.closure_depth)
    return std::nullopt;
  const double active = *p.berm_height + *p.closure_depth;
  if (!(active > 0.0))
    return std::nullopt;
  // The result is positive where transport falls along the coast: Q 1000 at 0 m and 500 at 100 m,
  // with an active height of 5 m, give -(-5) / 5 = 1 m/yr.
  return -((q1 - q0) / (x1 - x0)) / active;
}

}  // namespace physics
