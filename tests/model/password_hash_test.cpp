/*
 * Checks how passwords are kept and compared: the raw key derivation against known vectors, the
 * stored text built on it, the check of a typed password against that text, and the turning of
 * plain items into hashed ones. Tests that need a predictable text pass their own salt to
 * passwordHashWith. PasswordHashText draws a new salt at each call, so its results are judged by
 * form and by matching.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/password_hash.h"

using namespace model;

namespace {
// Two lower-case digits a byte; the third char of the buffer holds the terminator that snprintf
// writes.
std::string hex(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  char buf[3];
  for (auto b : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", b);
    out += buf;
  }
  return out;
}
// A view, not a copy: the text must outlive the span, as the string literals here do.
std::span<const std::uint8_t> bytesOf(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}
}  // namespace

TEST(Pbkdf2, PublishedVectors) {
  // RFC 7914, section 11.
  EXPECT_EQ(hex(pbkdf2Sha256("passwd", bytesOf("salt"), 1, 64)),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
  // 64 bytes span two SHA-256 blocks of 32, so the block counter is exercised too.
  EXPECT_EQ(hex(pbkdf2Sha256("Password", bytesOf("NaCl"), 80000, 64)),
            "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
            "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
}

TEST(PasswordHashText, FormAndCheck) {
  const std::string stored = PasswordHashText("Пароль1");
  // "pbkdf2-sha256$100000$" + 32 hex + "$" + 64 hex
  ASSERT_EQ(stored.size(), std::string("pbkdf2-sha256$100000$").size() + 32 + 1 + 64);
  EXPECT_EQ(stored.substr(0, 21), "pbkdf2-sha256$100000$");
  EXPECT_TRUE(isPasswordHashText(stored));
  EXPECT_TRUE(passwordMatches(stored, "Пароль1"));
  EXPECT_FALSE(passwordMatches(stored, "пароль1"));
  EXPECT_FALSE(passwordMatches(stored, ""));
  // A new salt every time.
  EXPECT_NE(PasswordHashText("Пароль1"), stored);
  EXPECT_EQ(PasswordHashText(""), "");
  // An empty stored text matches empty input and refuses anything typed, here "x".
  EXPECT_TRUE(passwordMatches("", ""));
  EXPECT_FALSE(passwordMatches("", "x"));
}

TEST(PasswordHashText, DigestIsOverTheWindows1251Bytes) {
  const std::uint8_t salt[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const std::string stored = passwordHashWith("Да", salt, 10000);
  // These two bytes are "Да" in Windows-1251; hashing the four UTF-8 bytes of the literal would
  // give another digest.
  const auto digest = pbkdf2Sha256("\xC4\xE0", salt, 10000, 32);
  EXPECT_EQ(stored, "pbkdf2-sha256$10000$000102030405060708090a0b0c0d0e0f$" + hex(digest));
  EXPECT_TRUE(passwordMatches(stored, "Да"));
}

TEST(PasswordHashText, CountsOutsideTheRangeAreRefusedWithoutHashing) {
  const std::uint8_t salt[16] = {};
  const std::string good = passwordHashWith("x", salt, 10000);
  // The first $ is at index 13, so the search from 14 finds the one that ends the count, at 19.
  const std::string tail = good.substr(good.find('$', 14));  // "$salt$digest"
  // Hashing two billion rounds would take minutes (the refusal's time: bench/model_bench.cpp).
  for (const char* count : {"9999", "10000001", "2147483647", "99999999999999999"})
    EXPECT_FALSE(passwordMatches(std::string("pbkdf2-sha256$") + count + tail, "x")) << count;
  // Refused, not hashed under its count: the digest of the password under a count below the
  // range does not open either.
  EXPECT_FALSE(passwordMatches(passwordHashWith("x", salt, 9999), "x"));
  // 10000 itself is accepted, so the lower bound is inclusive.
  EXPECT_TRUE(passwordMatches(good, "x"));
}

TEST(PasswordHashText, APasswordKeptInPlainTextIsAcceptedAsItStands) {
  struct Case {
    const char* stored;
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {
      {"секрет", "секрет", true},   {"секрет", "Секрет", false}, {"секрет", "секре", false},
      {"секрет", "секрет1", false}, {"секрет", "", false},       {"1234", "1234", true},
  };
  for (const Case& c : cases) EXPECT_EQ(passwordMatches(c.stored, c.typed), c.accepted) << c.stored << " / " << c.typed;
}

TEST(PasswordHashText, LegacyPlainItemsAreHashed) {
  EXPECT_EQ(storedPasswordFromItem(""), "");
  const std::string hashed = PasswordHashText("abc");
  // A hashed item passes through unchanged; hashing it again would give a text the password no
  // longer matches.
  EXPECT_EQ(storedPasswordFromItem(hashed), hashed);
  const std::string converted = storedPasswordFromItem("секрет");
  EXPECT_TRUE(isPasswordHashText(converted));
  EXPECT_TRUE(passwordMatches(converted, "секрет"));
  // Not quite the form: taken as a plain password.
  for (const char* odd :
       {"pbkdf2-sha256$", "pbkdf2-sha256$100000$00$00", "pbkdf2-sha256$x$000102030405060708090a0b0c0d0e0f$00"})
    EXPECT_FALSE(isPasswordHashText(odd)) << odd;
}
