// Start-up training of the steering network: the console printout and the behaviour the
// skulls rely on, an answer close to half the angle.
#include "nn/SteeringTraining.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nn::Network;
using nn::Vector;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

std::string defaultFormatted(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The network's answer for `angle` degrees, in degrees, as the skulls scale it.
double answerInDegrees(Network& network, int angle) {
    Vector input(1);
    input(0) = angle / 180.0;
    return network.predict(input)(0) * 180;
}

TEST(SteeringTrainingPrintout, LayersEmptyLineThenOneLinePerTenDegrees) {
    std::ostringstream out;
    const std::unique_ptr<Network> network = nn::trainSteeringNetwork(out);
    ASSERT_NE(network, nullptr);

    const std::vector<std::string> printed = lines(out.str());
    ASSERT_EQ(printed.size(), 3u + 1u + 37u) << out.str();
    EXPECT_EQ(printed[0], "-> Layer 0 : 1 neuron(s)");
    EXPECT_EQ(printed[1], "-> Layer 1 : 3 neuron(s)");
    EXPECT_EQ(printed[2], "-> Layer 2 : 1 neuron(s)");
    EXPECT_EQ(printed[3], "");
    EXPECT_EQ(out.str().back(), '\n');

    // Row 0 is -180 degrees, row 18 (the 19th line) 0, row 36 180.
    const std::regex tableLine("ANG: (\\S+) PREDICT: (\\S+)");
    for (int row = 0; row < 37; ++row) {
        const int angle = -180 + 10 * row;
        const std::string& line = printed[4 + row];
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(line, parts, tableLine)) << line;
        EXPECT_EQ(parts[1], std::to_string(angle)) << line;
        // The printed answer is the kept network's, in default stream formatting.
        EXPECT_EQ(parts[2], defaultFormatted(answerInDegrees(*network, angle))) << line;
    }
}

TEST(SteeringTrainingPrintout, SameSeedTrainsTheSameNetwork) {
    std::ostringstream first, second;
    const auto a = nn::trainSteeringNetwork(first, 5);
    const auto b = nn::trainSteeringNetwork(second, 5);
    EXPECT_EQ(first.str(), second.str());
    for (int angle = -180; angle <= 180; angle += 45) {
        EXPECT_EQ(answerInDegrees(*a, angle), answerInDegrees(*b, angle));
    }
}

// The fixed training (sizes, rate, epochs) is not tuned for every start: a few seeds in a
// hundred end more than 25 degrees off at the ends of the table. These seeds are ordinary
// ones, each checked on its own so a failure names it.
class SteeringTrainingBehaviour : public ::testing::TestWithParam<unsigned> {};

TEST_P(SteeringTrainingBehaviour, AnswersCloseToHalfTheAngleAndRisingWithIt) {
    std::ostringstream sink;
    const std::unique_ptr<Network> trained = nn::trainSteeringNetwork(sink, GetParam());
    Network untrained({1, 3, 1}, 0.001, GetParam());

    double previous = -HUGE_VAL;
    double trainedError = 0.0, untrainedError = 0.0;
    for (int angle = -180; angle <= 180; angle += 10) {
        const double answer = answerInDegrees(*trained, angle);
        EXPECT_GT(answer, previous) << "at " << angle << " degrees";
        EXPECT_NEAR(answer, angle / 2.0, 25.0) << "at " << angle << " degrees";
        previous = answer;
        trainedError += std::fabs(answer - angle / 2.0);
        untrainedError += std::fabs(answerInDegrees(untrained, angle) - angle / 2.0);
    }
    EXPECT_LT(trainedError, untrainedError / 10.0)
        << "mean error " << trainedError / 37 << " trained, " << untrainedError / 37
        << " untrained (degrees)";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SteeringTrainingBehaviour, ::testing::Range(2u, 14u));

} // namespace
