/*
 * Works out every station's StationSeries from the run's output tables. Each worker keeps one
 * Scratch and reuses its sort room, cleaned series and dispersion roots for every station it
 * takes. Threads share only StationWork's atomic counter and write to distinct slots of its
 * series.
 */
#include "report/station_results.h"

#include <algorithm>

#include "physics/wave_physics.h"

namespace report {

namespace {

struct Scratch {
  SummaryScratch summary;
  CleanSeries clean;
  std::vector<double> kd;
};

StationSeries summarize_station(const SeriesSpans& spans, std::size_t p, Scratch& scratch) {
  StationSeries s;
  const auto height = spans.of(spans.height, p);
  const auto period = spans.of(spans.period, p);
  const auto direction = spans.of(spans.direction, p);
  const double depth = p < spans.depth.size() ? spans.depth[p] : 0.0;
  // The dispersion relation, solved once for the flux and the transport.
  std::vector<double>& kd = scratch.kd;
  // Solved once and handed to both station_climate and station_transport, which would otherwise
  // each solve their own.
  if (spans.shoreline)
    physics::dispersion_roots(period, depth, kd);
  s.climate = station_climate(height, period, direction, depth, spans.shoreline, kd);
  // Every view of the series leaves the bad steps out where they stand.
  const bool any_bad = s.climate.bad_steps > 0;
  CleanSeries& clean = scratch.clean;
  if (any_bad)
    clean_series(height, period, direction, clean);
  const std::span<const float> h = any_bad ? std::span<const float>(clean.height) : height;
  const std::span<const float> t = any_bad ? std::span<const float>(clean.period) : period;
  const std::span<const float> d = any_bad ? std::span<const float>(clean.direction) : direction;
  s.height = summarize(h, scratch.summary);
  // The period summary below reuses the scratch and overwrites the sorted heights, so He must be
  // read before it. With 8,767 steps, He is the 13th largest height.
  if (s.height.count > 0)
    s.closure_waves =
        closure_waves(sorted_rank_value(scratch.summary, 1.0 - twelve_hours_a_year), h, t);
  s.period = summarize(t, scratch.summary);
  s.rose = wave_rose(d, h, rose_sectors, rose_height_edges);
  s.joint = joint_table(h, t, joint_height_edges, joint_period_edges);
  s.height_envelope = envelope(h, envelope_buckets);
  // The transport reads the uncleaned series, because station_transport skips bad steps with
  // bad_step itself.
  if (spans.sediment) {
    SedimentParameters sediment = *spans.sediment;
    // A copy of the shared parameters, so each station's slope stays its own.
    if (p < spans.beach_slope.size())
      sediment.slope = spans.beach_slope[p];
    s.transport = station_transport(height, period, direction, depth, sediment, kd);
  }
  return s;
}

}  // namespace

void summarize_stations(StationWork& work) {
  Scratch scratch;
  const std::size_t stations = work.series.size();
  // fetch_add hands each index to one thread only. The loop ends once the index reaches the count,
  // which stop forces.
  for (std::size_t p = work.next.fetch_add(1); p < stations; p = work.next.fetch_add(1))
    work.series[p] = summarize_station(work.spans, p, scratch);
}

std::vector<StationSeries> summarize_station_series(const SeriesSpans& spans) {
  StationWork work(spans);
  summarize_stations(work);
  return std::move(work.series);
}

}  // namespace report
