// A run's outputs are replaced as one set: a run that fails at any of its
// files (a name held by a folder, a folder it may not write, a file past the
// process's file-size limit) leaves the folder byte for byte as it was,
// without a temporary, its console ending where the failing file would have
// been announced; a run that ends normally replaces every file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::leftover_temporaries;
using testing_support::RunResult;
using testing_support::ScratchDir;

// Every station in cell (1, 1) of a 2 x 2 grid, `events` hourly events each;
// with `into`, the map file or the *.dun file (and so the new one) lie in
// that folder.
void write_set_case(const ScratchDir& dir, int stations, int events, bool dunelot,
                    const std::string& into = "") {
  const std::string folder = into.empty() ? "" : into + "/";
  if (!into.empty())
    fs::create_directory(dir.file(into));
  std::string control;
  if (dunelot) {
    control = "FOR Dunelot_Wave_File\r\nDUN '" + folder + "beach.dun'\r\n";
    dir.write(folder + "beach.dun",
              "NX: 10\r\nDX: 100.0\r\nX0: 1000.0\r\nY0: 2000.0\r\nAZIMUTH: 90.0\r\n"
              "NUMWAVES: 0\r\nWAVEID:\r\n");
  } else if (!into.empty()) {
    control = "MAP '" + folder + "beach.map'\r\n";
  }
  write_case(dir, {.sim = "grid 1000.0 2000.0 0.0",
                   .ni = 2,
                   .nj = 2,
                   .stations = std::vector<std::pair<int, int>>(stations, {1, 1}),
                   .steps = events,
                   .wave = [](int e, int) { return "1." + std::to_string(e % 10) + " 8.0 90.0"; },
                   .control = control});
}

std::string wave_name(int station) {
  std::string digits = std::to_string(station);
  return "OutputStationKRV_wave" + std::string(3 - std::min<std::size_t>(3, digits.size()), '0') +
         digits + ".wave";
}

TEST(output_set_end_to_end, a_failed_run_leaves_the_folder_as_it_was) {
  struct Case {
    std::string label;
    int stations, events;
    bool dunelot;
    int limit_blocks;       // 0: none
    std::string held;       // an output name a folder holds; empty: none
    std::string read_only;  // the folder the map or *.dun file is named into, made read-only
    std::string err;
    std::string console_end;  // the last records of the console
  };
  const std::string too_large = ": cannot write: File too large\n";
  const std::string a_folder = ": cannot create file: Is a directory\n";
  const std::string denied = ": cannot create file: Permission denied\n";
  const std::string wave_line = " Writing output *.wave file: ";
  const std::string dun_line = " Writing wave file header info to output *.dun file: ";
  const std::string placed =
      "\r\n  ****************************************************** \r\n\r\n";
  const Case cases[] = {
      {"200 wave files, the first name held by a folder", 200, 2, true, 0, wave_name(1), "",
       "quilbar: " + wave_name(1) + a_folder, dun_line + "beach_new.dun\r\n"},
      {"200 wave files, the 100th name held by a folder", 200, 2, true, 0, wave_name(100), "",
       "quilbar: " + wave_name(100) + a_folder, wave_line + wave_name(99) + "\r\n"},
      {"200 wave files, the last name held by a folder", 200, 2, true, 0, wave_name(200), "",
       "quilbar: " + wave_name(200) + a_folder, wave_line + wave_name(199) + "\r\n"},
      {"the new *.dun file's name held by a folder", 3, 2, true, 0, "beach_new.dun", "",
       "quilbar: beach_new.dun" + a_folder, dun_line + "beach.dun\r\n"},
      {"the map file's name held by a folder", 3, 2, false, 0, "Dunelot_TGM.map", "",
       "quilbar: Dunelot_TGM.map" + a_folder, placed},
      {"200 wave files, the *.dun file past the size limit", 200, 2, true, 8, "", "",
       "quilbar: beach_new.dun" + too_large, dun_line + "beach_new.dun\r\n"},
      {"the first wave file past the size limit, after the *.dun file", 3, 100, true, 8, "", "",
       "quilbar: " + wave_name(1) + too_large, wave_line + wave_name(1) + "\r\n"},
      {"the map file past the size limit", 3, 100, false, 8, "", "",
       "quilbar: Dunelot_TGM.map" + too_large, " Writing output *.map file: Dunelot_TGM.map\r\n"},
      {"the map file named into a read-only folder", 3, 2, false, 0, "", "out",
       "quilbar: out/beach.map" + denied, placed},
      {"the *.dun file in a read-only folder", 3, 2, true, 0, "", "work",
       "quilbar: work/beach_new.dun" + denied, dun_line + "work/beach.dun\r\n"},
  };
  // Root writes into any folder; those runs go as the user nobody, where that can be.
  const bool modes_hold = ScratchDir::nobody_unavailable().empty();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (!c.read_only.empty() && !modes_hold)
      continue;
    ScratchDir dir;
    write_set_case(dir, c.stations, c.events, c.dunelot, c.read_only);
    // An earlier run's outputs, then the damage.
    ASSERT_EQ(dir.run().exit_status, 0);
    write_set_case(dir, c.stations, c.events + 1, c.dunelot, c.read_only);
    if (!c.held.empty()) {
      fs::remove(dir.file(c.held));
      fs::create_directory(dir.file(c.held));
      dir.write(c.held + "/inside", "kept\r\n");
    }
    if (!c.read_only.empty())
      fs::permissions(dir.file(c.read_only),
                      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    const auto before = testing_support::folder_snapshot(dir);
    const RunResult r = !c.read_only.empty() ? dir.run_as_nobody()
                        : c.limit_blocks > 0 ? dir.run_with_file_size_limit(c.limit_blocks)
                                             : dir.run();
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(r.out.ends_with(c.console_end)) << r.out;
    EXPECT_EQ(leftover_temporaries(dir), "");
    EXPECT_TRUE(testing_support::folder_snapshot(dir) == before) << "the folder changed";
  }
}

TEST(output_set_end_to_end, a_run_that_ends_normally_replaces_every_file) {
  for (const bool dunelot : {true, false}) {
    SCOPED_TRACE(dunelot ? "Dunelot output" : "map output");
    ScratchDir dir;
    write_set_case(dir, 200, 2, dunelot);
    ASSERT_EQ(dir.run().exit_status, 0);
    ScratchDir fresh;
    write_set_case(fresh, 200, 3, dunelot);
    ASSERT_EQ(fresh.run().exit_status, 0);
    write_set_case(dir, 200, 3, dunelot);
    const RunResult r = dir.run();
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_TRUE(testing_support::folder_snapshot(dir) == testing_support::folder_snapshot(fresh))
        << "not every output was replaced";
    EXPECT_EQ(leftover_temporaries(dir), "");
  }
}

}  // namespace
