// Damaged inputs run through the built program, file by file: cut in the middle
// of a record and after a whole one, empty, a non-number where a number
// belongs, overlong records, NUL bytes, a directory in the file's place, no
// read permission, and LF line ends in place of CR LF. Each case states the
// whole outcome: exit status, standard error, the console text, and what is
// left on disk. A run that fails is made twice, once in a clean directory
// (it must leave no output file at all) and once over the outputs of an
// earlier run (they must stay byte for byte as they were); no run may leave a
// temporary file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::leftover_temporaries;
using testing_support::RunResult;
using testing_support::ScratchDir;
using namespace std::string_literals;

// The separator record and the pause prompt are references to the support header's texts, so these
// names always show exactly what that header defines.
const std::string& separator = testing_support::separator_record;
// The separator record with one line end before it and two after, the text that closes each block
// of console output; stations_done, for example, is a station count line followed by it.
const std::string triple = "\r\n" + separator + "\r\n\r\n";
const std::string& pause_prompt = testing_support::pause_prompt;
// The banner ends with this rule and three line ends.
const std::string banner_end =
    " ========================================================\r\n\r\n\r\n";

// The map case, the Dunelot case, and the map case in steady-state mode with
// a frequency file whose every value shows in the output (100 steps, so one
// percent is one step).
enum class Example { map, dunelot, steady };

// Six entries summing to 30 + 25 + 15 + 10 + 10 + 10 = 100 percent, each on its own CR LF record;
// the frequency cases damage this text and compare against a whole file in which the lost entries
// are spelled out as share.
const char* const steady_frequencies = "30.0\r\n25.0\r\n15.0\r\n10.0\r\n10.0\r\n10.0\r\n";
// 100 / 6 in 4-byte reals, the value of an entry the file does not give.
const char* const share = "16.666666";

// True when part occurs anywhere in text; used for checks that look at one echoed line or one map
// record rather than at the whole output.
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Replaces the first `from` in a file of the scratch directory.
void substitute(const ScratchDir& dir, const std::string& name, const std::string& from,
                const std::string& to) {
  // The whole file is read so the changed text can be written back in one piece; only the first
  // occurrence changes, and later ones stay as they are.
  std::string text = dir.read(name);
  const std::size_t at = text.find(from);
  // A missing pattern fails the current test and leaves the file untouched, so the case still
  // runs, on the undamaged file.
  if (at == std::string::npos) {
    ADD_FAILURE() << name << " does not hold \"" << from << "\"";
    return;
  }
  text.replace(at, from.size(), to);
  dir.write(name, text);
}

// Every case starts from a fresh copy of an example with the support helper's drop_report_record
// applied; a report is then asked for only where a case adds a REPORT record back.
void set_up(const ScratchDir& dir, Example e) {
  dir.copy_from_source(e == Example::dunelot ? "examples/dunelot_case" : "examples/map_case");
  testing_support::drop_report_record(dir);
  if (e == Example::steady) {
    // The match starts with a line end and ends with a blank, so only a KRV record at the start of
    // a line with the value 1 turns to 0, steady-state mode.
    substitute(dir, "quilbar.ctrl", "\r\nKRV 1 ", "\r\nKRV 0 ");
    // FRE names the frequency file, and TSO 100.0 with the example's TIM 1.0 gives the 100 steps
    // in which one percent is one step.
    dir.write("quilbar.ctrl", dir.read("quilbar.ctrl") + "FRE freq.txt\r\nTSO 100.0\r\n");
    dir.write("freq.txt", steady_frequencies);
  }
}

// Every file a run of the example may write.
std::vector<std::string> output_names(Example e) {
  // The absence checks after a failed run and the seeding of earlier outputs both go over this
  // list, so an output left off it would be neither checked nor seeded.
  if (e == Example::dunelot) {
    return {"beach_new.dun", "Dunelot_waves.dun", "OutputStationKRV_wave001.wave",
            "OutputStationKRV_wave002.wave", "OutputStationKRV_wave003.wave"};
  }
  return {"Dunelot_TGM.map"};
}

// Each name gets its own one-record text, so a failed run that rewrote any output, even with
// another output's earlier text, no longer matches.
std::string earlier_output(const std::string& name) {
  return " an earlier run's " + name + "\r\n";
}

// What the undamaged example produced, kept as the reference for unchanged console text and for
// outputs compared byte for byte.
struct CleanRun {
  RunResult result;
  std::map<std::string, std::string> outputs;  // the files the run wrote
};

// The undamaged example, run once per test program.
const CleanRun& clean_run(Example e) {
  // Keyed by example; std::map keeps its elements in place on insertion, so the references handed
  // out stay valid while the other examples are added later.
  static std::map<Example, CleanRun> runs;
  auto found = runs.find(e);
  if (found != runs.end())
    return found->second;
  CleanRun clean;
  ScratchDir dir;
  set_up(dir, e);
  clean.result = dir.run();
  // A failing reference run is reported but still cached, so the later comparisons go against what
  // it produced and it is not run again.
  if (clean.result.exit_status != 0 || !clean.result.err.empty())
    ADD_FAILURE() << "the undamaged example fails: " << clean.result.err;
  // Only outputs that exist are kept; a name absent from outputs means the undamaged run does not
  // write that file, and expect_clean_outputs then requires the same of later runs.
  for (const auto& name : output_names(e)) {
    if (dir.exists(name))
      clean.outputs[name] = dir.read(name);
  }
  return runs.emplace(e, clean).first->second;
}

// The clean console text through the end of the first `anchor` (all of it
// for no anchor).
std::string clean_through(Example e, const std::string& anchor) {
  // Builds the expected console prefix for cases that run like the undamaged example up to some
  // point and then differ.
  const std::string& out = clean_run(e).result.out;
  // For the empty anchor find returns 0, so the whole console is returned below; otherwise the
  // prefix ends just after the anchor, e.g. after the depth loading line and its separator block
  // for loading_done.
  const std::size_t at = out.find(anchor);
  // An anchor the clean run never prints yields a marker text that no real console equals, so the
  // case fails and shows which anchor was wrong.
  if (at == std::string::npos)
    return "<the undamaged run prints no \"" + anchor + "\">";
  return anchor.empty() ? out : out.substr(0, at + anchor.size());
}

// Formats a label followed by the count right-aligned in 12 columns; count_line("Number of output
// wave events: ", 6) gives a blank, the label, eleven blanks, 6 and CR LF.
std::string count_line(const char* text, int count) {
  // The label plus 12 digits and the line end must stay under 100 characters, since snprintf cuts
  // anything longer.
  char line[100];
  std::snprintf(line, sizeof line, " %s%12d\r\n", text, count);
  return line;
}

// Points in the clean console text where damaged runs stop.
const std::string dep_loading = " Loading KRV-Wave *.dep file: beach.dep\r\n";
// Anchors into the clean console, each closed by the separator block, so a damaged run's message
// is expected to start right after a whole block.
const std::string loading_done = dep_loading + triple;
// After the station count: the example's list holds 3 stations.
const std::string stations_done = count_line("Number of wave observation stations: ", 3) + triple;
// After the output event count: 18 records of 3 stations each give the example's 6 events.
const std::string events_done = count_line("Number of output wave events: ", 6) + triple;
// After the echo of the grid rotation from the simulation file; the Dunelot control file is opened
// after it.
const std::string sim_done =
    " Wave model grid rotation azimuth (deg):    30.0000000000000     \r\n" + triple;
// After the echo of the Dunelot cell resolution, -1 in the example's control file; the cell-width
// file is loaded after it.
const std::string shore_echo_done =
    " Dunelot Grid Cell Resolution (DX):   -1.00000000000000     \r\n" + triple;
const std::string shdx_loading = " Loading Dunelot DX *.shdx file: beach.shdx\r\n";
// The stop for station 1 when no cell of the grid holds it, expected both for a grid without rows
// and for a run without events.
const std::string outside_grid =
    " ERROR: Wave observation station           1  lies outside the KRV-Wave grid!\r\n";
