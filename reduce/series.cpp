#include "reduce/series.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "physics/wave_physics.h"
#include "textio/number_text.h"
#include "textio/record_file.h"

namespace reduce {
namespace {

constexpr std::size_t most_columns = 64;
constexpr std::size_t bad_lines_named = 5;

enum class Separator { blanks, comma, semicolon, tab };

bool blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view t) {
  while (!t.empty() && blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && (blank(t.back()) || t.back() == '\r')) t.remove_suffix(1);
  return t;
}

// The record up to a comment mark.
std::string_view without_comment(std::string_view r) {
  const std::size_t mark = r.find_first_of("#!");
  return trimmed(mark == std::string_view::npos ? r : r.substr(0, mark));
}

// The fields of a record; false when it has more than most_columns.
std::size_t split(std::string_view r, Separator sep,
                  std::array<std::string_view, most_columns>& f) {
  std::size_t n = 0;
  if (sep == Separator::blanks) {
    std::size_t k = 0;
    while (k < r.size()) {
      while (k < r.size() && blank(r[k])) ++k;
      if (k == r.size())
        break;
      const std::size_t start = k;
      while (k < r.size() && !blank(r[k])) ++k;
      if (n == most_columns)
        return n + 1;
      f[n++] = r.substr(start, k - start);
    }
    return n;
  }
  const char c = sep == Separator::comma ? ',' : sep == Separator::semicolon ? ';' : '\t';
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = r.find(c, start);
    if (n == most_columns)
      return n + 1;
    f[n++] = trimmed(r.substr(start, end == std::string_view::npos ? r.npos : end - start));
    if (end == std::string_view::npos)
      return n;
    start = end + 1;
  }
}

bool digits(std::string_view t, std::size_t at, std::size_t count, int& value) {
  if (at + count > t.size())
    return false;
  value = 0;
  for (std::size_t k = at; k < at + count; ++k) {
    if (t[k] < '0' || t[k] > '9')
      return false;
    value = value * 10 + (t[k] - '0');
  }
  return true;
}

int days_in_month(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// YYYY-MM-DDTHH:MM[:SS][Z], with a blank for the T, or YYYYMMDDHHMM[SS].
bool parse_time(std::string_view t, std::int64_t& seconds, int& month_out) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (t.size() >= 16 && t[4] == '-') {
    if (!digits(t, 0, 4, year) || t[7] != '-' || !digits(t, 5, 2, month) || !digits(t, 8, 2, day) ||
        (t[10] != 'T' && t[10] != ' ') || !digits(t, 11, 2, hour) || t[13] != ':' ||
        !digits(t, 14, 2, minute))
      return false;
    std::string_view rest = t.substr(16);
    if (!rest.empty() && rest[0] == ':') {
      if (!digits(rest, 1, 2, second))
        return false;
      rest.remove_prefix(3);
    }
    if (rest == "Z")
      rest = {};
    if (!rest.empty())
      return false;
  } else if (t.size() == 12 || t.size() == 14) {
    if (!digits(t, 0, 4, year) || !digits(t, 4, 2, month) || !digits(t, 6, 2, day) ||
        !digits(t, 8, 2, hour) || !digits(t, 10, 2, minute) ||
        (t.size() == 14 && !digits(t, 12, 2, second)))
      return false;
  } else {
    return false;
  }
  if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    return false;
  seconds = ((days_from_civil(year, month, day) * 24 + hour) * 60 + minute) * 60 + second;
  month_out = month;
  return true;
}

bool is_bare_date(std::string_view t) {
  return t.size() == 10 && t[4] == '-' && t[7] == '-';
}

