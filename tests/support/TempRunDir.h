// A throw-away run folder laid out like the game's: <tmp>/play is the working
// directory and <tmp>/Skarnvale links to the built asset tree, so the game's
// relative asset path resolves while settings and scores stay private to a test.
#pragma once

#include <string>
#include <vector>

namespace test {

// A whole file ("" when it cannot be read), and its lines without their line ends.
std::string readFile(const std::string& path);
std::vector<std::string> readFileLines(const std::string& path);

class TempRunDir {
  public:
    // Creates the folders; with enter = true also makes <tmp>/play the working directory
    // until destruction.
    explicit TempRunDir(bool enter = true);
    ~TempRunDir();
    TempRunDir(const TempRunDir&) = delete;
    TempRunDir& operator=(const TempRunDir&) = delete;

    const std::string& playDir() const { return playDir_; }
    std::string file(const std::string& name) const { return playDir_ + "/" + name; }

    // Whole-file helpers for checking what the game wrote.
    void write(const std::string& name, const std::string& contents) const;
    std::string read(const std::string& name) const;
    // The file's lines, without their line ends.
    std::vector<std::string> readLines(const std::string& name) const;
    bool exists(const std::string& name) const;

  private:
    std::string root_;
    std::string playDir_;
    std::string previousDir_;
    bool entered_;
};

} // namespace test