// The last console line of a run that writes its map, used as the ending of runs that succeed with
// outputs that differ from the clean run's.
const std::string map_written = " Writing output *.map file: Dunelot_TGM.map\r\n";

using Damage = std::function<void(const ScratchDir&)>;

// The file cut right after the first `kept` (the text that survives ends it).
Damage keep_through(const std::string& name, const std::string& kept) {
  // keep_through("quilbar.ctrl", "DEP beach.d") leaves the control file ending in DEP beach.d
  // without a line end, a record cut in the middle.
  return [=](const ScratchDir& dir) {
    const std::string text = dir.read(name);
    const std::size_t at = text.find(kept);
    // As in substitute, a missing text fails the case and leaves the file whole.
    if (at == std::string::npos) {
      ADD_FAILURE() << name << " does not hold \"" << kept << "\"";
      return;
    }
    dir.write(name, text.substr(0, at + kept.size()));
  };
}

Damage replace_text(const std::string& name, const std::string& from, const std::string& to) {
  // The replacement is made when the damage is applied, so each pass of check_case damages its own
  // fresh copy.
  return [=](const ScratchDir& dir) { substitute(dir, name, from, to); };
}

Damage replace_file(const std::string& name, const std::string& content) {
  // Writes content over the whole file; an empty content gives the empty-file cases.
  return [=](const ScratchDir& dir) { dir.write(name, content); };
}

// Records added at the end of the control file.
Damage added(const std::string& records) {
  // The records must bring their own CR LF; they come after all of the example's records, which
  // the range and naming cases use to give a keyword a new value.
  return
      [=](const ScratchDir& dir) { dir.write("quilbar.ctrl", dir.read("quilbar.ctrl") + records); };
}

// repeated(" 9.99", 20000) gives 5 * 20000 = 100000 characters, the length used throughout for
// overlong records.
std::string repeated(const std::string& piece, int times) {
  std::string s;
  for (int k = 0; k < times; ++k) s += piece;
  return s;
}

// 100000 characters, the length used for overlong comments, names and record tails.
const std::string x100000(100000, 'x');

std::string with_nul(const std::string& before, const std::string& after) {
  // The NUL is added as a char, so it stays inside the string; a plain string literal would end at
  // it, which is why other cases use the s suffix.
  return before + '\0' + after;
}

// What a case expects on the console: the whole text, how it ends, or the
// undamaged run's text through `anchor` and then `text`.
struct Console {
  // whole compares the entire console, ending only its tail, after_clean the clean console through
  // anchor followed by text.
  enum Kind { whole, ending, after_clean } kind;
  std::string text;
  // The empty anchor stands for the whole clean console, as in unchanged.
  std::string anchor = "";
};
Console exactly(const std::string& text) {
  return {Console::whole, text};
}
Console ending_with(const std::string& text) {
  return {Console::ending, text};
}
Console through(const std::string& anchor, const std::string& text = "") {
  // text defaults to empty: the run's console is then exactly the clean one through anchor.
  return {Console::after_clean, text, anchor};
}

// Exit status, standard error and console of a run.
struct Outcome {
  // 0 for a normal end, 1 for a checked error and 2 for an I/O failure, as runs, stops and fails
  // set them.
  int status;
  std::string err;
  Console out;
};
Outcome runs(const Console& out) {
  // A normal end writes nothing to standard error.
  return {0, "", out};
}
// The undamaged run's console (what it wrote is checked apart).
const Outcome unchanged = runs(through(""));
// A checked error: exit status 1, the console ending in the message and the pause.
Outcome stops(Console out) {
  // The pause prompt goes after the expected text whatever the kind, so a checked error must end
  // its console with the message and then the prompt.
  out.text += pause_prompt;
  return {1, "", out};
}
// An unchecked file error: exit status 2, the I/O layer's report.
Outcome fails(const std::string& report, const Console& out) {
  // Standard error holds one line: fails("beach.std:1: end of file", ...) expects "quilbar:
  // beach.std:1: end of file" and a LF.
  return {2, "quilbar: " + report + "\n", out};
}

using Verify = std::function<void(const ScratchDir&, const RunResult&)>;

struct Case {
  std::string label;
  // Applied after set_up and, on the second pass, after the earlier outputs are seeded.
  Damage damage;
  Outcome outcome;
  // Runs that end normally: checks of what they wrote; none means every
  // output is byte for byte the undamaged run's.
  Verify verify = nullptr;
  // Runs the program as the user nobody, for the cases where read permission must count.
  bool unprivileged = false;
};

void expect_clean_outputs(Example e, const ScratchDir& dir) {
  // Each listed output must equal the clean run's copy byte for byte, and one the clean run did
  // not write must not exist.
  const CleanRun& clean = clean_run(e);
  for (const auto& name : output_names(e)) {
    const auto written = clean.outputs.find(name);
    if (written == clean.outputs.end()) {
      EXPECT_FALSE(dir.exists(name)) << name;
    } else {
      EXPECT_EQ(dir.read(name), written->second) << name;
    }
  }
}

void check_case(Example e, const Case& c) {
  // Both traces label failures with the case and the pass, since a case may run twice within one
  // test.
  SCOPED_TRACE(c.label);
  const Outcome& o = c.outcome;
  // The expected text is built once before the passes; for after_clean it is the clean prefix
  // through the anchor, then the case's text with the pause prompt that stops may have added.
  const std::string console =
      o.out.kind == Console::after_clean ? clean_through(e, o.out.anchor) + o.out.text : o.out.text;
  // Only a nonzero status counts as a failed run and earns the second pass; a run that ends
  // normally is made once.
  const bool fails = o.status != 0;
  for (int pass = 0; pass < (fails ? 2 : 1); ++pass) {
    const bool over_earlier_outputs = pass == 1;
    SCOPED_TRACE(over_earlier_outputs ? "over an earlier run's outputs" : "in a clean directory");
    // A new scratch directory on each pass, so nothing from the first pass reaches the second.
    ScratchDir dir;
    set_up(dir, e);
    if (over_earlier_outputs) {
      // Outputs are seeded before the damage, so a damage that touches an output name still acts
      // last.
      for (const auto& name : output_names(e)) dir.write(name, earlier_output(name));
    }
    c.damage(dir);
    const RunResult r = c.unprivileged ? dir.run_as_nobody() : dir.run();
    EXPECT_EQ(r.exit_status, o.status);
    EXPECT_EQ(r.err, o.err);
    // For ending, any console text may come before the expected tail, which covers messages
    // reached after text that the damage changes.
    if (o.out.kind != Console::ending) {
      EXPECT_EQ(r.out, console);
    } else {
      EXPECT_TRUE(r.out.ends_with(console)) << "console:\n"
                                            << r.out << "\nexpected end:\n"
                                            << console;
    }
    // The support helper lists any temporaries left in the directory; the list must be empty after
    // every run, failed or not.
    EXPECT_EQ(leftover_temporaries(dir), "");
    if (fails) {
      for (const auto& name : output_names(e)) {
        // Over earlier outputs each must keep its seeded text; in a clean directory none may
        // exist, so a failed run creates no output at all.
        if (over_earlier_outputs) {
          EXPECT_EQ(dir.read(name), earlier_output(name)) << name;
        } else {
          EXPECT_FALSE(dir.exists(name)) << name;
        }
      }
    } else if (c.verify) {
      c.verify(dir, r);
    } else {
      expect_clean_outputs(e, dir);
    }
  }
}

void check_cases(Example e, const std::vector<Case>& cases) {
  // Each case runs in turn within the same test, so an early failure does not stop the later ones.
  for (const auto& c : cases) check_case(e, c);
}

