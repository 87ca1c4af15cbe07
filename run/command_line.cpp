/*
 * Parses the program's arguments and starts a run. When the first argument is "reduce", everything
 * after it goes unparsed to the reduce subcommand. Otherwise the flags are collected first, and
 * only then are help, version, the working folders and the run itself handled. An unknown argument
 * or a folder option without a value therefore ends with status 2 before anything is read, even
 * when --help is also given. Help takes precedence over version, and both end before any folder is
 * entered.
 */
#include "run/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "context/version.h"
#include "reduce/reduce_run.h"
#include "run/run_sequence.h"
#include "textio/io_error.h"

namespace run {
namespace {

// The text that --help prints to standard output. It documents the exit statuses 0 to 3 that this
// file and the run return.
constexpr const char* usage =
    "Usage: quilbar [-C DIR | --directory=DIR] [--check] [--strict]\n"
    "       quilbar reduce SERIES --normal DEG [options]\n"
    "       quilbar --help | --version\n"
    "\n"
    "Turns KRV-Wave station output into wave input for the shoreline model\n"
    "Dunelot: a TGM map file, or a Dunelot control file and one *.wave file per\n"
    "station, as the control file quilbar.ctrl asks. quilbar.ctrl is read from\n"
    "the working directory, or from DIR with -C.\n"
    "\n"
    "Subcommand:\n"
    "  reduce SERIES            choose representative wave conditions from an offshore\n"
    "                           wave time series and write the steady-state run's\n"
    "                           frequency file (quilbar reduce --help)\n"
    "\n"
    "Options:\n"
    "  -C DIR, --directory=DIR  run in DIR, as if quilbar were started there\n"
    "  --check                  read and check everything as a run does, print what\n"
    "                           it would print (\"Would write ...\"), write nothing\n"
    "  --strict                 end with status 3 when the run report's checks\n"
    "                           raise anything (after writing every output)\n"
    "  --help                   print this text and end\n"
    "  --version                print the version and end\n"
    "\n"
    "Exit status: 0 a normal end, 1 an error stop, 2 a file error or a wrong\n"
    "argument, 3 with --strict: the run report's checks raised something.\n"
    "The control file, the files and every message: man quilbar\n"
    "(from the source tree: man -l docs/quilbar.1)\n";

// The system the program was built for, and by what.
std::string platform() {
  // Every branch is resolved at compile time, so the text names the system, architecture and
  // compiler that built the binary, not the machine it runs on.
  std::string text = "built for ";
#if defined(_WIN32)
  text += "Windows";
#elif defined(__linux__)
  text += "Linux";
#else
  text += "an unnamed system";
#endif
#if defined(__x86_64__) || defined(_M_X64)
  text += " x86_64";
#elif defined(__aarch64__)
  text += " aarch64";
#endif
#if defined(__clang__)
  text += " with clang " __clang_version__;
#elif defined(__GNUC__)
  text += " with GCC " __VERSION__;
#endif
  return text;
}

// The threads the run may use: QUILBAR_THREADS when it holds a whole number
// from 1 to 256, else the machine's cores (at least 1).
unsigned thread_count() {
  // from_chars must consume the whole text and give a value from 1 to 256, otherwise the core
  // count is used. "8" gives 8, while "8x", " 8", "0" and "300" all fall back.
  if (const char* given = std::getenv("QUILBAR_THREADS")) {
    const std::string_view text(given);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && value >= 1 && value <= 256)
      return value;
  }
  // hardware_concurrency may return 0 when the count is unknown, and max keeps the result at least
  // 1.
  return std::max(1u, std::thread::hardware_concurrency());
}

struct Options {
  bool help = false, version = false, check = false, strict = false;
  // Each -C or --directory value is kept in order, so several folders are entered one after
  // another.
  std::vector<std::string> directories;  // entered in their order
};

// "quilbar: " + text on standard error; exit status 2.
int refuse(const std::string& text) {
  // Flushing standard output first keeps anything already printed ahead of the error message on a
  // shared terminal.
  std::fflush(stdout);
  std::fprintf(stderr, "quilbar: %s (quilbar --help lists the options)\n", text.c_str());
  return 2;
}

}  // namespace

int run_command_line(int argc, const char* const* argv) {
  // "reduce" is recognised only as the first argument. Anywhere else it falls to the
  // unknown-argument refusal.
  if (argc >= 2 && std::string_view(argv[1]) == "reduce")
    return reduce::run_reduce(std::vector<std::string>(argv + 2, argv + argc));
  Options options;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--check") {
      options.check = true;
    } else if (arg == "--strict") {
      options.strict = true;
    } else if (arg == "-C" || arg == "--directory") {
      // The separate-value form takes the next argument as the folder, and ++k keeps that argument
      // from being parsed as an option.
      if (k + 1 >= argc)
        return refuse("option '" + std::string(arg) + "' needs a folder");
      options.directories.emplace_back(argv[++k]);
    } else if (arg.starts_with("--directory=")) {
      options.directories.emplace_back(arg.substr(std::string_view("--directory=").size()));
    } else {
      return refuse("unknown argument '" + std::string(arg) + "'");
    }
  }
  if (options.help) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("quilbar %s\n%s\n", context::program_version, platform().c_str());
    return 0;
  }
  // A false return from entering the folders ends with status 2, the file-error status, before any
  // run starts.
  if (!textio::enter_folders(options.directories))
    return 2;
  RunOptions run;
  run.check_only = options.check;
  run.strict = options.strict;
  // The run takes its check-only and strict settings from the flags, and its thread count from the
  // environment or the cores.
  run.threads = thread_count();
  return run_quilbar(run);
}

}  // namespace run
