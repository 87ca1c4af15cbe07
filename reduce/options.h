// reduce/options.h: the options of `quilbar reduce SERIES [options]`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace reduce {

enum class Method { transport, flux, kmeans, fixed };
inline constexpr Method all_methods[] = {Method::transport, Method::flux, Method::kmeans,
                                         Method::fixed};
const char* method_name(Method m);

struct ReduceOptions {
  std::string series;
  double normal = 0.0;          // compass bearing of the shore normal, seaward
  std::optional<double> depth;  // m; none: deep water
  double gamma = 0.72;
  Method method = Method::transport;
  int direction_bins = 4, height_bins = 3;
  std::optional<int> conditions;  // kmeans; none: direction_bins x height_bins
  int periods = 12;
  int first_month = 1;
  std::optional<std::int32_t> steps;
  std::string stem;  // none given: the series' name without its extension
  std::vector<std::string> directories;
  bool check = false, help = false;
  int wave_conditions() const { return conditions.value_or(direction_bins * height_bins); }
};

// Reads the arguments after "reduce"; the text of the first fault, or none.
std::optional<std::string> parse_reduce_options(const std::vector<std::string>& args,
                                                ReduceOptions& o);

extern const char* const reduce_usage;

}  // namespace reduce
