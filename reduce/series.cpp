#include "reduce/series.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "physics/wave_physics.h"
#include "textio/number_scan.h"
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

bool comment_mark(char c) {
  return c == '#' || c == '!';
}

// The record up to a comment mark.
std::string_view without_comment(std::string_view r) {
  std::size_t k = 0;
  while (k < r.size() && !comment_mark(r[k])) ++k;
  return trimmed(r.substr(0, k));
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

// The two digits at p as a number; false when they are not digits.
bool two_digits(const char* p, int& value) {
  const auto tens = static_cast<unsigned char>(p[0] - '0');
  const auto ones = static_cast<unsigned char>(p[1] - '0');
  value = tens * 10 + ones;
  return tens <= 9 && ones <= 9;
}

int days_in_month(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// The date read last, as written: the records of a day follow one another.
struct LastDay {
  std::uint64_t head = 0;  // the first 8 characters
  std::uint16_t tail = 0;  // the 2 after them (YYYY-MM-DD)
  bool dashes = false;
  bool known = false;
  std::int64_t days = 0;
  int month = 0;
};

// The date YYYY-MM-DD (dashes) or YYYYMMDD at p: days since 1970-01-01 and
// month; false when it is no date.
TEXTIO_ALWAYS_INLINE bool scan_date(const char* p, bool dashes, LastDay& last, std::int64_t& days,
                                    int& month) {
  std::uint64_t head;
  std::uint16_t tail = 0;
  std::memcpy(&head, p, sizeof head);
  if (dashes)
    std::memcpy(&tail, p + 8, sizeof tail);
  if (last.known && last.head == head && last.tail == tail && last.dashes == dashes) {
    days = last.days;
    month = last.month;
    return true;
  }
  int century = 0, year = 0, day = 0;
  if (!two_digits(p, century) || !two_digits(p + 2, year) ||
      !two_digits(p + (dashes ? 5 : 4), month) || !two_digits(p + (dashes ? 8 : 6), day) ||
      (dashes && p[7] != '-'))
    return false;
  year += century * 100;
  if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month))
    return false;
  days = days_from_civil(year, month, day);
  last = {head, tail, dashes, true, days, month};
  return true;
}

// The time at p (text up to end): YYYY-MM-DDTHH:MM[:SS][Z], with a blank for
// the T, or YYYYMMDDHHMM[SS]. Returns its end, or nullptr when the text there
// is none of those; the caller sees whether more follows.
TEXTIO_ALWAYS_INLINE const char* scan_time(const char* p, const char* end, LastDay& last,
                                           std::int64_t& seconds, int& month) {
  int hour = 0, minute = 0, second = 0;
  std::int64_t days = 0;
  const char* q;
  if (end - p >= 16 && p[4] == '-') {
    if ((p[10] != 'T' && p[10] != ' ') || !two_digits(p + 11, hour) || p[13] != ':' ||
        !two_digits(p + 14, minute))
      return nullptr;
    q = p + 16;
    if (q != end && *q == ':') {
      if (end - q < 3 || !two_digits(q + 1, second))
        return nullptr;
      q += 3;
    }
    if (q != end && *q == 'Z')
      ++q;
    if (!scan_date(p, true, last, days, month))
      return nullptr;
  } else {
    q = p;
    while (q != end && q - p < 14 && *q >= '0' && *q <= '9') ++q;
    if ((q - p != 12 && q - p != 14) || !scan_date(p, false, last, days, month))
      return nullptr;
    two_digits(p + 8, hour);
    two_digits(p + 10, minute);
    if (q - p == 14)
      two_digits(p + 12, second);
  }
  if (hour > 23 || minute > 59 || second > 59)
    return nullptr;
  seconds = ((days * 24 + hour) * 60 + minute) * 60 + second;
  return q;
}

