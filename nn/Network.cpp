// Network: construction, the forward pass and back-propagation on buffers sized once.
// The arithmetic is written out element by element in the order uBLAS would use for
// prod(W, a) + b, prod(trans(W), d), element_prod and W - rate * outer_prod(d, a), so the
// results are those of the plain expression form without its temporaries.
#include "nn/Network.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace nn {

// Implements a small fully connected network trained one sample at a time by gradient descent,
// with sigmoid hidden layers and a linear output. The constructor fills weights and biases from
// the C library generator and sizes one set of buffers per layer. A forward pass leaves each
// layer's sums and activations in those buffers, and the backward pass reads them to compute
// errors and adjust the weights, so it must directly follow the forward pass of the same sample.
// Since the buffers are shared, predictions and training on one network overwrite each other's
// results.
static_assert(RAND_MAX >= 32767, "the C library generator must reach 32767");

void sigmoid(const Vector& z, Vector& out) {
    // The false argument lets the old contents go, since every element is rewritten; a buffer
    // already of this size is not reallocated.
    out.resize(z.size(), false);
    for (std::size_t i = 0; i < z.size(); ++i) {
        out(i) = 1.0 / (1.0 + std::exp(-z(i)));
    }
}

void sigmoidDerivative(const Vector& z, Vector& out) {
    out.resize(z.size(), false);
    for (std::size_t i = 0; i < z.size(); ++i) {
        const double s = 1.0 / (1.0 + std::exp(-z(i)));
        // Uses s(1 - s) for the slope, so one exponential per element is enough. It peaks at 0.25
        // for z = 0, where s is 0.5, and nears 0 for large values of either sign.
        out(i) = (1.0 - s) * s;
    }
}

void identity(const Vector& z, Vector& out) {
    // When both arguments are the same vector the result is already in place.
    if (&out != &z) {
        out.resize(z.size(), false);
        for (std::size_t i = 0; i < z.size(); ++i) {
            out(i) = z(i);
        }
    }
}

void identityDerivative(const Vector& z, Vector& out) {
    // Only the size of z matters, as the slope of the identity is 1 everywhere. That is why
    // backward() may pass it activations.
    out.resize(z.size(), false);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out(i) = 1.0;
    }
}

double randomWeight() {
    // glibc's RAND_MAX + 1 is 2^31, a multiple of 32768, so the quotient is uniform.
    constexpr int divisor = RAND_MAX / 32768 + 1;
    const int k = std::rand() / divisor;
    // k runs from 0 to 32767, so the weight lies in 0 to 1 with both ends possible and is never
    // negative. With a RAND_MAX of 2^31 - 1 the divisor is 65536; with 32767 it is 1 and k is the
    // raw output.
    return k / 32767.0;
}

// Seeds from the clock, so starting weights vary with the time of construction; pass a seed to the
// other constructor for repeatable ones.
Network::Network(const std::vector<std::size_t>& layerSizes, double learningRate)
    : Network(layerSizes, learningRate, static_cast<unsigned>(std::time(nullptr))) {}

Network::Network(const std::vector<std::size_t>& layerSizes, double learningRate, unsigned seed)
    : learningRate(learningRate), layerCount(static_cast<int>(layerSizes.size())) {
    if (layerSizes.size() < 3) {
        throw std::invalid_argument("Network must contain at least one hidden layer");
    }
    // Reseeds the process-wide generator, which affects any other user of std::rand(). For a given
    // seed, the weights depend on the draw order below: each layer's matrix row by row, then its
    // biases.
    std::srand(seed);
    const std::size_t last = layerSizes.size() - 1;
    for (std::size_t l = 0; l < last; ++l) {
        // Rows are the receiving layer and columns the sending one: sizes {2, 3, 1} give a 3 by 2
        // matrix, then a 1 by 3. So weights[l] leads from layer l to layer l + 1.
        Matrix w(layerSizes[l + 1], layerSizes[l]);
        for (std::size_t i = 0; i < w.size1(); ++i) {
            for (std::size_t j = 0; j < w.size2(); ++j) {
                w(i, j) = randomWeight();
            }
        }
        Vector b(layerSizes[l + 1]);
        for (std::size_t i = 0; i < b.size(); ++i) {
            b(i) = randomWeight();
        }
        weights.push_back(std::move(w));
        biases.push_back(std::move(b));
    }
    // Buffers cover every layer including the input, one entry more than the weights, so their
    // index is the layer number.
    for (std::size_t l = 0; l <= last; ++l) {
        const Vector zeros = boost::numeric::ublas::zero_vector<double>(layerSizes[l]);
        deltas.push_back(zeros);
        preActivations.push_back(zeros);
        activations.push_back(zeros);
    }
    // Empty entries for the input layer keep these lists indexed by layer number. They are not
    // called: forward() starts at layer 1 and backward() takes no derivative for layer 0.
    activationFunctions.emplace_back();
    derivativeFunctions.emplace_back();
    for (std::size_t l = 1; l < last; ++l) {
        activationFunctions.emplace_back(&sigmoid);
        derivativeFunctions.emplace_back(&sigmoidDerivative);
    }
    activationFunctions.emplace_back(&identity);
    derivativeFunctions.emplace_back(&identityDerivative);
}

const Vector& Network::predict(const Vector& input) {
    checkInputSize(input.size());
    forward(input);
    // A reference into the network's own buffer: the next predict() or training step overwrites
    // it, so copy the result to keep it.
    return activations.back();
}

