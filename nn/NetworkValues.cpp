// Flattening a network and building it again.
#include "nn/NetworkValues.h"

#include <cmath>

namespace nn {

namespace {
// Far above the steering network's 1-3-1; larger values are not a network we made.
constexpr double maxLayers = 16;
constexpr double maxNeurons = 256;
} // namespace

// Layer sizes come from preActivations because it holds one vector per layer, the input included,
// while weights and biases have one entry per layer pair. networkFromValues reads in this same
// order, so the two must change together. A {1, 3, 1} network gives 2 + 3 header values, then 3 +
// 3 and 3 + 1 for its two pairs: 15 in all.
std::vector<double> networkValues(const Network& network) {
    std::vector<double> values{network.learningRate,
                               static_cast<double>(network.preActivations.size())};
    for (const Vector& layer : network.preActivations) {
        values.push_back(static_cast<double>(layer.size()));
    }
    for (std::size_t l = 0; l < network.weights.size(); ++l) {
        const Matrix& w = network.weights[l];
        for (std::size_t i = 0; i < w.size1(); ++i) {
            for (std::size_t j = 0; j < w.size2(); ++j) {
                values.push_back(w(i, j));
            }
        }
        for (std::size_t i = 0; i < network.biases[l].size(); ++i) {
            values.push_back(network.biases[l](i));
        }
    }
    return values;
}

std::unique_ptr<Network> networkFromValues(const std::vector<double>& values) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too. This
    // has to come before the cast below, which is undefined for a double that size_t cannot hold.
    if (values.size() < 2 || !(values[1] >= 3 && values[1] <= maxLayers) ||
        values[1] != std::floor(values[1])) {
        return nullptr;
    }
    const auto layers = static_cast<std::size_t>(values[1]);
    if (values.size() < 2 + layers) {
        return nullptr;
    }
    std::vector<std::size_t> sizes;
    std::size_t expected = 2 + layers;
    for (std::size_t l = 0; l < layers; ++l) {
        const double size = values[2 + l];
        if (!(size >= 1 && size <= maxNeurons) || size != std::floor(size)) {
            return nullptr;
        }
        sizes.push_back(static_cast<std::size_t>(size));
        if (l > 0) {
            expected += sizes[l] * sizes[l - 1] + sizes[l];
        }
    }
    // An exact match refuses surplus values as well as missing ones, and it keeps every
    // values[at++] below within bounds.
    if (values.size() != expected) {
        return nullptr;
    }
    // The constructor reseeds rand() with 0 and draws random weights; the loops below overwrite
    // them all.
    auto network = std::make_unique<Network>(sizes, values[0], 0u);
    std::size_t at = 2 + layers;
    for (std::size_t l = 0; l + 1 < layers; ++l) {
        Matrix& w = network->weights[l];
        for (std::size_t i = 0; i < w.size1(); ++i) {
            for (std::size_t j = 0; j < w.size2(); ++j) {
                w(i, j) = values[at++];
            }
        }
        for (std::size_t i = 0; i < network->biases[l].size(); ++i) {
            network->biases[l](i) = values[at++];
        }
    }
    return network;
}

} // namespace nn