TEST(bad_input_catalogue, control_file) {
  // When the control file is cut before its start record the start stays at 1 January 1900, shown
  // on the console and written into the map, and no 2012 date appears.
  const auto map_from_1900 = [](const ScratchDir& dir, const RunResult& r) {
    EXPECT_TRUE(contains(r.out, " Start Date & Time <yyyymmddHHMMSS>:         19000101000000\r\n"))
        << r.out;
    const std::string map = dir.read("Dunelot_TGM.map");
    EXPECT_TRUE(contains(map, " 01/01/1900 12:00:00 AM\r\n"));
    EXPECT_FALSE(contains(map, "2012"));
  };
  // With TIM at its default 0 the echo shows 0, the map holds 15 March 2012 midnight and no time
  // an hour later.
  const auto time_step_0 = [](const ScratchDir& dir, const RunResult& r) {
    EXPECT_TRUE(contains(r.out, " Output time series timestep (hours):   0.0000000E+00\r\n"))
        << r.out;
    // Every step of the series then falls on the start.
    const std::string map = dir.read("Dunelot_TGM.map");
    EXPECT_TRUE(contains(map, " 03/15/2012 12:00:00 AM\r\n"));
    EXPECT_FALSE(contains(map, " 03/15/2012 01:00:00 AM\r\n"));
  };
  // The name is cut to its 255 characters; a text longer than a record starts
  // on a fresh one and fills records of a blank and 79 characters.
  const std::string s79 = std::string(1, ' ').append(79, 's').append("\r\n");
  // The name, cut to 255, does not fit the opening record, so it wraps into three records of 79
  // characters and a last one of 255 - 237 = 18, closed by the quote and not found.
  const std::string name_cut_to_255 = " ERROR: Input *.sim file specified as: \"\r\n" + s79 + s79 +
                                      s79 + std::string(1, ' ').append(18, 's') +
                                      "\" not found!\r\n";
  // The example's time step record; the TIM cases replace only its first occurrence.
  const std::string time_step = "TIM 1.0";
  // A cut at DEP beach.d runs until the depth file is sought under the cut name; KRV x reads as 0,
  // steady-state mode, which then lacks its frequency file; a NUL in a keyword leaves the record
  // no keyword, and the run stops right after the banner.
  check_cases(
      Example::map,
      {
          {"cut in the middle of the DEP record", keep_through("quilbar.ctrl", "DEP beach.d"),
           stops(ending_with(" Loading KRV-Wave selhts.out file: selhts.out\r\n"
                             " ERROR: Input *.dep file specified as: \"beach.d\" not found!\r\n"))},
          {"cut after the DEP record: the later keywords keep their defaults",
           keep_through("quilbar.ctrl", "DEP beach.dep            ! KRV-Wave depth grid\r\n"),
           runs(ending_with(map_written)), map_from_1900},
          {"empty: every parameter keeps its default", replace_file("quilbar.ctrl", ""),
           stops(
               ending_with(triple + " ERROR: Input *.sim file specified as: \"\" not found!\r\n"))},
          {"KRV value not a number: 0, steady-state mode, which needs a frequency file",
           replace_text("quilbar.ctrl", "KRV 1 ", "KRV x "),
           stops(ending_with(
               dep_loading +
               " ERROR: Input % frequencyoccur file specified as: \"\" not found!\r\n"))},
          {"TIM value not a number: the time step keeps its default 0",
           replace_text("quilbar.ctrl", time_step, "TIM one"), runs(ending_with(map_written)),
           time_step_0},
          {"a comment record of 100000 characters",
           [](const ScratchDir& dir) {
             // Puts a comment record of 100000 characters before every real record; the run must
             // be as if it were absent.
             dir.write("quilbar.ctrl", "! " + x100000 + "\r\n" + dir.read("quilbar.ctrl"));
           },
           unchanged},
          {"100000 characters after a keyword's value",
           replace_text("quilbar.ctrl", "KRV 1 ", "KRV 1 " + x100000 + " "), unchanged},
          {"a SIM name of 100000 characters is cut to 255",
           replace_text("quilbar.ctrl", "SIM beach.sim", "SIM " + std::string(100000, 's')),
           stops(ending_with(name_cut_to_255))},
          {"a NUL byte in a keyword: no keyword",
           replace_text("quilbar.ctrl", time_step, "T\0M 1.0"s),
           stops(through(banner_end, " ERROR: Something is wrong with your input file!\r\n"))},
          {"a NUL byte in a number: the value cannot be read",
           replace_text("quilbar.ctrl", time_step, "TIM 1\0.0"s), runs(ending_with(map_written)),
           time_step_0},
          {"a NUL byte inside a file name: no such file",
           replace_text("quilbar.ctrl", "DEP beach.dep", "DEP beach\0.dep"s),
           stops(ending_with(
               " ERROR: Input *.dep file specified as: \"beach\0.dep\" not found!\r\n"s))},
      });
}

TEST(bad_input_catalogue, station_list) {
  // The count line shows 0 and the run stops naming the list, right after the depth file is
  // loaded.
  const Outcome no_station =
      stops(through(loading_done, count_line("Number of wave observation stations: ", 0) + triple +
                                      " ERROR: No wave observation stations found in *.std file: "
                                      "\"beach.std\"\r\n"));
  // The count is read from record 2 as an integer; any damage there that leaves no integer gives
  // this I/O report after the same loading point.
  const Outcome no_integer = fails("beach.std:2: cannot read an integer", through(loading_done));
  // The record holding the station count; everything after it in the list may be cut without
  // effect, as the third case shows.
  const std::string marker_record = "       3              !kout   number of output stations";
  // The list is also read in a plain form of values: in 1 0 3 x 5 the count comes out as 3, the
  // last value before the letter, and a file of just 1 0 1 0 gives a count of 0 and the no_station
  // stop.
  check_cases(
      Example::map,
      {
          {"cut in the middle of the marker: no marker record, no station",
           keep_through("beach.std", "       3              !ko"), no_station},
          {"cut after the heading record", keep_through("beach.std", "three nearshore gauges\r\n"),
           no_station},
          {"cut after the marker record: the count is all it is read for",
           keep_through("beach.std", marker_record + "\r\n"), unchanged},
          {"empty: its first record is required", replace_file("beach.std", ""),
           fails("beach.std:1: end of file", through(loading_done))},
          {"a letter in the count field", replace_text("beach.std", "       3 ", "       x "),
           no_integer},
          {"a real in the count field", replace_text("beach.std", "       3 ", "     1.5 "),
           no_integer},
          {"two signs in the count field", replace_text("beach.std", "       3 ", "     +-3 "),
           no_integer},
          {"plain form, a letter as the fourth value: the count is the last value read, 3",
           replace_file("beach.std", "1 0 3 x 5\r\n"), unchanged},
          {"plain form cut after four values: the count is the fourth, 0",
           replace_file("beach.std", "1 0 1 0"), no_station},
          {"a heading of 100000 characters",
           replace_text("beach.std", "! KRV-Wave", "! " + x100000 + " KRV-Wave"), unchanged},
          {"a marker record of 100000 characters",
           replace_text("beach.std", marker_record, marker_record + x100000), unchanged},
          {"a NUL byte in the count field", replace_text("beach.std", "       3 ", "      \0 3 "s),
           no_integer},
          {"a NUL byte in the heading", replace_text("beach.std", "KRV-Wave", "KRV\0-Wave"s),
           unchanged},
      });
}

