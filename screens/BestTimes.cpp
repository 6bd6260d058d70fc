// Reading, ranking and storing the best times.
#include "screens/BestTimes.h"

#include "platform/AtomicFile.h"
#include "platform/MemoryInput.h"
#include "platform/RegularFile.h"

#include <cmath>
#include <cstdio>

namespace screens {

void BestTimes::load() {
    std::string text;
    if (platform::readRegularFile(fileName_, platform::scoresFileCap, text) ==
        platform::FileProblem::None) {
        readTimes(text);
    }
    loaded_ = true;
}

void BestTimes::readTimes(std::string_view text) {
    platform::MemoryInput in(text);
    for (int i = 0; in && i < count; ++i) {
        float value = 0.0f;
        // Read into a local first, since a failed extraction can zero its target and would wipe
        // the table's entry.
        if (!(in >> value) || !std::isfinite(value)) {
            break;
        }
        times_[i] = value;
    }
}

std::optional<int> BestTimes::recordPosition(float time) const {
    if (!std::isfinite(time)) {
        return std::nullopt;
    }
    for (int i = 0; i < count; ++i) {
        if (times_[i] < time) {
            return i;
        }
    }
    return std::nullopt;
}

void BestTimes::store(float time) {
    if (std::optional<int> place = recordPosition(time)) {
        // Shifts from the bottom up so no entry is overwritten before it is copied: for place 7,
        // entry 8 moves to 9, then 7 to 8.
        for (int i = count - 1; i > *place; --i) {
            times_[i] = times_[i - 1];
        }
        times_[*place] = time;
    }
    // Written even when the time earned no place, so load() must come before store(): an unloaded
    // table's zeros would replace the file's times.
    platform::writeFileAtomically(fileName_, fileText());
    forget();
}

std::string BestTimes::fileText() const {
    std::string text;
    for (float entry : times_) {
        // The longest finite float needs 49 bytes: sign, 39 digits, point, six decimals, line feed
        // and terminator.
        char line[64];
        std::snprintf(line, sizeof(line), "%f\n", static_cast<double>(entry));
        text += line;
    }
    return text;
}

void BestTimes::forget() {
    for (float& entry : times_) {
        entry = 0.0f;
    }
    loaded_ = false;
}

} // namespace screens
