/*
 * Turns numbers and texts into the page's markup. Numbers go through std::to_chars, so the decimal
 * point is "." whatever the locale. Texts go through escaped, which replaces the XML special
 * characters, and also bytes that start no UTF-8 sequence or are forbidden control characters. The
 * Page operators write each piece straight to the page's output file, while number_text,
 * significant_text and tick_text build the same forms as strings. significant_text, and tick_text
 * below 10,000, pass number_text's trimmed form through grouped for thousands commas.
 */
#include "page/markup.h"

#include <charconv>
#include <cmath>

namespace page {

namespace {

// Writes number_text's form of a value into text (room for 400 characters);
// returns its length.
std::size_t format_number(char* text, double value, int decimals) {
  // A non-finite value gives length 0, so Num and number_text write nothing for NaN or infinity.
  if (!std::isfinite(value))
    return 0;
  // Negative decimals count as 0.
  const auto r =
      std::to_chars(text, text + 400, value, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
  std::string_view s(text, static_cast<std::size_t>(r.ptr - text));
  // Trailing zeros are trimmed only when there is a decimal point, so the zeros of a whole number
  // such as 1200 stay. A point left bare goes too: 12.500 becomes 12.5 and 3.000 becomes 3.
  if (s.find('.') != std::string_view::npos) {
    s = s.substr(0, s.find_last_not_of('0') + 1);
    if (s.back() == '.')
      s.remove_suffix(1);
  }
  // A small negative value, such as -0.004 at 2 decimals, prints -0.00, trims to -0 and is written
  // as 0. Trimming has already turned every other zero into -0 or 0.
  if (s == "-0") {
    text[0] = '0';
    return 1;
  }
  return s.size();
}

}  // namespace

std::string number_text(double value, int decimals) {
  char text[400];
  return std::string(text, format_number(text, value, decimals));
}

namespace {

// Commas between the thousands of a number's whole part.
std::string grouped(std::string s) {
  // The minus sign stays outside the groups, so -123 never becomes -,123.
  const std::size_t start = s.front() == '-' ? 1 : 0;
  std::size_t end = s.find('.');
  if (end == std::string::npos)
    end = s.size();
  // Commas go in from the right of the whole part while more than three digits remain before the
  // point of insertion. For 1234567.5 (end 7), a comma goes in at 4, then at 1, giving
  // 1,234,567.5. An insertion only moves characters to its right, which have already been visited.
  for (std::size_t k = end; k > start + 3; k -= 3) s.insert(k - 3, 1, ',');
  return s;
}

}  // namespace

std::string significant_text(double value, int digits) {
  if (!std::isfinite(value))
    return "";
  // Zero is handled on its own because log10(0) is minus infinity.
  if (value == 0.0)
    return "0";
  // magnitude is the power of ten of the leading digit. For 0.04567 it is -2, so 3 digits need 3 -
  // 1 + 2 = 4 decimals, giving 0.0457.
  const int magnitude = static_cast<int>(std::floor(std::log10(std::abs(value))));
  const int decimals = digits - 1 - magnitude;
  if (decimals >= 0)
    return grouped(number_text(value, decimals));
  // When the digits stop before the units, the value is rounded to a multiple of 10^-decimals. For
  // 1,268,400 at 3 digits: magnitude 6, decimals -4, unit 10,000, round(126.84) = 127, printed
  // 1,270,000.
  const double unit = std::pow(10.0, -decimals);
  return grouped(number_text(std::round(value / unit) * unit, 0));
}

std::string tick_text(double value, double largest) {
  const double size = std::abs(largest);
  // The unit depends only on the axis's largest size, so every tick of one axis shares it, and
  // zero gets no suffix. With largest 25,000, a tick at 12,500 prints 12.5 k.
  if (size >= 1e6)
    return number_text(value / 1e6, 3) + (value == 0.0 ? "" : " M");
  if (size >= 1e4)
    return number_text(value / 1e3, 3) + (value == 0.0 ? "" : " k");
  return grouped(number_text(value, 3));
}

namespace {

// The length of the UTF-8 sequence at text[k], 0 when it is not one.
std::size_t utf8_length(std::string_view text, std::size_t k) {
  const auto lead = static_cast<unsigned char>(text[k]);
  // The lead byte fixes the length. Continuation bytes, the leads 0xC0 and 0xC1, and anything
  // above 0xF4 give 0, as does a sequence cut off by the end of the text.
  const std::size_t n = lead < 0x80                   ? 1
                        : lead >= 0xc2 && lead < 0xe0 ? 2
                        : lead >= 0xe0 && lead < 0xf0 ? 3
                        : lead >= 0xf0 && lead < 0xf5 ? 4
                                                      : 0;
  if (n == 0 || k + n > text.size())
    return 0;
  for (std::size_t m = 1; m < n; ++m) {
    if ((static_cast<unsigned char>(text[k + m]) & 0xc0) != 0x80)
      return 0;
  }
  return n;
}

}  // namespace

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    // A byte of 0x80 or above is copied only as part of a whole sequence. A byte that starts none
    // becomes one "?", and the next byte is judged afresh.
    if (static_cast<unsigned char>(c) >= 0x80) {
      // A name in another encoding than UTF-8 would make the page unreadable.
      const std::size_t n = utf8_length(text, k);
      out += n == 0 ? std::string_view("?") : text.substr(k, n);
      // k steps over the continuation bytes, and the loop's ++k adds the last one.
      k += n == 0 ? 0 : n - 1;
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        // Control characters other than tab and line ends are not allowed in
        // XML at all: a name from a damaged file shows them as "?".
        out +=
            (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') ? '?' : c;
    }
  }
  return out;
}

Page& operator<<(Page& page, Markup markup) {
  textio::write_bytes(page.out, markup.text);
  return page;
}

// A runtime string_view goes through Text, so it is always escaped.
Page& operator<<(Page& page, std::string_view text) {
  return page << Text{text};
}

Page& operator<<(Page& page, Lines lines) {
  std::string_view rest = lines.markup;
  // Each LF ends a line written as CR LF. A CR already before the LF is dropped so it is not
  // doubled, and text after the last LF gets no line end.
  for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;) {
    const std::size_t kept = end > 0 && rest[end - 1] == '\r' ? end - 1 : end;
    textio::write_bytes(page.out, rest.substr(0, kept));
    textio::write_bytes(page.out, "\r\n");
    rest.remove_prefix(end + 1);
  }
  textio::write_bytes(page.out, rest);
  return page;
}

