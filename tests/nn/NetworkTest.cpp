// Network: construction and its initial draw, printing, the argument checks (and that a
// refused call changes nothing), the step against the plain uBLAS formulation, and that
// queries and training steps allocate nothing.
#include "nn/Network.h"
#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nn::Matrix;
using nn::Network;
using nn::Vector;
using Sizes = std::vector<std::size_t>;
namespace ublas = boost::numeric::ublas;

// The uBLAS size constructor leaves the elements unset, so the loop has to write every one of
// them; i++ keeps the list's order. vec({0.3, -0.2}) gives a vector of size 2.
Vector vec(std::initializer_list<double> values) {
    Vector v(values.size());
    std::size_t i = 0;
    for (double value : values) {
        v(i++) = value;
    }
    return v;
}

// One value per row and a single column, the shape train takes for one feature or one target:
// column({0.1, 0.2}) is 2 x 1, two samples.
Matrix column(std::initializer_list<double> values) {
    Matrix m(values.size(), 1);
    std::size_t i = 0;
    for (double value : values) {
        m(i++, 0) = value;
    }
    return m;
}

bool sameVector(const Vector& a, const Vector& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a(i) != b(i)) {
            return false;
        }
    }
    return true;
}

// Both dimensions are checked because the element count alone would not tell a 2 x 3 matrix from a
// 3 x 2 one.
bool sameMatrix(const Matrix& a, const Matrix& b) {
    if (a.size1() != b.size1() || a.size2() != b.size2()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size1(); ++i) {
        for (std::size_t j = 0; j < a.size2(); ++j) {
            if (a(i, j) != b(i, j)) {
                return false;
            }
        }
    }
    return true;
}

// The element comparison is passed in so that one loop serves both the weight matrices and the
// bias, delta and activation vectors. Lists of different length are unequal, and that check also
// keeps b[i] in range.
template <class T, class Same>
bool sameList(const std::vector<T>& a, const std::vector<T>& b, Same same) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

// The learning rate is left out on purpose of use: networks drawn from the same seed with rates
// 0.001 and 0.5 compare equal here, and the draw test relies on that.
bool sameParameters(const Network& a, const Network& b) {
    return sameList(a.weights, b.weights, sameMatrix) && sameList(a.biases, b.biases, sameVector);
}

// Parameters and the state of the last pass and step.
bool sameState(const Network& a, const Network& b) {
    // The activation and derivative function lists are not compared, so a call that replaced one
    // of them would go unnoticed here.
    return sameParameters(a, b) && a.learningRate == b.learningRate &&
           a.layerCount == b.layerCount && sameList(a.deltas, b.deltas, sameVector) &&
           sameList(a.preActivations, b.preActivations, sameVector) &&
           sameList(a.activations, b.activations, sameVector);
}

std::string printed(const Network& network) {
    std::ostringstream out;
    out << network;
    return out.str();
}

TEST(NetworkConstruction, PrintsOneLinePerLayerWithItsNeurons) {
    const struct {
        Sizes sizes;
        const char* expected;
    } cases[] = {
        {{1, 3, 1},
         "-> Layer 0 : 1 neuron(s)\n-> Layer 1 : 3 neuron(s)\n-> Layer 2 : 1 neuron(s)\n"},
        {{1, 1, 1},
         "-> Layer 0 : 1 neuron(s)\n-> Layer 1 : 1 neuron(s)\n-> Layer 2 : 1 neuron(s)\n"},
        {{2, 5, 4, 3},
         "-> Layer 0 : 2 neuron(s)\n-> Layer 1 : 5 neuron(s)\n-> Layer 2 : 4 neuron(s)\n"
         "-> Layer 3 : 3 neuron(s)\n"},
    };
    for (const auto& c : cases) {
        const Network network(c.sizes, 0.001, 7);
        EXPECT_EQ(printed(network), c.expected);
        EXPECT_EQ(network.layerCount, static_cast<int>(c.sizes.size()));
        EXPECT_EQ(network.inputSize(), c.sizes.front());
        // This has to be an ASSERT: the loop below indexes weights by the sizes and would run past
        // the end of a shorter list.
        ASSERT_EQ(network.weights.size(), c.sizes.size() - 1);
        // weights[l] leads from layer l to layer l + 1, with a row per receiving neuron and a
        // column per sending one. Sizes {2, 5, 4, 3} give 5 x 2, 4 x 5 and 3 x 4, with biases of
        // 5, 4 and 3.
        for (std::size_t l = 0; l + 1 < c.sizes.size(); ++l) {
            EXPECT_EQ(network.weights[l].size1(), c.sizes[l + 1]);
            EXPECT_EQ(network.weights[l].size2(), c.sizes[l]);
            EXPECT_EQ(network.biases[l].size(), c.sizes[l + 1]);
        }
    }
}

