/*
 * Formats text as CSV fields and numbers as plain fixed decimals. plain_significant picks its
 * decimals with significant_decimals and formats through plain_decimals.
 */
#include "page/csv_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace page {

std::string csv_field(std::string_view text) {
  // Text without a comma, quote, CR or LF is returned unchanged.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos)
    return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    // An embedded quote is doubled: a"b becomes "a""b".
    if (c == '"')
      quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string plain_decimals(double value, int decimals) {
  if (!std::isfinite(value))
    return "";
  // Fixed format of the largest finite double has 309 integer digits; with a sign, point and at
  // most 40 decimals it fits in 400.
  char text[400];
  const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                               std::clamp(decimals, 0, 40));
  std::string s(text, r.ptr);
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos)
    s.erase(0, 1);  // -0.000 is 0.000
  return s;
}

int significant_decimals(double value, int digits) {
  if (value == 0.0 || !std::isfinite(value))
    return 0;
  const int magnitude = static_cast<int>(std::floor(std::log10(std::abs(value))));
  // E.g. 0.0123 with 3 digits: magnitude -2, 4 decimals, "0.0123"; 1234 with 3 digits gives 0
  // decimals.
  return std::max(0, digits - 1 - magnitude);
}

std::string plain_significant(double value, int digits) {
  if (!std::isfinite(value))
    return "";
  if (value == 0.0)
    return "0";
  return plain_decimals(value, significant_decimals(value, digits));
}

double wrapped_for_print(double value, double open_end, double other_end, int decimals) {
  const double scale = std::pow(10.0, std::clamp(decimals, 0, 40));
  // Compared after rounding to the printed decimals: 359.96 with open_end 360, other_end 0 and 1
  // decimal rounds like 360, so 0 is returned.
  return std::round(value * scale) == std::round(open_end * scale) ? other_end : value;
}

}  // namespace page
