#pragma once
// The stored form of every password the base keeps: "pbkdf2-sha256$" iterations "$" salt
// "$" digest, the salt 16 random bytes and the digest the 32 bytes of PBKDF2-HMAC-SHA-256
// over the password's Windows-1251 bytes, both in lower-case hexadecimal. Empty = no
// password.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace model {

constexpr std::uint32_t kPasswordIterations = 100000;
// Stored counts outside this range are refused: too few make the hash weak, too many let
// a crafted file stall the program.
constexpr std::uint64_t kMinPasswordIterations = 10000;
constexpr std::uint64_t kMaxPasswordIterations = 10000000;
constexpr std::size_t kPasswordSaltBytes = 16;

// PBKDF2-HMAC-SHA-256 of the given bytes.
std::vector<std::uint8_t> pbkdf2Sha256(std::string_view passwordBytes, std::span<const std::uint8_t> salt,
                                       std::uint32_t iterations, std::size_t length);

// The stored form of a password (UTF-8) with a new random salt; empty for an empty password.
std::string PasswordHashText(std::string_view password);
// The stored form with the given salt and count.
std::string passwordHashWith(std::string_view password, std::span<const std::uint8_t> salt, std::uint32_t iterations);

// True when text has the stored form (whatever its iteration count).
bool isPasswordHashText(std::string_view text);

// A typed password checked against a stored form: its digest under the stored salt and
// count compared in constant time. An empty stored form accepts only an empty password; a
// count outside the accepted range is refused without hashing. Anything that is not the
// stored form is a password an older version kept in plain text, accepted as it stands.
bool passwordMatches(std::string_view stored, std::string_view typed);

// A password item as read from a file: empty stays empty, the stored form is kept, and
// anything else is a password an older version kept in plain text, now hashed.
std::string storedPasswordFromItem(std::string_view item);

}  // namespace model
