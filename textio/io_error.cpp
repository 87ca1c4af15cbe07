/*
 * Builds the text of the reports IoError carries, adds the system's wording for an error number,
 * writes reports to standard error, and changes the working folder for the folder options.
 */
#include "textio/io_error.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace textio {

IoError::IoError(const std::string& file, std::int64_t record, const std::string& reason)
    : std::runtime_error(file + ":" + std::to_string(record) + ": " + reason),
      report_(file + ":" + std::to_string(record) + ": " + reason) {}

IoError::IoError(const std::string& file, const std::string& reason)
    : std::runtime_error(file + ": " + reason), report_(file + ": " + reason) {}

std::string system_reason(const char* what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

void write_report(const std::string& report) {
  // Flushing first makes earlier standard output appear before the report when both streams share
  // a terminal.
  std::fflush(stdout);
  // Written whole: a file name in the report may hold any byte.
  const std::string line = "quilbar: " + report + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

bool enter_folders(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    std::error_code ec;
    // The error_code overload reports failure without throwing. Folders entered before a failure
    // stay entered.
    std::filesystem::current_path(folder, ec);
    if (ec) {
      write_report(folder + ": cannot enter folder: " + ec.message());
      return false;
    }
  }
  return true;
}

}  // namespace textio