TEST(bad_input_catalogue, station_output) {
  // Records after the last whole event are never read: 17 records give the
  // outputs of the first 15.
  const auto five_events = [](const ScratchDir& dir, const RunResult& r) {
    // Both counts are 5: 17 records of 3 stations hold 5 whole events, and the last two records
    // belong to none.
    EXPECT_TRUE(contains(r.out, count_line("Number of input wave events:  ", 5) +
                                    count_line("Number of output wave events: ", 5)))
        << r.out;
    // A fresh example whose station output keeps exactly the first 15 records; its run is the
    // reference for map and console.
    ScratchDir fifteen;
    set_up(fifteen, Example::map);
    const std::string records = fifteen.read("selhts.out");
    std::size_t end = 0;
    // Each step moves end past the next CR LF, so after 15 steps end stands just after the 15th
    // record's line end.
    for (int k = 0; k < 15; ++k) end = records.find("\r\n", end) + 2;
    fifteen.write("selhts.out", records.substr(0, end));
    const RunResult reference = fifteen.run();
    // ASSERT leaves only this lambda; check_case has already made its other checks before calling
    // it.
    ASSERT_EQ(reference.exit_status, 0) << reference.err;
    EXPECT_EQ(dir.read("Dunelot_TGM.map"), fifteen.read("Dunelot_TGM.map"));
    // The console must equal the reference too, so nothing of the two extra records is shown.
    EXPECT_EQ(r.out, reference.out);
  };
  const auto fault = [](int record, const char* reason) {
    // fault(19, "end of file") expects "quilbar: selhts.out:19: end of file" with the console
    // ending after the event count.
    return fails("selhts.out:" + std::to_string(record) + ": " + reason, through(events_done));
  };
  // Record 4 with its six values; the cases change its first fields or append more values to it.
  const std::string record_4 = "    4    2    2    1.100    7.20   265.50";
  // A cut inside record 18 makes the read go on to record 19 and meet the end; an empty file
  // leaves every station outside the grid; a row of 7 in a grid of 6 rows stops on station 3.
  check_cases(
      Example::map,
      {
          {"cut in the middle of the last record: its read runs past the end",
           keep_through("selhts.out", "   18    7    2    1.074"), fault(19, "end of file")},
          {"cut after record 17: five whole events",
           keep_through("selhts.out", "   17    5    3    1.147    9.10   277.00\r\n"),
           runs(ending_with(map_written)), five_events},
          {"empty: no event, so no station has its cell", replace_file("selhts.out", ""),
           stops(through(stations_done, count_line("Number of input wave events:  ", 0) +
                                            count_line("Number of output wave events: ", 0) +
                                            triple + outside_grid))},
          {"a letter in a height", replace_text("selhts.out", "1.034", "1.O34"),
           fault(5, "cannot read a real")},
          {"a heading record is read as data",
           [](const ScratchDir& dir) {
             dir.write("selhts.out", "KRV-Wave station output\r\n" + dir.read("selhts.out"));
           },
           fault(1, "cannot read an integer")},
          {"a real as the record's first field",
           replace_text("selhts.out", record_4, "  4.0    2    2    1.100"),
           fault(4, "cannot read an integer")},
          {"a real as a cell index",
           replace_text("selhts.out", record_4, "    4  2.5    2    1.100"),
           fault(4, "cannot read an integer")},
          // Rows and columns not swapped: row 7 of 6 lies outside, though 7 <= 8.
          {"a station's row past the grid's 6",
           replace_text("selhts.out", "   18    7    2 ", "   18    7    7 "),
           stops(through(events_done,
                         " ERROR: Wave observation station           3  lies outside "
                         "the KRV-Wave grid!\r\n"))},
          {"100000 characters of further values after the sixth",
           replace_text("selhts.out", record_4, record_4 + repeated(" 9.99", 20000)), unchanged},
          {"a NUL byte in a height", replace_text("selhts.out", "1.034", with_nul("1.0", "34")),
           fault(5, "cannot read a real")},
      });
}

TEST(bad_input_catalogue, depth_file) {
  // 8 columns at five values per record take 2 records per row, so 6 rows need 12 records; with
  // the header alone the read fails at record 2.
  const Outcome too_short =
      fails("beach.dep:2: end of file: it cannot hold the 12 records of the depth grid",
            through(events_done));
  // The second record, five fields of 13 columns, so its values end at column 65.
  const std::string row_2 = "     7.600000     7.750000     8.000000     7.750000     8.050000";
  // A cut in record 10 leaves the row's second record, 11, missing; a cut in the last record reads
  // its lost fields as 0. The 100000 by 100000 header needs 20000 records per row for 100000 rows,
  // 2000000000 records, and is refused by that count.
  check_cases(
      Example::map,
      {
          {"cut in the middle of record 10: the row's second record is missing",
           keep_through("beach.dep", "     3.550000     3.70"),
           fails("beach.dep:11: end of file while reading reals", through(events_done))},
          // The last record is the row j = 1, where no station stands.
          {"cut in the middle of the last record: its missing fields are 0",
           keep_through("beach.dep", "     2.750000     3.2"), unchanged},
          {"cut after the header", keep_through("beach.dep", "8 6 50.0 50.0\r\n"), too_short},
          {"cut in the middle of the header", replace_file("beach.dep", "8 6 5"), too_short},
          // The tables are sized from the header: 10^10 cells are refused
          // before any is made.
          {"a header of 100000 x 100000 cells over one record",
           replace_file("beach.dep", "100000 100000 50.0 50.0\r\n     1.000000\r\n"),
           fails(
               "beach.dep:2: end of file: it cannot hold the 2000000000 records of the depth grid",
               through(events_done))},
          {"empty", replace_file("beach.dep", ""),
           stops(through(events_done,
                         " ERROR: Input *.dep file specified as: \"beach.dep\" is empty!\r\n"))},
          {"a letter in a depth field", replace_text("beach.dep", "     8.450000", "     8.45O000"),
           fails("beach.dep:5: cannot read a real in columns 1-13", through(events_done))},
          {"a letter in the header: the grid has no rows, no station lies in it",
           replace_text("beach.dep", "8 6 50.0", "8 x 50.0"),
           stops(through(events_done, outside_grid))},
          {"a grid flagged 999 whose cell widths are missing",
           replace_text("beach.dep", "8 6 50.0 50.0", "8 6 50.0 999"),
           fails("beach.dep:14: end of file while reading reals", through(events_done))},
          {"100000 characters after column 65", replace_text("beach.dep", row_2, row_2 + x100000),
           unchanged},
          {"a header of 100000 characters",
           replace_text("beach.dep", "8 6 50.0 50.0", "8 6 50.0 50.0 " + x100000), unchanged},
          {"a NUL byte in the second depth field",
           replace_text("beach.dep", "     7.900000", with_nul("     7.9", "000")),
           fails("beach.dep:5: cannot read a real in columns 14-26", through(events_done))},
      });
}

TEST(bad_input_catalogue, simulation_file) {
  // Record 1 holds a name and three reals; a non-number among them gives this report after the
  // event count.
  const Outcome no_real = fails("beach.sim:1: cannot read a real", through(events_done));
  // The undamaged first record: the name beach_sim, the Easting, the Northing and the azimuth
  // 30.0.
  const std::string values = "beach_sim 512000.0 4125000.0 30.0";
  // A first record cut before the azimuth makes the read go on to record 2 and meet the end; a
  // two-word name shifts the values, so sim is read as the Easting and fails as a real; overlong
  // names and trailing text leave the run as it was.
  check_cases(
      Example::map,
      {
          {"cut in the middle of the first record: no azimuth",
           replace_file("beach.sim", "beach_sim 512000.0 41"),
           fails("beach.sim:2: end of file", through(events_done))},
          {"cut after the first record", keep_through("beach.sim", values + "\r\n"), unchanged},
          {"empty", replace_file("beach.sim", ""),
           fails("beach.sim:1: end of file", through(events_done))},
          {"a word where the Northing belongs",
           replace_file("beach.sim", "beach_sim 512000.0 abc 30.0\r\n"), no_real},
          {"a name of two words: the second is read as the Easting",
           replace_file("beach.sim", "beach sim 512000.0 4125000.0 30.0\r\n"), no_real},
          {"100000 characters after the fourth value",
           replace_text("beach.sim", values, values + std::string(100000, ' ') + "x"), unchanged},
          {"a name of 100000 characters",
           replace_text("beach.sim", "beach_sim ", std::string(100000, 'n') + " "), unchanged},
          {"a NUL byte in the Northing",
           replace_text("beach.sim", "4125000.0", with_nul("4125", "000.0")), no_real},
          {"a NUL byte in the name", replace_text("beach.sim", "beach_sim", "beach\0sim"s),
           unchanged},
      });
}

