#pragma once
// Which parameters the function set-up takes as factors: numbers, dates and quality
// parameters of at most two states, whose values the fit reads as numbers.

#include <optional>
#include <string>

namespace model {
struct Base;
}

namespace rfa {

// The message that refuses parameter p as a factor; none when it is accepted.
std::optional<std::string> factorRefusal(const model::Base& b, int p);

}  // namespace rfa