TEST(NetworkConstruction, RefusesFewerThanThreeLayers) {
    for (const Sizes& sizes : {Sizes{}, Sizes{1}, Sizes{1, 1}, Sizes{4, 2}}) {
        try {
            Network network(sizes, 0.001);
            // ADD_FAILURE does not leave the test, so the remaining size lists are still tried
            // after one is wrongly accepted.
            ADD_FAILURE() << sizes.size() << " layer sizes were accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Network must contain at least one hidden layer");
        }
    }
    // The smallest accepted network, one hidden layer of one neuron, pins the limit from the other
    // side.
    EXPECT_NO_THROW(Network({1, 1, 1}, 0.001));
}

TEST(NetworkConstruction, HiddenLayersAreSigmoidAndTheOutputIsLinear) {
    Network network({1, 2, 2, 1}, 0.001, 3);
    // Entry 0 belongs to the input layer, which applies no function; the entries line up with
    // layer numbers, not with weight indices.
    EXPECT_TRUE(network.activationFunctions[0].empty());
    EXPECT_TRUE(network.derivativeFunctions[0].empty());
    // Every weight and bias 0 (but one output bias): each hidden neuron gives s(0) = 0.5.
    for (Matrix& w : network.weights) {
        w = ublas::zero_matrix<double>(w.size1(), w.size2());
    }
    for (Vector& b : network.biases) {
        b = ublas::zero_vector<double>(b.size());
    }
    // Only hidden neuron 0 of layer 2 reaches the output, so the answer is 1.0 * 0.5 - 3.0 = -2.5.
    // A sigmoid output could not be negative, which is what shows that the last layer is linear.
    network.weights[2](0, 0) = 1.0;
    network.biases[2](0) = -3.0;
    EXPECT_DOUBLE_EQ(network.predict(vec({0.8}))(0), 0.5 - 3.0);
    EXPECT_DOUBLE_EQ(network.activations[1](0), 0.5);
    EXPECT_DOUBLE_EQ(network.activations[2](1), 0.5);

    // It starts empty and is used for a two-element and then a three-element result, so the
    // derivative functions must size it themselves.
    Vector out;
    // The argument is the value before activation, not the sigmoid of it: for 0.0 the sigmoid is
    // 0.5 and the derivative 0.5 * 0.5 = 0.25.
    nn::sigmoidDerivative(vec({0.0, 2.0}), out);
    const double s2 = 1.0 / (1.0 + std::exp(-2.0));
    EXPECT_DOUBLE_EQ(out(0), 0.25);
    EXPECT_DOUBLE_EQ(out(1), (1.0 - s2) * s2);
    nn::identityDerivative(vec({5.0, -7.0, 0.0}), out);
    EXPECT_TRUE(sameVector(out, vec({1.0, 1.0, 1.0})));
}

// The draw the network is documented to make: rand() after srand(seed), k from the high
// 15 bits of each draw, W_0 row by row, b_0, W_1, b_1, ...
std::vector<double> expectedDraws(unsigned seed, std::size_t count) {
    // srand restarts the process-wide sequence, so the draws do not depend on what used rand()
    // earlier.
    std::srand(seed);
    std::vector<double> draws;
    for (std::size_t i = 0; i < count; ++i) {
        // With RAND_MAX at 2147483647 the divisor is 65535 + 1 = 65536 and k runs from 0 to 32767.
        // With RAND_MAX at 32767 the divisor is 1 and k is the draw itself. Dividing by 32767.0
        // then makes both 0 and 1 reachable.
        const int k = std::rand() / (RAND_MAX / 32768 + 1);
        draws.push_back(k / 32767.0);
    }
    return draws;
}

