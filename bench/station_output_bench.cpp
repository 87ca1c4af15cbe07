// Station output passes on a file of the size the wave model writes for a year
// of hourly events (250 stations x 7000 events: 1.75 million records), counted
// and then read as values; and read at the size of a 30-year hourly series (180
// stations x 1461 events: 262,980 records), for series_bench.cpp to compare with.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "textio/output_file.h"
#include "textio/output_set.h"
#include "textio/record_file.h"
#include "wavemodel/station_output.h"

namespace {

// A generated file of events x stations records, removed at exit.
struct StationOutputFile {
  std::string path;
  std::int64_t bytes = 0;

  StationOutputFile(std::int32_t event_count, std::int32_t station_count) {
    path = (std::filesystem::temp_directory_path() /
            ("quilbar-bench-selhts-" + std::to_string(::getpid()) + "-" +
             std::to_string(event_count) + ".out"))
               .string();
    textio::OutputSet set;
    textio::OutputFile out = textio::create_output(set, path);
    std::int32_t record = 0;
    for (std::int32_t e = 0; e < event_count; ++e) {
      for (std::int32_t s = 0; s < station_count; ++s) {
        const float height = 0.25f + static_cast<float>((e * 7 + s) % 400) * 0.01f;
        const float period = 3.0f + static_cast<float>((e + s * 3) % 120) * 0.1f;
        const double direction = static_cast<double>((e * 13 + s * 29) % 36000) * 0.01;
        // One record of the wave model's layout (the free-format writer's
        // fields would take more than one record).
        char line[64];
        const int n = std::snprintf(line, sizeof line, "%6d%6d%6d%10.4f%10.4f%10.3f", ++record,
                                    s % 300 + 1, s / 2 + 1, static_cast<double>(height),
                                    static_cast<double>(period), direction);
        textio::write_record(out, std::string_view(line, static_cast<std::size_t>(n)));
      }
    }
    textio::complete_output(set, out);
    textio::commit_outputs(set);
    bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  }
  StationOutputFile(const StationOutputFile&) = delete;
  StationOutputFile& operator=(const StationOutputFile&) = delete;
  ~StationOutputFile() { std::remove(path.c_str()); }
};

// The file of the benchmark's arguments (events, stations), written once.
const StationOutputFile& station_output_file(const benchmark::State& state) {
  static std::map<std::pair<std::int64_t, std::int64_t>, std::unique_ptr<StationOutputFile>> files;
  auto& file = files[{state.range(0), state.range(1)}];
  if (!file)
    file = std::make_unique<StationOutputFile>(static_cast<std::int32_t>(state.range(0)),
                                               static_cast<std::int32_t>(state.range(1)));
  return *file;
}

void bm_count_station_records(benchmark::State& state) {
  const StationOutputFile& file = station_output_file(state);
  for (auto _ : state) {
    textio::RecordFile f = textio::open_records(file.path);
    benchmark::DoNotOptimize(wavemodel::count_station_records(f));
  }
  state.SetBytesProcessed(state.iterations() * file.bytes);
}
BENCHMARK(bm_count_station_records)->Args({7000, 250})->Unit(benchmark::kMillisecond);

// Items: records, each with a wave height, period and direction.
void bm_read_station_output(benchmark::State& state) {
  const StationOutputFile& file = station_output_file(state);
  const auto events = static_cast<std::int32_t>(state.range(0));
  const auto stations = static_cast<std::int32_t>(state.range(1));
  for (auto _ : state) {
    textio::RecordFile f = textio::open_records(file.path);
    const auto values = wavemodel::read_station_output(f, events, stations);
    benchmark::DoNotOptimize(values.wave_direction.values.data());
  }
  state.SetBytesProcessed(state.iterations() * file.bytes);
  state.SetItemsProcessed(state.iterations() * events * stations);
}
BENCHMARK(bm_read_station_output)
    ->Args({7000, 250})
    ->Args({1461, 180})
    ->Unit(benchmark::kMillisecond);

}  // namespace
