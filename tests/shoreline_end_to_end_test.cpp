// End-to-end runs of the two outputs on a small case whose every value can be
// worked out by hand: two stations on a 4 x 3 wave grid of 100 m cells with its
// origin at (1000, 2000) and no rotation, three hourly events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support.h"

namespace {

using testing_support::crlf_records;
using testing_support::RunResult;
using testing_support::ScratchDir;

// Station 1 in column 2, row 1 (centre 150, 50): map (1150, 2050), depth 10.0
// from the last record of the grid. Station 2 in column 4, row 3 (centre 350,
// 250): map (1350, 2250), depth 4.0 from the first record. Model directions
// 90, 300, 180 at station 1 and 0, 45, 270 at station 2 give the map
// directions 180, 330, 90 and 270, 225, 0 (270 minus the direction).
testing_support::MadeCase small_grid(const std::string& control_rest) {
  return {.sim = "grid 1000.0 2000.0 0.0",
          .ni = 4,
          .nj = 3,
          .cell = "100.0",
          .depth = [](int i, int j) { return i == 4 && j == 1 ? 12.5 : 4.0 * (3 - j) + i; },
          .stations = {{2, 1}, {4, 3}},
          .steps = 3,
          .wave =
              [](int e, int p) {
                const char* waves[] = {"1.5 8.0 90.0",  "2.0 9.0 0.0",    "1.25 7.5 300.0",
                                       "0.75 6.0 45.0", "3.0 12.0 180.0", "2.5 10.0 270.0"};
                return std::string(waves[2 * e + p]);
              },
          .control = "STA 20120315060000\r\n" + control_rest};
}

const std::string& separator = testing_support::separator_record;
const std::string& pause_prompt = testing_support::pause_prompt;
const char* dunelot_control = "FOR Dunelot_Wave_File\r\nDUN beach.dun\r\n";

// The runs of this case, each against its folder of tests/golden/small_grid
// (console and every file written):
//  - map: per station its map position, its depth and the series length
//    (8760, the default), and per step the label, height, period and map
//    direction above.
//  - rewrite, new_control_file: the shoreline grid runs east from the wave
//    grid's origin (azimuth 90), so a station's distance along it is its
//    Easting offset: 150 for station 1 (cell 2), 350 for station 2 (cell 4).
//    With the azimuth 90 the shoreline offset is 0 and the directions are 0
//    minus the map directions: -180, 30, -90 and 90, 135, 0. The rewrite
//    copies every record it does not change (padded to 255 columns, the
//    record of 300 whole), rewrites AZIMUTH: and NUMWAVES: and puts its
//    WAVEID: records in place of the old; the *.dun file's values stand over
//    the control file's. Without a *.dun file the control file's stand, and
//    Dunelot_waves.dun holds only the wave records.
//  - cell_widths: edges 200, 400, 500, 600: station 1 (150) in cell 1,
//    station 2 (350) in cell 2.
//  - default_azimuth: the AZIMUTH value cannot be read, so no azimuth is
//    given: it becomes 360 - 0 = 360, the grid then runs north and the
//    distances are the Northing offsets 50 and 250 (cells 1 and 3); no
//    WAVEID: record, so no wave record is written into the copy.
// The runs whose checked errors stop them (no width, or no cell count) end
// with the message and write nothing.
TEST(shoreline_end_to_end, runs_as_the_golden_files_or_stopped) {
  struct Case {
    const char* golden;     // or what stopped the run
    std::string control;    // after the wave-model inputs
    std::string dun;        // beach.dun, none when empty
    std::string stop = "";  // the end of the console of a run that stops
  };
  const std::string width_error =
      " ERROR: No Input Dunelot Grid Cell Width Supplied!\r\n"
      "        Terminating program!!\r\n";
  const std::string nx_error =
      " Dunelot Grid Cell Resolution (DX):    50.0000000000000     \r\n\r\n" + separator +
      "\r\n\r\n ERROR: No Input Dunelot Grid Cell Count (NX) Supplied!\r\n"
      "        Terminating program!!\r\n";
  const std::string dx_50 = std::string(dunelot_control) + "DX: 50.0\r\n";
  const std::string reading = " Reading Dunelot parameters from *.dun file: beach.dun\r\n";
  const Case cases[] = {
      {"map", "", ""},
      {"rewrite", std::string(dunelot_control) + "NX: 3\r\nDX: 7.0\r\n",
       "! shoreline model run\r\nNX: 10\r\nDX: 100.0\r\nX0: 1000.0\r\nY0: 2000.0\r\n"
       "AZIMUTH: 90.0\r\nTITLE: " +
           std::string(293, '=') + "\r\nNUMWAVES: 1\r\nWAVEID: 1 5.0 3 old.wave\r\nEND\r\n"},
      {"new_control_file",
       std::string(dunelot_control) +
           "X0: 1000.0\r\nY0: 2000.0\r\nAZI 90.0\r\nNX: 10\r\nDX: 100.0\r\n",
       ""},
      {"cell_widths", dunelot_control,
       "NX: 4\r\nDX: -1\r\nDXFILE: cells.shdx\r\nX0: 1000.0\r\nY0: 2000.0\r\nAZIMUTH: 90.0\r\n"
       "WAVEID:\r\n"},
      {"default_azimuth", dunelot_control,
       "NX: 10\r\nDX: 100.0\r\nX0: 1000.0\r\nY0: 2000.0\r\nAZIMUTH: none\r\n"},
      {"no width, no *.dun", dunelot_control, "",
       " Verify that the following parameters read from the *.ctrl file are correct: \r\n" +
           width_error},
      {"no width in an existing *.dun", dunelot_control, "NX: 10\r\nX0: 1.0\r\n",
       reading + width_error},
      {"a width of 0 in the *.dun over the control file's", dx_50, "NX: 10\r\nDX: 0.0\r\n",
       reading + width_error},
      {"no cell count", dx_50, "NX: ten\r\n", "           0\r\n" + nx_error},
      {"a negative cell count", dx_50, "NX: -3\r\n", "          -3\r\n" + nx_error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    ScratchDir dir;
    write_case(dir, small_grid(c.control));
    if (!c.dun.empty())
      dir.write("beach.dun", c.dun);
    dir.write("cells.shdx",
              "widths\r\nof the\r\nshoreline\r\ncells\r\n200.0 200.0 100.0 100.0\r\n");
    const auto before = testing_support::folder_snapshot(dir);
    const RunResult r = dir.run();
    EXPECT_EQ(r.exit_status, c.stop.empty() ? 0 : 1);
    EXPECT_EQ(r.err, "");
    if (c.stop.empty()) {
      testing_support::expect_golden_run(dir, r, before,
                                         "small_grid/" + std::string(c.golden) + "/");
    } else {
      EXPECT_TRUE(r.out.ends_with(c.stop + pause_prompt)) << r.out;
      EXPECT_TRUE(testing_support::folder_snapshot(dir) == before) << "a stopped run wrote";
    }
  }
}

TEST(shoreline_end_to_end, rewritten_name_keeps_the_directory) {
  ScratchDir dir;
  write_case(dir, small_grid("FOR Dunelot_Wave_File\r\nDUN 'model.v2/run.2.dun'\r\n"));
  mkdir(dir.file("model.v2").c_str(), 0755);
  dir.write("model.v2/run.2.dun", "NX: 10\r\nDX: 100.0\r\nAZIMUTH: 90\r\nNUMWAVES: 0\r\n");
  const RunResult r = dir.run();
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_NE(r.out.find(" Writing wave file header info to output *.dun file: "
                       "model.v2/run.2_new.dun\r\n"),
            std::string::npos);
  EXPECT_TRUE(dir.exists("model.v2/run.2_new.dun"));
  EXPECT_EQ(dir.read("model.v2/run.2.dun"),
            "NX: 10\r\nDX: 100.0\r\nAZIMUTH: 90\r\nNUMWAVES: 0\r\n");
}

TEST(shoreline_end_to_end, more_than_999_stations_get_their_own_files) {
  // 1001 stations of one event, all in cell (1, 1) of the grid.
  ScratchDir dir;
  testing_support::MadeCase c = small_grid(dunelot_control);
  c.stations.assign(1001, {1, 1});
  c.steps = 1;
  c.wave = [](int, int p) { return std::to_string(p + 1) + ".0 8.0 90.0"; };
  write_case(dir, c);
  dir.write("beach.dun",
            "NX: 10\r\nDX: 100.0\r\nX0: 1000.0\r\nY0: 2000.0\r\nAZIMUTH: 90.0\r\n"
            "WAVEID:\r\n");
  const RunResult r = dir.run();
  ASSERT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(dir.read("OutputStationKRV_wave999.wave"),
            crlf_records({" 20120315   0600   999.0000       8.000000      -180.0000    "}));
  EXPECT_EQ(dir.read("OutputStationKRV_wave1000.wave"),
            crlf_records({" 20120315   0600   1000.000       8.000000      -180.0000    "}));
  EXPECT_EQ(dir.read("OutputStationKRV_wave1001.wave"),
            crlf_records({" 20120315   0600   1001.000       8.000000      -180.0000    "}));
  const std::string dun = dir.read("beach_new.dun");
  EXPECT_NE(dun.find("\r\n WAVEID:           1   9.000000               1 "
                     "OutputStationKRV_wave1000.wave\r\n"),
            std::string::npos);
  EXPECT_NE(r.out.find(" Writing output *.wave file: OutputStationKRV_wave1001.wave\r\n"),
            std::string::npos);
}

TEST(shoreline_end_to_end, placement_on_ten_cells_of_100) {
  // One row of 22 wave cells of 50 from (0, 0): stations in columns 6, 7, 21
  // and 3 stand at Eastings 275, 325, 1025 and 125. The shoreline grid runs
  // east from X0, so with X0 = 25 they lie at 250, 300, 1000 and 100 along
  // it, and with X0 = 25.1 at 249.9, 299.9, 999.9 and 99.9.
  struct Case {
    const char* x0;
    int cells[4];
  };
  const Case cases[] = {{"25.0", {3, 4, 0, 2}}, {"25.1", {3, 3, 10, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x0);
    ScratchDir dir;
    write_case(dir, {.ni = 22,
                     .cell = "50.0",
                     .depth = [](int, int) { return 2.0; },
                     .stations = {{6, 1}, {7, 1}, {21, 1}, {3, 1}},
                     .control = std::string("FOR Dunelot_Wave_File\r\nDUN none.dun\r\nX0: ") +
                                c.x0 + "\r\nAZI 90.0\r\nNX: 10\r\nDX: 100.0\r\n"});
    const RunResult r = dir.run();
    ASSERT_EQ(r.exit_status, 0) << r.out << r.err;
    std::vector<std::string> records{" NUMWAVES:           4"};
    for (int p = 0; p < 4; ++p) {
      std::string cell = std::to_string(c.cells[p]);
      records.push_back(" WAVEID:" + std::string(12 - cell.size(), ' ') + cell +
                        "   2.000000               1 OutputStationKRV_wave00" +
                        std::to_string(p + 1) + ".wave");
    }
    std::string expected;
    for (const auto& record : records) expected += record + "\r\n";
    EXPECT_EQ(dir.read("Dunelot_waves.dun"), expected);
  }
}

}  // namespace
