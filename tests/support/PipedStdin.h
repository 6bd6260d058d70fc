// Standard input replaced by a pipe holding a fixed text, for loaders that wait for a key.
#pragma once

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace test {

class PipedStdin {
  public:
    explicit PipedStdin(const char* text) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        EXPECT_EQ(::write(fds[1], text, std::strlen(text)),
                  static_cast<ssize_t>(std::strlen(text)));
        ::close(fds[1]);
        saved_ = ::dup(STDIN_FILENO);
        ::dup2(fds[0], STDIN_FILENO);
        ::close(fds[0]);
        std::clearerr(stdin);
    }
    ~PipedStdin() {
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
        std::clearerr(stdin);
    }
    PipedStdin(const PipedStdin&) = delete;
    PipedStdin& operator=(const PipedStdin&) = delete;

    // What the code under test left unread.
    std::string rest() {
        std::string left;
        int c;
        while ((c = std::getchar()) != EOF) {
            left += static_cast<char>(c);
        }
        return left;
    }

  private:
    int saved_;
};

} // namespace test
