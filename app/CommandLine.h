// The few options the game answers on the command line before it opens anything.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// Answers the arguments after the program's name with the exit code to leave with: the first
// of "--help" (or "-h") and "--version" prints the usage or the version on `out` and gives 0;
// any other argument prints what was not understood and the usage on `errors` and gives 2.
// No arguments: nothing is printed and the result is empty, so the game starts.
std::optional<int> answerCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                     std::ostream& errors);

} // namespace app
