/*
 * Groups the records that carry waves toward the shore in one of four ways. transport_bins and
 * flux_bins weight each record, by its absolute rate q or by Hs² Tp, and pass positions into
 * `waves` to bin_two_ways. bin_two_ways cuts them by angle into runs of equal weight with
 * equal_weight_parts, then cuts each run by Hs the same way. fixed_bins uses equal widths instead
 * of equal weights. kmeans_clusters groups by distance in a scaled (Hs, Tp, direction) space. Each
 * returns a Grouping: a group per record, the group count and, for the bins, the angles between
 * direction bins.
 */
#include "reduce/binning.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "physics/wave_physics.h"

namespace reduce {
namespace {

// Sorts the positions `at` (into waves) by key.
template <typename Key>
void sort_by(std::vector<std::uint32_t>& at, Key key) {
  // A stable sort keeps records with equal keys in their earlier order, so ties get the same parts
  // from one run to the next.
  std::stable_sort(at.begin(), at.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
}

// Splits the positions `at` by angle into `dbins` runs of equal weight, each
// by Hs into `hbins`; groups numbered from `first`.
void bin_two_ways(std::vector<std::uint32_t> at, std::span<const std::uint32_t> waves,
                  const Series& s, const RecordRates& r, std::span<const double> weight, int dbins,
                  int hbins, Grouping& g) {
  // A side given no direction bins (left_bins or right_bins 0 in transport_bins) adds no groups
  // here and no edges.
  if (at.empty() || dbins < 1)
    return;
  sort_by(at, [&](std::uint32_t k) { return r.theta[waves[k]]; });
  std::vector<double> w(at.size());
  for (std::size_t k = 0; k < at.size(); ++k) w[k] = weight[at[k]];
  // dpart never decreases along the sorted records, because the weights are not negative, so each
  // direction bin is one contiguous run of `at`.
  const std::vector<std::int32_t> dpart = equal_weight_parts(w, dbins);
  std::size_t start = 0;
  for (int d = 0; d < dbins; ++d) {
    std::size_t end = start;
    while (end < at.size() && dpart[end] == d) ++end;
    // The edge between two direction bins is halfway between the last angle of one and the first
    // of the next. It is pushed only when the run is not empty and is not the first.
    if (end > start && start > 0)
      g.direction_edges.push_back(0.5 *
                                  (r.theta[waves[at[start - 1]]] + r.theta[waves[at[start]]]));
    std::vector<std::uint32_t> bin(at.begin() + static_cast<std::ptrdiff_t>(start),
                                   at.begin() + static_cast<std::ptrdiff_t>(end));
    sort_by(bin, [&](std::uint32_t k) { return s.hs[waves[k]]; });
    std::vector<double> bw(bin.size());
    for (std::size_t k = 0; k < bin.size(); ++k) bw[k] = weight[bin[k]];
    const std::vector<std::int32_t> hpart = equal_weight_parts(bw, hbins);
    // Group numbers run on from the groups already made, so the height bins of direction bin d
    // follow those of bin d-1.
    for (std::size_t k = 0; k < bin.size(); ++k) g.group[bin[k]] = g.groups + hpart[k];
    // The count grows by hbins even when a direction run or a height part gets no records, so
    // `groups` can include empty groups.
    g.groups += hbins;
    start = end;
  }
}

std::vector<std::uint32_t> positions(std::size_t n) {
  std::vector<std::uint32_t> at(n);
  std::iota(at.begin(), at.end(), 0u);
  return at;
}

}  // namespace

// Example: weights 1, 1, 2 into 2 parts have total 4 and midpoints 0.125, 0.375 and 0.75, so the
// parts are 0, 0, 1. With a total of 0 the items are cut by count instead.
std::vector<std::int32_t> equal_weight_parts(std::span<const double> weight, int parts) {
  const double total = std::accumulate(weight.begin(), weight.end(), 0.0);
  std::vector<std::int32_t> part(weight.size(), 0);
  double before = 0.0;
  for (std::size_t k = 0; k < weight.size(); ++k) {
    const double mid = total > 0.0
                           ? (before + 0.5 * weight[k]) / total
                           : (static_cast<double>(k) + 0.5) / static_cast<double>(weight.size());
    // The midpoint is below 1, so the cap to parts - 1 only catches rounding.
    part[k] = std::min(parts - 1, static_cast<std::int32_t>(mid * parts));
    before += weight[k];
  }
  return part;
}

Grouping transport_bins(std::span<const std::uint32_t> waves, const Series& s, const RecordRates& r,
                        int direction_bins, int height_bins) {
  Grouping g;
  g.group.assign(waves.size(), 0);
  std::vector<double> weight(waves.size());
  std::vector<std::uint32_t> left, right;  // theta < 0, theta >= 0
  double left_q = 0.0, right_q = 0.0;
  for (std::size_t k = 0; k < waves.size(); ++k) {
    weight[k] = std::abs(r.q[waves[k]]);
    if (r.theta[waves[k]] < 0.0) {
      left.push_back(static_cast<std::uint32_t>(k));
      left_q += weight[k];
    } else {
      right.push_back(static_cast<std::uint32_t>(k));
      right_q += weight[k];
    }
  }
  // Equal numbers of direction bins each side; an odd one to the side that
  // moves more, all of them to the only side that moves any.
  int left_bins = direction_bins / 2, right_bins = direction_bins - left_bins;
  // With 5 direction bins the split is left 2, right 3, or left 3, right 2 when the left side
  // moves more.
  if (direction_bins % 2 != 0 && left_q > right_q)
    std::swap(left_bins, right_bins);
  // `!(x > 0)` also catches a total that is not a number. When both totals are 0, every record
  // goes right, and equal_weight_parts then cuts by count.
  if (!(left_q > 0.0)) {
    right_bins = direction_bins;
    left_bins = 0;
    right.insert(right.end(), left.begin(), left.end());
    left.clear();
  } else if (!(right_q > 0.0)) {
    left_bins = direction_bins;
    right_bins = 0;
    left.insert(left.end(), right.begin(), right.end());
    right.clear();
  }
  bin_two_ways(left, waves, s, r, weight, left_bins, height_bins, g);
  if (!left.empty() && !right.empty())
    g.direction_edges.push_back(0.0);
  bin_two_ways(right, waves, s, r, weight, right_bins, height_bins, g);
  return g;
}

Grouping flux_bins(std::span<const std::uint32_t> waves, const Series& s, const RecordRates& r,
                   int direction_bins, int height_bins) {
  Grouping g;
  g.group.assign(waves.size(), 0);
  // The deep-water energy flux rho g^2 Hs^2 Tp / (64 pi), but for its factor.
  std::vector<double> weight(waves.size());
  for (std::size_t k = 0; k < waves.size(); ++k) {
    const double hs = s.hs[waves[k]];
    weight[k] = hs * hs * s.tp[waves[k]];
  }
  // All records are binned together, with no split at the normal, so the only direction edges are
  // those that bin_two_ways finds.
  bin_two_ways(positions(waves.size()), waves, s, r, weight, direction_bins, height_bins, g);
  return g;
}

Grouping fixed_bins(std::span<const std::uint32_t> waves, const Series& s, const RecordRates& r,
                    int direction_bins, int height_bins) {
  Grouping g;
  g.group.assign(waves.size(), 0);
  float highest = 0.0f;
  for (const std::uint32_t k : waves) highest = std::max(highest, s.hs[k]);
  const double dwidth = 180.0 / direction_bins;
  // Example: 4 direction bins are 45° wide with edges at -45, 0 and 45. A theta of 10 gives (100 /
  // 45) = 2.2, which is bin 2.
  for (int d = 1; d < direction_bins; ++d) g.direction_edges.push_back(-90.0 + d * dwidth);
  for (std::size_t k = 0; k < waves.size(); ++k) {
    const int d =
        std::clamp(static_cast<int>((r.theta[waves[k]] + 90.0) / dwidth), 0, direction_bins - 1);
    const int h =
        std::clamp(static_cast<int>(s.hs[waves[k]] / highest * height_bins), 0, height_bins - 1);
    g.group[k] = d * height_bins + h;
  }
  g.groups = direction_bins * height_bins;
  return g;
}

Grouping kmeans_clusters(std::span<const std::uint32_t> waves, const Series& s, int clusters) {
  Grouping g;
  const std::size_t n = waves.size();
  g.group.assign(n, 0);
  if (n == 0)
    return g;
  float hlow = std::numeric_limits<float>::max(), hhigh = 0.0f, tlow = hlow, thigh = 0.0f;
  for (const std::uint32_t k : waves) {
    hlow = std::min(hlow, s.hs[k]);
    hhigh = std::max(hhigh, s.hs[k]);
    tlow = std::min(tlow, s.tp[k]);
    thigh = std::max(thigh, s.tp[k]);
  }
  // A span of 1 where every record has the same Hs or Tp puts that feature at 0 for all records
  // and avoids dividing by zero.
  const float hspan = hhigh > hlow ? hhigh - hlow : 1.0f,
              tspan = thigh > tlow ? thigh - tlow : 1.0f;
  constexpr int dims = 4;
  std::vector<float> x(n * dims);
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint32_t i = waves[k];
    const double a = s.dir[i] * physics::degree;
    x[k * dims] = (s.hs[i] - hlow) / hspan;
    x[k * dims + 1] = (s.tp[i] - tlow) / tspan;
    // Cosine and sine put the direction on a circle, so 359° and 1° are close. Each is scaled from
    // [-1, 1] to [0, 1] to match Hs and Tp.
    x[k * dims + 2] = static_cast<float>(0.5 + 0.5 * std::cos(a));
    x[k * dims + 3] = static_cast<float>(0.5 + 0.5 * std::sin(a));
  }
  const auto distance = [&](std::size_t k, const float* c) {
    float d = 0.0f;
    for (int j = 0; j < dims; ++j) {
      const float e = x[k * dims + j] - c[j];
      d += e * e;
    }
    return d;
  };
  const int k_count =
      static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(clusters), n));
  std::vector<float> centre(static_cast<std::size_t>(k_count) * dims);
  // Seeds: the highest wave, then each time the record farthest from every seed.
  std::size_t first = 0;
  // With equal heights the earliest record is kept, because the comparison is strict.
  for (std::size_t k = 1; k < n; ++k) {
    if (s.hs[waves[k]] > s.hs[waves[first]])
      first = k;
  }
  std::vector<float> nearest(n, std::numeric_limits<float>::max());
  std::size_t seed = first;
  // After each new centre, nearest holds each record's squared distance to its closest seed so
  // far, and the record farthest from all seeds becomes the next seed. The seed picked after the
  // last centre goes unused. When records repeat, the farthest distance can be 0 and centres can
  // coincide.
  for (int c = 0; c < k_count; ++c) {
    std::copy_n(&x[seed * dims], dims, &centre[static_cast<std::size_t>(c) * dims]);
    float farthest = -1.0f;
    for (std::size_t k = 0; k < n; ++k) {
      nearest[k] = std::min(nearest[k], distance(k, &centre[static_cast<std::size_t>(c) * dims]));
      if (nearest[k] > farthest) {
        farthest = nearest[k];
        seed = k;
      }
    }
  }
  // Lloyd's iteration ends when at most one record in 200 changes cluster,
  // or after 100 rounds: on overlapping wave climates the last rounds move a
  // few hundred records each for a long time (30 years hourly: 100 rounds
  // and still moving, 0.7 s; this rule stops after about 35).
  constexpr int most_rounds = 100;
  // Example: with 1000 records, iteration stops once 5 or fewer records change cluster in a round.
  const std::size_t few_moves = n / 200;
  std::vector<double> sum(centre.size());
  std::vector<std::int64_t> members(static_cast<std::size_t>(k_count));
  for (int round = 0; round < most_rounds; ++round) {
    // Round 0 counts all n records as moved, so it never stops the loop and the centres are
    // recomputed at least once from the seeds' assignment.
    std::size_t moved = round == 0 ? n : 0;
    std::fill(sum.begin(), sum.end(), 0.0);
    std::fill(members.begin(), members.end(), 0);
    for (std::size_t k = 0; k < n; ++k) {
      int best = 0;
      float best_d = distance(k, &centre[0]);
      for (int c = 1; c < k_count; ++c) {
        const float d = distance(k, &centre[static_cast<std::size_t>(c) * dims]);
        // On a tie the lower cluster number keeps the record.
        if (d < best_d) {
          best_d = d;
          best = c;
        }
      }
      moved += g.group[k] != best ? 1 : 0;
      g.group[k] = best;
      ++members[static_cast<std::size_t>(best)];
      for (int j = 0; j < dims; ++j)
        sum[static_cast<std::size_t>(best) * dims + static_cast<std::size_t>(j)] += x[k * dims + j];
    }
    // The test comes before the centres are updated, so the groups returned are the nearest-centre
    // assignment for the centres of this round.
    if (moved <= few_moves)
      break;
    for (int c = 0; c < k_count; ++c) {
      const auto m = members[static_cast<std::size_t>(c)];
      if (m == 0)
        continue;  // an empty cluster keeps its centre
      for (int j = 0; j < dims; ++j) {
        const std::size_t at = static_cast<std::size_t>(c) * dims + static_cast<std::size_t>(j);
        centre[at] = static_cast<float>(sum[at] / static_cast<double>(m));
      }
    }
  }
  g.groups = k_count;
  return g;
}

}  // namespace reduce