// Whether t is a time, then read.
bool parse_time(std::string_view t, LastDay& last, std::int64_t& seconds, int& month) {
  return scan_time(t.data(), t.data() + t.size(), last, seconds, month) == t.data() + t.size();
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

// How the data records are laid out, from the header.
struct Layout {
  Separator sep = Separator::blanks;
  char mark = ' ';  // the separator character (blanks: any run of spaces and tabs)
  // Column indices of time, hs, tp, dir; the fields a record needs.
  std::array<std::size_t, 4> column{};
  std::size_t needed = 0;
  // The usual layout: the time first, then the three values, field k + 1
  // holding value value_of[k] (0 hs, 1 tp, 2 dir).
  bool usual = false;
  std::array<std::uint8_t, 3> value_of{};
};

// What a data record holds.
struct RecordFields {
  std::string_view time_text;    // empty: none
  bool values_read = false;      // all three are numbers
  std::array<float, 3> value{};  // hs, tp, dir
};

// In the record that ends at end (where its line end can be read), where
// the field after the one that ends at q starts: past the separator and the
// blanks the general reading trims; nullptr when the field goes on with
// anything else. A field that should follow may be missing (q at end).
template <bool blanks>
const char* next_field(const char* q, const char* end, char separator) {
  if constexpr (blanks) {
    if (!blank(*q))
      return nullptr;
    do ++q;
    while (blank(*q));
  } else {
    const auto padding = [separator](char x) { return x != separator && (x == ' ' || x == '\t'); };
    if (*q != separator) {
      while (q != end && (padding(*q) || *q == '\r')) ++q;
      if (q == end || *q != separator)
        return nullptr;
    }
    ++q;
    while (padding(*q)) ++q;
  }
  return q;
}

// Whether the last field, which ends at q, is whole: the record ends there
// (after what the general reading trims) or goes on with a separator.
template <bool blanks>
bool field_ends(const char* q, const char* end, char separator) {
  if constexpr (blanks) {
    return q == end || blank(*q);
  } else {
    while (q != end && *q != separator && (*q == ' ' || *q == '\t' || *q == '\r')) ++q;
    return q == end || *q == separator;
  }
}

// The fields of a record of the usual layout (the time, then the three
// values) in one pass, each scanned where it stands, when the record has the
// usual shape: the four fields there and whole, a time of one of the forms (a
// date and a time as two blank-separated fields taken together, as the
// general reading joins them), no comment before the last value. Then the
// time and the values are those the general reading finds, and true; false
// for any other record (the general reading takes it).
template <bool blanks>
bool plain_fields(std::string_view r, const Layout& l, LastDay& last, RecordFields& out,
                  std::int64_t& second, int& month) {
  const char* p = r.data();
  const char* const end = p + r.size();
  const char c = l.mark;
  while (blank(*p)) ++p;
  const char* q = scan_time(p, end, last, second, month);
  if (q == nullptr)
    return false;
  out.time_text = std::string_view(p, static_cast<std::size_t>(q - p));
  // Each value scanned into a variable of its own, kept at hand.
  float first = 0.0f, middle = 0.0f, third = 0.0f;
  if ((p = next_field<blanks>(q, end, c)) == nullptr ||
      (q = textio::scan_real32<true>(p, end, first)) == nullptr ||
      (p = next_field<blanks>(q, end, c)) == nullptr ||
      (q = textio::scan_real32<true>(p, end, middle)) == nullptr ||
      (p = next_field<blanks>(q, end, c)) == nullptr ||
      (q = textio::scan_real32<true>(p, end, third)) == nullptr || !field_ends<blanks>(q, end, c))
    return false;
  out.value[l.value_of[0]] = first;
  out.value[l.value_of[1]] = middle;
  out.value[l.value_of[2]] = third;
  out.values_read = true;
  return true;
}

// The fields of a data record as the general reading finds them: false for a
// record that holds nothing but blanks and a comment. A date and a time as two
// fields are joined (with a blank) into `joined`.
bool general_fields(std::string_view record, const Layout& l, std::array<char, 64>& joined,
                    RecordFields& out) {
  const std::string_view r = without_comment(record);
  if (r.empty())
    return false;
  std::array<std::string_view, most_columns> fields;
  std::size_t n = std::min(split(r, l.sep, fields), most_columns);
  const std::size_t t = l.column[0];
  out.time_text = t < n ? fields[t] : std::string_view();
  if (t + 1 < n && is_bare_date(out.time_text) && fields[t + 1].find(':') == 2) {
    // Of a longer second part only what fits is kept: a time has at most 20
    // characters, and a message quotes 40.
    const std::string_view second_part = fields[t + 1].substr(0, joined.size() - 11);
    std::memcpy(joined.data(), out.time_text.data(), 10);
    joined[10] = ' ';
    std::memcpy(joined.data() + 11, second_part.data(), second_part.size());
    out.time_text = std::string_view(joined.data(), 11 + second_part.size());
    for (std::size_t k = t + 1; k + 1 < n; ++k) fields[k] = fields[k + 1];
    --n;
  }
  out.values_read = n >= l.needed;
  for (std::size_t c = 0; c < 3 && out.values_read; ++c)
    out.values_read = textio::parse_real32(fields[l.column[c + 1]], out.value[c]);
  return true;
}

// The header's layout, or why it is none.
std::optional<SeriesFault> read_header(std::string_view r, std::int64_t line, Layout& l) {
  l.sep = r.find(',') != r.npos    ? Separator::comma
          : r.find(';') != r.npos  ? Separator::semicolon
          : r.find('\t') != r.npos ? Separator::tab
                                   : Separator::blanks;
  l.mark = l.sep == Separator::comma       ? ','
           : l.sep == Separator::semicolon ? ';'
           : l.sep == Separator::tab       ? '\t'
                                           : ' ';
  std::array<std::string_view, most_columns> fields;
  const std::size_t n = split(r, l.sep, fields);
  if (n > most_columns)
    return SeriesFault{line, "more than 64 columns in the header"};
  constexpr std::size_t none = most_columns;
  l.column.fill(none);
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
    if (which != none && l.column[which] == none)
      l.column[which] = k;
  }
  const char* names[] = {"time", "hs", "tp", "dir"};
  if (std::count(l.column.begin(), l.column.end(), none) == 4)
    return SeriesFault{line,
                       "no header: the first record names none of the columns time, hs, tp, dir"};
  for (std::size_t c = 0; c < 4; ++c) {
    if (l.column[c] == none)
      return SeriesFault{line, std::string("the header names no '") + names[c] + "' column"};
  }
  l.needed = *std::max_element(l.column.begin(), l.column.end()) + 1;
  l.usual = l.column[0] == 0 && l.needed == 4;
  for (std::size_t c = 1; c < 4 && l.usual; ++c)
    l.value_of[l.column[c] - 1] = static_cast<std::uint8_t>(c - 1);
  return std::nullopt;
}