// A damaged frequency file ends no run: what it lacks takes the default, so
// the map is the one of a whole file that spells those defaults out.
Verify map_as_with(std::initializer_list<std::string> entries) {
  // The entries become a whole frequency file, one CR LF record each, built once when the case is
  // made.
  std::string frequencies;
  for (const auto& v : entries) frequencies += v + "\r\n";
  return [=](const ScratchDir& dir, const RunResult&) {
    // A reference steady-state run from a fresh example with that whole file.
    ScratchDir whole;
    set_up(whole, Example::steady);
    whole.write("freq.txt", frequencies);
    // A failing reference run ends this check before any comparison.
    ASSERT_EQ(whole.run().exit_status, 0);
    const std::string map = dir.read("Dunelot_TGM.map");
    EXPECT_EQ(map, whole.read("Dunelot_TGM.map"));
    // The map must also differ from the undamaged steady run's, so each case shows its damage
    // reaching the output.
    EXPECT_NE(map, clean_run(Example::steady).outputs.at("Dunelot_TGM.map"));
  };
}

TEST(bad_input_catalogue, frequency_file) {
  // d stands for each entry the damaged file no longer gives.
  const std::string d = share;
  // A cut at 25.0 then 1 reads the third entry as 1.0 and the rest as defaults; a word for the
  // second entry keeps its default while reading goes on with the third; only 1e30, whose
  // repetition count would pass the integer range, stops the run.
  check_cases(
      Example::steady,
      {
          {"cut in the middle of the third entry", keep_through("freq.txt", "25.0\r\n1"), unchanged,
           map_as_with({"30.0", "25.0", "1.0", d, d, d})},
          {"cut after the second entry", keep_through("freq.txt", "25.0\r\n"), unchanged,
           map_as_with({"30.0", "25.0", d, d, d, d})},
          {"empty", replace_file("freq.txt", ""), unchanged, map_as_with({d, d, d, d, d, d})},
          {"a word for the second entry: it keeps the default, the third entry is read",
           replace_text("freq.txt", "25.0", "abc"), unchanged,
           map_as_with({"30.0", d, "15.0", "10.0", "10.0", "10.0"})},
          {"100000 characters after the first entry's value",
           replace_text("freq.txt", "30.0", "30.0" + repeated(" 7.5", 25000)), unchanged},
          {"a NUL byte in the second entry", replace_text("freq.txt", "25.0", "25\0.0"s), unchanged,
           map_as_with({"30.0", d, "15.0", "10.0", "10.0", "10.0"})},
          {"a percentage whose repetition count passes the integer range",
           replace_text("freq.txt", "30.0", "1e30"),
           stops(ending_with(" ERROR: % frequency of occurrence file holds a percentage out of "
                             "range: \"\r\n freq.txt\"\r\n"))},
      });
}

std::string padded(const std::string& record) {
  // Pads a record with blanks to 255 characters, the form it takes in the new *.dun file; NX: 12
  // gains 249 blanks, and a record of 255 or more is kept whole.
  return record.size() >= 255 ? record : record + std::string(255 - record.size(), ' ');
}

// Console and wave files as in the undamaged run; the new *.dun file copies
// the damaged record as it stands.
Verify copied_record(const std::string& record, const std::string& replacement) {
  // Starts from the clean beach_new.dun and swaps the padded copy of the original record for the
  // padded damaged one; the run's file must equal the result.
  return [=](const ScratchDir& dir, const RunResult&) {
    const CleanRun& clean = clean_run(Example::dunelot);
    std::string dun = clean.outputs.at("beach_new.dun");
    const std::string old = padded(record) + "\r\n";
    const std::size_t at = dun.find(old);
    // The clean copy must hold the original record, padded, or the expected file cannot be built.
    ASSERT_NE(at, std::string::npos) << "the undamaged run does not copy " << record;
    EXPECT_EQ(dir.read("beach_new.dun"), dun.replace(at, old.size(), padded(replacement) + "\r\n"));
    // After these runs Dunelot_waves.dun must not exist, and each wave file must equal the clean
    // one.
    EXPECT_FALSE(dir.exists("Dunelot_waves.dun"));
    for (const char* wave : {"OutputStationKRV_wave001.wave", "OutputStationKRV_wave002.wave",
                             "OutputStationKRV_wave003.wave"}) {
      EXPECT_EQ(dir.read(wave), clean.outputs.at(wave)) << wave;
    }
  };
}

TEST(bad_input_catalogue, dunelot_control_file) {
  const std::string title = "TITLE: Beach nourishment test, March 2012 storm";
  // Console lines ending a Dunelot run that writes both *.dun headers and all three wave files.
  const std::string written =
      " Writing wave file header info to output *.dun file: beach.dun\r\n"
      " Writing wave file header info to output *.dun file: beach_new.dun\r\n"
      " Writing output *.wave file: OutputStationKRV_wave001.wave\r\n"
      " Writing output *.wave file: OutputStationKRV_wave002.wave\r\n"
      " Writing output *.wave file: OutputStationKRV_wave003.wave\r\n";
  // With nothing read from it the control file's grid stands (NX: 12, DX: 25,
  // no azimuth), and the copy has no record.
  const auto control_file_grid = [](const ScratchDir& dir, const RunResult& r) {
    // Besides the grid, each wave file must still hold six records, counted by their line feeds.
    EXPECT_TRUE(contains(r.out,
                         " Number of Dunelot Grid Cells (NX):           12\r\n"
                         " Dunelot Grid Cell Resolution (DX):    25.0000000000000     \r\n"))
        << r.out;
    // No shdx text anywhere on the console: the cell-width file is never loaded.
    EXPECT_FALSE(contains(r.out, "shdx"));
    EXPECT_EQ(dir.read("beach_new.dun"), "");
    for (const char* wave : {"OutputStationKRV_wave001.wave", "OutputStationKRV_wave002.wave",
                             "OutputStationKRV_wave003.wave"}) {
      const std::string records = dir.read(wave);
      EXPECT_EQ(std::count(records.begin(), records.end(), '\n'), 6) << wave;
    }
  };
  // NX: 12, then 100000 blanks and a 7; the console stays unchanged, so the 7 does not join the
  // value, while the copy keeps the record whole.
  const std::string nx_padded = "NX: 12" + std::string(100000, ' ') + "7";
  // A cut in DXFILE names a file beach.sh that is not found; a cut after DX: -1 leaves the
  // cell-width name empty; a word for NX keeps the control file's 12; every damaged record, NUL
  // bytes included, is copied into beach_new.dun as it stands.
  check_cases(
      Example::dunelot,
      {
          {"cut in the middle of the DXFILE record", keep_through("beach.dun", "DXFILE: beach.sh"),
           stops(through(shore_echo_done,
                         " ERROR: Input *.shdx file specified as: \"beach.sh\" not found!\r\n"))},
          {"cut after the DX record: no cell-width file is named",
           keep_through("beach.dun", "DX: -1\r\n"),
           stops(through(shore_echo_done,
                         " ERROR: Input *.shdx file specified as: \"\" not found!\r\n"))},
          {"empty: the control file's grid, and an empty copy", replace_file("beach.dun", ""),
           runs(ending_with(written)), control_file_grid},
          {"a word for NX: it keeps the control file's 12",
           replace_text("beach.dun", "NX: 12", "NX: twelve"), unchanged,
           copied_record("NX: 12", "NX: twelve")},
          {"a record of 100000 characters is copied whole",
           replace_text("beach.dun", title, title + x100000), unchanged,
           copied_record(title, title + x100000)},
          {"100000 blanks after the NX value", replace_text("beach.dun", "NX: 12", nx_padded),
           unchanged, copied_record("NX: 12", nx_padded)},
          {"a NUL byte in a copied record is copied",
           replace_text("beach.dun", "TITLE: Beach", "TITLE: Be\0ach"s), unchanged,
           copied_record(title, "TITLE: Be\0ach nourishment test, March 2012 storm"s)},
      });
}

