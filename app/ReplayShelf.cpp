// Keeping, finding and removing the best runs' replays.
#include "app/ReplayShelf.h"

#include "platform/AtomicFile.h"
#include "platform/MemoryInput.h"
#include "platform/RegularFile.h"

#include <cctype>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>

namespace app {

namespace {

// Ties saved runs to rows of the best-times table by position and time text. Saving reads the
// table and the old index, merges them into a new index, writes the replay, then the index, and
// only then deletes replay files the index no longer names. Loading goes the other way: entry
// number to index line, to file path, to decoded replay, with a printed reason at each refusal.
// Nothing is cached between calls, so both directions start from what is on disk.
constexpr int tableEntries = 10;
constexpr std::uint64_t indexFileCap = 1u << 16;
const char* const replayExtension = ".rep";

std::vector<std::string> firstLines(const std::string& text, int count) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (static_cast<int>(lines.size()) < count && std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF file on the line; kept, it would make equal
        // times compare as different.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// A name the shelf itself could have written: no folder part, no way out of the folder.
bool plainReplayName(const std::string& name) {
    // The length test runs first, so size() - 4 cannot wrap, and a bare ".rep" is refused.
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, replayExtension) != 0) {
        return false;
    }
    for (char c : name) {
        // The cast matters because isalnum is undefined for negative char values, which accented
        // bytes can be.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_')) {
            return false;
        }
    }
    return name[0] != '.';
}

} // namespace

ReplayShelf::ReplayShelf(std::string folder, std::string tableFile)
    : folder_(std::move(folder)), tableFile_(std::move(tableFile)) {}

std::optional<std::vector<std::string>> ReplayShelf::tableLines() const {
    std::string text;
    if (platform::readRegularFile(tableFile_, platform::scoresFileCap, text) !=
        platform::FileProblem::None) {
        return std::nullopt;
    }
    return firstLines(text, tableEntries);
}

std::vector<ReplayShelf::IndexLine> ReplayShelf::readIndex() const {
    std::vector<IndexLine> index;
    std::string text;
    if (platform::readRegularFile(indexPath(), indexFileCap, text) != platform::FileProblem::None) {
        return index;
    }
    for (const std::string& line : firstLines(text, tableEntries)) {
        std::istringstream fields(line);
        IndexLine entry;
        if (!(fields >> entry.timeText >> entry.file) ||
            !(entry.file == "-" || plainReplayName(entry.file))) {
            // A malformed line still takes up its place, because pathFor matches index and table
            // by position; dropping it would shift every later entry.
            entry = {"", "-"};
        }
        index.push_back(entry);
    }
    return index;
}

// Takes the lowest free number: with files 1 and 3 on disk the result is "repeticion-2.rep".
std::string ReplayShelf::unusedFileName() const {
    for (int n = 1;; ++n) {
        std::string name = "repeticion-" + std::to_string(n) + replayExtension;
        std::error_code error;
        if (!std::filesystem::exists(folder_ + "/" + name, error) && !error) {
            return name;
        }
    }
}

void ReplayShelf::keep(const std::string& fileBytes, const std::string& timeText) {
    std::optional<std::vector<std::string>> table = tableLines();
    if (!table) {
        return; // the table's own line said why; without it no replay can be placed
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        std::cout << "No se guarda la repeticion: no se puede crear " << folder_ << ": "
                  << error.message() << std::endl;
        return;
    }
    // The table is the old one with this run's time put in at its place (or unchanged):
    // walking both in order, each line keeps the old replay of the same time, and the first
    // line of this run's time that no old replay claims is this run's.
    const std::vector<IndexLine> old = readIndex();
    std::vector<IndexLine> index;
    std::size_t next = 0;
    bool placed = false;
    std::string newFile;
    for (const std::string& line : *table) {
        std::size_t match = next;
        while (match < old.size() && old[match].timeText != line) {
            ++match;
        }
        if (match < old.size()) {
            index.push_back(old[match]);
            next = match + 1;
        } else if (!placed && line == timeText) {
            newFile = unusedFileName();
            index.push_back({line, newFile});
            placed = true;
        } else {
            index.push_back({line, "-"});
        }
    }
    // A failed write leaves the old index and its files as they were. When the run took no place,
    // the index is still rewritten and the folder tidied.
    if (placed && !platform::writeFileAtomically(folder_ + "/" + newFile, fileBytes)) {
        return;
    }
    std::string indexText;
    for (const IndexLine& entry : index) {
        // An empty time is written as "-" so that the line keeps the two fields readIndex expects.
        indexText +=
            (entry.timeText.empty() ? std::string("-") : entry.timeText) + " " + entry.file + "\n";
    }
    if (platform::writeFileAtomically(indexPath(), indexText)) {
        removeUnlisted(index);
    }
}

void ReplayShelf::removeUnlisted(const std::vector<IndexLine>& index) const {
    std::set<std::string> listed;
    for (const IndexLine& entry : index) {
        listed.insert(entry.file);
    }
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = item.path().filename().string();
        std::error_code typeError;
        // The index file survives because it lacks the ".rep" ending. symlink_status does not
        // follow links, so links and folders stay too.
        if (plainReplayName(name) && listed.count(name) == 0 &&
            std::filesystem::is_regular_file(item.symlink_status(typeError))) {
            std::filesystem::remove(item.path(), typeError);
        }
    }
}

std::optional<std::string> ReplayShelf::pathFor(int entry) const {
    std::optional<std::vector<std::string>> table = tableLines();
    const std::vector<IndexLine> index = readIndex();
    const auto at = static_cast<std::size_t>(entry);
    // A negative entry becomes a huge index in the cast, so the range tests must come before
    // either list is indexed.
    if (!table || entry < 0 || at >= table->size() || at >= index.size() || index[at].file == "-" ||
        index[at].timeText != (*table)[at]) {
        return std::nullopt;
    }
    return folder_ + "/" + index[at].file;
}

std::optional<platform::Replay> ReplayShelf::load(int entry, const std::string& gameVersion) const {
    std::optional<std::string> path = pathFor(entry);
    if (!path) {
        std::cout << "No hay repeticion guardada de ese tiempo" << std::endl;
        return std::nullopt;
    }
    std::string bytes;
    if (platform::readRegularFile(*path, platform::replayFileCap, bytes) !=
        platform::FileProblem::None) {
        // The first read gave only a problem code; opening again obtains the wording, with a
        // general phrase if that comes back empty.
        const std::string reason =
            platform::RegularFile::open(*path, platform::replayFileCap).reason();
        std::cout << "Repeticion " << *path
                  << " rechazada: " << (reason.empty() ? "no se puede leer" : reason) << std::endl;
        return std::nullopt;
    }
    platform::ReplayReading reading = platform::decodeReplay(bytes, gameVersion);
    if (reading.problem != platform::ReplayProblem::None) {
        std::cout << "Repeticion " << *path << " rechazada: " << reading.reason << std::endl;
        return std::nullopt;
    }
    return std::move(reading.replay);
}

} // namespace app
