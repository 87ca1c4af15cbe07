// The control file, the echo, the input checks and the error stop, through the
// built program and through load_control_file directly.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "run/control_file.h"
#include "tests/support.h"
#include "textio/free_writer.h"
#include "textio/io_error.h"
#include "textio/output_set.h"

namespace {

using testing_support::crlf_records;
using testing_support::ScratchDir;

// The banner: the first 22 records of the golden consoles.
const std::string banner = [] {
  const std::string console =
      testing_support::read_source_file("tests/golden/map_case/console.txt");
  std::size_t end = 0;
  for (int k = 0; k < 22; ++k) end = console.find('\n', end) + 1;
  return console.substr(0, end);
}();

const std::string triple =
    crlf_records({"", "  ****************************************************** ", ""});
const std::string pause = crlf_records({" quilbar Pause - Enter command<CR> or <CR> to continue."});

// The echo of the default parameters.
const std::string default_echo =
    triple +
    crlf_records({
        " Output time series timestep (hours):   0.0000000E+00",
        " Length of output time series (hours):    8760.000    ",
        " Number of time periods to distribute output time series over:            1",
        " Start Date & Time <yyyymmddHHMMSS>:         19000101000000",
        " Flag for KRV mode:                                     ",
        "   <1> = time-series mode; <0> = steady state mode:     1",
        " Flag for random temporal distribution:                 ",
        "   <1> = randomly distributed; <0> = same order as input waves:     0",
        " Output format:                                         ",
        "   <TGM_Map_Wave_File> = TGM Map File;                  ",
        "   <Dunelot_Wave_File> = Dunelot Wave Files: TGM_Map_Wave_File",
        " Output TGM time series file name: Dunelot_TGM.map",
    }) +
    triple;

// The built program on a control file that is empty, only comments, holds a
// keyword it does not know (lower case, after blanks) or is missing. The
// pause runs the commands typed at it until an empty line.
TEST(run_control, defaults_unknown_keywords_and_a_missing_control_file) {
  struct Case {
    const char* control;  // nullptr: no control file
    const char* input;
    int status;
    std::string out, err;
  };
  const std::string missing_sim =
      crlf_records({" ERROR: Input *.sim file specified as: \"\" not found!"}) + pause;
  const std::string wrong =
      banner + crlf_records({" ERROR: Something is wrong with your input file!"}) + pause;
  const Case cases[] = {
      {"", "", 1, banner + default_echo + missing_sim, ""},
      {"! a comment\n\n   # indented comment\n!SIM x.sim\n", "", 1,
       banner + default_echo + missing_sim, ""},
      {"sim x.sim\n", "", 1, wrong, ""},
      {"TIM 1.0\nWHAT 3\n", "", 1, wrong, ""},
      {"  X0 5.0\n", "", 1, wrong, ""},
      {"bad\n", "echo from-the-shell\n\nnever run\n", 1, wrong + "from-the-shell\n" + pause, ""},
      {nullptr, "", 2, banner,
       "quilbar: quilbar.ctrl: cannot open file: No such file or directory\n"
       "quilbar: run quilbar in the folder that holds quilbar.ctrl, or name it with -C DIR\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control ? c.control : "no control file");
    ScratchDir dir;
    if (c.control)
      dir.write("quilbar.ctrl", c.control);
    const auto r = dir.run(c.input);
    EXPECT_EQ(r.exit_status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

// load_control_file reads quilbar.ctrl from the working directory.
class ControlFile : public ::testing::Test {
 protected:
  // The console text goes to console_; with `echo` the parameter echo follows.
  context::RunParameters load(const std::string& text,
                              context::Status expected = context::Status::ok, bool echo = false) {
    in_.dir.write("quilbar.ctrl", text);
    context::RunContext ctx;
    console_.clear();
    ctx.console = textio::memory_output(console_);
    EXPECT_EQ(run::load_control_file(ctx), expected);
    if (echo)
      run::print_parameter_echo(ctx);
    textio::flush(ctx.console);
    return ctx.params;
  }

  std::string console_;
  testing_support::InScratchDir in_;
};

// The numbers TIM NTI TSO STA KRV RAN X0 Y0 AZI NX DX, to 17 digits.
std::string numbers(const context::RunParameters& p) {
  std::ostringstream s;
  s.precision(17);
  s << p.time_step_hours << ' ' << p.period_count << ' ' << p.series_length_hours << ' '
    << p.start_datetime << ' ' << int{p.krv_mode} << ' ' << int{p.random_order} << ' ' << p.shore_x0
    << ' ' << p.shore_y0 << ' ' << p.shore_azimuth << ' ' << p.shore_nx << ' ' << p.shore_dx;
  return s.str();
}

// Values of every type, the last occurrence winning; a value joined to its
// keyword is part of the keyword text, and the parameter takes the first
// value of the next line, which is used up. An unreadable integer is 0 (or
// out of the 1-byte range), an unreadable real keeps its value.
TEST_F(ControlFile, values_of_every_type_on_their_lines_or_unreadable) {
  const std::pair<const char*, const char*> cases[] = {
      {"SIMULATION 'wave run.sim'\nTIM 0.5\nTIM 3\nNTI 12\nTSO 1.5D3\nSTA 20120315063000\nKRV 0\n"
       "RAN 1\nFOR Dunelot_Wave_File\nX0:, 512.5\nY0: -7\nAZIMUTH 37.5\nNX: 40\nDX: -1\n"
       "DXF widths.shdx\nMAP out.map ! trailing comment\n",
       "3 12 1500 20120315063000 0 1 512.5 -7 37.5 40 -1"},
      {"X0:512.5\n7.5\nTIM 2\n", "2 1 8760 19000101000000 1 0 7.5 0 -99999 0 0"},
      {"NTI\n\n  4 5\nNX: 3\n", "0 4 8760 19000101000000 1 0 0 0 -99999 3 0"},
      {"NTI many\nTIM soon\nKRV 300\nTSO 24\n", "0 0 24 19000101000000 0 0 0 0 -99999 0 0"},
  };
  for (const auto& [text, values] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(numbers(load(text)), values);
  }
  const auto p = load(cases[0].first);
  EXPECT_EQ(textio::trimmed(p.sim_file), "wave run.sim");
  EXPECT_EQ(p.sim_file.size(), 255u);
  EXPECT_TRUE(context::is_dunelot_output(p));
  EXPECT_EQ(textio::trimmed(p.shdx_file), "widths.shdx");
  EXPECT_EQ(textio::trimmed(p.map_file), "out.map");
}

TEST_F(ControlFile, format_is_cut_to_seventeen_characters) {
  auto p = load("FOR Dunelot_Wave_Files\n");
  EXPECT_TRUE(context::is_dunelot_output(p));
  p = load("FOR dunelot_wave_file\n");
  EXPECT_FALSE(context::is_dunelot_output(p));
  EXPECT_FALSE(context::is_map_output(p));
}

// The run report's sand-transport values: a null value is passed over as an
// unreadable one (an earlier value stands); each range is tried at both ends,
// a value outside it stopping the run with a message that names the keyword.
TEST_F(ControlFile, transport_values_null_forms_and_ranges) {
  using P = context::RunParameters;
  const struct {
    const char* text;
    std::optional<double> P::*field;
    std::optional<double> value;
  } nulls[] = {
      {"D50 /\n", &P::d50_mm, {}},         {"GAM 2*\n", &P::breaker_index, {}},
      {"SLO ,\n", &P::beach_slope, {}},    {"POR 0.3\nPOR ,, 0.5\n", &P::porosity, 0.3},
      {"KCE\n", &P::cerc_coefficient, {}},
  };
  for (const auto& c : nulls) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(load(c.text).*c.field, c.value);
    EXPECT_EQ(console_, "");
  }
  // Per keyword: the values just outside, at and inside the low end, at and
  // just outside the high end.
  const struct {
    const char* keyword;
    std::optional<double> P::*field;
    const char* values[4];
  } ranges[] = {
      {"D50", &P::d50_mm, {"0", "1e-6", "100", "100.5"}},
      {"SLO", &P::beach_slope, {"0", "1e-4", "1", "1.01"}},
      {"GAM", &P::breaker_index, {"0", "0.01", "2", "1e39"}},
      {"POR", &P::porosity, {"-0.01", "0", "0.99", "1"}},
      {"BER", &P::berm_height, {"-6", "0", "50", "50.01"}},
      {"CLO", &P::closure_depth, {"0", "0.1", "200", "201"}},
      {"KCE", &P::cerc_coefficient, {"0", "0.001", "10", "10.1"}},
  };
  for (const auto& c : ranges) {
    for (int k = 0; k < 4; ++k) {
      const std::string keyword = c.keyword, text = keyword + " " + c.values[k] + "\n";
      SCOPED_TRACE(text);
      const bool stops = k == 0 || k == 3;
      const auto p = load(text, stops ? context::Status::error_stop : context::Status::ok);
      if (stops) {
        EXPECT_TRUE(console_.starts_with(" ERROR: " + keyword + " ")) << console_;
      } else {
        EXPECT_EQ(p.*c.field, std::stod(c.values[k]));
        EXPECT_EQ(console_, "");
      }
    }
  }
}

// KCE is echoed last of the transport values, only when given; a null value
// is not echoed.
TEST_F(ControlFile, cerc_coefficient_echo) {
  load("KCE 0.25\nD50 0.3\nGAM ,\n", context::Status::ok, true);
  EXPECT_NE(console_.find(crlf_records({" Median grain size D50 (mm):   0.300000000000000     ",
                                        " CERC coefficient K:   0.250000000000000     "}) +
                          triple),
            std::string::npos)
      << console_;
  EXPECT_EQ(console_.find("Breaker index"), std::string::npos);
  load("D50 0.3\n", context::Status::ok, true);
  EXPECT_EQ(console_.find("CERC coefficient"), std::string::npos);
}

}  // namespace
