// An input stream over bytes already in memory, without copying them: the text loaders read
// a file whole and safely first, then parse it with the same stream extraction as before.
#pragma once

#include <istream>
#include <streambuf>
#include <string_view>

namespace platform {

class MemoryBuffer : public std::streambuf {
  public:
    explicit MemoryBuffer(std::string_view bytes) {
        // The get area is only ever read; streambuf merely lacks a const interface.
        char* start = const_cast<char*>(bytes.data());
        setg(start, start, start + bytes.size());
    }
};

// Reads `bytes`, which must outlive it.
class MemoryInput : public std::istream {
  public:
    explicit MemoryInput(std::string_view bytes) : std::istream(nullptr), buffer_(bytes) {
        rdbuf(&buffer_);
    }

  private:
    MemoryBuffer buffer_;
};

} // namespace platform
