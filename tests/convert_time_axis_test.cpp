/*
 * Checks the time-axis conversions: stepping a 14-character yyyymmddHHMMSS stamp by whole seconds,
 * turning a step in hours into seconds, writing a start number into a stamp, labelling a stamp on
 * a twelve-hour clock, and filling a run context's step stamp and label tables. The axis is built
 * in two calls, start_time_axis and then build_time_axis, which run_axis makes in that order and
 * stops after a failed first call. Stepping treats every fourth year as a leap year, but the start
 * is checked by the Gregorian rule, so 2100-02-29 can be reached by stepping yet is refused as a
 * start.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "convert/time_axis.h"
#include "tests/support.h"
#include "textio/io_error.h"

namespace {

using convert::StampResult;
using testing_support::stamp_of;
using testing_support::text_of;

TEST(add_seconds_to_stamp, calendar_and_carries) {
  struct Case {
    const char* stamp;
    std::int32_t seconds;
    const char* expected;
    // Cases that step normally default to ok; the others name the result expected, and their text
    // must come back as given.
    StampResult result = StampResult::ok;
  };
  // Worked: 20120131120000 plus 720 h is 30 days, and January 31 plus 30 days lands on March 1 in
  // 2012, where February has 29 days, but on March 2 in 2011, where it has 28.
  const Case cases[] = {
      // 1900 is a leap year here: every year divisible by 4 is.
      {"19000228230000", 3600, "19000229000000"},
      {"19000229000000", 3600, "19000229010000"},
      {"19000228000000", 86400, "19000229000000"},
      {"19000229000000", 86400, "19000301000000"},
      {"21000228120000", 86400, "21000229120000"},
      {"20110228000000", 86400, "20110301000000"},
      {"19991231230000", 3600, "20000101000000"},
      {"20120131120000", 720 * 3600, "20120301120000"},
      {"20110131120000", 720 * 3600, "20110302120000"},
      // Only the fields that leave their range carry.
      {"19000101000059", 1, "19000101000100"},
      {"19000101005959", 1, "19000101010000"},
      {"19000101235959", 1, "19000102000000"},
      {"19000101000000", 59, "19000101000059"},
      {"19000101000000", 1200, "19000101002000"},
      // Negative steps walk backwards, with floor remainders.
      {"20000101000000", -3600, "19991231230000"},
      {"19000101000000", -1, "18991231235959"},
      {"19000301000000", -86400, "19000229000000"},
      {"20110301000000", -86400, "20110228000000"},
      {"19000101003000", -1801, "18991231235959"},
      // The largest steps take many months in one addition.
      {"19000101000000", INT32_MAX, "19680119031407"},
      {"19000101000000", INT32_MIN, "18311213204552"},
      // Blanks read as 0; the stamp comes back all digits.
      {"       1000000", 1, "00000001000001"},
      // A month out of range passes where no day carries.
      {"19001301000000", 3600, "19001301010000"},
      // A year outside 0..9999 is written as asterisks.
      {"99991231235959", 1, "****0101000000"},
      {"00000101000000", -1, "****1231235959"},
      // Stamps left unchanged: 0 seconds are not even read.
      {"not a stamp!!!", 0, "not a stamp!!!"},
      {"    ****      ", 0, "    ****      "},
      {"19001301000000", 86400, "19001301000000", StampResult::invalid_month},
      {"19000001230000", 3600, "19000001230000", StampResult::invalid_month},
      {"19001301000000", -1, "19001301000000", StampResult::invalid_month},
      {"****0101000000", 3600, "****0101000000", StampResult::unreadable},
      {"**************", 1, "**************", StampResult::unreadable},
      {"1900010100000x", 1, "1900010100000x", StampResult::unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stamp) + " + " + std::to_string(c.seconds));
    context::Stamp s = stamp_of(c.stamp);
    EXPECT_EQ(convert::add_seconds_to_stamp(s, c.seconds), c.result);
    // On any result but ok the stamp's text is expected back unchanged, as the last six cases
    // show.
    EXPECT_EQ(text_of(s), c.expected);
  }
}

// The product of hours and 3600 is formed in 4-byte floating point and then rounded to the nearest
// second. 596523 times 3600 is 2147482800, which a float holds only as 2147482752, since floats
// that large are 128 apart. 596524 h gives 2147486400, past INT32_MAX, so no value comes back.
TEST(step_seconds, rounded_from_four_byte_product) {
  struct Case {
    float hours;
    std::int32_t seconds;
  };
  // 0.33333334 is 1 / 3 in 4 bytes; 0.000125 h is 0.45 s, 0.00015 h 0.54 s.
  const Case cases[] = {
      {1.0f, 3600},        {0.5f, 1800},       {0.1f, 360},       {0.0f, 0},
      {0.33333334f, 1200}, {0.3333333f, 1200}, {720.0f, 2592000}, {-1.0f, -3600},
      {-0.1f, -360},       {0.000125f, 0},     {0.00015f, 1},     {596523.0f, 2147482752},
  };
  for (const auto& c : cases) EXPECT_EQ(convert::step_seconds(c.hours), c.seconds) << c.hours;
  // Past the 4-byte range: none.
  for (const float hours : {596524.0f, -596524.0f, 1.0e9f})
    EXPECT_EQ(convert::step_seconds(hours), std::nullopt) << hours;
}

// The number is written right-justified in 14 columns; a 15-digit number does not fit, and all 14
// columns come back as asterisks.
TEST(start_stamp, right_justified_in_fourteen_columns) {
  EXPECT_EQ(text_of(convert::start_stamp(19000101000000)), "19000101000000");
  EXPECT_EQ(text_of(convert::start_stamp(1000000)), "       1000000");
  EXPECT_EQ(text_of(convert::start_stamp(-5)), "            -5");
  EXPECT_EQ(text_of(convert::start_stamp(123456789012345)), "**************");
}

// Hour 0 shows as 12 AM and hour 12 as 12 PM; later hours drop 12, and a one-digit hour is
// blank-padded, so 13:05:09 becomes " 1:05:09 PM". Asterisks in the year carry into the label, but
// a stamp with no readable field gives false.
TEST(stamp_label, twelve_hour_clock) {
  struct Case {
    const char* stamp;
    const char* label;
  };
  const Case cases[] = {
      {"19000101000000", "01/01/1900 12:00:00 AM"}, {"19000101003000", "01/01/1900 12:30:00 AM"},
      {"19000101070000", "01/01/1900 07:00:00 AM"}, {"19000101115959", "01/01/1900 11:59:59 AM"},
      {"19000101120000", "01/01/1900 12:00:00 PM"}, {"19000101130509", "01/01/1900  1:05:09 PM"},
      {"19000101210000", "01/01/1900  9:00:00 PM"}, {"19000101220000", "01/01/1900 10:00:00 PM"},
      {"20121231233001", "12/31/2012 11:30:01 PM"}, {"****0101000000", "01/01/**** 12:00:00 AM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stamp);
    context::Label label;
    ASSERT_TRUE(convert::stamp_label(stamp_of(c.stamp), label));
    EXPECT_EQ(text_of(label), c.label);
  }
  context::Label label;
  EXPECT_FALSE(convert::stamp_label(stamp_of("**************"), label));
}

// Holds the run context and the status of the last of the two axis calls that ran.
struct AxisRun {
  context::RunContext ctx;
  context::Status status = context::Status::ok;
};

// Phases 5 and 9 for n steps from start by hours.
void run_axis(AxisRun& r, std::int64_t start, float hours, std::int32_t n) {
  // The output event count is the number of axis steps; a count of zero or below leaves both
  // tables empty.
  r.ctx.output_event_count = n;
  r.ctx.params.start_datetime = start;
  r.ctx.params.time_step_hours = hours;
  r.status = convert::start_time_axis(r.ctx);
  // build_time_axis runs only after start_time_axis succeeds, since every later stamp is stepped
  // from the first.
  if (r.status == context::Status::ok)
    r.status = convert::build_time_axis(r.ctx);
}

// Each label is its stamp's (the labels' own table is stamp_label's above).
TEST(build_time_axis, each_stamp_from_its_predecessor) {
  struct Case {
    std::int64_t start;
    float hours;
    std::vector<const char*> stamps;
  };
  // The 1/3 h case steps 1200 s at a time: 00:00, 00:20, 00:40, 01:00. A 0 h step repeats the
  // start, and a single step gives only the start.
  const Case cases[] = {
      {20120131120000, 720.0f, {"20120131120000", "20120301120000", "20120331120000"}},
      {19000228230000, 1.0f, {"19000228230000", "19000229000000", "19000229010000"}},
      {20000101000000, -1.0f, {"20000101000000", "19991231230000"}},
      {19000101000000,
       1.0f / 3.0f,
       {"19000101000000", "19000101002000", "19000101004000", "19000101010000"}},
      {19000101000000, 0.0f, {"19000101000000", "19000101000000"}},
      {19000101000000, 1.0f, {"19000101000000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " by " + std::to_string(c.hours));
    AxisRun r;
    run_axis(r, c.start, c.hours, static_cast<std::int32_t>(c.stamps.size()));
    EXPECT_EQ(r.status, context::Status::ok);
    ASSERT_EQ(r.ctx.step_stamp.size(), c.stamps.size());
    ASSERT_EQ(r.ctx.step_label.size(), c.stamps.size());
    for (std::size_t j = 0; j < c.stamps.size(); ++j) {
      EXPECT_EQ(text_of(r.ctx.step_stamp[j]), c.stamps[j]) << "step " << j + 1;
      context::Label label;
      ASSERT_TRUE(convert::stamp_label(r.ctx.step_stamp[j], label));
      EXPECT_EQ(text_of(r.ctx.step_label[j]), text_of(label)) << "step " << j + 1;
    }
  }
}

TEST(build_time_axis, no_steps_gives_empty_tables) {
  for (std::int32_t n : {0, -3}) {
    AxisRun r;
    run_axis(r, 19000101000000, 1.0f, n);
    EXPECT_EQ(r.status, context::Status::ok);
    EXPECT_TRUE(r.ctx.step_stamp.empty());
    EXPECT_TRUE(r.ctx.step_label.empty());
  }
}

TEST(build_time_axis, long_hourly_axis_ends_where_the_calendar_says) {
  // Ten years of hours from 1900: 3653 days in this calendar (1900 is a leap year).
  AxisRun r;
  // The last of 3653 * 24 + 1 stamps lies 87672 hours after the first; 1900, 1904 and 1908 are
  // leap years here, so these ten years hold 3650 + 3 days.
  run_axis(r, 19000101000000, 1.0f, 3653 * 24 + 1);
  ASSERT_EQ(r.status, context::Status::ok);
  EXPECT_EQ(text_of(r.ctx.step_stamp.back()), "19100101000000");
  EXPECT_EQ(text_of(r.ctx.step_label.back()), "01/01/1910 12:00:00 AM");
}

// The start is checked as a real date and time (leap years by the Gregorian
// rule) when the first stamp is made, whatever the step.
TEST(start_time_axis, start_that_is_no_real_date_stops_with_message) {
  struct Case {
    std::int64_t start;
    bool valid;
  };
  // Years 1000 and 9999 are accepted. 2100-02-29 is refused by the Gregorian rule, though stepping
  // reaches it. The numbers 0, 1000000, 123456789012345 and a negative start are refused too.
  const Case cases[] = {
      {20120101000000, true},  {20121231235959, true},   {20000229000000, true},
      {20120229120000, true},  {10000101000000, true},   {99991231230000, true},
      {20120001000000, false}, {20121301000000, false},  {20120100000000, false},
      {20120230000000, false}, {21000229000000, false},  {20130229000000, false},
      {20120431000000, false}, {20120101240000, false},  {20120101006000, false},
      {20120101000060, false}, {20121332250000, false},  {0, false},
      {1000000, false},        {123456789012345, false}, {-20120101000000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    // Each start is tried with a zero and a nonzero step, so the date check does not hang on
    // stepping.
    for (const float hours : {0.0f, 1.0f}) {
      AxisRun r;
      testing_support::CapturedConsole console(r.ctx);
      run_axis(r, c.start, hours, 2);
      if (c.valid) {
        EXPECT_EQ(r.status, context::Status::ok);
        EXPECT_EQ(console.text(), "");
        continue;
      }
      EXPECT_EQ(r.status, context::Status::error_stop);
      EXPECT_TRUE(r.ctx.step_stamp[0] == stamp_of(""));  // no stamp made
      const std::string number = std::to_string(c.start);
      // The message gives the start number right-justified in 22 columns, and each record ends in
      // CR LF.
      EXPECT_EQ(console.text(),
                " ERROR: Start Date & Time <yyyymmddHHMMSS> is not a valid date: \r\n" +
                    std::string(22 - number.size(), ' ') + number + "\r\n");
    }
  }
}

TEST(build_time_axis, year_past_9999_is_shown_then_cannot_be_read_back) {
  AxisRun shown;
  // One hour past 9999-12-31 23:00 the year no longer fits and is written as asterisks, which the
  // second stamp and its label both show.
  run_axis(shown, 99991231230000, 1.0f, 2);
  EXPECT_EQ(shown.status, context::Status::ok);
  EXPECT_EQ(text_of(shown.ctx.step_stamp[1]), "****0101000000");
  EXPECT_EQ(text_of(shown.ctx.step_label[1]), "01/01/**** 12:00:00 AM");

  AxisRun beyond;
  testing::internal::CaptureStderr();
  // With four steps, the third stamp must be stepped from the asterisk stamp, which cannot be
  // read, so a message naming step 3 goes to standard error and the status becomes fault.
  run_axis(beyond, 99991231230000, 1.0f, 4);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "quilbar: time axis:3: the stamp before this step cannot be read back (year outside 0 "
            "to 9999): ****0101000000\n");
  EXPECT_EQ(beyond.status, context::Status::fault);
}

}  // namespace
