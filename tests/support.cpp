/*
 * Holds helpers shared by the tests. ScratchDir owns a fresh temporary folder made by mkdtemp and
 * removes it with its contents when destroyed. Its run methods start the program binary through
 * the shell inside that folder, feed standard input from a file and read standard output and error
 * back. InScratchDir makes its own folder the working directory for its lifetime. CapturedConsole
 * points a context's console at a file in a private folder so the text written there can be read
 * back. The other functions build input sets, compare the files a run wrote with a golden folder,
 * and pull numbers out of page text.
 */
#include "tests/support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {
namespace fs = std::filesystem;

namespace {
// Binary mode keeps CRLF line ends exactly as stored.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

std::string leftover_temporaries(const ScratchDir& dir) {
  std::string found;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir.path(), ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(".quilbar-") && name.ends_with(".tmp"))
      found += it->path().string() + "\n";
  }
  return found;
}

// mkdtemp rewrites the XXXXXX in place, hence pattern.data(). Throwing on failure means no
// ScratchDir exists without a real folder.
ScratchDir::ScratchDir() {
  std::string pattern = (fs::temp_directory_path() / "quilbar-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

// Errors go to ec, so the destructor never throws.
ScratchDir::~ScratchDir() {
  std::error_code ec;
  // Give back any permission a test took away, so the tree can be removed.
  for (auto it = fs::recursive_directory_iterator(path_, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

// Binary mode writes CRLF as given; an existing file is overwritten.
void ScratchDir::write(const std::string& name, const std::string& content) const {
  std::ofstream out(file(name), std::ios::binary);
  out << content;
}

std::string ScratchDir::read(const std::string& name) const {
  return slurp(file(name));
}

bool ScratchDir::exists(const std::string& name) const {
  return fs::exists(file(name));
}

// Copies only regular files directly inside the source folder, overwriting same-named ones;
// subfolders are skipped.
void ScratchDir::copy_from_source(const std::string& folder) const {
  for (const auto& entry : fs::directory_iterator(fs::path(QUILBAR_SOURCE_DIR) / folder)) {
    if (entry.is_regular_file()) {
      fs::copy_file(entry.path(), fs::path(path_) / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }
}

namespace {
// Runs `program` (the shell's words) in the directory, input on standard input.
RunResult run_command(const ScratchDir& dir, const std::string& program, const std::string& input) {
  dir.write(".stdin", input);
  // The cd comes first, so relative names in the program and the redirections resolve inside the
  // scratch folder.
  const std::string command =
      "cd '" + dir.path() + "' && " + program + " < .stdin > .stdout 2> .stderr";
  const int raw = std::system(command.c_str());
  RunResult r;
  // system returns a wait status; -1 marks a shell that did not exit normally, for example one
  // killed by a signal.
  r.exit_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = dir.read(".stdout");
  r.err = dir.read(".stderr");
  // Removed so these files never appear in folder snapshots or golden comparisons.
  for (const char* name : {".stdin", ".stdout", ".stderr"}) fs::remove(dir.file(name));
  return r;
}

const std::string quilbar = std::string("'") + QUILBAR_EXE + "'";
}  // namespace

// Maps each path relative to the folder to its content, or to "<folder>" for directories. Entries
// whose own name starts with skip_prefix are left out, but the walk still descends into such
// folders. An empty prefix skips nothing.
std::map<std::string, std::string> folder_snapshot(const ScratchDir& dir,
                                                   const std::string& skip_prefix) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
    if (!skip_prefix.empty() && e.path().filename().string().starts_with(skip_prefix))
      continue;
    const std::string name = fs::relative(e.path(), dir.path()).string();
    files[name] = e.is_directory() ? "<folder>" : dir.read(name);
  }
  return files;
}

// Only files new or changed since `before` count as written. console.txt is compared with standard
// output. Every other golden file must be written with equal content, and any extra written file
// fails. Files the run deleted are not checked.
void expect_golden_run(const ScratchDir& dir, const RunResult& r,
                       const std::map<std::string, std::string>& before,
                       const std::string& golden) {
  const fs::path folder = fs::path(QUILBAR_SOURCE_DIR) / "tests/golden" / golden;
  std::map<std::string, std::string> expected;
  for (const auto& entry : fs::directory_iterator(folder))
    expected[entry.path().filename().string()] = slurp(entry.path().string());
  EXPECT_EQ(r.out, expected["console.txt"]) << golden;
  expected.erase("console.txt");
  std::map<std::string, std::string> written;
  for (const auto& [name, text] : folder_snapshot(dir)) {
    const auto was = before.find(name);
    if (was == before.end() || was->second != text)
      written[name] = text;
  }
  for (const auto& [name, text] : expected)
    EXPECT_EQ(written.contains(name) ? written.at(name) : "<not written>", text) << golden << name;
  for (const auto& entry : written)
    EXPECT_TRUE(expected.contains(entry.first)) << golden << ": the run also wrote " << entry.first;
}

void write_case(const ScratchDir& dir, const MadeCase& c) {
  dir.write("grid.sim", c.sim + "\r\n");
  dir.write("grid.std", "1 0 1 0 " + std::to_string(c.stations.size()) + "\r\n");
  std::string dep = std::to_string(c.ni) + " " + std::to_string(c.nj) + " " + c.cell + " 0.0";
  // Rows go from nj down to 1 in 13.6f fields, with a line break before fields i = 1, 6, 11…. Each
  // row therefore starts a new line with at most five fields per line; ni = 7 gives lines of 5 and
  // 2.
  for (int j = c.nj; j >= 1; --j) {
    for (int i = 1; i <= c.ni; ++i) {
      char field[40];
      std::snprintf(field, sizeof field, "%13.6f", c.depth(i, j));
      dep += ((i - 1) % 5 == 0 ? "\r\n" : "") + std::string(field);
    }
  }
  dir.write("grid.dep", dep + "\r\n");
  std::string records;
  int record = 0;
  // One record per station per step, numbered from 1 across all steps: 2 stations and 3 steps give
  // records 1 to 6, stations in order within each step.
  for (int e = 0; e < c.steps; ++e) {
    for (std::size_t p = 0; p < c.stations.size(); ++p) {
      records += std::to_string(++record) + " " + std::to_string(c.stations[p].first) + " " +
                 std::to_string(c.stations[p].second) + " " + c.wave(e, static_cast<int>(p)) +
                 "\r\n";
    }
  }
  dir.write("selhts.out", records);
  dir.write(
      "quilbar.ctrl",
      "SIM grid.sim\r\nSTD grid.std\r\nSEL selhts.out\r\nDEP grid.dep\r\nTIM 1.0\r\n" + c.control);
}

// Removes only the first "REPORT", from there through the next newline.
void drop_report_record(const ScratchDir& dir) {
  std::string control = dir.read("quilbar.ctrl");
  const std::size_t at = control.find("REPORT");
  if (at != std::string::npos)
    control.erase(at, control.find('\n', at) + 1 - at);
  dir.write("quilbar.ctrl", control);
}

RunResult ScratchDir::run(const std::string& input) const {
  return run_command(*this, quilbar, input);
}

RunResult ScratchDir::run_with_arguments(const std::string& arguments) const {
  return run_command(*this, quilbar + " " + arguments, "");
}

RunResult ScratchDir::run_with_environment(const std::string& assignments) const {
  return run_command(*this, assignments + " " + quilbar, "");
}

// ulimit is set in the same shell that then starts the program, so the limit applies to that run
// only.
RunResult ScratchDir::run_with_file_size_limit(int blocks) const {
  return run_command(*this, "ulimit -f " + std::to_string(blocks) + " && " + quilbar, "");
}

namespace {
// The unprivileged user of Debian and most other systems.
const char* const as_nobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";

// Folders the owner can write become open to all, files the owner can read
// readable by all; what the test closed stays closed.
void open_to_everyone(const std::string& root) {
  // Looks at the bits of the path itself, not of a symlink's target.
  const auto owner_can = [](const fs::path& p, fs::perms right) {
    std::error_code ec;
    return (fs::symlink_status(p, ec).permissions() & right) != fs::perms::none;
  };
  std::error_code ec;
  fs::permissions(root, fs::perms::all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(root, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    std::error_code kind_ec;
    const auto kind = fs::symlink_status(p, kind_ec).type();
    // Only folders that still have owner write and files that still have owner read are widened,
    // so modes a test cleared stay cleared.
    if (kind == fs::file_type::directory && owner_can(p, fs::perms::owner_write)) {
      fs::permissions(p, fs::perms::all, fs::perm_options::add, kind_ec);
    } else if (kind == fs::file_type::regular && owner_can(p, fs::perms::owner_read)) {
      fs::permissions(p, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add,
                      kind_ec);
    }
  }
}
}  // namespace

// Returns empty when a run as nobody is possible or not needed, else a reason. The static computes
// the reason once per process.
std::string ScratchDir::nobody_unavailable() {
  if (geteuid() != 0)
    return "";  // not root: file modes hold for this user already
  static const std::string reason = [] {
    if (std::system("command -v setpriv > /dev/null 2>&1") != 0)
      return std::string(
          "setpriv (util-linux) is not installed, so the program cannot run "
          "as an unprivileged user, and root ignores file modes");
    const std::string probe = std::string(as_nobody) + " true > /dev/null 2>&1";
    if (std::system(probe.c_str()) != 0)
      return std::string("setpriv cannot switch to the user nobody (uid 65534) here");
    return std::string();
  }();
  return reason;
}

// When not root, file modes already apply, so the run is plain. As root, the binary is copied into
// the folder, the tree is opened up, and the copy is removed before returning so later snapshots
// do not see it.
RunResult ScratchDir::run_as_nobody(const std::string& input) const {
  if (geteuid() != 0)
    return run(input);
  // A copy beside the inputs, started by a relative name: nobody may not be
  // allowed into the folders that hold the build.
  const std::string exe = ".quilbar-as-nobody";
  fs::copy_file(QUILBAR_EXE, file(exe), fs::copy_options::overwrite_existing);
  // Owner rwx; group and others read and execute.
  fs::permissions(file(exe), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
  open_to_everyone(path_);
  const RunResult r = run_command(*this, std::string(as_nobody) + " ./" + exe, input);
  fs::remove(file(exe));
  return r;
}

std::string read_source_file(const std::string& relative) {
  return slurp((fs::path(QUILBAR_SOURCE_DIR) / relative).string());
}

// Every record, the last included, ends with CRLF.
std::string crlf_records(std::initializer_list<std::string> records) {
  std::string s;
  for (const auto& r : records) s += r + "\r\n";
  return s;
}

// The member dir is built before this body runs, so its folder exists when entered.
InScratchDir::InScratchDir() {
  previous_ = fs::current_path().string();
  fs::current_path(dir.path());
}

InScratchDir::~InScratchDir() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

// The console gets its own output set, so text() can complete and commit it apart from
// ctx.outputs.
CapturedConsole::CapturedConsole(context::RunContext& ctx) : ctx_(ctx) {
  ctx_.console = textio::create_output(set_, dir_.file("console"));
}

std::string CapturedConsole::text() {
  textio::complete_output(set_, ctx_.console);
  textio::commit_outputs(set_);
  return dir_.read("console");
}

// Scans only the first element matching pattern, up to the next '>' or the end of the page; an
// absent pattern yields no numbers. For `<line x1="10" y1="-2.5"`, the digit in x1 follows a
// letter and is passed over, giving {10, -2.5}.
std::vector<double> numbers_of(const std::string& page, const std::string& pattern) {
  std::vector<double> values;
  const std::size_t at = page.find(pattern);
  if (at == std::string::npos)
    return values;
  const std::size_t end = page.find('>', at);
  const std::string element = page.substr(at, end - at);
  // A number starts after anything but a lower-case letter, a digit or a
  // point: attribute names (x1) and words (marker-end) are passed over, path
  // commands are upper case.
  const auto part_of_word = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
  };
  for (std::size_t k = pattern.size() - 1; k + 1 < element.size(); ++k) {
    const char c = element[k + 1];
    const bool starts = (c >= '0' && c <= '9') || (c == '-' && k + 2 < element.size() &&
                                                   element[k + 2] >= '0' && element[k + 2] <= '9');
    if (!starts || part_of_word(element[k]))
      continue;
    std::size_t used = 0;
    values.push_back(std::stod(element.substr(k + 1), &used));
    // After the loop's ++k, k sits on the number's last character, so the next test looks at the
    // character just after it.
    k += used - 1;
  }
  return values;
}

}  // namespace testing_support
