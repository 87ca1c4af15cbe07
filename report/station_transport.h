// report/station_transport.h: the longshore sand transport the waves of one
// station's output series would drive, summed to yearly rates by the three
// formulas of physics/transport.h, and the CERC net rate for the shore normal
// turned step by step, whose zero is the station's equilibrium orientation.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "physics/transport.h"

namespace report {

using physics::rotation_count;
using physics::SedimentParameters;
using physics::YearlyRates;

struct StationTransport {
  std::int64_t transporting_steps = 0;
  double breaking_at_station_percent = 0.0;  // of the transporting steps
  double mean_breaking_height = 0.0;         // over the transporting steps, m
  YearlyRates cerc, kamphuis, van_rijn;
  std::array<double, rotation_count> cerc_net_turned{};  // m^3/yr for each rotation
  std::optional<double> equilibrium_rotation;            // degrees
};

// One station's transport over its output series (Dunelot directions:
// relative to the shore normal), depth h0 at its cell. Bad steps (see
// bad_step) are left out; steps that move no sand (calm, offshore-directed,
// no depth) count as zero in the yearly means. kd: the series' dispersion
// roots at h0 (physics::dispersion_roots), worked here when not given.
StationTransport station_transport(std::span<const float> height, std::span<const float> period,
                                   std::span<const float> direction, double h0,
                                   const SedimentParameters& p, std::span<const double> kd = {});

}  // namespace report
