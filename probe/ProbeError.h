#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace inkguard {

// A scenario or option the probe cannot carry out: an unknown step, field or operation.
class ProbeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most characters of outside text an error message quotes.
inline constexpr std::size_t kExcerptLength = 80;

// `text` as an error message may quote it: at most `most` characters, cut on a UTF-8 boundary
// and ended with "..." when cut, so a megabyte of input never becomes the message.
std::string Excerpt(std::string_view text, std::size_t most = kExcerptLength);

}  // namespace inkguard
