// The steering network of the 3D skulls and its start-up training: {1, 3, 1} taught to
// map a normalised angle x in [-1, 1) to x / 2, then a table of test answers.
#pragma once

#include "nn/Network.h"

#include <memory>
#include <ostream>

namespace nn {

// Builds the {1, 3, 1} network (rate 0.001, rand() seeded with the current time), writes
// it and an empty line to `out`, trains it 200 epochs over the 360 samples
// (i / 180 -> (i * 0.5) / 180 for i = -180 .. 179, in order), then writes
// "ANG: <a> PREDICT: <180 * answer>" for a = -180, -170, .. 180 and flushes `out`.
// Blocks for the whole training; the caller keeps the network.
std::unique_ptr<Network> trainSteeringNetwork(std::ostream& out);
// The same with rand() seeded with `seed`, so a run can be repeated exactly.
std::unique_ptr<Network> trainSteeringNetwork(std::ostream& out, unsigned seed);

} // namespace nn