TEST(NetworkConstruction, DrawsEveryWeightAndBiasInOrderFromTheSeed) {
    const Network network({2, 3, 2}, 0.001, 1234);
    // The counts follow the draw order: W_0 is 3 x 2, b_0 has 3 entries, W_1 is 2 x 3 and b_1 has
    // 2, which makes 17 draws.
    const std::vector<double> draws = expectedDraws(1234, 6 + 3 + 6 + 2);
    std::vector<double> actual;
    for (std::size_t l = 0; l < network.weights.size(); ++l) {
        for (std::size_t i = 0; i < network.weights[l].size1(); ++i) {
            for (std::size_t j = 0; j < network.weights[l].size2(); ++j) {
                actual.push_back(network.weights[l](i, j));
            }
        }
        for (std::size_t i = 0; i < network.biases[l].size(); ++i) {
            actual.push_back(network.biases[l](i));
        }
    }
    EXPECT_EQ(actual, draws);
    // Another learning rate must not disturb the draw, while the neighbouring seed must give other
    // parameters.
    EXPECT_TRUE(sameParameters(network, Network({2, 3, 2}, 0.5, 1234)));
    EXPECT_FALSE(sameParameters(network, Network({2, 3, 2}, 0.001, 1235)));
}

TEST(NetworkConstruction, InitialWeightsAreStepsOf1Over32767SpreadOverZeroToOne) {
    const Network network({1, 600, 1}, 0.001, 99);
    double sum = 0.0, lowest = 1.0, highest = 0.0;
    std::size_t count = 0;
    auto look = [&](double weight) {
        // Scaling back by 32767 must land on a whole number; the tolerance only absorbs the
        // rounding of the division and the multiplication.
        const double k = weight * 32767.0;
        EXPECT_NEAR(k, std::round(k), 1e-9) << weight;
        EXPECT_GE(weight, 0.0);
        EXPECT_LE(weight, 1.0);
        sum += weight;
        lowest = std::min(lowest, weight);
        highest = std::max(highest, weight);
        ++count;
    };
    for (std::size_t l = 0; l < 2; ++l) {
        for (double w : network.weights[l].data()) {
            look(w);
        }
        for (double b : network.biases[l]) {
            look(b);
        }
    }
    // 600 weights and 600 biases into the hidden layer, 600 weights and 1 bias into the output:
    // 1801 values.
    EXPECT_EQ(count, 600u * 3 + 1);
    // The mean of 1801 even draws from 0 to 1 has a standard deviation of about 0.007, so 0.03
    // leaves more than four of them. The fixed seed keeps the result the same from run to run.
    EXPECT_NEAR(sum / count, 0.5, 0.03);
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);
}

TEST(NetworkConstruction, WithoutASeedDrawsFromTheCurrentTime) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const Network timed({1, 3, 1}, 0.001);
        // If the second is the same before and after construction, the constructor can only have
        // read that same value, which makes `before` its seed.
        if (std::time(nullptr) != before) {
            continue; // the second turned during construction: the seed is unknown
        }
        EXPECT_TRUE(sameParameters(timed, Network({1, 3, 1}, 0.001, before)));
        return;
    }
    FAIL() << "the clock's second turned during every attempt";
}

// Initial weights and biases lie between 0 and 1 and sigmoids are never negative, so the linear
// output adds up non-negative terms whatever the input's sign. This holds for untrained networks
// only; training can push parameters below zero.
TEST(NetworkQuery, FreshNetworkAnswersAreNonNegative) {
    std::vector<Network> networks{Network({1, 3, 1}, 0.001)};
    for (unsigned seed : {1u, 2u, 3u, 50u, 777u}) {
        networks.emplace_back(Sizes{1, 3, 1}, 0.001, seed);
    }
    for (Network& network : networks) {
        for (double x : {-1000.0, -1.0, -0.5, 0.0, 0.25, 1.0, 1000.0}) {
            EXPECT_GE(network.predict(vec({x}))(0), 0.0) << "input " << x;
        }
    }
}

TEST(NetworkQuery, AnswerIsTheNetworksOwnOutputVector) {
    Network network({1, 3, 1}, 0.001, 5);
    const Vector& first = network.predict(vec({0.3}));
    EXPECT_EQ(&first, &network.activations.back());
    // The number is copied out because the next predict overwrites the vector that `first` refers
    // to.
    const double answerAt03 = first(0);
    network.predict(vec({-0.9}));
    EXPECT_NE(first(0), answerAt03); // the same vector, now holding the new answer
    // The input layer has no weights, so both of its entries hold the input unchanged.
    EXPECT_TRUE(sameVector(network.preActivations[0], vec({-0.9})));
    EXPECT_TRUE(sameVector(network.activations[0], vec({-0.9})));
}

