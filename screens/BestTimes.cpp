// Reading, ranking and storing the best times.
#include "screens/BestTimes.h"

#include "platform/AtomicFile.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace screens {

void BestTimes::load() {
    std::ifstream in(fileName_);
    for (int i = 0; in && i < count; ++i) {
        float value = 0.0f;
        if (!(in >> value) || !std::isfinite(value)) {
            break;
        }
        times_[i] = value;
    }
    loaded_ = true;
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
        for (int i = count - 1; i > *place; --i) {
            times_[i] = times_[i - 1];
        }
        times_[*place] = time;
    }
    std::string text;
    for (float entry : times_) {
        char line[64];
        std::snprintf(line, sizeof(line), "%f\n", static_cast<double>(entry));
        text += line;
    }
    platform::writeFileAtomically(fileName_, text);
    forget();
}

void BestTimes::forget() {
    for (float& entry : times_) {
        entry = 0.0f;
    }
    loaded_ = false;
}

} // namespace screens
