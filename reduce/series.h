// reduce/series.h: the offshore wave time series a reduction starts from: a
// text file whose first record (after comments) names the columns, then one
// record per time. Records with a missing or unreadable value, or a value no
// wave has, are counted and left out; every other record weighs the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reduce {

struct Series {
  std::string name;  // as shown in messages
  // The good records, in order.
  std::vector<float> hs, tp, dir;   // m, s, degrees from north (coming from)
  std::vector<std::uint8_t> month;  // 1 .. 12
  // The times of the first and the last good record (seconds since
  // 1970-01-01 00:00): what is shown of them. Times of every record would
  // take more memory than the values, and the time to give it.
  std::int64_t first_second = 0, last_second = 0;
  std::int64_t records = 0;  // data records read, good and bad
  std::int64_t bad_records = 0;
  std::vector<std::int64_t> first_bad_lines;  // the first few
  // The most common time step (s), and the steps that are not it: longer
  // ones are gaps.
  std::int64_t spacing = 0;
  std::int64_t uneven_steps = 0, gaps = 0;
  std::size_t size() const { return hs.size(); }
};

// What stops a read: where and why.
struct SeriesFault {
  std::int64_t line = 0;  // 0: the file as a whole
  std::string reason;
};

// Reads the series at path into s; a fault is returned (the read stops
// there), none on success. File errors throw textio::IoError.
std::optional<SeriesFault> read_series(const std::string& path, Series& s);
// The same from a text in memory (tests).
std::optional<SeriesFault> read_series_text(const std::string& name, std::string_view text,
                                            Series& s);

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t days_from_civil(int year, int month, int day);

}  // namespace reduce
