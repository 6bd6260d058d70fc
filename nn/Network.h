// Network: a small fully connected feed-forward network (sigmoid hidden layers, linear
// output) trained online by back-propagation with plain gradient descent on half the
// squared error. Every buffer is sized once at construction and reused, so a query or a
// training step allocates nothing.
#pragma once

#include <boost/function.hpp>
#include <boost/numeric/ublas/matrix.hpp>
#include <boost/numeric/ublas/vector.hpp>

#include <cstddef>
#include <ostream>
#include <vector>

namespace nn {

using Vector = boost::numeric::ublas::vector<double>;
using Matrix = boost::numeric::ublas::matrix<double>; // row-major

// A layer's activation or its derivative, applied element by element: writes f(z) into
// `out`, resizing it to z's size when it differs (so a buffer of the right size is reused
// as it is). `out` may be `z` itself.
using Activation = boost::function<void(const Vector& z, Vector& out)>;

// s(z) = 1 / (1 + e^-z) per element.
void sigmoid(const Vector& z, Vector& out);
// (1 - s(z)) * s(z) per element, computed from the weighted sum z, not from s(z).
void sigmoidDerivative(const Vector& z, Vector& out);
// A copy of z.
void identity(const Vector& z, Vector& out);
// Ones, one per element of z.
void identityDerivative(const Vector& z, Vector& out);

// One initial weight: k / 32767 with k uniform over 0..32767, drawn from the C library's
// rand(). Where RAND_MAX is larger than 32767, k is taken from the high bits of the draw.
double randomWeight();

class Network {
  public:
    // `layerSizes` lists the neurons of each layer, input first, output last. Fewer than
    // three sizes throw std::invalid_argument("Network must contain at least one hidden
    // layer"). Seeds rand() with the current time in seconds, then draws every weight
    // matrix (row by row) and bias vector, layer pair by layer pair, with randomWeight().
    Network(const std::vector<std::size_t>& layerSizes, double learningRate);
    // As above, but seeds rand() with `seed`: the same seed gives the same initial network.
    Network(const std::vector<std::size_t>& layerSizes, double learningRate, unsigned seed);
    virtual ~Network() = default;
    Network(const Network&) = default;
    Network& operator=(const Network&) = default;
    Network(Network&&) = default;
    Network& operator=(Network&&) = default;

    // Number of input features a query must carry.
    std::size_t inputSize() const { return preActivations.front().size(); }

    // Forward pass. An input whose size differs from inputSize() throws
    // std::length_error("Invalid number of features") and leaves the network as it was.
    // The result is the network's own output vector: it stays valid, and changes, with
    // the next predict or training step. An empty activation entry throws
    // boost::bad_function_call.
    const Vector& predict(const Vector& input);

    // `epochs` passes over the rows of `features` and `targets` in order, one trainStep
    // per row. Row counts that differ throw std::length_error("Features and targets must
    // have the same length"); when there is a row to train on, a feature column count
    // other than inputSize() throws std::length_error("Invalid number of features") and a
    // target column count other than the output size std::length_error("Invalid number of
    // targets"). All are found before any weight changes.
    void train(const Matrix& features, const Matrix& targets, int epochs);

    // One gradient step on one sample; the step takes over its input and target. Throws
    // like predict for a wrong input size, and std::length_error("Invalid number of
    // targets") when the target's size differs from the output layer's; either way
    // nothing has changed.
    void trainStep(Vector input, Vector target);

    double learningRate;
    int layerCount;
    std::vector<Vector> deltas;                  // per layer: error terms of the last step
    std::vector<Vector> preActivations;          // per layer: weighted sums; [0] is the input
    std::vector<Vector> activations;             // per layer: f(weighted sums); [0] is the input
    std::vector<Matrix> weights;                 // per layer pair l: n(l+1) rows, n(l) columns
    std::vector<Vector> biases;                  // per layer pair l: n(l+1) entries
    std::vector<Activation> activationFunctions; // per layer; empty for the input layer
    std::vector<Activation> derivativeFunctions; // per layer; empty for the input layer

  private:
    void forward(const Vector& input);
    void checkInputSize(std::size_t size) const;
    void checkTargetSize(std::size_t size) const;
    void backward(const Vector& target);
};

// "-> Layer <l> : <neurons> neuron(s)" and a line end for every layer from the input on.
std::ostream& operator<<(std::ostream& out, const Network& network);

// A new vector holding the elements of `matrix`'s row `row`; a row past the end throws
// std::out_of_range("Row out of range").
Vector rowToVector(const Matrix& matrix, std::size_t row);

} // namespace nn
