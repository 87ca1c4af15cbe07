/*
 * Reads the control file record by record into the run's RunParameters, with the first three
 * characters of each record's first token choosing the parameter. After the whole file is read, it
 * range-checks the sand transport values. check_dun_transport_records applies the same range check
 * to the berm and closure values taken from the dun file. print_parameter_echo writes the
 * parameters to the console. open_wave_inputs opens each named input file into its RunContext slot
 * and stops at the first missing one. close_wave_inputs resets every slot. load_control_file has
 * to come first, since the other functions read what it sets.
 */
#include "run/control_file.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "context/console.h"
#include "textio/free_format.h"
#include "textio/free_writer.h"

namespace run {

// The driver stands on the run's shared state.
using namespace context;
namespace {

// The width of the text item that holds a record's leading keyword token.
constexpr std::size_t keyword_token_length = 180;

// Reads the keyword token and the parameter's value from the record again.
template <class T>
textio::ReadStatus read_keyword_value(textio::RecordFile& f, T&& target) {
  // Each record is read from its start: the keyword token is read into a scratch string and thrown
  // away, and only the value after it reaches the target.
  std::string token;
  return textio::read_free(f, textio::text_item(token, keyword_token_length), target);
}

// A value that is given only when it can be read: an unreadable one is
// passed over, and so is a null value (a read that leaves its target as it
// was; no number reads as "not a number").
void read_optional_value(textio::RecordFile& f, std::optional<double>& target) {
  // Because the target is assigned only on a good read, a later record with an unreadable value
  // never erases an earlier good value of the same keyword.
  double value = std::numeric_limits<double>::quiet_NaN();
  if (read_keyword_value(f, value) == textio::ReadStatus::ok && !std::isnan(value))
    target = value;
}

// Sets the parameter that `key` names from the record; false for no keyword.
bool read_parameter(textio::RecordFile& f, std::string_view key, RunParameters& p) {
  using textio::text_item;
  // Only the first three characters are compared, so any token beginning with "SIM" selects the
  // same parameter. The read status of these plain parameters is ignored.
  if (key == "SIM") {
    read_keyword_value(f, text_item(p.sim_file, file_name_length));
  } else if (key == "STD") {
    read_keyword_value(f, text_item(p.std_file, file_name_length));
  } else if (key == "SEL") {
    read_keyword_value(f, text_item(p.station_output_file, file_name_length));
  } else if (key == "DEP") {
    read_keyword_value(f, text_item(p.dep_file, file_name_length));
  } else if (key == "FRE") {
    read_keyword_value(f, text_item(p.frequency_file, file_name_length));
  } else if (key == "MAP") {
    read_keyword_value(f, text_item(p.map_file, file_name_length));
  } else if (key == "TIM") {
    read_keyword_value(f, p.time_step_hours);
  } else if (key == "NTI") {
    read_keyword_value(f, p.period_count);
  } else if (key == "TSO") {
    read_keyword_value(f, p.series_length_hours);
  } else if (key == "STA") {
    read_keyword_value(f, p.start_datetime);
  } else if (key == "KRV") {
    read_keyword_value(f, p.krv_mode);
  } else if (key == "RAN") {
    read_keyword_value(f, p.random_order);
  } else if (key == "FOR") {
    read_keyword_value(f, text_item(p.output_format, output_format_length));
  } else if (key == "DUN") {
    read_keyword_value(f, text_item(p.dun_file, file_name_length));
  } else if (key == "X0:") {
    read_keyword_value(f, p.shore_x0);
  } else if (key == "Y0:") {
    read_keyword_value(f, p.shore_y0);
  } else if (key == "AZI") {
    read_keyword_value(f, p.shore_azimuth);
  } else if (key == "NX:") {
    read_keyword_value(f, p.shore_nx);
  } else if (key == "DX:") {
    read_keyword_value(f, p.shore_dx);
  } else if (key == "DXF") {
    read_keyword_value(f, text_item(p.shdx_file, file_name_length));
  } else if (key == "REP") {
    read_keyword_value(f, text_item(p.report_file, file_name_length));
  } else if (key == "CLO") {
    read_optional_value(f, p.closure_depth);
  } else if (key == "D50") {
    read_optional_value(f, p.d50_mm);
  } else if (key == "SLO") {
    read_optional_value(f, p.beach_slope);
  } else if (key == "GAM") {
    read_optional_value(f, p.breaker_index);
  } else if (key == "POR") {
    read_optional_value(f, p.porosity);
  } else if (key == "BER") {
    read_optional_value(f, p.berm_height);
  } else if (key == "KCE") {
    read_optional_value(f, p.cerc_coefficient);
  } else if (key == "SEE") {
    // A value that is not a non-negative integer is passed over, as any
    // unreadable value is.
    std::int64_t seed = -1;
    // Starting at -1 means a read that leaves the seed untouched, or a negative value, never sets
    // the seed.
    if (read_keyword_value(f, seed) == textio::ReadStatus::ok && seed >= 0)
      p.random_seed = seed;
  } else {
    // An unknown keyword makes load_control_file stop the run with an error.
    return false;
  }
  return true;
}

// A sand-transport value of the run report and the range it must lie in.
struct TransportValue {
  // Points at the optional parameter to check, so one table drives the checks for many fields.
  std::optional<double> RunParameters::*value;
  const char* name;  // the keyword, or the *.dun record
  const char* what;
  // The bounds are open or closed according to the flags. Porosity, for example, lies in [0, 1):
  // zero is allowed but one is not.
  double low, high;
  bool low_included, high_included;
  const char* unit;
};

// The values are checked in this order, and only the first one out of range is reported before the
// stop.
constexpr TransportValue transport_keywords[] = {
    {&RunParameters::d50_mm, "D50", "the median grain size", 0.0, 100.0, false, true, " mm"},
    {&RunParameters::beach_slope, "SLO", "the beach slope", 0.0, 1.0, false, true, ""},
    {&RunParameters::breaker_index, "GAM", "the breaker index", 0.0, 2.0, false, true, ""},
    {&RunParameters::porosity, "POR", "the porosity", 0.0, 1.0, true, false, ""},
    {&RunParameters::berm_height, "BER", "the berm height", 0.0, 50.0, true, true, " m"},
    {&RunParameters::closure_depth, "CLO", "the closure depth", 0.0, 200.0, false, true, " m"},
    {&RunParameters::cerc_coefficient, "KCE", "the CERC coefficient", 0.0, 10.0, false, true, ""},
};
// These are the dun-file values, checked with the same bounds as the BER and CLO keywords, under
// their record names.
constexpr TransportValue dun_records[] = {
    {&RunParameters::dun_berm_height, "BERM:", "the berm height", 0.0, 50.0, true, true, " m"},
    {&RunParameters::dun_closure_depth, "CLOSURE:", "the closure depth", 0.0, 200.0, false, true,
     " m"},
};

std::string shortest(double v) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

// The first value given outside its range, with its error message (the text
// after `where`, the name of its file or nothing); ok when there is none.
Status check_transport_values(std::span<const TransportValue> values, const RunParameters& p,
                              const std::string& where, textio::OutputFile& console) {
  for (const TransportValue& t : values) {
    const std::optional<double>& given = p.*t.value;
    if (!given)
      continue;
    const double v = *given;
    // With D50 the low bound is excluded and the high bound included, so 0 fails and 100 passes.
    if ((t.low_included ? v >= t.low : v > t.low) && (t.high_included ? v <= t.high : v < t.high))
      continue;
    // This builds the interval as text, for example "(0, 100] mm" for D50.
    std::string range = t.low_included ? "[" : "(";
    range.append(shortest(t.low)).append(", ").append(shortest(t.high));
    range.append(t.high_included ? "]" : ")").append(t.unit);
    textio::write_free(
        console, "ERROR: " + std::string(t.name) + " " + shortest(v) + where + " is out of range: ",
        std::string(t.what) + " must lie in " + range + "!");
    return Status::error_stop;
  }
  return Status::ok;
}

// Pads with spaces up to `width` and never cuts a longer text, so echo columns line up only when
// the label fits.
std::string padded(std::string_view text, std::size_t width) {
  std::string s(text);
  if (s.size() < width)
    s.resize(width, ' ');
  return s;
}

// Pairs the parameter holding a file's name with the RunContext slot that receives the opened
// file, plus the two console texts for that file.
struct WaveInput {
  std::string RunParameters::*name;
  std::optional<textio::RecordFile> RunContext::*file;
  const char* loading;
  const char* missing;
};

// The table order is the order in which files are checked and opened. A missing file stops before
// any later file is opened.
constexpr WaveInput wave_inputs[] = {
    {&RunParameters::sim_file, &RunContext::sim,
     "Loading KRV-Wave *.sim file: ", "ERROR: Input *.sim file specified as: \""},
    {&RunParameters::std_file, &RunContext::station_list,
     "Loading KRV-Wave *.std file: ", "ERROR: Input *.std file specified as: \""},
    {&RunParameters::station_output_file, &RunContext::station_output,
     "Loading KRV-Wave selhts.out file: ", "ERROR: Input selhts.out file specified as: \""},
    {&RunParameters::dep_file, &RunContext::dep,
     "Loading KRV-Wave *.dep file: ", "ERROR: Input *.dep file specified as: \""},
    {&RunParameters::frequency_file, &RunContext::frequency,
     "Loading % frequency of occurrence file: ",
     "ERROR: Input % frequencyoccur file specified as: \""},
};

}  // namespace

Status load_control_file(RunContext& ctx) {
  textio::RecordFile f = textio::open_records(control_file_name);
  for (;;) {
    std::string first;
    const textio::ReadStatus status =
        textio::read_free(f, textio::text_item(first, file_name_length));
    if (status == textio::ReadStatus::end_of_file)
      break;
    // A record whose first token cannot be read is passed over rather than stopping the run.
    if (status == textio::ReadStatus::error)
      continue;
    // Records starting with '!' or '#' are comments. An empty token has '\0' at index 0, so it is
    // not taken as a comment.
    if (first[0] == '!' || first[0] == '#')
      continue;
    // Stepping back makes read_parameter read the whole record again, keyword included.
    textio::step_back(f);
    if (!read_parameter(f, std::string_view(first).substr(0, 3), ctx.params)) {
      textio::write_free(ctx.console, "ERROR: Something is wrong with your input file!");
      return Status::error_stop;
    }
  }
  textio::close_records(f);
  // The range check runs once, after the whole file is read, so a later record may replace an
  // out-of-range value before the check.
  return check_transport_values(transport_keywords, ctx.params, "", ctx.console);
}

Status check_dun_transport_records(RunContext& ctx) {
  // The name of the dun file is put into the error text, so the message points to the file that
  // gave the value.
  return check_transport_values(dun_records, ctx.params,
                                " in " + std::string(textio::trimmed(ctx.params.dun_file)),
                                ctx.console);
}

void print_parameter_echo(RunContext& ctx) {
  const RunParameters& p = ctx.params;
  auto& con = ctx.console;
  print_closing_triple(con);
  textio::write_free(con, "Output time series timestep (hours): ", p.time_step_hours);
  textio::write_free(con, "Length of output time series (hours): ", p.series_length_hours);
  textio::write_free(con, "Number of time periods to distribute output",
                     " time series over: ", p.period_count);
  textio::write_free(con, "Start Date & Time <yyyymmddHHMMSS>: ", p.start_datetime);
  // The labels are padded to fixed widths so the explanation of each flag starts in the same
  // column.
  textio::write_free(con, padded("Flag for KRV mode:", 55),
                     "  <1> = time-series mode; <0> = steady state mode: ", p.krv_mode);
  textio::write_free(con, padded("Flag for random temporal distribution:", 55),
                     "  <1> = randomly distributed; <0> = same order as ",
                     "input waves: ", p.random_order);
  textio::write_free(con, padded("Output format:", 55),
                     padded("  <TGM_Map_Wave_File> = TGM Map File;", 55),
                     "  <Dunelot_Wave_File> = Dunelot Wave Files: ", p.output_format);
  // The dun control file name is echoed for that output format, otherwise the map file name.
  if (is_dunelot_output(p)) {
    textio::write_free(con, padded("Input Dunelot Control Filename:", 53),
                       textio::trimmed(p.dun_file));
  } else {
    textio::write_free(con, "Output TGM time series file name: ", textio::trimmed(p.map_file));
  }
  if (p.random_seed)
    textio::write_free(con, "Random seed: ", *p.random_seed);
  if (report_requested(p))
    textio::write_free(con, "Output run report file name: ", textio::trimmed(p.report_file));
  // Only the transport values that were given are echoed; absent optionals print nothing.
  const std::pair<const std::optional<double>*, const char*> given[] = {
      {&p.d50_mm, "Median grain size D50 (mm): "},
      {&p.beach_slope, "Beach slope tan(beta): "},
      {&p.breaker_index, "Breaker index gamma (Hb/hb): "},
      {&p.porosity, "Porosity: "},
      {&p.berm_height, "Berm height (m): "},
      {&p.closure_depth, "Closure depth (m): "},
      {&p.cerc_coefficient, "CERC coefficient K: "},
  };
  for (const auto& [value, text] : given) {
    if (*value)
      textio::write_free(con, text, **value);
  }
  print_closing_triple(con);
}

Status open_wave_inputs(RunContext& ctx) {
  for (const WaveInput& input : wave_inputs) {
    // The frequency file is opened only when the mode flag is 0, the steady-state mode in the echo
    // text.
    if (input.file == &RunContext::frequency && ctx.params.krv_mode != 0)
      continue;
    const std::string name(textio::trimmed(ctx.params.*input.name));
    // A missing file stops with an error stop, and files already opened stay in their slots.
    if (!textio::file_exists(name)) {
      textio::write_free(ctx.console, input.missing, name, "\" not found!");
      return Status::error_stop;
    }
    textio::write_free(ctx.console, input.loading, name);
    ctx.*input.file = textio::open_records(name);
  }
  print_closing_triple(ctx.console);
  return Status::ok;
}

void close_wave_inputs(RunContext& ctx) {
  // Every slot is reset, including slots never opened; resetting an empty optional does nothing.
  for (const WaveInput& input : wave_inputs) (ctx.*input.file).reset();
}

}  // namespace run