// The time steps between good records, as runs of equal steps: the most
// common (the smallest of equally common ones) is the spacing.
void find_spacing(std::vector<std::pair<std::int64_t, std::int64_t>> runs, Series& s) {
  if (runs.empty())
    return;
  std::sort(runs.begin(), runs.end());
  std::int64_t best = 0, count = 0;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    count = k > 0 && runs[k].first == runs[k - 1].first ? count + runs[k].second : runs[k].second;
    if (count > best) {
      best = count;
      s.spacing = runs[k].first;
    }
  }
  for (const auto& [step, times] : runs) {
    s.uneven_steps += step != s.spacing ? times : 0;
    s.gaps += step > s.spacing ? times : 0;
  }
}

// Room for as many records as `bytes` can hold (a data record takes at least
// 19: a time of 12 digits, three values, their separators and a line end), up
// to 2^24: the vectors then grow without copying, and take pages only as the
// records fill them.
void make_room(std::uintmax_t bytes, Series& s) {
  const auto records = static_cast<std::size_t>(std::min<std::uintmax_t>(bytes / 19, 1u << 24));
  s.hs.reserve(records);
  s.tp.reserve(records);
  s.dir.reserve(records);
  s.month.reserve(records);
}

std::optional<SeriesFault> read_records(textio::RecordFile& f, Series& s) {
  s.name = f.name;
  Layout layout;
  bool header = false;
  std::int64_t last_time = 0;
  bool any_time = false;
  std::vector<std::pair<std::int64_t, std::int64_t>> step_runs;  // step, times in a row
  std::array<char, 64> joined;
  LastDay last_day;
  while (const auto record = textio::next_record(f)) {
    if (!header) {
      const std::string_view r = without_comment(*record);
      if (r.empty())
        continue;
      if (auto fault = read_header(r, f.record_number, layout))
        return fault;
      header = true;
      continue;
    }
    RecordFields fields;
    std::int64_t second = 0;
    int month = 0;
    // A record of the usual layout and shape is read in one pass.
    const bool usual =
        layout.usual &&
        (layout.sep == Separator::blanks
             ? plain_fields<true>(*record, layout, last_day, fields, second, month)
             : plain_fields<false>(*record, layout, last_day, fields, second, month));
    if (!usual) {
      fields = RecordFields{};
      if (!general_fields(*record, layout, joined, fields))
        continue;
    }
    ++s.records;
    const auto bad = [&] {
      ++s.bad_records;
      if (s.first_bad_lines.size() < bad_lines_named)
        s.first_bad_lines.push_back(f.record_number);
    };
    if (fields.time_text.empty()) {
      bad();
      continue;
    }
    if (!usual && !parse_time(fields.time_text, last_day, second, month))
      return SeriesFault{f.record_number, "bad time " + quoted(fields.time_text)};
    if (any_time && second <= last_time)
      return SeriesFault{f.record_number, "the time " + quoted(fields.time_text) +
                                              " does not come after the record before"};
    last_time = second;
    any_time = true;
    if (!fields.values_read ||
        physics::bad_step(fields.value[0], fields.value[1], fields.value[2])) {
      bad();
      continue;
    }
    if (!s.hs.empty()) {
      const std::int64_t step = second - s.last_second;
      if (!step_runs.empty() && step_runs.back().first == step)
        ++step_runs.back().second;
      else
        step_runs.emplace_back(step, 1);
    } else {
      s.first_second = second;
    }
    s.last_second = second;
    s.hs.push_back(fields.value[0]);
    s.tp.push_back(fields.value[1]);
    s.dir.push_back(fields.value[2]);
    s.month.push_back(static_cast<std::uint8_t>(month));
  }
  if (!header)
    return SeriesFault{0, "no header: the file holds no record but comments"};
  find_spacing(std::move(step_runs), s);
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
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(path, error);
  if (!error)
    make_room(bytes, s);
  return read_records(f, s);
}

std::optional<SeriesFault> read_series_text(const std::string& name, std::string_view text,
                                            Series& s) {
  textio::RecordFile f = textio::records_from_text(name, text);
  make_room(text.size(), s);
  return read_records(f, s);
}

}  // namespace reduce
