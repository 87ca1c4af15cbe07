#include "shoreline/shoreline_parameters.h"

#include <gtest/gtest.h>

#include <string>

#include "context/run_context.h"
#include "shoreline/shoreline_output.h"
#include "tests/shoreline_test_support.h"
#include "textio/record_file.h"

namespace {

using context::fixed_text;
using shoreline_test::CapturedConsole;
using shoreline_test::InScratchDir;

// Each record text with the parameters after the pass; those it leaves stand
// at the values they had before it (the defaults here). A token joined to its
// keyword takes the whole text, the value coming from the next record; when
// that record starts with a keyword, it fails as a number and its own value is
// lost with it.
TEST(read_dun_parameters, records_and_their_values) {
  struct Want {
    double x0 = 1, y0 = 2, azimuth = -99999;
    int nx = 7;
    double dx = 3;
    const char* shdx = "ctrl.shdx";
  };
  std::vector<std::pair<const char*, Want>> cases = {
      {"X0: 512.5", {.x0 = 512.5}},
      {"X0:,512.5", {.x0 = 512.5}},
      {"X0:  512.5  ! origin", {.x0 = 512.5}},
      {"X0:512.5\n700.0", {.x0 = 700}},
      {"Y0: -4.25e3", {.y0 = -4250}},
      {"AZIMUTH: 37.5", {.azimuth = 37.5}},
      {"AZI 12", {.azimuth = 12}},
      {"NX: 25", {.nx = 25}},
      {"NX:\n12\nDX: 50", {.nx = 12, .dx = 50}},
      {"NX: 5\nNX: 8", {.nx = 8}},
      {"DX: -1", {.dx = -1}},
      {"DX: 1.5D2", {.dx = 150}},
      {"DXF cells.shdx", {.shdx = "cells.shdx"}},
      {"DXFILE: 'my cells.shdx'", {.shdx = "my cells.shdx"}},
      {"NUMWAVES: 3\nWAVEID: 1 2.0 3 a.wave\n\nNX: 9\r\nDX: 25.0\r\n", {.nx = 9, .dx = 25}},
  };
  // Texts that leave every value as it was.
  for (const char* text : {"X0:512.5\nY0: 3.0", " X0: 5", "x0: 5", "! X0: 5\n* Y0: 6", "NX: abc",
                           "NX: 2.5", "NX: /", "NX:", "DX: wide", "NX\nDX 4", ""})
    cases.push_back({text, {}});
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(text);
    auto f = textio::records_from_text("beach.dun", text);
    const Want before;
    context::RunParameters p;
    p.shore_x0 = before.x0;
    p.shore_y0 = before.y0;
    p.shore_azimuth = before.azimuth;
    p.shore_nx = before.nx;
    p.shore_dx = before.dx;
    p.shdx_file = fixed_text(before.shdx, context::file_name_length);
    shoreline::read_dun_parameters(f, p);
    EXPECT_EQ(p.shore_x0, want.x0);
    EXPECT_EQ(p.shore_y0, want.y0);
    EXPECT_EQ(p.shore_azimuth, want.azimuth);
    EXPECT_EQ(p.shore_nx, want.nx);
    EXPECT_EQ(p.shore_dx, want.dx);
    EXPECT_EQ(p.shdx_file, fixed_text(want.shdx, context::file_name_length));
  }
}

const std::string separator = "  ****************************************************** \r\n";
const std::string closing_triple = "\r\n" + separator + "\r\n";

// The whole phase-7 step in the working directory: its status and console
// text, and the cell widths it set.
struct PhaseResult {
  context::Status status;
  std::string console;
  std::vector<float> widths;
};

PhaseResult run_phase(const context::RunParameters& params) {
  context::RunContext ctx;
  ctx.params = params;
  CapturedConsole console(ctx);
  const context::Status status = shoreline::read_shoreline_parameters(ctx);
  return {status, console.text(), ctx.shore_cell_width};
}

context::RunParameters with_dun(const char* dun, double dx, int nx) {
  context::RunParameters p;
  p.dun_file = fixed_text(dun, context::file_name_length);
  p.shore_dx = dx;
  p.shore_nx = nx;
  return p;
}

TEST(read_shoreline_parameters, file_values_override_the_control_file) {
  InScratchDir here;
  here.dir.write("beach.dun",
                 "! Dunelot control file\r\nX0: 512.5\r\nY0: 7.0\r\nAZIMUTH: 37.5\r\n"
                 "NX: 3\r\nDX: 0.1\r\nNUMWAVES: 0\r\n");
  const auto r = run_phase(with_dun("beach.dun", 50.0, 20));
  EXPECT_EQ(r.status, context::Status::ok);
  EXPECT_EQ(r.console,
            " Reading Dunelot parameters from *.dun file: beach.dun\r\n"
            " Dunelot Grid Origin X-Coord. (Easting):    512.500000000000     \r\n"
            " Dunelot Grid Origin Y-Coord. (Northing):    7.00000000000000     \r\n"
            " Dunelot Grid Azimuth:    37.5000000000000     \r\n"
            " Number of Dunelot Grid Cells (NX):            3\r\n"
            " Dunelot Grid Cell Resolution (DX):   0.100000000000000     \r\n" +
                closing_triple);
  // The width is DX narrowed to 4 bytes.
  EXPECT_EQ(r.widths, std::vector<float>(3, 0.1f));
}

const char* shdx_header = "Cell widths\r\nbeach\r\n2012\r\nmetres\r\n";

TEST(read_shoreline_parameters, cell_width_error_is_one_write) {
  // Three texts in one write, wrapped at 80 columns like any other: a name of
  // five characters fits on one line; longer ones push the last text, then the
  // name itself, onto records of their own.
  struct Case {
    std::string name;
    std::string message;
  };
  const std::string first = " ERROR: Input *.shdx file specified as: \"";
  const std::string last = "\" holds too few valid cell widths!\r\n";
  const std::string long_name(50, 'w');
  const Case cases[] = {
      {"a.sdx", first + "a.sdx" + last},
      {"ab.sdx", first + "ab.sdx\r\n " + last},
      {long_name, first + "\r\n " + long_name + "\r\n " + last},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InScratchDir here;
    here.dir.write(c.name, std::string(shdx_header) + "1 2\r\n");
    context::RunParameters p = with_dun("beach.dun", -1.0, 3);
    p.shdx_file = fixed_text(c.name, context::file_name_length);
    const auto r = run_phase(p);
    EXPECT_EQ(r.status, context::Status::error_stop);
    ASSERT_GE(r.console.size(), c.message.size());
    EXPECT_EQ(r.console.substr(r.console.size() - c.message.size()), c.message);
  }
}

}  // namespace
