/*
 * Turns the reduce command's arguments into ReduceOptions, or into a message on the first wrong
 * argument. Flags and the one series name are taken as they come. Each valued option consumes the
 * next argument and is checked for range; a repeated option overwrites the earlier value. Rules
 * that span options run after the loop: the series and --normal are required, transport needs an
 * even direction-bin count, steps must cover the periods, and the output stem defaults to the
 * series name without its extension.
 */
#include "reduce/options.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "textio/number_text.h"

namespace reduce {

// The help text printed for --help. It lists the options that parse_reduce_options accepts.
const char* const reduce_usage =
    "Usage: quilbar reduce SERIES --normal DEG [options]\n"
    "\n"
    "Chooses representative wave conditions from an offshore wave time series and\n"
    "writes the frequency file of the steady-state run (STEM_frequency.txt), the\n"
    "conditions to run in the wave model (STEM_conditions.csv), the net transport\n"
    "rate over shore orientations (STEM_curve.csv) and a page on how faithful the\n"
    "conditions are (STEM_reduction.html).\n"
    "\n"
    "SERIES: a header naming the columns time (or date, datetime), hs (m), tp (s)\n"
    "and dir (degrees from north, coming from), then one record per time; # or !\n"
    "starts a comment; comma, semicolon, tab or blanks separate the fields.\n"
    "\n"
    "Options:\n"
    "  --normal DEG          shore normal, compass bearing pointing seaward (required)\n"
    "  --depth M             depth of the series' point, m (default: deep water)\n"
    "  --gamma G             breaker index (default 0.72)\n"
    "  --method M            transport (default), flux, kmeans or fixed\n"
    "  --bins DxH            direction bins x height bins (default 4x3; D even for\n"
    "                        transport)\n"
    "  --conditions N        wave conditions for kmeans (default D x H)\n"
    "  --periods P           1, 2, 3, 4, 6 or 12 periods of whole months (default 12)\n"
    "  --first-month M       the month period 1 starts with (default 1)\n"
    "  --steps S             output steps of the steady-state run: percentages made\n"
    "                        so that its repetitions fill every period exactly\n"
    "  --out STEM            names of the outputs (default: SERIES without extension)\n"
    "  -C DIR                run in DIR\n"
    "  --check               read and compute everything, write nothing\n"
    "  --help                print this text and end\n"
    "\n"
    "Exit status: 0 done, 1 a series that cannot be reduced, 2 a wrong argument or\n"
    "a file error. Reference: man quilbar, docs/reduce.md\n";

const char* method_name(Method m) {
  switch (m) {
    case Method::transport:
      return "transport";
    case Method::flux:
      return "flux";
    case Method::kmeans:
      return "kmeans";
    case Method::fixed:
      return "fixed";
  }
  // Reached only for a value outside the four enumerators; the empty name then matches no --method
  // value.
  return "";
}

namespace {

// from_chars has to consume the whole text, so "4 " or "4.0" fail, and so does a value that is out
// of range for int.
bool whole(std::string_view t, int& v) {
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return ec == std::errc() && end == t.data() + t.size();
}

// Infinities and not-a-number are rejected even where the parser accepts them.
bool real(std::string_view t, double& v) {
  return textio::parse_real64(t, v) && std::isfinite(v);
}

}  // namespace

std::optional<std::string> parse_reduce_options(const std::vector<std::string>& args,
                                                ReduceOptions& o) {
  bool normal = false, stem = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    if (a == "--help") {
      o.help = true;
      continue;
    }
    if (a == "--check") {
      o.check = true;
      continue;
    }
    // Any argument that does not start with '-' is the series, and only one is allowed. A lone "-"
    // falls through as an unknown option.
    if (!a.starts_with("-")) {
      if (!o.series.empty())
        return "a second series '" + a + "'";
      o.series = a;
      continue;
    }
    static constexpr const char* valued[] = {"--normal", "--depth",   "--gamma",       "--method",
                                             "--bins",   "--periods", "--first-month", "--steps",
                                             "--out",    "-C",        "--conditions"};
    bool known = false;
    for (const char* v : valued) known = known || a == v;
    if (!known)
      return "unknown option '" + a + "'";
    if (k + 1 >= args.size())
      return "option '" + a + "' needs a value";
    // The value is taken by position whatever it looks like, so "--normal -30" reads -30 as the
    // bearing and not as an option.
    const std::string& v = args[++k];
    const auto wrong = [&](const char* what) {
      return "option '" + a + "': '" + v + "' is not " + what;
    };
    int i = 0;
    double d = 0.0;
    if (a == "--normal") {
      if (!real(v, d) || d < -360.0 || d > 360.0)
        return wrong("a bearing from -360 to 360");
      o.normal = d;
      normal = true;
    } else if (a == "--depth") {
      if (!real(v, d) || !(d > 0.0))
        return wrong("a depth above 0");
      o.depth = d;
    } else if (a == "--gamma") {
      if (!real(v, d) || !(d > 0.0) || d > 2.0)
        return wrong("a breaker index above 0 and at most 2");
      o.gamma = d;
    } else if (a == "--method") {
      bool found = false;
      for (const Method m : all_methods) {
        // The four names are distinct, so at most one method matches.
        if (v == method_name(m)) {
          o.method = m;
          found = true;
        }
      }
      if (!found)
        return wrong("transport, flux, kmeans or fixed");
    } else if (a == "--bins") {
      // "4x3" splits at the first 'x' into 4 direction and 3 height bins. "x3" or "4x" leaves an
      // empty side, which whole rejects.
      const std::size_t x = v.find('x');
      int dbins = 0, hbins = 0;
      if (x == std::string::npos || !whole(std::string_view(v).substr(0, x), dbins) ||
          !whole(std::string_view(v).substr(x + 1), hbins) || dbins < 1 || hbins < 1 ||
          dbins * hbins > 200)
        return wrong("DxH with D and H at least 1 and D x H at most 200");
      o.direction_bins = dbins;
      o.height_bins = hbins;
    } else if (a == "--conditions") {
      if (!whole(v, i) || i < 1 || i > 200)
        return wrong("a number of conditions from 1 to 200");
      o.conditions = i;
    } else if (a == "--periods") {
      if (!whole(v, i) || 12 % i != 0 || i == 5)
        return wrong("1, 2, 3, 4, 6 or 12");
      o.periods = i;
    } else if (a == "--first-month") {
      if (!whole(v, i) || i < 1 || i > 12)
        return wrong("a month from 1 to 12");
      o.first_month = i;
    } else if (a == "--steps") {
      if (!whole(v, i) || i < 1)
        return wrong("a number of steps of at least 1");
      o.steps = i;
    } else if (a == "--out") {
      if (v.empty())
        return wrong("a name");
      o.stem = v;
      stem = true;
    } else if (a == "-C") {
      // -C can be given more than once; the directories are kept in the order given.
      o.directories.push_back(v);
    }
  }
  // --help skips the required-option checks, but an argument error met earlier in the loop has
  // already returned.
  if (o.help)
    return std::nullopt;
  if (o.series.empty())
    return std::string("no series named");
  if (!normal)
    return std::string("option '--normal' is required");
  // The default of direction_bins is also checked here when --bins is not given.
  if (o.method == Method::transport && o.direction_bins % 2 != 0)
    return "option '--bins': the transport method needs an even number of direction bins, not " +
           std::to_string(o.direction_bins);
  // Each period needs at least one step, so fewer steps than periods fail.
  if (o.steps && *o.steps < o.periods)
    return "option '--steps': " + std::to_string(*o.steps) + " steps cannot fill " +
           std::to_string(o.periods) + " periods";
  if (!stem) {
    const std::size_t slash = o.series.find_last_of("/\\");
    const std::size_t dot = o.series.rfind('.');
    // A dot after the last slash or backslash, and not the first character of the file name,
    // starts the extension. "data/waves.csv" gives "data/waves"; "data/.waves" and "v1.2/waves"
    // are kept whole.
    o.stem = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)
                 ? o.series.substr(0, dot)
                 : o.series;
  }
  return std::nullopt;
}

}  // namespace reduce