std::string lower(std::string_view t) {
  std::string s(t);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string quoted(std::string_view t) {
  std::string q = "'";
  return q.append(t.substr(0, 40)).append("'");
}

std::optional<SeriesFault> read_records(textio::RecordFile& f, Series& s) {
  s.name = f.name;
  Separator sep = Separator::blanks;
  std::array<std::string_view, most_columns> fields;
  // Column indices of time, hs, tp, dir.
  std::array<std::size_t, 4> column{};
  bool header = false;
  std::size_t needed = 0;
  std::int64_t last_time = 0;
  bool any_time = false;
  std::vector<std::int64_t> steps;
  while (const auto record = textio::next_record(f)) {
    const std::string_view r = without_comment(*record);
    if (r.empty())
      continue;
    if (!header) {
      sep = r.find(',') != r.npos    ? Separator::comma
            : r.find(';') != r.npos  ? Separator::semicolon
            : r.find('\t') != r.npos ? Separator::tab
                                     : Separator::blanks;
      const std::size_t n = split(r, sep, fields);
      if (n > most_columns)
        return SeriesFault{f.record_number, "more than 64 columns in the header"};
      constexpr std::size_t none = most_columns;
      column.fill(none);
      for (std::size_t k = 0; k < n; ++k) {
        const std::string name = lower(fields[k]);
        std::size_t which = none;
        if (name == "time" || name == "date" || name == "datetime")
          which = 0;
        else if (name == "hs")
          which = 1;
        else if (name == "tp")
          which = 2;
        else if (name == "dir")
          which = 3;
        if (which != none && column[which] == none)
          column[which] = k;
      }
      const char* names[] = {"time", "hs", "tp", "dir"};
      if (std::count(column.begin(), column.end(), none) == 4)
        return SeriesFault{f.record_number,
                           "no header: the first record names none of the columns time, hs, "
                           "tp, dir"};
      for (std::size_t c = 0; c < 4; ++c) {
        if (column[c] == none)
          return SeriesFault{f.record_number,
                             std::string("the header names no '") + names[c] + "' column"};
      }
      needed = *std::max_element(column.begin(), column.end()) + 1;
      header = true;
      continue;
    }
    ++s.records;
    std::size_t n = split(r, sep, fields);
    if (n > most_columns)
      n = most_columns;
    // A date and a time as two fields (blank-separated): joined.
    std::string joined;
    std::string_view time_text = column[0] < n ? fields[column[0]] : std::string_view();
    if (column[0] + 1 < n && is_bare_date(time_text) && fields[column[0] + 1].find(':') == 2) {
      joined.assign(time_text).append(" ").append(fields[column[0] + 1]);
      time_text = joined;
      for (std::size_t k = column[0] + 1; k + 1 < n; ++k) fields[k] = fields[k + 1];
      --n;
    }
    const auto bad = [&] {
      ++s.bad_records;
      if (s.first_bad_lines.size() < bad_lines_named)
        s.first_bad_lines.push_back(f.record_number);
    };
    if (time_text.empty()) {
      bad();
      continue;
    }
    std::int64_t second = 0;
    int month = 0;
    if (!parse_time(time_text, second, month))
      return SeriesFault{f.record_number, "bad time " + quoted(time_text)};
    if (any_time && second <= last_time)
      return SeriesFault{f.record_number, "the time " + quoted(time_text) +
                                              " does not come after the record before"};
    last_time = second;
    any_time = true;
    float v[3];
    bool good = n >= needed;
    for (std::size_t c = 0; c < 3 && good; ++c)
      good = textio::parse_real32(fields[column[c + 1]], v[c]);
    if (!good || physics::bad_step(v[0], v[1], v[2])) {
      bad();
      continue;
    }
    if (!s.second.empty())
      steps.push_back(second - s.second.back());
    s.hs.push_back(v[0]);
    s.tp.push_back(v[1]);
    s.dir.push_back(v[2]);
    s.second.push_back(second);
    s.month.push_back(static_cast<std::uint8_t>(month));
  }
  if (!header)
    return SeriesFault{0, "no header: the file holds no record but comments"};
  if (!steps.empty()) {
    std::vector<std::int64_t> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    std::size_t best = 0, run = 0;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
      run = k > 0 && sorted[k] == sorted[k - 1] ? run + 1 : 1;
      if (run > best) {
        best = run;
        s.spacing = sorted[k];
      }
    }
    for (const std::int64_t d : steps) {
      s.uneven_steps += d != s.spacing;
      s.gaps += d > s.spacing;
    }
  }
  return std::nullopt;
}

}  // namespace

std::int64_t days_from_civil(int year, int month, int day) {
  // The count of days of a calendar whose year starts in March.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

std::optional<SeriesFault> read_series(const std::string& path, Series& s) {
  textio::RecordFile f = textio::open_records(path);
  return read_records(f, s);
}

std::optional<SeriesFault> read_series_text(const std::string& name, std::string_view text,
                                            Series& s) {
  textio::RecordFile f = textio::records_from_text(name, text);
  return read_records(f, s);
}

}  // namespace reduce
