// Counts the calls to the global operator new in the nn test binary, so a test can tell
// whether the code between two points allocated.
#pragma once

// Allocations made by the whole process so far; compare two readings.
long allocationsSoFar();
