// The run report asked for with REPORT: its files, what it leaves alone, the
// flags it raises on faults planted in a case, and its page read by an XML
// parser.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "page/markup.h"
#include "report/run_report.h"
#include "support.h"

namespace {

using testing_support::RunResult;
using testing_support::ScratchDir;
namespace fs = std::filesystem;

// What tests/check_report_page.py says of a page.
std::string page_check(const ScratchDir& dir, const std::string& page) {
  const std::string command = "python3 '" + std::string(QUILBAR_SOURCE_DIR) +
                              "/tests/check_report_page.py' '" + dir.file(page) + "' 2>&1";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    pclose(pipe);
  }
  return text;
}

TEST(run_report, companion_names_and_page_text) {
  const std::pair<const char*, const char*> names[] = {
      {"quilbar_report.html", "quilbar_report_stations.csv"},
      {"out/r.v1.html", "out/r.v1_stations.csv"},
      {"report", "report_stations.csv"},
      {"run.d/report", "run.d/report_stations.csv"},
      {".r", ".r_stations.csv"},
      {"sub/.r", "sub/.r_stations.csv"},
      {".r.html", ".r_stations.csv"},
  };
  for (const auto& [page, csv] : names) EXPECT_EQ(report::companion_name(page, "stations"), csv);

  const std::pair<std::string, std::string> numbers[] = {
      {page::number_text(12.50, 2), "12.5"}, {page::number_text(3.0, 1), "3"},
      {page::number_text(-0.0001, 2), "0"},  {page::number_text(-2.25, 1), "-2.2"},
      {page::number_text(0.0 / 0.0, 2), ""},
  };
  for (const auto& [got, want] : numbers) EXPECT_EQ(got, want);
  // Markup escaped; bytes that are no UTF-8 and control characters shown as
  // "?", so that a damaged name cannot make the page unreadable.
  EXPECT_EQ(page::escaped("a<b & \"c\" 'd'>"), "a&lt;b &amp; &quot;c&quot; &#39;d&#39;&gt;");
  EXPECT_EQ(page::escaped("K\xc3\xbcste\xff\x01.sim"), "K\xc3\xbcste??.sim");
}

// Both examples with REPORT added: the console gains the echo record and one
// record per report file, every other output is what the run without it
// writes, and that is what the program wrote before the report existed; all
// of them as tests/golden holds them. Worked by hand for the Dunelot
// example's tables: station 1 is wave-grid cell (2, 2), its centre 75 m along
// both axes of a grid at 30 degrees from (512000, 4125000): (512027.452,
// 4125102.452); from the shoreline origin (511990, 4125010) at 60 degrees it
// lies 37.452 x 0.866 + 92.452 x 0.5 = 78.660 m along (cell 4: edges 20, 40,
// 65, 90) and 37.452 x 0.5 - 92.452 x 0.866 = -61.340 m across. Cell 1 ends
// 20 m along: (511990 + 17.321, 4125010 + 10). The mean direction station 1's
// waves come from is 328.581 on the compass; relative to the shore normal
// (offset 60 - 90 + 360 = 330) it is 1.419.
TEST(run_report, examples_gain_the_report_files_and_change_nothing_else) {
  for (const std::string example : {"map_case", "dunelot_case"}) {
    SCOPED_TRACE(example);
    const std::string golden = "tests/golden/" + example + "/";
    ScratchDir plain, with_report;
    plain.copy_from_source("examples/" + example);
    with_report.copy_from_source("examples/" + example);
    // The example without its REPORT record, and with one naming a page with
    // a blank in its name.
    testing_support::drop_report_record(plain);
    with_report.write("quilbar.ctrl", plain.read("quilbar.ctrl") + "REPORT 'run report.html'\n");
    const RunResult a = plain.run(), b = with_report.run();
    ASSERT_EQ(a.exit_status, 0) << a.err;
    ASSERT_EQ(b.exit_status, 0) << b.err;

    for (const auto& [name, text] : testing_support::folder_snapshot(plain)) {
      if (name == "quilbar.ctrl" ||
          fs::exists(fs::path(QUILBAR_SOURCE_DIR) / "examples" / example / name))
        continue;
      EXPECT_EQ(with_report.read(name), text) << name;
      EXPECT_EQ(text, testing_support::read_source_file(golden + name)) << name;
    }
    EXPECT_EQ(a.out, testing_support::read_source_file(golden + "console.txt"));
    EXPECT_EQ(b.out, testing_support::read_source_file(golden + "console_report.txt"));
    for (const auto& entry : fs::directory_iterator(fs::path(QUILBAR_SOURCE_DIR) / golden)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("beach_report_")) {
        EXPECT_EQ(with_report.read("run report_" + name.substr(13)),
                  testing_support::read_source_file(golden + name))
            << name;
      }
    }
    // Every line of the page ends in CR LF, the style block's too.
    const std::string page = with_report.read("run report.html");
    std::size_t bare_lf = 0;
    for (std::size_t k = 0; k < page.size(); ++k)
      bare_lf += page[k] == '\n' && (k == 0 || page[k - 1] != '\r');
    EXPECT_EQ(bare_lf, 0u);
    EXPECT_NE(page.find("<td>quilbar 1.2.0</td>"), std::string::npos);
    EXPECT_EQ(page_check(with_report, "run report.html"), "plan=1 sections=3 stations=3\n");
  }
}

