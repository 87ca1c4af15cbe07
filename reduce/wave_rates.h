// reduce/wave_rates.h: the CERC potential rate (m^3/yr) a wave of the series
// drives at the shore the options describe, at the shore normal and with the
// normal turned: the run report's physics (physics/transport.h), with the
// series' depth or deep water.
#pragma once

#include <array>
#include <cstddef>

#include "physics/turned_transport.h"
#include "reduce/options.h"
#include "reduce/series.h"

namespace reduce {

// The rotations of the net-rate curve: -45 to 45 degrees in steps of 1.
inline constexpr int curve_points = 91;
inline constexpr int first_curve_rotation = -45;
inline constexpr int curve_calls =
    (curve_points + physics::turned_lanes - 1) / physics::turned_lanes;
using Curve = std::array<double, curve_points>;

struct RateModel {
  double normal = 0.0;
  double h0 = 0.0;  // infinite: deep water
  double gamma = 0.72;
  double cerc_factor = 0.0;
  // The rotations' sines and cosines in lanes of turned_cerc; lanes past the
  // last rotation are never reached (cos -2).
  double sin_phi[curve_calls][physics::turned_lanes] = {};
  double cos_phi[curve_calls][physics::turned_lanes] = {};
};
RateModel rate_model(const ReduceOptions& o);

// normal - dir brought into (-180, 180]: positive for waves from the left
// looking seaward.
double shore_angle(double normal, double dir);

// The rate at angle theta to the normal; 0 for a calm or offshore wave.
double cerc_rate(const RateModel& m, double hs, double tp, double theta);
// Adds the rate at theta + each curve rotation to `sum` (m^3/yr).
void add_curve(const RateModel& m, double hs, double tp, double theta, double weight, Curve& sum);

// Of every good record: its angle, its rate at the normal and the change
// of that rate from a rotation of -5 to one of +5 degrees; the series' curve.
struct RecordRates {
  std::vector<double> theta, q, dq;
  Curve curve{};  // mean over the records
  double net = 0.0, gross = 0.0;
};
RecordRates record_rates(const RateModel& m, const Series& s);

inline constexpr double change_rotation = 5.0;  // degrees, each side

}  // namespace reduce
