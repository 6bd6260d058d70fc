// Fuzzing the scores readers: BestTimes::readTimes (the table, read before a result is
// stored) and MejoresPuntuaciones::shownLines (the best-results list). The table holds only
// finite times, ranks any time at a place inside it, and what a store writes reads back
// whole; the list shows the file's first ten lines, printable and short enough for their
// column, and nothing beyond the file's last line.
#include "FuzzCheck.h"
#include "screens/BestTimes.h"
#include "screens/MejoresPuntuaciones.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    screens::BestTimes table;
    table.readTimes(text);
    for (int i = 0; i < screens::BestTimes::count; ++i) {
        FUZZ_CHECK(std::isfinite(table[i]));
    }
    float probe = 0.0f;
    if (size >= sizeof probe) {
        std::memcpy(&probe, data, sizeof probe);
    }
    const std::optional<int> place = table.recordPosition(probe);
    FUZZ_CHECK(!place || (*place >= 0 && *place < screens::BestTimes::count));
    FUZZ_CHECK(!place || (std::isfinite(probe) && table[*place] < probe));

    // A stored table is read back whole: ten finite entries, each as "%f" printed it.
    screens::BestTimes reread;
    reread.readTimes(table.fileText());
    for (int i = 0; i < screens::BestTimes::count; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%f", static_cast<double>(table[i]));
        FUZZ_CHECK(reread[i] == std::strtof(line, nullptr));
    }

    using screens::MejoresPuntuaciones;
    const auto lines = MejoresPuntuaciones::shownLines(text);
    std::size_t lineCount = 0;
    for (char c : text) {
        lineCount += c == '\n' ? 1 : 0;
    }
    lineCount += !text.empty() && text.back() != '\n' ? 1 : 0; // a last line without its end
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(lines[i].size() <= MejoresPuntuaciones::maxLineLength);
        for (char c : lines[i]) {
            FUZZ_CHECK(c >= 32 && c <= 126);
        }
        FUZZ_CHECK(i < lineCount || lines[i].empty());
    }
    return 0;
}
