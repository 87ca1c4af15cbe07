// physics/turned_transport.h: the CERC rate of one wave for a fan of turned
// shore normals, several normals worked at once (see transport.h).
#pragma once

#include "physics/breaking.h"

namespace physics {

inline constexpr int turned_lanes = 20;  // rotation_count, rounded up

// The CERC rate (m^3/s) of one wave for each of turned_lanes shore normals
// turned by phi, given by their sines and cosines (a lane with cos -2 is
// never reached): lane l has cerc_rate(break_wave(theta - phi_l)) with
// cerc_factor as transport.h gives it, the same solve and decisions, to a few
// parts in 1e13 (k Hb^2.5 sin 2 theta_b written as 2 k F sin(theta_b), the
// same at the root). Normals the wave reaches from behind (cos(theta - phi)
// <= 0) get 0. The wave is given by its values at the station
// (wave_at_station), worked once for all the turns of a step.
void turned_cerc(const WaveAtStation& w, double sin0, double cos0, double cerc_factor,
                 const double (&sin_phi)[turned_lanes], const double (&cos_phi)[turned_lanes],
                 double (&q)[turned_lanes]);
// The same from the wave's height, speeds, depth and breaker index.
void turned_cerc(double hs0, double sin0, double cos0, double c0, double cg0, double h0,
                 double breaker_index, double cerc_factor, const double (&sin_phi)[turned_lanes],
                 const double (&cos_phi)[turned_lanes], double (&q)[turned_lanes]);

}  // namespace physics
