// physics/transport.h: the longshore sand transport a wave would drive: the
// wave brought to breaking over straight, parallel
// depth contours (energy flux conserved toward the shore, Snell's law, shallow
// water at breaking), then three bulk formulas (CERC, Kamphuis 1991, van Rijn
// 2014), summed to yearly rates; the same CERC rate for the shore normal
// turned step by step, whose zero is the station's equilibrium orientation;
// and the initial shoreline change its gradient along the coast implies.
// Every rate is a potential transport: sand everywhere, nothing sheltered.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "physics/breaking.h"

namespace physics {

inline constexpr double sand_density = 2650.0;                // kg/m^3
inline constexpr double seconds_per_year = 365.25 * 86400.0;  // s
inline constexpr double default_cerc_coefficient = 0.39;      // K, Hs form

// The sediment and beach the formulas take, with where each value came from
// ("D50", "the *.dun file's BERM: record", "default", ...).
struct SedimentParameters {
  double d50_mm = 0.2, slope = 0.03, breaker_index = 0.72, porosity = 0.4;
  std::optional<double> berm_height, closure_depth;  // m
  double cerc_coefficient = default_cerc_coefficient;
  std::string d50_source = "default", slope_source = "default", breaker_source = "default",
              porosity_source = "default", berm_source, closure_source, cerc_source = "default";
};

// The CERC formula's factor K rho sqrt(g) / (16 sqrt(gamma) (rho_s - rho)
// (1 - p)): the rate is this times Hb^2.5 sin 2 theta_b.
double cerc_factor(const SedimentParameters& p);

// Bulk volume transport rates (m^3/s, pores included) of a breaking wave of
// period tp; the sign of sin 2 theta_b gives the direction (positive: toward
// increasing alongshore distance).
double cerc_rate(const Breaking& b, const SedimentParameters& p);
double kamphuis_rate(const Breaking& b, double tp, const SedimentParameters& p);
double van_rijn_rate(const Breaking& b, const SedimentParameters& p);

// The formulas' factors that depend on the sediment and the beach alone,
// worked once for a loop over many waves.
struct TransportCoefficients {
  double cerc = 0.0, kamphuis = 0.0, van_rijn = 0.0;
};
TransportCoefficients transport_coefficients(const SedimentParameters& p);
double cerc_rate(const Breaking& b, const TransportCoefficients& k);
double kamphuis_rate(const Breaking& b, double tp, const TransportCoefficients& k);
double van_rijn_rate(const Breaking& b, const TransportCoefficients& k);

// Yearly rates, m^3/yr: right toward increasing alongshore distance, left
// the other way (negative).
struct YearlyRates {
  double right = 0.0, left = 0.0;
  double net() const { return right + left; }
  double gross() const { return right - left; }
};

// The shore normal turned by -45, -40, ..., 45 degrees for the equilibrium
// curve.
inline constexpr int rotation_count = 19;
inline constexpr double rotation_step = 5.0;
inline constexpr double first_rotation = -45.0;

// The rotation where the curve of net rates at first_rotation + k
// rotation_step crosses zero (zero_crossing, physics/curve_zero.h).
std::optional<double> zero_rotation(const std::array<double, rotation_count>& net);

// Stations whose alongshore distances differ by less than this (m) stand at
// one place: no gradient between them (dQ over a length of rounding would be
// a rate of 1e15 m/yr).
inline constexpr double same_place = 0.001;

// The initial shoreline change between two stations along the coast, m/yr:
// -(dQ/dx) / (berm height + closure depth), with Q the CERC net rates
// (m^3/yr) at alongshore distances x (m). Nothing for an interval shorter
// than same_place or without both heights.
std::optional<double> shoreline_change_rate(double q0, double x0, double q1, double x1,
                                            const SedimentParameters& p);

}  // namespace physics
