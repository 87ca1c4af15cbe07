/*
 * Builds the output series tables, one row per output step and one column per station, by copying
 * for each step the row of the input event it shows. build_wave_series creates the three outputs
 * zeroed and calls gather once per quantity over the rows and columns that all inputs share.
 * build_wave_series_moving_inputs first checks whether step t shows event t + 1 with matching
 * shapes; if so, it moves the height and period tables and narrows the directions instead of
 * gathering. run_shares splits the stations over threads, and each share writes only its own
 * columns.
 */
#include "convert/wave_series.h"

#include <algorithm>
#include <utility>

#include "textio/parallel_parts.h"

namespace convert {
namespace {

// Row t of out from row series_event(t) of source, for the first `columns`
// stations and the events inside the first `events` rows.
// The stations are shared out over `threads` threads.
template <class T>
void gather(const context::Table<T>& source, std::span<const std::int32_t> series_event,
            std::int32_t events, std::int32_t columns, context::Table<float>& out,
            unsigned threads) {
  const auto steps = static_cast<std::int32_t>(series_event.size());
  // Each thread gets a contiguous range of stations and writes only those columns of out, so no
  // two threads write the same column.
  textio::run_shares(columns, threads, [&](std::int64_t first, std::int64_t last) {
    for (auto s = static_cast<std::int32_t>(first); s < last; ++s) {
      const T* from = source.column(s);
      float* to = out.column(s);
      for (std::int32_t t = 0; t < steps; ++t) {
        const std::int32_t e = series_event[static_cast<std::size_t>(t)];
        // Event numbers count from 1. A 0 (none) or an event past the shared input rows leaves row
        // t at the 0.0 it was created with; e.g. with events = 5, e = 6 is skipped.
        if (e < 1 || e > events)
          continue;
        to[t] = static_cast<float>(from[e - 1]);  // 8-byte directions: to nearest
      }
    }
  });
}

// The directions narrowed to 4-byte reals, element by element, and their
// table given back.
void narrow_directions(context::Table<double>& directions, context::Table<float>& out) {
  // Same shape as the directions, so the transform's output range is exactly as long as its input.
  context::create_table(out, directions.rows, directions.columns, 0.0f);
  std::transform(directions.values.begin(), directions.values.end(), out.values.begin(),
                 [](double wide) { return static_cast<float>(wide); });  // to nearest
  // Assigning an empty table releases the 8-byte storage, so the wide copy does not stay alongside
  // the narrowed one.
  directions = context::Table<double>{};
}

}  // namespace

void build_wave_series(const context::Table<float>& wave_height,
                       const context::Table<float>& wave_period,
                       const context::Table<double>& selected_direction,
                       std::span<const std::int32_t> series_event,
                       context::Table<float>& out_height, context::Table<float>& out_period,
                       context::Table<float>& out_direction, unsigned threads) {
  const auto steps = static_cast<std::int32_t>(series_event.size());
  const std::int32_t stations = wave_height.columns;
  context::create_table(out_height, steps, stations, 0.0f);
  context::create_table(out_period, steps, stations, 0.0f);
  context::create_table(out_direction, steps, stations, 0.0f);

  // Only events inside all three input tables are gathered.
  const std::int32_t events =
      std::min({wave_height.rows, wave_period.rows, selected_direction.rows});
  const std::int32_t columns =
      std::min({stations, wave_period.columns, selected_direction.columns});
  gather(wave_height, series_event, events, columns, out_height, threads);
  gather(wave_period, series_event, events, columns, out_period, threads);
  gather(selected_direction, series_event, events, columns, out_direction, threads);
}

void build_wave_series_moving_inputs(context::Table<float>& wave_height,
                                     context::Table<float>& wave_period,
                                     context::Table<double>& selected_direction,
                                     std::span<const std::int32_t> series_event,
                                     context::Table<float>& out_height,
                                     context::Table<float>& out_period,
                                     context::Table<float>& out_direction, unsigned threads) {
  const auto steps = static_cast<std::int32_t>(series_event.size());
  // Moving is possible only when every input has exactly one row per step and the same column
  // count as the heights.
  bool in_order = wave_height.rows == steps && wave_period.rows == steps &&
                  selected_direction.rows == steps && wave_period.columns == wave_height.columns &&
                  selected_direction.columns == wave_height.columns;
  // Stops at the first step whose event is not t + 1; e.g. series_event {1, 2, 4} fails at t = 2
  // and falls back to gathering.
  for (std::int32_t t = 0; in_order && t < steps; ++t)
    in_order = series_event[static_cast<std::size_t>(t)] == t + 1;
  if (!in_order) {
    build_wave_series(wave_height, wave_period, selected_direction, series_event, out_height,
                      out_period, out_direction, threads);
    return;
  }
  // The moved-from inputs are replaced with empty tables, leaving them empty as the header states.
  out_height = std::exchange(wave_height, context::Table<float>{});
  out_period = std::exchange(wave_period, context::Table<float>{});
  narrow_directions(selected_direction, out_direction);
}

}  // namespace convert