// Every loop of the page ends, whatever the geometry: shoreline grids of 1 to
// 1000 cells of 0.001 m to 1e7 m, wave grids of 1 mm to 100 km cells, one
// station, one step. The run is limited to 20 MB per file, so a runaway fails
// at once; the page stays within a bound of a fixed part, a part per station
// and a part per cell.
TEST(run_report, every_geometry_gives_a_bounded_page) {
  struct Case {
    int cells;
    const char* width;
    const char* grid_cell;
    int stations, steps;
  };
  const Case cases[] = {
      {1, "10.0", "10.0", 3, 4},   {2, "10.0", "10.0", 3, 4},   {3, "10.0", "10.0", 3, 4},
      {6, "10.0", "10.0", 3, 4},   {3, "0.001", "10.0", 3, 4},  {3, "1.0E7", "10.0", 3, 4},
      {1000, "0.5", "10.0", 3, 4}, {3, "10.0", "0.001", 3, 4},  {3, "10.0", "1.0E5", 3, 4},
      {3, "10.0", "10.0", 1, 1},   {1, "0.001", "0.001", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cells) + " cells of " + c.width + " m, grid cells of " +
                 c.grid_cell + " m, " + std::to_string(c.stations) + " stations, " +
                 std::to_string(c.steps) + " steps");
    ScratchDir dir;
    std::vector<std::pair<int, int>> stations;
    for (int p = 0; p < c.stations; ++p) stations.emplace_back(2 + 3 * p, 1);
    write_case(dir,
               {.ni = 20,
                .nj = 4,
                .cell = c.grid_cell,
                .stations = stations,
                .steps = c.steps,
                .wave = [](int e, int) { return e % 2 == 0 ? "1.0 8.0 265.0" : "1.0 8.0 275.0"; },
                .control = "STA 20120101000000\nFOR Dunelot_Wave_File\nDUN none.dun\nX0: 0.0\n"
                           "Y0: 0.0\nAZI 90.0\nNX: " +
                           std::to_string(c.cells) + "\nDX: " + c.width + "\nREPORT sweep.html\n"});
    const RunResult r = dir.run_with_file_size_limit(40000);
    ASSERT_EQ(r.exit_status, 0) << r.err;
    const std::size_t bound = 60000 + 8000 * static_cast<std::size_t>(c.stations) +
                              300 * static_cast<std::size_t>(c.cells);
    EXPECT_LT(dir.read("sweep.html").size(), bound);
    EXPECT_EQ(page_check(dir, "sweep.html"), "plan=1 sections=" + std::to_string(c.stations) +
                                                 " stations=" + std::to_string(c.stations) + "\n");
  }
}

}  // namespace
