// reduce/binning.h: the four ways of putting the records that carry waves
// toward the shore into groups, one representative condition each: bins of
// equal transport, of equal energy flux, of equal width, or k-means clusters.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "reduce/options.h"
#include "reduce/series.h"
#include "reduce/wave_rates.h"

namespace reduce {

struct Grouping {
  std::int32_t groups = 0;
  std::vector<std::int32_t> group;      // of each record of `waves`
  std::vector<double> direction_edges;  // angles to the normal between direction bins
};

// `waves`: the indices of the records with Hs > 0 and |theta| < 90.
Grouping transport_bins(std::span<const std::uint32_t> waves, const Series& s, const RecordRates& r,
                        int direction_bins, int height_bins);
Grouping flux_bins(std::span<const std::uint32_t> waves, const Series& s, const RecordRates& r,
                   int direction_bins, int height_bins);
Grouping fixed_bins(std::span<const std::uint32_t> waves, const Series& s, const RecordRates& r,
                    int direction_bins, int height_bins);
// Hs, Tp and the direction on the circle, each scaled to [0, 1]; seeded by
// maximum dissimilarity from the highest wave, then Lloyd's iteration.
Grouping kmeans_clusters(std::span<const std::uint32_t> waves, const Series& s, int clusters);

// Cuts items (in the order given) into `parts` runs of equal total weight:
// item k goes to the part its weight's midpoint falls in.
std::vector<std::int32_t> equal_weight_parts(std::span<const double> weight, int parts);

}  // namespace reduce
