// Making a real target's write fail, as on a full disk. The tests run as root, which
// ignores folder permissions, but no one escapes a file-size limit (RLIMIT_FSIZE).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace test {

// Runs `body` in a forked child in which no regular file can grow past `limitBytes`
// (RLIMIT_FSIZE, with SIGXFSZ ignored so an oversized write fails with EFBIG instead of
// killing the child). The test process's own limit, memory and output stay untouched, so
// whatever `body` should report (a result, the values a record kept) it returns as text,
// which comes back through a pipe. nullopt when the child did not return normally.
std::optional<std::string> runWithFileSizeLimit(size_t limitBytes,
                                                const std::function<std::string()>& body);

} // namespace test