TEST(NetworkQuery, EmptyActivationEntryThrowsBoostsError) {
    Network network({1, 3, 1}, 0.001, 5);
    // Entry 1 is the hidden layer's function, the first one a query calls. Entry 0 is empty in
    // every network and causes no error.
    network.activationFunctions[1].clear();
    try {
        network.predict(vec({0.5}));
        FAIL() << "an empty activation was called";
    } catch (const boost::bad_function_call& error) {
        EXPECT_STREQ(error.what(), "call to empty boost::function");
    }
}

TEST(NetworkRows, RowToVectorCopiesOneRow) {
    Matrix m(3, 2);
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 2; ++j) {
            // The value spells its position: row 1 is {10, 11}, whereas mixing up rows and columns
            // would give other numbers.
            m(i, j) = 10.0 * i + j;
        }
    }
    Vector row = nn::rowToVector(m, 1);
    EXPECT_TRUE(sameVector(row, vec({10.0, 11.0})));
    // Writing to the result must leave the matrix alone, so the row is a copy and not a view.
    // Index 3 below is the first one past the three rows.
    row(0) = -1.0;
    EXPECT_EQ(m(1, 0), 10.0);
    EXPECT_THROW(nn::rowToVector(m, 3), std::out_of_range);
}

// A network that has already taken steps, so deltas and the last pass are not zero and a
// refused call that overwrote any of them would show.
class NetworkChecks : public ::testing::Test {
  protected:
    void SetUp() override {
        for (double x : {-0.7, 0.2, 0.9}) {
            network.trainStep(vec({x}), vec({x / 2}));
        }
        // The query comes after the steps, so the stored pass belongs to input 0.4 while the
        // deltas still belong to the step on 0.9. The copy is taken last, to hold both.
        network.predict(vec({0.4}));
        before = network;
    }
    Network network{{1, 3, 1}, 0.01, 11};
    // A placeholder of another shape, which SetUp overwrites before a test body runs.
    Network before{{1, 1, 1}, 0.0, 0};
};

