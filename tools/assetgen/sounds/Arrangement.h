// Splits a track's bars into sections, so four minutes grow and breathe instead of looping.
#pragma once

#include <vector>

namespace sounds {

enum class SectionKind { Intro, Build, Main, Break, Rebuild, Outro };

struct Section {
    SectionKind kind;
    int bars;
    int variant; // counts the mains, so alternate ones can differ
};

// Intro, build, then mains separated by a break and a short rebuild, then an outro; the
// section lengths add up to exactly `totalBars` (at least 24).
std::vector<Section> arrange(int totalBars);

} // namespace sounds