// The run report's sand-transport values outside their ranges stop the run
// before anything is written, one message naming the value and its range: a
// keyword at the end of loading (no echo), the *.dun file's BERM: and
// CLOSURE: records (read only for the report) after the shoreline grid. A
// null value is passed over: no echo, the run as without it.
TEST(bad_input_catalogue, transport_values) {
  // Each row holds a control record and the message its value must give; the echo of GAM 1e39 is
  // 1e+39, the value as the program prints it, not as written.
  const char* const keywords[][2] = {
      {"D50 0", "D50 0 is out of range: the median grain size must lie in (0, 100] mm!"},
      {"SLO -0.1", "SLO -0.1 is out of range: the beach slope must lie in (0, 1]!"},
      {"GAM 1e39", "GAM 1e+39 is out of range: the breaker index must lie in (0, 2]!"},
      {"POR 1", "POR 1 is out of range: the porosity must lie in [0, 1)!"},
      {"BER -6", "BER -6 is out of range: the berm height must lie in [0, 50] m!"},
      {"CLO -1", "CLO -1 is out of range: the closure depth must lie in (0, 200] m!"},
      {"KCE 0", "KCE 0 is out of range: the CERC coefficient must lie in (0, 10]!"},
  };
  // Each keyword runs as its own case labelled by the record, appended at the end of the control
  // file; the run stops right after the banner with its message.
  for (const auto& [record, message] : keywords) {
    check_case(Example::map, {record, added(record + "\r\n"s),
                              stops(through(banner_end, " ERROR: "s + message + "\r\n"))});
  }
  // 2* is a null value: the record must change nothing, console and outputs included.
  check_case(Example::map, {"GAM 2*: a null value is passed over", added("GAM 2*\r\n"), unchanged});
  // Adds a REPORT record, since BERM: and CLOSURE: are read only when a report is asked for, then
  // changes one *.dun record.
  const auto dun_record = [](const std::string& from, const std::string& to) {
    return [=](const ScratchDir& dir) {
      dir.write("quilbar.ctrl", dir.read("quilbar.ctrl") + "REPORT r.html\r\n");
      substitute(dir, "beach.dun", from, to);
    };
  };
  // The stop comes after the cell-width file is announced, with the message wrapped over two
  // records; without a report the bad BERM: is copied to beach_new.dun like any other record.
  check_cases(Example::dunelot,
              {
                  {"BERM: -6 with the report", dun_record("BERM: 2.0", "BERM: -6"),
                   stops(ending_with(shore_echo_done + shdx_loading +
                                     " ERROR: BERM: -6 in beach.dun is out of range: \r\n"
                                     " the berm height must lie in [0, 50] m!\r\n"))},
                  {"CLOSURE: 0 with the report", dun_record("CLOSURE: 8.0", "CLOSURE: 0"),
                   stops(ending_with(shore_echo_done + shdx_loading +
                                     " ERROR: CLOSURE: 0 in beach.dun is out of range: \r\n"
                                     " the closure depth must lie in (0, 200] m!\r\n"))},
                  {"BERM: -6 without the report: the record is not read",
                   replace_text("beach.dun", "BERM: 2.0", "BERM: -6"), unchanged,
                   copied_record("BERM: 2.0", "BERM: -6")},
              });
}

TEST(bad_input_catalogue, cell_width_file) {
  // Every damage of the cell widths gives the same stop after the file is announced; the message
  // wraps after the name, so the closing quote starts the next record.
  const Outcome too_few = stops(through(shdx_loading,
                                        " ERROR: Input *.shdx file specified as: \"beach.shdx\r\n"
                                        " \" holds too few valid cell widths!\r\n"));
  // The first record of widths, ten values; the last two, 35.0 35.0, are on the record after,
  // giving the 12 cells.
  const std::string first_ten = " 20.0 20.0 25.0 25.0 25.0 30.0 30.0 30.0 30.0 30.0";
  // Three widths inside the first record, where the word, zero, negative and slash cases put their
  // bad value.
  const std::string three = " 25.0 25.0 30.0";
  // Any width that is cut, missing, not a number, zero, negative, a slash or split by a NUL counts
  // as invalid, and fewer than 12 valid widths stop the run; text after the tenth width on its
  // record is not read.
  check_cases(
      Example::dunelot,
      {
          {"cut in the middle of the last record: cell 12 has no width",
           keep_through("beach.shdx", first_ten + "\r\n 35"), too_few},
          {"cut after the first record of widths", keep_through("beach.shdx", first_ten + "\r\n"),
           too_few},
          {"cut in the header", keep_through("beach.shdx", "beach case\r\n"), too_few},
          {"empty", replace_file("beach.shdx", ""), too_few},
          {"a word among the first ten widths",
           replace_text("beach.shdx", three, " 25.0 twenty 30.0"), too_few},
          {"a word among the last two widths", replace_text("beach.shdx", "35.0 35.0", "35.0 3x.0"),
           too_few},
          {"a zero width", replace_text("beach.shdx", three, " 25.0 0 30.0"), too_few},
          {"a negative width", replace_text("beach.shdx", three, " 25.0 -3 30.0"), too_few},
          {"a slash among the widths", replace_text("beach.shdx", three, " 25.0 / 30.0"), too_few},
          {"100000 characters after the tenth width",
           replace_text("beach.shdx", first_ten, first_ten + repeated(" abcd", 20000)), unchanged},
          {"a header record of 100000 characters",
           replace_text("beach.shdx", "beach case", x100000), unchanged},
          {"a NUL byte in a width",
           replace_text("beach.shdx", "35.0 35.0", with_nul("35.0 3", "5.0")), too_few},
      });
}

// Every input with a directory in its place, and without read permission (as
// the user nobody: root reads any file, see run_as_nobody): the I/O layer's
// report, the console ending where the file is announced.
TEST(bad_input_catalogue, inputs_that_cannot_be_opened) {
  // Empty when runs as nobody are possible; otherwise the reason they are not, shown when the
  // permission cases are skipped.
  const std::string unavailable = ScratchDir::nobody_unavailable();
  // Each input, the example that reads it, and the last console text before its failed open: the
  // banner for the control file, the loading line for most others, the grid rotation echo for
  // beach.dun.
  const struct {
    Example example;
    std::string name, announced;
  } files[] = {
      {Example::map, "quilbar.ctrl", banner_end},
      {Example::map, "beach.sim", " Loading KRV-Wave *.sim file: beach.sim\r\n"},
      {Example::map, "beach.std", " Loading KRV-Wave *.std file: beach.std\r\n"},
      {Example::map, "selhts.out", " Loading KRV-Wave selhts.out file: selhts.out\r\n"},
      {Example::map, "beach.dep", dep_loading},
      {Example::steady, "freq.txt", " Loading % frequency of occurrence file: freq.txt\r\n"},
      {Example::dunelot, "beach.dun", sim_done},
      {Example::dunelot, "beach.shdx", shdx_loading},
  };
  for (const auto& f : files) {
    const std::string name = f.name;
    check_case(f.example,
               {"a directory in place of " + name,
                [=](const ScratchDir& dir) {
                  // The input gives way to a directory that holds a file, so it is not empty and
                  // is opened as a directory.
                  fs::remove(dir.file(name));
                  fs::create_directory(dir.file(name));
                  dir.write(name + "/inside", "a file in the directory\r\n");
                },
                fails(name + ": cannot open file: Is a directory", through(f.announced))});
    // The permission cases need runs as nobody; without them they are left out.
    if (unavailable.empty()) {
      check_case(f.example,
                 {"no read permission on " + name,
                  [=](const ScratchDir& dir) { fs::permissions(dir.file(name), fs::perms::none); },
                  fails(name + ": cannot open file: Permission denied", through(f.announced)),
                  nullptr, true});
    }
  }
  // The skip comes after the directory cases have run, so their results still count.
  if (!unavailable.empty())
    GTEST_SKIP() << "no read permission: " << unavailable;
  // The same runs with the files readable end normally as that user too.
  check_case(Example::dunelot,
             {"readable, as the user nobody", [](const ScratchDir&) {}, unchanged, nullptr, true});
}

