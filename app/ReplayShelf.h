// ReplayShelf: the replays behind the best-times table, kept in "repeticiones/" beside it.
//
// Design note: the table's file keeps its own format, so the shelf maps entries to replays
// by an index of its own ("repeticiones/indice.txt"): one line per table entry, the entry's
// time as the table writes it and the replay's file name ("-" for none). An entry has a
// replay only while the index line's time equals the table line's, so a table changed behind
// the shelf's back shows no wrong replay; equal times keep their own replays by position.
// Every replay file the index does not name is removed, so a run leaving the table takes
// its replay with it (and one a crash left half-kept goes at the next save).
#pragma once

#include "platform/ReplayFile.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

class ReplayShelf {
  public:
    explicit ReplayShelf(std::string folder = "repeticiones",
                         std::string tableFile = "puntuaciones.txt");

    // After the table stored a run's time (`timeText`, "%f" as the table writes it): the
    // run's replay (`fileBytes`) joins the shelf at the entry its time took, if any, and the
    // replays of times that left the table are removed. Files are written atomically: the
    // replay, then the index, then the removals, so a crash loses at most this replay. An
    // unreadable table changes nothing; a failure prints one line.
    void keep(const std::string& fileBytes, const std::string& timeText);

    // The replay of table entry `entry` (0 for the best), read and checked against
    // `gameVersion`. None, with one console line, when the entry has no replay or its file is
    // unreadable, not a replay, from another version or damaged.
    std::optional<platform::Replay> load(int entry, const std::string& gameVersion) const;

    // The replay file of entry `entry`, when it has one.
    std::optional<std::string> pathFor(int entry) const;

    const std::string& folder() const { return folder_; }

  private:
    struct IndexLine {
        std::string timeText;
        std::string file; // "-" for none
    };
    std::optional<std::vector<std::string>> tableLines() const;
    std::vector<IndexLine> readIndex() const;
    std::string indexPath() const { return folder_ + "/indice.txt"; }
    std::string unusedFileName() const;
    void removeUnlisted(const std::vector<IndexLine>& index) const;

    std::string folder_;
    std::string tableFile_;
};

} // namespace app
