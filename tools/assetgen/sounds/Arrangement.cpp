// Splits a track's bars into sections, so four minutes grow and breathe instead of looping.
#include "sounds/Arrangement.h"

#include <algorithm>

namespace sounds {

namespace {

// Fixed lengths frame a track, and arrange() fits as many main sections as it can between them. It
// sizes the mains in multiples of four bars, hands out spare groups of four, then lets the outro
// absorb the rest.
constexpr int kIntroBars = 8;
constexpr int kBuildBars = 8;
constexpr int kOutroBars = 8;
constexpr int kBreakBars = 8;
constexpr int kRebuildBars = 4;
constexpr int kShortestMain = 16;

} // namespace

std::vector<Section> arrange(int totalBars) {
    const int available = std::max(4, totalBars - kIntroBars - kBuildBars - kOutroBars);
    const int interlude = kBreakBars + kRebuildBars;

    // As many mains as fit while each stays long enough to settle in.
    int mains = 1;
    // Tests one more main, which needs `mains` interludes. For 130 bars, 106 are available: four
    // mains get (106 - 36) / 4 = 17, five only 11, so it stops at four.
    while ((available - mains * interlude) / (mains + 1) >= kShortestMain) {
        ++mains;
    }
    const int mainBars = std::max(4, (available - (mains - 1) * interlude) / mains / 4 * 4);
    std::vector<int> lengths(static_cast<std::size_t>(mains), mainBars);
    int leftover = available - mains * mainBars - (mains - 1) * interlude;
    // Less than four bars per main is left, so one pass is enough. At 130 bars, 6 remain: the
    // first main grows from 16 to 20.
    for (std::size_t n = 0; leftover >= 4 && n < lengths.size(); ++n) {
        lengths[n] += 4;
        leftover -= 4;
    }

    std::vector<Section> sections;
    sections.push_back({SectionKind::Intro, kIntroBars, 0});
    sections.push_back({SectionKind::Build, kBuildBars, 0});
    for (int n = 0; n < mains; ++n) {
        if (n > 0) {
            sections.push_back({SectionKind::Break, kBreakBars, n});
            sections.push_back({SectionKind::Rebuild, kRebuildBars, n});
        }
        sections.push_back({SectionKind::Main, lengths[static_cast<std::size_t>(n)], n});
    }
    int used = 0;
    for (const Section& section : sections) {
        used += section.bars;
    }
    // Takes the last 2 of those bars too, giving 10.
    sections.push_back({SectionKind::Outro, std::max(1, totalBars - used), 0});
    return sections;
}

} // namespace sounds