// Records end in LF or CR LF on reading: a file with LF ends gives the same
// console text and the same outputs, byte for byte.
TEST(bad_input_catalogue, lf_line_ends_read_as_crlf) {
  // The five files of the wave model, named together so that one case turns all of them to LF ends
  // at once.
  const std::string wave_model = "quilbar.ctrl beach.std selhts.out beach.dep beach.sim";
  // Each entry names the files, separated by blanks, whose CR bytes are removed; the later entries
  // combine files so that whole LF sets are read too.
  const std::pair<Example, std::string> cases[] = {
      {Example::map, "quilbar.ctrl"},
      {Example::map, "beach.std"},
      {Example::map, "selhts.out"},
      {Example::map, "beach.dep"},
      {Example::map, "beach.sim"},
      {Example::map, wave_model},
      {Example::steady, "freq.txt"},
      {Example::steady, wave_model + " freq.txt"},
      {Example::dunelot, "beach.dun"},
      {Example::dunelot, "beach.shdx"},
      {Example::dunelot, wave_model + " beach.dun beach.shdx"},
  };
  for (const auto& [example, files] : cases) {
    // The damage captures files by reference; check_case applies it within this iteration, while
    // the binding lives.
    check_case(example, {"LF ends in " + files,
                         [&files](const ScratchDir& dir) {
                           // Splits the list at blanks; each name is read, stripped and written
                           // back.
                           std::istringstream names(files);
                           for (std::string f; names >> f;) {
                             std::string text = dir.read(f);
                             // std::remove moves every byte but CR to the front and returns the
                             // new end; text from there on is dropped when written.
                             const auto lf = std::remove(text.begin(), text.end(), '\r');
                             // lf equal to end means no CR was found, so the file already had LF
                             // ends and the case would show nothing.
                             EXPECT_NE(lf, text.end()) << f << " had no CR LF";
                             dir.write(f, std::string(text.begin(), lf));
                           }
                         },
                         unchanged});
  }
}

// A file name holding a NUL byte names no file: cut at the NUL on its way to
// the system it would name another one (beach.sim for "beach.sim<NUL>x"), and
// an output would bypass its temporary. Inputs are not found, outputs are the
// I/O layer's report with the whole name.
TEST(bad_input_catalogue, file_names_holding_a_nul_byte_name_no_file) {
  // A NUL in the SIM name stops as not found with the whole name; a NUL in the MAP name is refused
  // as a name before any file is made, after the grid rotation echo.
  check_cases(Example::map,
              {
                  {"SIM name beach.sim<NUL>x",
                   replace_text("quilbar.ctrl", "SIM beach.sim", "SIM beach.sim\0x"s),
                   stops(ending_with(
                       " ERROR: Input *.sim file specified as: \"beach.sim\0x\" not found!\r\n"s))},
                  {"MAP name Dunelot_TGM.map<NUL>x", added("MAP Dunelot_TGM.map\0x\r\n"s),
                   fails("Dunelot_TGM.map\0x: cannot create file: the name holds a NUL byte"s,
                         ending_with(sim_done))},
              });
}

// Values and names that earlier answers got wrong, each given its sound
// answer by the record rules.
TEST(bad_input_catalogue, odd_values_and_names) {
  // A copy of the clean map console that map_named edits; the lambda captures it by reference
  // while the cases below are built.
  const std::string clean = clean_run(Example::map).result.out;
  const std::string map_name = "Output TGM time series file name: ";
  const std::string map_line = " Writing output *.map file: ";
  // The clean console with the map file under another (short) name.
  const auto map_named = [&](const std::string& name, bool written) {
    std::string text = clean;
    // Dunelot_TGM.map is 15 characters; the echoed name is swapped for the given one, which must
    // be short enough to keep the echo on one record.
    text.replace(text.find(map_name + "Dunelot_TGM.map"), map_name.size() + 15, map_name + name);
    const std::size_t line = text.find(map_line);
    // When written, the name in the writing line is swapped too; otherwise the console ends just
    // before that line, as for a name refused before it is announced.
    return exactly(written ? text.replace(line + map_line.size(), 15, name) : text.substr(0, line));
  };
  const auto map_at = [](const std::string& name) {
    // The map must be written under the given name with the clean map's bytes.
    return [=](const ScratchDir& dir, const RunResult&) {
      EXPECT_EQ(dir.read(name), clean_run(Example::map).outputs.at("Dunelot_TGM.map"));
    };
  };
  const std::string long_name = std::string(251, 'm') + ".map";  // 255 bytes
  // A height read as -0d0 must be written as 0.0000000E+00 on its own record, with no minus zero
  // anywhere in the map.
  const auto zero_height = [](const ScratchDir& dir, const RunResult&) {
    const std::string map = dir.read("Dunelot_TGM.map");
    EXPECT_TRUE(contains(map, "\r\n  0.0000000E+00\r\n")) << map;
    EXPECT_FALSE(contains(map, "-0.0")) << map;
  };
  // No event gives a station a cell: that is told before any table by station
  // is made, however many stations the list claims.
  const auto station_claim = [](int count) {
    // The plain list 1 1 1 1 N claims N stations; the count line shows the claim in full, then 0
    // events and the station-outside stop follow.
    return Case{
        "a station list claiming " + std::to_string(count) + " stations for 18 records",
        replace_file("beach.std", "1 1 1 1 " + std::to_string(count) + "\r\n"),
        stops(through(loading_done, count_line("Number of wave observation stations: ", count) +
                                        triple + count_line("Number of input wave events:  ", 0) +
                                        count_line("Number of output wave events: ", 0) + triple +
                                        outside_grid))};
  };
  // Only the echo is checked: a time step of -0.0 must print as 0.
  const auto time_step_0_echoed = [](const ScratchDir&, const RunResult& r) {
    EXPECT_TRUE(contains(r.out, " Output time series timestep (hours):   0.0000000E+00\r\n"))
        << r.out;
  };
  // TIM 596524 is refused: 596524 hours are 2147486400 seconds, past 2147483647, where 596523
  // would give 2147482800. A map name of 255 bytes is shown in records of 79, 79, 79 and 18
  // characters, and a tab in a depth field gets its own reason.
  check_cases(
      Example::map,
      {
          {"a height of -0 is written as 0", replace_text("selhts.out", "1.034", "-0d0 "),
           unchanged, zero_height},
          {"a time step of -0.0 is echoed as 0",
           replace_text("quilbar.ctrl", "TIM 1.0", "TIM -0.0"), runs(ending_with(map_written)),
           time_step_0_echoed},
          {"an exponent without its letter in a depth field",
           replace_text("beach.dep", "     8.450000", "        1.5-3"),
           fails("beach.dep:5: cannot read a real in columns 1-13", through(events_done))},
          {"a tab in a depth field", replace_text("beach.dep", "     8.450000", "\t    8.450000"),
           fails("beach.dep:5: cannot read a real in columns 1-13: it holds a tab",
                 through(events_done))},
          {"a map name of 255 bytes", added("MAP " + long_name + "\r\n"),
           runs(ending_with(map_line + "\r\n " + long_name.substr(0, 79) + "\r\n " +
                            long_name.substr(79, 79) + "\r\n " + long_name.substr(158, 79) +
                            "\r\n " + long_name.substr(237) + "\r\n")),
           map_at(long_name)},
          {"MAP '.': refused before it is announced", added("MAP '.'\r\n"),
           fails(".: cannot create file: Is a directory", map_named(".", false))},
          {"MAP '': refused before it is announced", added("MAP ''\r\n"),
           fails(": cannot create file: No such file or directory", map_named("", false))},
          {"an unclosed quotation mark ends with its record: the keywords after it stand",
           [](const ScratchDir& dir) {
             dir.write("quilbar.ctrl", "MAP 'out.map\r\n" + dir.read("quilbar.ctrl"));
           },
           runs(map_named("out.map", true)), map_at("out.map")},
          {"a time step past the integer range of seconds",
           replace_text("quilbar.ctrl", "TIM 1.0", "TIM 596524"),
           stops(ending_with(sim_done +
                             " ERROR: Output time series timestep (hours) is too large!\r\n"))},
          station_claim(99999999),
          station_claim(2000000000),
      });
}

