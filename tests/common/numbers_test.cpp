/*
 * Pins down the number rules shared by the core: Round ties to even while roundHalfAway ties away
 * from zero, and both clamp to the int64 range; parseInteger accepts only whole decimal text
 * within a range; and Fixed4 rounds each stored value to four decimals.
 */
#include <gtest/gtest.h>

#include "core/common/fixed4.h"
#include "core/common/integer_argument.h"
#include "core/common/rounding.h"

namespace cab {
namespace {

TEST(Rounding, TiesToEvenAgainstTiesAwayFromZero) {
  struct Case {
    long double x;
    std::int64_t even;
    // Only halves differ: 2.5 gives 2 by Round but 3 by roundHalfAway, while 2.4999 and -1.6 round
    // the same way under both; 1e30 is beyond int64, so it clamps to INT64_MAX.
    std::int64_t away;
  } cases[] = {{0.5L, 0, 1},
               {1.5L, 2, 2},
               {2.5L, 2, 3},
               {-0.5L, 0, -1},
               {-2.5L, -2, -3},
               {2.4999L, 2, 2},
               {-1.6L, -2, -2},
               {1e30L, INT64_MAX, INT64_MAX},
               {-1e30L, INT64_MIN, INT64_MIN}};
  for (const auto& c : cases) {
    EXPECT_EQ(Round(c.x), c.even) << static_cast<double>(c.x);
    EXPECT_EQ(roundHalfAway(c.x), c.away) << static_cast<double>(c.x);
  }
}

// Spaces, a plus sign, a fraction, an exponent or a hex prefix all reject the text, as do values
// outside the range and digits too long for any integer.
TEST(IntegerArgument, TheWholeTextAsAnIntegerWithinItsRange) {
  const struct {
    const char* text;
    std::optional<int> value;  // within 0 … 100
  } cases[] = {{"0", 0},
               {"100", 100},
               {"42", 42},
               {"-1", std::nullopt},
               {"101", std::nullopt},
               {"1.9", std::nullopt},
               {"1e3", std::nullopt},
               {" 4", std::nullopt},
               {"4 ", std::nullopt},
               {"+4", std::nullopt},
               {"", std::nullopt},
               {"0x10", std::nullopt},
               {"99999999999999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(parseInteger(c.text, 0, 100), c.value) << '"' << c.text << '"';
  // A range lying wholly below zero still accepts a leading minus.
  EXPECT_EQ(parseInteger("-5", -10, -1), -5);
  std::string error;
  // On failure integerOption returns false and writes a message naming the option, the range and
  // the rejected text.
  EXPECT_FALSE(integerOption("--frames", "2.5", 1, 9, error));
  EXPECT_EQ(error, "--frames takes a whole number from 1 to 9, not 2.5");
}

TEST(Fixed4, RoundsEveryStoreToFourDecimals) {
  Fixed4 a = 1.23456L;
  // raw() is the value times 10000: 1.23456 is 12345.6 units, rounded to 12346.
  EXPECT_EQ(a.raw(), 12346);
  Fixed4 tie = 0.00005L;  // exactly half a unit: ties to even
  EXPECT_EQ(tie.raw(), 0);
  Fixed4 negative = -2.00015L;
  // -2.00015 is -20001.5 units, and the tie goes to the even -20002.
  EXPECT_EQ(negative.raw(), -20002);
  Fixed4 sum = 1;
  sum += 0.33333L;
  sum += 0.33333L;
  // Each += rounds: 1 + 0.33333 gives 13333, and adding 0.33333 again gives 16666.3, which rounds
  // to 16666.
  EXPECT_EQ(sum.raw(), 16666);
  Fixed4 product = a * 3;  // computed in extended precision, rounded once
  // 1.2346 × 3 is exactly 3.7038, so raw is 37038.
  EXPECT_EQ(product.raw(), 37038);
  // An integer argument is taken as whole units, so 490 is stored as 4900000.
  EXPECT_EQ(Fixed4(std::int64_t{490}).raw(), 4900000);
}

}  // namespace
}  // namespace cab
