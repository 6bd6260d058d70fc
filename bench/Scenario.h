// A benchmark scenario: a name, what it builds, and a run that returns its frame times
// and any extra figures worth printing beside them.
#pragma once

#include "BenchSupport.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct ScenarioReport {
    FrameTimes frames; // work per frame: frame start to buffer swap, no pacing sleep
    FrameTimes cpu;    // CPU time of the same frames, all threads; empty where not measured
    std::vector<std::pair<std::string, std::string>> figures; // label, value
};

struct Scenario {
    std::string name;
    std::string description;
    std::function<ScenarioReport(BenchWindow&, int frames)> run;
};

// Every scenario the executable knows, in the order they run by default.
const std::vector<Scenario>& allScenarios();

} // namespace bench