// A console record of a text: a blank before it, CR LF after it.
std::string console_record(const std::string& text) {
  std::string record(1, ' ');
  record.append(text).append("\r\n");
  return record;
}

// What could destroy data or write nonsense: an output named like an input
// (any spelling, a hard link), names past the folder's limit once made from
// another, starts that are no date, series lengths and time steps out of
// range. Each ends before any output is replaced.
TEST(bad_input_catalogue, outputs_over_inputs_long_names_and_time_axis) {
  // The refusal names the output as written in the control file, not as resolved, and stops the
  // run.
  const auto refused = [](const std::string& name) {
    return stops(
        ending_with(" ERROR: Output file would replace an input file: \"" + name + "\"\r\n"));
  };
  // A path through a subdirectory and back, and a hard link under another name, both reach an
  // input and must be refused; a start of abc reads as 0, no valid date.
  check_cases(
      Example::map,
      {
          {"REPORT naming the control file", added("REPORT quilbar.ctrl\r\n"),
           refused("quilbar.ctrl")},
          {"MAP naming the depth file", added("MAP beach.dep\r\n"), refused("beach.dep")},
          {"MAP naming the station output by another spelling",
           [](const ScratchDir& dir) {
             // The subdirectory must exist for ./sub/../selhts.out to resolve on the file system.
             fs::create_directory(dir.file("sub"));
             dir.write("quilbar.ctrl", dir.read("quilbar.ctrl") + "MAP './sub/../selhts.out'\r\n");
           },
           refused("./sub/../selhts.out")},
          {"MAP naming a hard link to the simulation file",
           [](const ScratchDir& dir) {
             // link.map and beach.sim become two names of one file.
             fs::create_hard_link(dir.file("beach.sim"), dir.file("link.map"));
             dir.write("quilbar.ctrl", dir.read("quilbar.ctrl") + "MAP link.map\r\n");
           },
           refused("link.map")},
          {"a start that is no number",
           replace_text("quilbar.ctrl", "STA 20120315000000", "STA abc           "),
           stops(ending_with(events_done +
                             " ERROR: Start Date & Time <yyyymmddHHMMSS> is not a valid date: "
                             "\r\n                     0\r\n"))},
      });
  // TSO -72 is negative; TSO 3e9 at 1 hour per step gives 3000000000 steps, past 2147483647; TIM
  // 1.0E-30 over 100 hours gives 10^32 steps; a step of 0 is refused in steady state after the
  // station count.
  check_cases(Example::steady,
              {
                  {"a negative series length", added("TSO -72\r\n"),
                   stops(ending_with(
                       " ERROR: Output time series length (hours) must not be negative!\r\n"))},
                  {"a series length giving more steps than an integer holds", added("TSO 3e9\r\n"),
                   stops(ending_with(" ERROR: Output time series length / timestep gives too many "
                                     "time steps!\r\n"))},
                  {"a time step of 0 in steady-state mode",
                   replace_text("quilbar.ctrl", "TIM 1.0", "TIM 0.0"),
                   stops(ending_with(stations_done +
                                     " ERROR: Output time series timestep (hours) must not be 0 in "
                                     "steady state mode!\r\n"))},
                  {"a time step so small that the steps pass the integer range",
                   replace_text("quilbar.ctrl", "TIM 1.0", "TIM 1.0E-30"),
                   stops(ending_with(stations_done +
                                     " ERROR: Output time series length / timestep gives too many "
                                     "time steps!\r\n"))},
              });
  // Names made from another: the report's CSV names (the stem and
  // "_stations.csv") and the rewritten *.dun name ("_new.dun").
  const std::string stem(243, 'r');                        // the CSV names take 256 bytes
  // 248 characters and .dun make a 252-character name, still allowed; swapping .dun for _new.dun
  // gives 248 + 8 = 256.
  const std::string dun = std::string(248, 'd') + ".dun";  // "_new.dun" gives 256
  // Long names wrap in records of 79, so the console ends with the piece from character 237: 11
  // characters of the 248-character report name, 15 of the 252-character *.dun name; creating the
  // derived name then fails.
  check_cases(
      Example::dunelot,
      {
          {"a report page whose CSV names pass 255 bytes", added("REPORT " + stem + ".html\r\n"),
           fails(stem + "_stations.csv: cannot create file: File name too long",
                 ending_with(console_record((stem + ".html").substr(237))))},
          {"a *.dun name whose _new.dun name passes 255 bytes",
           [=](const ScratchDir& dir) {
             // The control file must name the renamed *.dun file, so the long name is the one
             // read.
             fs::rename(dir.file("beach.dun"), dir.file(dun));
             substitute(dir, "quilbar.ctrl", "DUN beach.dun", "DUN " + dun);
           },
           fails(std::string(248, 'd') + "_new.dun: cannot create file: File name too long",
                 ending_with(console_record(dun.substr(237))))},
          {"a report page named like the cell-width file", added("REPORT beach.shdx\r\n"),
           refused("beach.shdx")},
          {"a report page named like the *.dun file", added("REPORT beach.dun\r\n"),
           refused("beach.dun")},
          {"a report page named like the new *.dun file", added("REPORT './beach_new.dun'\r\n"),
           stops(
               ending_with(" ERROR: Run report would replace an output: \"./beach_new.dun\"\r\n"))},
          {"a station list named like the report's transport table",
           [](const ScratchDir& dir) {
             // The station list takes the name r_transport.csv, the name of the transport table
             // for REPORT r.html.
             fs::rename(dir.file("beach.std"), dir.file("r_transport.csv"));
             substitute(dir, "quilbar.ctrl", "STD beach.std", "STD r_transport.csv");
             dir.write("quilbar.ctrl", dir.read("quilbar.ctrl") + "REPORT r.html\r\n");
           },
           refused("r_transport.csv")},
      });
}

// Station output under a wave file's name: the run stops before the wave
// file would replace it, and it stays as it was.
TEST(bad_input_catalogue, station_output_named_like_a_wave_file) {
  ScratchDir dir;
  set_up(dir, Example::dunelot);
  // The station output takes the name of the second wave file, so writing the wave files would
  // replace an input.
  fs::rename(dir.file("selhts.out"), dir.file("OutputStationKRV_wave002.wave"));
  substitute(dir, "quilbar.ctrl", "SEL selhts.out", "SEL OutputStationKRV_wave002.wave");
  const std::string input = dir.read("OutputStationKRV_wave002.wave");
  const RunResult r = dir.run();
  // A checked stop: status 1, the refusal as the last message, then the pause prompt.
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_TRUE(
      r.out.ends_with(" ERROR: Output file would replace an input file: "
                      "\"OutputStationKRV_wave002.wave\"\r\n" +
                      pause_prompt))
      << r.out;
  // The input keeps its bytes and the first wave file was not made, so the check comes before any
  // wave file is written.
  EXPECT_EQ(dir.read("OutputStationKRV_wave002.wave"), input);
  EXPECT_FALSE(dir.exists("OutputStationKRV_wave001.wave"));
  EXPECT_EQ(leftover_temporaries(dir), "");
}

}  // namespace