Page& operator<<(Page& page, Num number) {
  char text[400];
  textio::write_bytes(page.out,
                      std::string_view(text, format_number(text, number.value, number.decimals)));
  return page;
}

Page& operator<<(Page& page, Fixed number) {
  if (!std::isfinite(number.value))
    return page;
  char text[400];
  const auto r = std::to_chars(text, text + sizeof text, number.value, std::chars_format::fixed,
                               number.decimals < 0 ? 0 : number.decimals);
  std::string_view s(text, static_cast<std::size_t>(r.ptr - text));
  // A value that rounds to zero keeps its decimals but loses its sign: -0.001 at 2 decimals prints
  // 0.00. The test looks for a string made only of "-", "0" and ".".
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string_view::npos)
    s.remove_prefix(1);  // -0.00 is 0.00
  textio::write_bytes(page.out, s);
  return page;
}

Page& operator<<(Page& page, Int number) {
  char text[24];
  // 24 characters hold any int64_t, whose longest form, the minimum with its sign, has 20.
  const auto r = std::to_chars(text, text + sizeof text, number.value);
  textio::write_bytes(page.out, std::string_view(text, static_cast<std::size_t>(r.ptr - text)));
  return page;
}

Page& operator<<(Page& page, Text text) {
  textio::write_bytes(page.out, escaped(text.text));
  return page;
}

}  // namespace page
