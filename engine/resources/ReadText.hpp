// Reading a whole stream, or its start, into a string.
#pragma once

#include <cstddef>
#include <istream>
#include <limits>
#include <string>

namespace engine {

/// The stream's bytes up to its end, or its first `limit` bytes, read in pieces: no character at a
/// time, and no buffer of the limit's size zeroed for a short file. The stream's state tells
/// whether it failed.
std::string ReadText(std::istream& in, std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace engine