void Network::train(const Matrix& features, const Matrix& targets, int epochs) {
    // Checked before the early return, so mismatched row counts throw even when no epochs are
    // asked for; the column checks come only after it.
    if (features.size1() != targets.size1()) {
        throw std::length_error("Features and targets must have the same length");
    }
    if (epochs <= 0 || features.size1() == 0) {
        return;
    }
    checkInputSize(features.size2());
    checkTargetSize(targets.size2());
    // Two row buffers for the whole run instead of two new vectors per step.
    Vector input(features.size2());
    Vector target(targets.size2());
    for (int epoch = 0; epoch < epochs; ++epoch) {
        for (std::size_t row = 0; row < features.size1(); ++row) {
            for (std::size_t j = 0; j < input.size(); ++j) {
                input(j) = features(row, j);
            }
            for (std::size_t j = 0; j < target.size(); ++j) {
                target(j) = targets(row, j);
            }
            // Weights change after each row, not once per epoch, so the row order affects the
            // result. Ten epochs over 4 rows make 40 updates.
            forward(input);
            backward(target);
        }
    }
}

// By value: the step owns its sample and frees it on return, whatever the caller does.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void Network::trainStep(Vector input, Vector target) {
    // Both sizes are checked before anything is written, so a bad sample leaves weights and
    // buffers as they were.
    checkInputSize(input.size());
    checkTargetSize(target.size());
    forward(input);
    backward(target);
}

void Network::checkInputSize(std::size_t size) const {
    if (size != inputSize()) {
        throw std::length_error("Invalid number of features");
    }
}

void Network::checkTargetSize(std::size_t size) const {
    if (size != activations.back().size()) {
        throw std::length_error("Invalid number of targets");
    }
}

void Network::forward(const Vector& input) {
    // The input has the buffers' size (checked): copy in place, no reallocation.
    for (std::size_t j = 0; j < input.size(); ++j) {
        preActivations[0](j) = input(j);
        activations[0](j) = input(j);
    }
    // Layers go in ascending order, as each reads the activations just written by the one before.
    // Weights 0.5 and 0.25 on inputs 1 and 2 with bias 0.1 give a sum of 1.1.
    for (int l = 1; l < layerCount; ++l) {
        const Matrix& w = weights[l - 1];
        const Vector& a = activations[l - 1];
        const Vector& b = biases[l - 1];
        Vector& z = preActivations[l];
        for (std::size_t i = 0; i < w.size1(); ++i) {
            double sum = 0.0;
            for (std::size_t j = 0; j < w.size2(); ++j) {
                sum += w(i, j) * a(j);
            }
            z(i) = sum + b(i);
        }
        // The sum stays in its own buffer beside the activation because backward() needs it for
        // the hidden layers' slopes.
        activationFunctions[l](z, activations[l]);
    }
}

void Network::backward(const Vector& target) {
    const int last = layerCount - 1;
    // The output derivative is taken at the output activations, then times the error.
    Vector& outputDelta = deltas[last];
    const Vector& output = activations[last];
    derivativeFunctions[last](output, outputDelta);
    for (std::size_t i = 0; i < outputDelta.size(); ++i) {
        // The gradient of half the squared error. An output of 0.8 for a target of 1 gives -0.2,
        // the output slope being 1.
        outputDelta(i) = outputDelta(i) * (output(i) - target(i));
    }
    // Runs from the output back, since each layer's delta is built from the one after it. Layer 0
    // has no delta to compute, but its outgoing weights are still updated.
    for (int l = last - 1; l >= 0; --l) {
        Matrix& w = weights[l];
        Vector& b = biases[l];
        const Vector& next = deltas[l + 1];
        const Vector& a = activations[l];
        if (l > 0) {
            // Uses W_l before its update below.
            Vector& delta = deltas[l];
            derivativeFunctions[l](preActivations[l], delta);
            for (std::size_t j = 0; j < w.size2(); ++j) {
                double sum = 0.0;
                for (std::size_t i = 0; i < w.size1(); ++i) {
                    // Sums down a column, which applies the transpose of the matrix without
                    // building it: each neuron collects the errors of those it feeds, scaled by
                    // the connecting weights.
                    sum += w(i, j) * next(i);
                }
                delta(j) = delta(j) * sum;
            }
        }
        for (std::size_t i = 0; i < w.size1(); ++i) {
            for (std::size_t j = 0; j < w.size2(); ++j) {
                w(i, j) = w(i, j) - learningRate * (next(i) * a(j));
            }
            // A negative delta raises the bias: at a rate of 0.1 and a delta of -0.2 it grows by
            // 0.02. The weights move likewise, scaled by the sending activation.
            b(i) = b(i) - learningRate * next(i);
        }
    }
}

std::ostream& operator<<(std::ostream& out, const Network& network) {
    // Counts the input as layer 0, so a network of sizes {2, 3, 1} prints three lines.
    for (std::size_t l = 0; l < network.activations.size(); ++l) {
        out << "-> Layer " << l << " : " << network.activations[l].size() << " neuron(s)\n";
    }
    return out;
}

Vector rowToVector(const Matrix& matrix, std::size_t row) {
    if (row >= matrix.size1()) {
        throw std::out_of_range("Row out of range");
    }
    // Returns an independent copy, so later changes to the matrix do not reach it.
    Vector result(matrix.size2());
    for (std::size_t j = 0; j < result.size(); ++j) {
        result(j) = matrix(row, j);
    }
    return result;
}

} // namespace nn
