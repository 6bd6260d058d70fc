// The steering network's fixed training set, its 200 epochs and the console table.
#include "nn/SteeringTraining.h"

#include <ctime>

namespace nn {

namespace {

constexpr double kLearningRate = 0.001;
constexpr int kEpochs = 200;
constexpr int kSamples = 360;

} // namespace

std::unique_ptr<Network> trainSteeringNetwork(std::ostream& out) {
    return trainSteeringNetwork(out, static_cast<unsigned>(std::time(nullptr)));
}

std::unique_ptr<Network> trainSteeringNetwork(std::ostream& out, unsigned seed) {
    auto network =
        std::make_unique<Network>(std::vector<std::size_t>{1, 3, 1}, kLearningRate, seed);
    out << *network << '\n';
    // The layer lines show before the main thread blocks in training.
    out.flush();

    Matrix features(kSamples, 1);
    Matrix targets(kSamples, 1);
    for (int i = -180; i < 180; ++i) {
        features(i + 180, 0) = i / 180.0;
        targets(i + 180, 0) = (i * 0.5) / 180.0;
    }
    network->train(features, targets, kEpochs);

    Vector input(1);
    for (int angle = -180; angle <= 180; angle += 10) {
        input(0) = angle / 180.0;
        const Vector& answer = network->predict(input);
        out << "ANG: " << input(0) * 180 << " PREDICT: " << answer(0) * 180 << '\n';
    }
    out.flush();
    return network;
}

} // namespace nn
