// The PIN verifier.
#include "model/lock.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(PinVerifier, IsSaltedHexAndMatchesOnlyItsPin) {
  const String a = MakePinVerifier("0123");
  const String b = MakePinVerifier("0123");
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32,}:[0-9a-f]{64}$").match(a).hasMatch()) << a.toStdString();
  EXPECT_NE(a, b);  // a fresh salt every time
  EXPECT_TRUE(PinMatches("0123", a));
  EXPECT_TRUE(PinMatches("0123", b));
  for (const char* wrong : {"0124", "123", "", "01234", "9486"}) EXPECT_FALSE(PinMatches(wrong, a)) << wrong;
}

TEST(PinVerifier, IsPbkdf2WithHmacSha256OverAHundredThousandRounds) {
  // Made by an independent implementation: salt 10 11 .. 1f, PIN "2468".
  const String verifier =
      "101112131415161718191a1b1c1d1e1f:384991b9da2eca2f6bc4d4fcee7484164adb29ce72f16af28538d028cdee4a5b";
  EXPECT_TRUE(PinMatches("2468", verifier));
  EXPECT_FALSE(PinMatches("2469", verifier));
}

TEST(PinVerifier, PlainDigitsOfAnOlderFileAndOddValues) {
  EXPECT_TRUE(PinMatches("4321", "4321"));
  EXPECT_FALSE(PinMatches("4322", "4321"));
  EXPECT_FALSE(PinMatches("9486", NO_LOCK_VALUE));
  EXPECT_TRUE(IsPlainPin("4321"));
  EXPECT_FALSE(IsPlainPin(NO_LOCK_VALUE));
  for (const char* odd : {"", "abc", "12:34", "1011:zz", "101112131415161718191a1b1c1d1e1f:3849",
                          "101112131415161718191A1B1C1D1E1F:384991b9da2eca2f6bc4d4fcee7484164adb29ce72f16af28538d028cdee4a5b"})
    EXPECT_FALSE(PinMatches("2468", odd)) << odd;
}