TEST_F(NetworkChecks, RefusedCallsThrowTheirMessageAndChangeNothing) {
    const struct {
        const char* what;
        std::function<void(Network&)> call;
        const char* message;
    } cases[] = {
        {"two-feature query",
         [](Network& n) {
             n.predict(vec({0.1, 0.2}));
         },
         "Invalid number of features"},
        {"empty query", [](Network& n) { n.predict(Vector()); }, "Invalid number of features"},
        {"training rows differ",
         [](Network& n) {
             n.train(column({0.1, 0.2, 0.3}), column({0.1, 0.2}), 1);
         },
         "Features and targets must have the same length"},
        {"training with two features", [](Network& n) { n.train(Matrix(4, 2), Matrix(4, 1), 3); },
         "Invalid number of features"},
        {"training with two targets", [](Network& n) { n.train(Matrix(4, 1), Matrix(4, 2), 3); },
         "Invalid number of targets"},
        {"step with two features",
         [](Network& n) {
             n.trainStep(vec({0.1, 0.2}), vec({0.1}));
         },
         "Invalid number of features"},
        {"step with no target", [](Network& n) { n.trainStep(vec({0.1}), Vector()); },
         "Invalid number of targets"},
    };
    // The cases share one network, so a change let through by one call also fails the checks after
    // the later calls. An exception of another type is not caught here and fails the test.
    for (const auto& c : cases) {
        try {
            c.call(network);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::length_error& error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
        EXPECT_TRUE(sameState(network, before)) << c.what << ": the network changed";
        EXPECT_EQ(network.inputSize(), 1u) << c.what;
    }
}

TEST_F(NetworkChecks, NothingToTrainOnIsNotAnError) {
    // Five columns would be refused if there were rows; with none, train returns before the widths
    // matter. The next call has valid rows but zero epochs, so it takes no step either.
    EXPECT_NO_THROW(network.train(Matrix(0, 5), Matrix(0, 5), 10));
    EXPECT_NO_THROW(network.train(column({0.1}), column({0.3}), 0));
    EXPECT_TRUE(sameState(network, before));
}

TEST(NetworkTraining, StepOnAnAnswerThatIsAlreadyRightChangesNothing) {
    for (const Sizes& sizes : {Sizes{1, 3, 1}, Sizes{2, 4, 3, 2}}) {
        Network network(sizes, 0.5, 21);
        const Vector input = sizes[0] == 1 ? vec({0.35}) : vec({0.35, -0.6});
        // This is a copy, since predict returns the network's own output vector and the pass
        // inside trainStep writes to that vector again.
        const Vector answer = network.predict(input);
        const Network before = network;

        // The step repeats the same arithmetic on the same input, so output minus target is
        // exactly 0. The deltas are then 0 and the updates subtract 0, which is why exact
        // comparison is justified.
        network.trainStep(input, answer);
        EXPECT_TRUE(sameParameters(network, before));
        for (const Vector& delta : network.deltas) {
            for (double d : delta) {
                EXPECT_EQ(d, 0.0);
            }
        }

        // The same step toward another target does move the parameters.
        Vector other = answer;
        // The output delta becomes -0.25, so at rate 0.5 the first output bias rises by 0.125.
        other(0) += 0.25;
        network.trainStep(input, other);
        EXPECT_FALSE(sameParameters(network, before));
    }
}

TEST(NetworkTraining, StepsLowerTheErrorOnTheirSample) {
    Network network({1, 3, 1}, 0.05, 8);
    const Vector input = vec({0.6});
    // A fresh network's answer is never negative, so the error starts at 0.4 or more and leaves
    // room for twenty falling steps.
    const double target = -0.4;
    double previous = std::fabs(network.predict(input)(0) - target);
    for (int step = 0; step < 20; ++step) {
        network.trainStep(input, vec({target}));
        const double error = std::fabs(network.predict(input)(0) - target);
        EXPECT_LT(error, previous) << "step " << step;
        previous = error;
    }
}

// The training step as the plain uBLAS expressions write it, with a temporary for every
// term: what Network computes in place must equal it to the last bit.
struct ExpressionNetwork {
    static Vector sigmoidOf(const Vector& z) {
        Vector s(z.size());
        for (std::size_t i = 0; i < z.size(); ++i) {
            s(i) = 1.0 / (1.0 + std::exp(-z(i)));
        }
        return s;
    }

    // Entry 0 of z and a is the input, so layer l is computed from weights[l - 1] and biases[l -
    // 1]. Both lists restart with one entry on each call, which drops the previous pass.
    void forward(const Vector& x) {
        const std::size_t last = weights.size();
        z.assign(1, x);
        a.assign(1, x);
        for (std::size_t l = 1; l <= last; ++l) {
            z.push_back(ublas::prod(weights[l - 1], a[l - 1]) + biases[l - 1]);
            a.push_back(l == last ? Vector(z[l]) : sigmoidOf(z[l]));
        }
    }

    // Back-propagation for half the squared error. With sizes {1, 3, 1}, last is 2: d[2] is
    // computed first, the loop runs once for l = 1 and updates weights[1], and the lines after it
    // update weights[0]. d[0] stays empty.
    void step(const Vector& x, const Vector& t) {
        forward(x);
        const std::size_t last = weights.size();
        std::vector<Vector> d(last + 1);
        // The vector of ones is the derivative of the linear output, so the delta is the answer
        // minus the target: 0.3 against 0.5 gives -0.2.
        d[last] =
            ublas::element_prod(ublas::scalar_vector<double>(a[last].size(), 1.0), a[last] - t);
        // l is unsigned, so the loop has to stop at 1; a condition of l >= 0 would always hold.
        for (std::size_t l = last - 1; l >= 1; --l) {
            const Vector s = sigmoidOf(z[l]);
            const Vector derivative =
                ublas::element_prod(ublas::scalar_vector<double>(s.size(), 1.0) - s, s);
            // d[l] must be computed before the next line changes weights[l], because the error has
            // to flow back through the weights that the forward pass used.
            d[l] = ublas::element_prod(derivative, ublas::prod(ublas::trans(weights[l]), d[l + 1]));
            weights[l] = weights[l] - rate * ublas::outer_prod(d[l + 1], a[l]);
            biases[l] = biases[l] - rate * d[l + 1];
        }
        weights[0] = weights[0] - rate * ublas::outer_prod(d[1], a[0]);
        biases[0] = biases[0] - rate * d[1];
    }

    // The test fills this struct with a brace list, so the order of the members is the order of
    // its values: weights, biases, rate, z, a.
    std::vector<Matrix> weights;
    std::vector<Vector> biases;
    double rate;
    std::vector<Vector> z, a;
};

TEST(NetworkTraining, MatchesThePlainExpressionFormBitForBit) {
    for (const Sizes& sizes : {Sizes{1, 3, 1}, Sizes{2, 4, 3, 2}}) {
        Network network(sizes, 0.01, 31);
        // The reference gets copies of the drawn parameters, so both start equal and then learn
        // separately.
        ExpressionNetwork reference{network.weights, network.biases, 0.01, {}, {}};
        std::mt19937 draws(5);
        std::uniform_real_distribution<double> value(-1.5, 1.5);
        for (int step = 0; step < 500; ++step) {
            Vector x(sizes.front()), t(sizes.back());
            for (double& e : x) {
                e = value(draws);
            }
            for (double& e : t) {
                e = value(draws);
            }
            network.trainStep(x, t);
            reference.step(x, t);
        }
        // Rounding depends on the order of operations, so even a regrouped sum in either form can
        // show up here as a difference in the last bit after 500 steps.
        for (std::size_t l = 0; l < reference.weights.size(); ++l) {
            EXPECT_TRUE(sameMatrix(network.weights[l], reference.weights[l])) << "W" << l;
            EXPECT_TRUE(sameVector(network.biases[l], reference.biases[l])) << "b" << l;
        }
        const Vector probe = sizes.front() == 1 ? vec({0.3}) : vec({0.3, -0.2});
        reference.forward(probe);
        EXPECT_TRUE(sameVector(network.predict(probe), reference.a.back()));
    }
}

TEST(NetworkTraining, TrainIsOneStepPerRowInOrderForEachEpoch) {
    const Matrix features = column({-0.5, 0.1, 0.8, -0.2});
    const Matrix targets = column({0.3, -0.1, 0.2, 0.6});
    Network trained({1, 3, 1}, 0.05, 17);
    // Copied before training, so both networks start from the same parameters.
    Network stepped = trained;
    // Three epochs of four rows make twelve steps. Later steps depend on earlier ones, so shuffled
    // rows or updates gathered per epoch would end in another state.
    trained.train(features, targets, 3);
    for (int epoch = 0; epoch < 3; ++epoch) {
        for (std::size_t row = 0; row < features.size1(); ++row) {
            stepped.trainStep(nn::rowToVector(features, row), nn::rowToVector(targets, row));
        }
    }
    EXPECT_TRUE(sameState(trained, stepped));
}

TEST(NetworkAllocation, QueriesAndTrainingStepsAllocateNothing) {
    Network network({1, 3, 1}, 0.001, 4);
    const Vector input = vec({0.2});
    // One query runs before the count starts, so anything set up on first use is not charged to
    // the loop.
    network.predict(input);

    // The counter covers the whole process and only grows, so the difference between two readings
    // is what counts. Inputs and matrices are built before a reading because building them
    // allocates.
    long before = allocationsSoFar();
    double sum = 0.0;
    for (int query = 0; query < 1000; ++query) {
        sum += network.predict(input)(0);
    }
    EXPECT_EQ(allocationsSoFar() - before, 0) << "allocations in 1000 queries";
    EXPECT_TRUE(std::isfinite(sum));

    // A training run allocates its two row buffers once, however many steps it takes.
    const Matrix features = column({-0.5, 0.1, 0.8});
    const Matrix targets = column({-0.25, 0.05, 0.4});
    before = allocationsSoFar();
    network.train(features, targets, 1);
    const long oneEpoch = allocationsSoFar() - before;
    before = allocationsSoFar();
    network.train(features, targets, 50);
    // One epoch is 3 steps and fifty are 150. Equal counts show that the cost belongs to the run
    // and not to its steps or epochs.
    EXPECT_EQ(allocationsSoFar() - before, oneEpoch);
    EXPECT_LE(oneEpoch, 2);
}

} // namespace
