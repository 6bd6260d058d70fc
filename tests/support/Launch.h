// Starting a program the way a player's desktop would: a given binary, arguments,
// environment and working folder, optionally as another user. Used for the game under test
// and for the installed game unpacked from its package.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace test {

struct Launch {
    std::string binary = SKARNVALE_BINARY;
    std::vector<std::string> arguments;
    // The working folder; empty: the caller's default.
    std::string workingFolder;
    // Variables set (replacing the test's own) and variables removed.
    std::map<std::string, std::string> environment;
    std::vector<std::string> unset;
    // A user id to run as (the group id is the same number); -1 keeps the test's own user.
    // Only root can change user: the tests run as root, where folder permissions alone
    // cannot keep a write out.
    int userId = -1;
};

// Argument and environment arrays made before fork, so the child only calls exec.
class PreparedLaunch {
  public:
    explicit PreparedLaunch(const Launch& launch);
    // The arrays point into the strings held here.
    PreparedLaunch(const PreparedLaunch&) = delete;
    PreparedLaunch& operator=(const PreparedLaunch&) = delete;
    // In a forked child, with the standard streams already in place: enters the working
    // folder, changes user and execs. Never returns; exits 127 when any step fails.
    [[noreturn]] void exec() const;

  private:
    Launch launch_;
    std::vector<std::string> argumentText_;
    std::vector<std::string> environmentText_;
    std::vector<char*> argv_;
    std::vector<char*> envp_;
};

struct Finished {
    int exitCode = -1000; // -1000: killed by a signal or still running at the deadline
    std::string out;
    std::string errors;
};

// Runs `launch` to its end with standard input closed, keeping standard output and error
// apart; a program still running after `timeout` is killed.
Finished runToEnd(const Launch& launch,
                  std::chrono::duration<double> timeout = std::chrono::seconds(30));

} // namespace test
