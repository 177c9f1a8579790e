/*
 * Checks Fortran-style formatted output against exact expected strings, blanks and line ends
 * included. The table tests pair a format and its items with the text they must give, and a shared
 * helper runs them. Other tests require malformed formats to raise std::invalid_argument and
 * unsuitable items std::logic_error. The remaining ones reuse one parsed format, call the
 * single-field helpers directly, compare exponent output with printf and write to C streams. Where
 * formatE itself builds the expected line, the row tests grouping and scale factor scope, not
 * digits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "Format.h"

namespace vorn {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The expected text includes the newline that ends each record. The mismatch table leaves it
// empty, since only the exception counts there.
struct Case {
  const char* format;
  std::vector<FmtValue> items;
  std::string expected;
};

// EXPECT_EQ does not end the test, so one failing row still lets the later rows run; the streamed
// format tells which row it was.
void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(fortranFormat(c.format, c.items), c.expected) << "format " << c.format;
  }
}

// In Iw.m the m counts digits only and the sign comes on top: -7 in I5.3 is "-007" after one
// blank. The sign does use up width, so -99 fits I3 while -100 becomes stars. A zero with m of 0
// prints as blanks, and a width of 0 takes just the characters needed.
TEST(Format, IntegerFields) {
  expectCases({
      {"(I5)", {42}, "   42\n"},
      {"(I5)", {-42}, "  -42\n"},
      {"(I5.5)", {0}, "00000\n"},
      {"(I5.5)", {7}, "00007\n"},
      {"(I6.6)", {123}, "000123\n"},
      {"(I5.3)", {-7}, " -007\n"},
      {"(I3)", {-99}, "-99\n"},
      {"(I3)", {1234}, "***\n"},
      {"(I3)", {-100}, "***\n"},
      {"(I5.5)", {123456}, "*****\n"},
      {"(I3.0)", {0}, "   \n"},
      {"(I0)", {-45}, "-45\n"},
      {"(I20)", {LLONG_MIN}, "-9223372036854775808\n"},
      {"(I4,I2)", {1, 2}, "   1 2\n"},
      {"(i4)", {5L}, "   5\n"},
      {"(I8)", {std::size_t{12345}}, "   12345\n"},
  });
}

// The zero before the point is optional: -1.5 in E.3 needs ten characters with it, nine without,
// and turns to stars at eight. A three-digit exponent displaces the letter E, as in 0.100000+100.
// A scale factor of 2 puts two digits before the point and d - 1 after it (15.000E-01), and -1
// puts one zero after the point and leaves d - 1 digits.
TEST(Format, ExponentFieldsWithoutScaleFactor) {
  expectCases({
      {"(E13.6)", {1.5}, " 0.150000E+01\n"},
      {"(E13.6)", {0.0}, " 0.000000E+00\n"},
      {"(E10.3)", {-1.5}, "-0.150E+01\n"},
      {"(E9.3)", {-1.5}, "-.150E+01\n"},  // no room for the leading 0
      {"(E8.3)", {-1.5}, "********\n"},
      {"(E9.3)", {1.5}, "0.150E+01\n"},
      {"(E8.3)", {1.5}, ".150E+01\n"},
      {"(E13.6)", {9.9999996}, " 0.100000E+02\n"},  // rounds up to the next power of ten
      {"(E13.6)", {1e99}, " 0.100000+100\n"},
      {"(E12.3)", {-2.5e-101}, "  -0.250-100\n"},
      {"(-1PE12.4)", {1.5}, "  0.0150E+02\n"},
      {"(2PE12.4)", {1.5}, "  15.000E-01\n"},
  });
}

// With 1P there is one digit before the point and d after it, so 1.0 in E.5 takes eleven
// characters and overflows a width of ten. An explicit exponent width is binding: E2 gives stars
// for 1e100 instead of dropping the letter E. In the last row 1P holds until 0P replaces it.
TEST(Format, ExponentFieldsWithScaleFactor) {
  expectCases({
      {"(1PE12.5)", {1.0}, " 1.00000E+00\n"},
      {"(1PE12.5)", {-2.5e-3}, "-2.50000E-03\n"},
      {"(1PE11.5)", {0.5}, "5.00000E-01\n"},
      {"(1PE10.5)", {1.0}, "**********\n"},
      {"(1PE12.5)", {0.0}, " 0.00000E+00\n"},
      {"(1PE12.5)", {-0.0}, "-0.00000E+00\n"},
      {"(1PE12.5)", {9.999996}, " 1.00000E+01\n"},
      {"(1PE12.5)", {9.9999996e99}, " 1.00000+100\n"},  // rounding moves into the 3-digit exponent
      {"(1PE12.5)", {1e100}, " 1.00000+100\n"},
      {"(1PE12.5)", {1e-100}, " 1.00000-100\n"},
      {"(1PE12.5)", {-1.0e-99}, "-1.00000E-99\n"},
      {"(1PE12.5)", {std::numeric_limits<double>::denorm_min()}, " 4.94066-324\n"},
      {"(1PE12.5)", {std::numeric_limits<double>::max()}, " 1.79769+308\n"},
      {"(1PE9.1)", {0.125}, "  1.2E-01\n"},  // exact ties round half to even
      {"(1PE9.1)", {0.375}, "  3.8E-01\n"},
      {"(1PE12.4E3)", {1.5}, " 1.5000E+000\n"},
      {"(1PE12.4E2)", {1e100}, "************\n"},
      {"(1PE6.0)", {7.0}, "7.E+00\n"},
      {"(1P,E12.5,0P,E12.5)", {1.0, 1.0}, " 1.00000E+00 0.10000E+01\n"},
  });
}

// The width alone picks the spelling: the full word from 8 characters, "Inf" from 3, stars below
// that. A minus sign raises both limits by one.
TEST(Format, InfinityAndNaN) {
  expectCases({
      {"(1PE12.5)", {kInf}, "    Infinity\n"},
      {"(1PE8.1)", {kInf}, "Infinity\n"},
      {"(1PE7.1)", {kInf}, "    Inf\n"},
      {"(1PE3.1)", {kInf}, "Inf\n"},
      {"(1PE2.0)", {kInf}, "**\n"},
      {"(1PE12.5)", {-kInf}, "   -Infinity\n"},
      {"(1PE9.1)", {-kInf}, "-Infinity\n"},
      {"(1PE8.1)", {-kInf}, "    -Inf\n"},
      {"(1PE4.1)", {-kInf}, "-Inf\n"},
      {"(1PE3.1)", {-kInf}, "***\n"},
      {"(E13.6)", {kNaN}, "          NaN\n"},
      {"(1PE3.1)", {kNaN}, "NaN\n"},
      {"(1PE2.0)", {kNaN}, "**\n"},
  });
}

// A plain A takes the length of its item, a wider field pads on the left, and a narrower one keeps
// the leftmost characters. Blanks in the format count only inside quotes, so "E 1 3 . 6" reads as
// E13.6, and a doubled quote inside a literal stands for one.
TEST(Format, TextLiteralsAndBlanks) {
  expectCases({
      {"(A)", {"abc"}, "abc\n"},
      {"(A5)", {"abc"}, "  abc\n"},
      {"(A2)", {"abc"}, "ab\n"},
      {"(A3)", {""}, "   \n"},
      {"(a5,A)", {std::string("xy"), std::string_view("z")}, "   xyz\n"},
      {"('Region ',I5,', ipc= ',I6,', jpc= ',I6,', kpc= ',I6,'.')",
       {3, 10, 20, 30},
       "Region     3, ipc=     10, jpc=     20, kpc=     30.\n"},
      {"('it''s',1X,A)", {"x"}, "it's x\n"},
      {"(\"say \"\"hi\"\"\",' ''q'' ')", {}, "say \"hi\" 'q' \n"},
      {"(A,' = ',1PE12.5)", {"name", 1.0}, "name =  1.00000E+00\n"},
      {"(3X,'a',2X,A)", {"b"}, "   a  b\n"},
      {"(I2,3X)", {1}, " 1\n"},  // X positions with nothing after them write nothing
      {"( / , 'Min. number of cells : ' , I8 ,              / , 'Max.' )", {12}, "\nMin. number of cells :       12\nMax.\n"},
      {"(1 P, 2 (1X, E 1 3 . 6))", {1.0, -2.0}, "  1.000000E+00 -2.000000E+00\n"},
  });
}

// Each slash ends the current record and the end of the format ends the last one, so "(/)" gives
// two line ends and "()" one.
TEST(Format, RecordsAndSlashes) {
  expectCases({
      {"(/)", {}, "\n\n"},
      {"()", {}, "\n"},
      {"(/,A,/)", {"abc"}, "\nabc\n\n"},
      {"(//,A,/,A,/)", {"a", "b"}, "\n\na\nb\n\n"},
      {"(A/A)", {"a", "b"}, "a\nb\n"},
      {"(A,2/,A)", {"a", "b"}, "a\n\nb\n"},
      {"(/,A,I5.5,A,A,/)", {"Block ", 7, " file ", "x.dat"}, "\nBlock 00007 file x.dat\n\n"},
      {"(/,80('-'),/)", {}, "\n" + std::string(80, '-') + "\n\n"},
      {"(3I6,/,'0 0 0 0 0',/,I3,/,'Region ',I5.5)",
       {1, 2, 3, 4, 5},
       "     1     2     3\n0 0 0 0 0\n  4\nRegion 00005\n"},
  });
}

TEST(Format, RepeatGroupsAndScaleFactorScope) {
  // The braces make a list holding the single item 12, not twelve items.
  std::vector<FmtValue> row{12};
  std::string expected = "    12";
  // 1PE13.4 takes the first of these ten values and 9E13.4 the other nine, which must still be
  // written with the scale factor 1.
  for (int n = 1; n <= 10; ++n) {
    row.emplace_back(n * 0.5);
    expected += formatE(n * 0.5, 13, 4, 1);
  }
  expectCases({
      {"(I6,1PE13.4,9E13.4)", row, expected + "\n"},
      {"(1P,15(1X,E13.6))", {1.0, 2.0, -3.0}, "  1.000000E+00  2.000000E+00 -3.000000E+00\n"},
      {"(2(I2,2(I1)))", {1, 2, 3, 4, 5, 6}, " 123 456\n"},
      {"(2(I1,'-'),'|')", {1, 2}, "1-2-|\n"},
  });
}

// Output stops at the first data descriptor that finds no item left, or at a colon once the items
// are used up. With items remaining at the end of the format, a new record starts. In the 'x' row,
// 3 and 4 therefore print without the leading x, and 5 ends its line before the second I2.
TEST(Format, ItemExhaustionAndReversion) {
  std::vector<FmtValue> seventeen;
  std::string line1, line2;
  for (int n = 1; n <= 17; ++n) {
    seventeen.emplace_back(double(n));
    // The leading blank stands for the 1X of the group. Fifteen fields fill the first record, so
    // values 16 and 17 go to the second.
    std::string field = " " + formatE(n, 13, 6, 1);
    (n <= 15 ? line1 : line2) += field;
  }
  expectCases({
      {"(A,' = ',1PE12.5)", {"name"}, "name = \n"},  // literal before the unused E still written
      {"(I2,' a ',I2,' b')", {1}, " 1 a \n"},
      {"(I2,:,' tail')", {1}, " 1\n"},
      {"(I3,I3)", {1, 2, 3, 4, 5}, "  1  2\n  3  4\n  5\n"},
      // Reversion goes back to the last top-level group, with its repeat count.
      {"('x',2(I2,1X),'|')", {1, 2, 3, 4, 5}, "x 1  2 |\n 3  4 |\n 5\n"},
      // The scale factor stays in force after reversion.
      {"(1P,15(1X,E13.6))", seventeen, line1 + "\n" + line2 + "\n"},
      {"(1PE12.5)", {1.0, 2.0}, " 1.00000E+00\n 2.00000E+00\n"},
  });
}

TEST(Format, MalformedFormatsThrowInvalidArgument) {
  const char* bad[] = {
      "",        "I5",      "(I5",     "(I5))",   "(I5)x",     "(I5,)",    "(,I5)",    "(I5,,I5)", "(I5 I5)",
      "(A'x')",  "(Q5)",    "(I)",     "(I5.6)",  "(E12)",     "(E12.)",   "(E0.3)",   "(E12.5E0)", "(A0)",
      "(0X)",    "(0I5)",   "(2'ab')", "('abc)",  "(F10.3)",   "(ES12.5)", "(-I5)",    "(P)",      "(2:)",
      "((I5)",   "(I5))(",
  };
  for (const char* f : bad) {
    EXPECT_THROW(fortranFormat(f, {1}), std::invalid_argument) << "format " << f;
    // Constructing the object must already throw, so these faults are found while parsing, before
    // any item is looked at.
    EXPECT_THROW(FortranFormat{f}, std::invalid_argument) << "format " << f;
  }
  // Scale factors that do not suit the E descriptor they meet.
  EXPECT_THROW(fortranFormat("(E12.0)", {1.0}), std::invalid_argument);
  // With d of 5 a field has six significant digits at most, too few for eight before the point; a
  // factor of -5 would fill all five decimals with zeros.
  EXPECT_THROW(fortranFormat("(8PE12.5)", {1.0}), std::invalid_argument);
  EXPECT_THROW(fortranFormat("(-5PE12.5)", {1.0}), std::invalid_argument);
  // The scale factor is checked when an E descriptor receives an item, not at parsing, so the same
  // format passes with no items.
  EXPECT_NO_THROW(fortranFormat("(E12.0)", {}));  // never reached
}

// std::invalid_argument derives from std::logic_error, so a row whose format failed to parse would
// pass here too; keep these formats well formed. The rows without a data descriptor to return to
// must throw, as repeating them would never use up the items.
TEST(Format, ItemMismatchThrowsLogicError) {
  const Case bad[] = {
      {"(E12.5)", {1}, ""},
      {"(I5)", {1.0}, ""},
      {"(A)", {1}, ""},
      {"(I5)", {"x"}, ""},
      {"(I5,E12.5)", {1, 2}, ""},
      {"('abc')", {1}, ""},        // no data descriptor at all
      {"(I5,('x'))", {1, 2}, ""},  // reversion part has none
  };
  for (const Case& c : bad) {
    EXPECT_THROW(fortranFormat(c.format, c.items), std::logic_error) << "format " << c.format;
  }
}

TEST(Format, ParsedFormatIsReusableAndAppendsAtomically) {
  const FortranFormat f("(A,I3)");
  std::string out = "head\n";
  f.appendTo(out, {"a", 1});
  f.appendTo(out, {"b", 22});
  EXPECT_EQ(out, "head\na  1\nb 22\n");
  // Only the last item is unsuitable, after a full record and the text "d". Output written
  // straight into the string would leave those behind, so the check below requires it unchanged.
  EXPECT_THROW(f.appendTo(out, {"c", 3, "d", 4.0}), std::logic_error);
  EXPECT_EQ(out, "head\na  1\nb 22\n");
  EXPECT_EQ(f({"z", -5}), "z -5\n");
}

TEST(Format, SingleFieldHelpers) {
  EXPECT_EQ(formatE(1.0, 12, 5, 1), " 1.00000E+00");
  EXPECT_EQ(formatE(1.5, 13, 6, 0), " 0.150000E+01");
  EXPECT_EQ(formatI(7, 5, 5), "00007");
  // A minimum of 0 here means no minimum and zero prints as a digit, unlike "(I3.0)", which prints
  // blanks.
  EXPECT_EQ(formatI(0, 3, 0), "  0");
  EXPECT_EQ(formatI(-12, 2, 0), "**");
  EXPECT_THROW(formatE(1.0, 12, 5, 7), std::invalid_argument);
  EXPECT_THROW(formatE(1.0, 12, 0, 0), std::invalid_argument);
  EXPECT_THROW(formatI(1, 3, 4), std::invalid_argument);
}

// Numbers of names and titles keep their field while they fit and widen
// to their plain digits beyond it.
TEST(Format, IntegerFieldsWidenInsteadOfOverflowing) {
  // A plain I2.2 field would show stars for 100; this helper gives up the width to keep the number
  // readable.
  EXPECT_EQ(integerField(7, 2, 2), "07");
  EXPECT_EQ(integerField(100, 2, 2), "100");
  EXPECT_EQ(integerField(999, 3, 3), "999");
  EXPECT_EQ(integerField(12345, 4, 4), "12345");
  EXPECT_EQ(integerField(5, 3, 0), "  5");
  EXPECT_EQ(integerField(1000, 3, 0), "1000");
  EXPECT_EQ(iterationField(-99999), "-99999");
  EXPECT_EQ(iterationField(-100000), "-100000");
  EXPECT_EQ(iterationField(1234567), "1234567");
}

// 1PEw.d with a two-digit exponent is exactly printf's %w.dE: compare over many values and precisions.
TEST(Format, ScaledExponentAgreesWithPrintfRounding) {
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> mant(-10.0, 10.0);
  // The exponent range keeps values within two-digit exponents. With three digits printf keeps the
  // letter E and formatE drops it, so a wider range would break the comparison.
  std::uniform_int_distribution<int> ex(-95, 95), digits(1, 17);
  char buf[64];
  for (int n = 0; n < 20000; ++n) {
    const double v = mant(rng) * std::pow(10.0, ex(rng));
    // Sign, leading digit, point and four exponent characters need d + 7, so one blank is spare
    // and no value overflows into stars. The largest width is 25, well within the buffer.
    const int d = digits(rng), w = d + 8;
    std::snprintf(buf, sizeof buf, "%*.*E", w, d, v);
    ASSERT_EQ(formatE(v, w, d, 1), buf) << "value " << v << " d " << d;
  }
}

TEST(Format, WriteFormattedReportsStreamErrors) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(writeFormatted(f, "(A,I3)", {"n=", 5}));
  EXPECT_TRUE(writeFormatted(f, "(1PE12.5)", std::vector<FmtValue>{2.0}));
  // C requires a reposition or flush between writing to a stream and reading from it.
  std::rewind(f);
  char buf[64] = {};
  const std::size_t got = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, got), "n=  5\n 2.00000E+00\n");

  // The stream is open for reading only, so the write must fail and be reported through the return
  // value.
  std::FILE* ro = std::fopen("/dev/null", "r");
  ASSERT_NE(ro, nullptr);
  EXPECT_FALSE(writeFormatted(ro, "(A)", {"x"}));
  std::fclose(ro);
}

}  // namespace
}  // namespace vorn
