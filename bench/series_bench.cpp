// Reading an offshore wave series of 30 years of hourly records (262,980, the
// size `quilbar reduce` is timed on), on one thread: bytes and records per
// second, to set beside bm_read_station_output/1461/180 of
// station_output_bench.cpp (a station output file of as many records, each
// holding one wave height, period and direction).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "reduce/series.h"
#include "textio/output_file.h"
#include "textio/output_set.h"

namespace {

constexpr std::int64_t series_records = 262980;  // 30 x 365.25 x 24

// The layout of bench/make_wave_series.py (a comment, the header, then
// "YYYY-MM-DD HH:MM,hs,tp,dir" hourly from 1990, with calm hours and a few
// fill values: bad records), or the same separated by blanks (the date and
// the time then two fields), generated once and removed at exit.
struct SeriesFile {
  std::string path;
  std::int64_t bytes = 0;

  explicit SeriesFile(bool blanks) {
    path = (std::filesystem::temp_directory_path() /
            ("quilbar-bench-series-" + std::to_string(::getpid()) + (blanks ? ".txt" : ".csv")))
               .string();
    textio::OutputSet set;
    textio::OutputFile out = textio::create_output(set, path);
    const char* const header = blanks ? "time hs tp dir" : "time,hs,tp,dir";
    const char* const layout =
        blanks ? "%04d-%02d-%02d %02d:00 %.2f %.1f %d" : "%04d-%02d-%02d %02d:00,%.2f,%.1f,%d";
    textio::write_record(out, "# synthetic offshore waves");
    textio::write_record(out, header);
    static constexpr int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = 1990, month = 1, day = 1, hour = 0;
    for (std::int64_t r = 0; r < series_records; ++r) {
      const auto k = static_cast<int>(r % 997);
      const double hs = r % 2000 == 1999 ? -999.0 : k % 50 == 0 ? 0.0 : 0.3 + (k * 7 % 450) * 0.01;
      const double tp = hs == 0.0 ? 0.0 : 4.0 + (k * 13 % 140) * 0.1;
      const int dir = (k * 29 + static_cast<int>(r / 24)) % 360;
      char line[64];
      const int n = std::snprintf(line, sizeof line, layout, year, month, day, hour, hs, tp, dir);
      textio::write_record(out, std::string_view(line, static_cast<std::size_t>(n)));
      if (++hour < 24)
        continue;
      hour = 0;
      const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
      if (++day <= month_days[month - 1] + (month == 2 && leap ? 1 : 0))
        continue;
      day = 1;
      if (++month <= 12)
        continue;
      month = 1;
      ++year;
    }
    textio::complete_output(set, out);
    textio::commit_outputs(set);
    bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  }
  SeriesFile(const SeriesFile&) = delete;
  SeriesFile& operator=(const SeriesFile&) = delete;
  ~SeriesFile() { std::remove(path.c_str()); }
};

// Argument 0: the comma-separated series; 1: the blank-separated one.
void bm_read_series_30y(benchmark::State& state) {
  static const SeriesFile commas(false), blanks(true);
  const SeriesFile& file = state.range(0) == 0 ? commas : blanks;
  for (auto _ : state) {
    reduce::Series s;
    const auto fault = reduce::read_series(file.path, s);
    if (fault || s.records != series_records || s.bad_records != series_records / 2000)
      state.SkipWithError("the series did not read");
    benchmark::DoNotOptimize(s.hs.data());
  }
  state.SetBytesProcessed(state.iterations() * file.bytes);
  state.SetItemsProcessed(state.iterations() * series_records);
}
BENCHMARK(bm_read_series_30y)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
