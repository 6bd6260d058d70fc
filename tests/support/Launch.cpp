// fork and execve with arrays built beforehand; outputs through temporary files.
#include "support/Launch.h"

#include "support/TempRunDir.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// A program is run in a child process, and its exit code and two output streams are collected.
// PreparedLaunch does the allocating work in the parent, so that after the fork the child just
// redirects its streams, sets folder and user, and execs. runToEnd then polls the child until it
// ends or the deadline passes, and reads the output back from files in a temporary folder that it
// deletes.
extern char** environ;

namespace test {

namespace {

// True for removed variables and also for replaced ones: those are appended later with their new
// value, and copying the inherited entry too would list the name twice.
bool isUnset(const Launch& launch, const std::string& name) {
    return launch.environment.count(name) > 0 ||
           std::find(launch.unset.begin(), launch.unset.end(), name) != launch.unset.end();
}

} // namespace

PreparedLaunch::PreparedLaunch(const Launch& launch) : launch_(launch) {
    argumentText_.push_back(launch.binary);
    argumentText_.insert(argumentText_.end(), launch.arguments.begin(), launch.arguments.end());
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        // Only the first '=' separates name from value, so "OPTS=a=b" is looked up as "OPTS".
        if (!isUnset(launch, entry.substr(0, entry.find('=')))) {
            environmentText_.push_back(entry);
        }
    }
    for (const auto& [name, value] : launch.environment) {
        environmentText_.push_back(name + "=" + value);
    }
    // Pointers are taken only once the vector is complete. A later push_back could move the
    // strings and leave earlier pointers dangling.
    for (std::string& text : argumentText_) {
        argv_.push_back(text.data());
    }
    argv_.push_back(nullptr);
    for (std::string& text : environmentText_) {
        envp_.push_back(text.data());
    }
    envp_.push_back(nullptr);
}

void PreparedLaunch::exec() const {
    // Happens before the user changes, so the folder is entered with the caller's rights. A
    // relative binary path is then resolved from this folder.
    if (!launch_.workingFolder.empty() && ::chdir(launch_.workingFolder.c_str()) != 0) {
        ::_exit(127);
    }
    if (launch_.userId >= 0) {
        const auto id = static_cast<uid_t>(launch_.userId);
        // The user id goes last: once root is given up, the process may no longer change its
        // groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0) {
            ::_exit(127);
        }
    }
    ::execve(argv_[0], argv_.data(), envp_.data());
    ::_exit(127);
}

Finished runToEnd(const Launch& launch, std::chrono::duration<double> timeout) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "skarnvale-run-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on the string holds the real folder name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    const std::string outPath = pattern + "/out";
    const std::string errorsPath = pattern + "/errors";
    const PreparedLaunch prepared(launch);

    const pid_t pid = ::fork();
    if (pid == 0) {
        // The program reads end of file at once instead of waiting for input. Output goes to
        // files, so it cannot block on a full pipe that nobody is draining.
        int devNull = ::open("/dev/null", O_RDONLY);
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int errors = ::open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(errors, STDERR_FILENO);
        prepared.exec();
    }
    Finished finished;
    const auto end = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (true) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status)) {
                // Death by a signal skips this and leaves exitCode at -1000.
                finished.exitCode = WEXITSTATUS(status);
            }
            break;
        }
        if (done < 0 || std::chrono::steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Read once the wait is over and before the folder is removed.
    finished.out = readFile(outPath);
    finished.errors = readFile(errorsPath);
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    return finished;
}

} // namespace test
