/*
 * Turns passwords into salted PBKDF2 text and checks typed ones against it. Making and checking
 * both convert the password to Windows-1251 first, so the same password gives the same digest. One
 * strict parser decides what counts as the stored form; text it refuses is compared as plain text
 * by passwordMatches and hashed by storedPasswordFromItem.
 */
#include "model/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <optional>
#include <stdexcept>

#include "model/cp1251.h"

namespace model {
namespace {

constexpr std::string_view kPrefix = "pbkdf2-sha256$";
constexpr std::size_t kDigestBytes = 32;

std::string hexOf(std::span<const std::uint8_t> bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Capitals give -1, so a hash written with "A" to "F" does not parse as the stored form.
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool parseHex(std::string_view text, std::span<std::uint8_t> out) {
  // The size of out fixes the length required: 32 characters for the salt, 64 for the digest.
  // After a false return out may be partly filled, so callers drop it.
  if (text.size() != out.size() * 2) return false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int hi = hexDigit(text[2 * i]);
    const int lo = hexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return true;
}

struct ParsedHash {
  std::uint64_t iterations = 0;
  std::array<std::uint8_t, kPasswordSaltBytes> salt{};
  std::array<std::uint8_t, kDigestBytes> digest{};
};

std::optional<ParsedHash> parse(std::string_view text) {
  if (text.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  text.remove_prefix(kPrefix.size());
  const auto d1 = text.find('$');
  // At most 19 digits: the largest such number, 9999999999999999999, is still below 2^64, so the
  // sum in the loop cannot overflow.
  if (d1 == std::string_view::npos || d1 == 0 || d1 > 19) return std::nullopt;
  ParsedHash h;
  for (std::size_t i = 0; i < d1; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    h.iterations = h.iterations * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  text.remove_prefix(d1 + 1);
  const auto d2 = text.find('$');
  if (d2 == std::string_view::npos) return std::nullopt;
  if (!parseHex(text.substr(0, d2), h.salt)) return std::nullopt;
  // The digest takes all the remaining text, so anything after its 64 digits, another "$"
  // included, fails the length test.
  if (!parseHex(text.substr(d2 + 1), h.digest)) return std::nullopt;
  return h;
}

}  // namespace

std::vector<std::uint8_t> pbkdf2Sha256(std::string_view passwordBytes, std::span<const std::uint8_t> salt,
                                       std::uint32_t iterations, std::size_t length) {
  std::vector<std::uint8_t> out(length);
  // OpenSSL takes the count as an int, so it must fit one before the cast.
  if (iterations < 1 || iterations > 0x7FFFFFFF ||
      PKCS5_PBKDF2_HMAC(passwordBytes.data(), static_cast<int>(passwordBytes.size()), salt.data(),
                        static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                        static_cast<int>(length), out.data()) != 1)
    throw std::runtime_error("PBKDF2 failed");
  return out;
}

std::string passwordHashWith(std::string_view password, std::span<const std::uint8_t> salt, std::uint32_t iterations) {
  const std::string bytes = utf8ToCp1251(password);
  const auto digest = pbkdf2Sha256(bytes, salt, iterations, kDigestBytes);
  return std::string(kPrefix) + std::to_string(iterations) + "$" + hexOf(salt) + "$" + hexOf(digest);
}

std::string PasswordHashText(std::string_view password) {
  if (password.empty()) return {};
  std::array<std::uint8_t, kPasswordSaltBytes> salt{};
  // Without random bytes the salt would stay all zeros, so a failure throws instead of hashing.
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) throw std::runtime_error("no secure random source");
  return passwordHashWith(password, salt, kPasswordIterations);
}

bool isPasswordHashText(std::string_view text) { return parse(text).has_value(); }

bool passwordMatches(std::string_view stored, std::string_view typed) {
  if (stored.empty()) return typed.empty();
  const auto h = parse(stored);
  if (!h) {
    // A password an older version kept in plain text, held as read until the base is
    // written: the same bytes in the file's code page.
    const std::string plain = utf8ToCp1251(stored);
    const std::string bytes = utf8ToCp1251(typed);
    // Sizes are compared first because CRYPTO_memcmp reads plain.size() bytes from both buffers.
    return plain.size() == bytes.size() && CRYPTO_memcmp(plain.data(), bytes.data(), plain.size()) == 0;
  }
  // Must stay ahead of the hashing: parse accepts counts of up to 19 digits, and the cast to 32
  // bits below keeps the value only within this range.
  if (h->iterations < kMinPasswordIterations || h->iterations > kMaxPasswordIterations) return false;
  const std::string bytes = utf8ToCp1251(typed);
  const auto digest = pbkdf2Sha256(bytes, h->salt, static_cast<std::uint32_t>(h->iterations), kDigestBytes);
  return CRYPTO_memcmp(digest.data(), h->digest.data(), kDigestBytes) == 0;
}

std::string storedPasswordFromItem(std::string_view item) {
  // Keeping text already in stored form makes repeated calls harmless: a hash is not hashed again.
  if (item.empty() || isPasswordHashText(item)) return std::string(item);
  return PasswordHashText(item);
}

}  // namespace model
