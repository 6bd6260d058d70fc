// A network as a flat list of numbers and back, so a replay carries the exact network its
// skulls steered by: the learning rate, the layer count and sizes, then every weight matrix
// (row by row) and bias vector, layer pair by layer pair.
#pragma once

#include "nn/Network.h"

#include <memory>
#include <vector>

namespace nn {

std::vector<double> networkValues(const Network& network);

// The network those values describe, answering every query as the original did; null when
// the values do not describe one (a bad count, a size out of range, a value missing).
std::unique_ptr<Network> networkFromValues(const std::vector<double>& values);

} // namespace nn
