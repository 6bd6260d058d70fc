// The table of the ten best survival times, in memory and in "puntuaciones.txt".
#pragma once

#include "platform/Clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace screens {

class BestTimes {
  public:
    static constexpr int count = 10;

    explicit BestTimes(std::string fileName = "puntuaciones.txt")
        : fileName_(std::move(fileName)) {}

    // Reads whitespace-separated numbers into the table from the first entry on, until a
    // read fails or ten were read; entries not read keep their value. A missing file
    // leaves the table as it is; so does a path that is not a regular file or a file over
    // platform::scoresFileCap, after one "No se puede leer" line. Marks the table loaded
    // either way.
    void load();
    // What load() does with the file's text: numbers into the entries from the first on, up
    // to ten, stopping at the first that does not read or is not finite.
    void readTimes(std::string_view text);
    // The first index whose entry is strictly below `time`: equal times rank below.
    // No place for a time that beats nothing or is not finite (infinite or not a number).
    std::optional<int> recordPosition(float time) const;
    // Inserts `time` at its place (the last entry drops out; a non-finite time has none, as
    // the loader could not read it back), writes the ten entries as "%f" lines atomically (a
    // failed write keeps the old file), then zeroes the table and marks it not loaded so the
    // file is read again before its next use. A path that is not a regular file is never
    // replaced (see writeFileAtomically).
    void store(float time);
    // Zeroes the table and marks it not loaded (a new game starts).
    void forget();
    // The ten "%f" lines store() writes for the table as it stands.
    std::string fileText() const;

    bool loaded() const { return loaded_; }
    float operator[](int index) const { return times_[index]; }

  private:
    std::string fileName_;
    float times_[count] = {};
    bool loaded_ = false;
};

// Shown times: three decimals (the game clock's own format).
using platform::threeDecimals;

} // namespace screens
