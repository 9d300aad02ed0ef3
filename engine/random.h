#pragma once
// Pseudo-random draws. Every source seeds itself from the clock unless a global seed is set,
// which makes all sources created afterwards repeat the same draws (replays, tests).

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    Random();
    explicit Random(std::uint64_t seed);

    // Uniform over 0 .. n-1; 0 when n is 0.
    int Next(int n);
    // Uniform over a .. b-1; a when a equals b.
    int Next(int a, int b);
    // Uniform over [0, 1).
    float NextFloat();
    // Uniform between a and b, both included.
    float Range(float a, float b);

    static void SetGlobalSeed(std::uint64_t seed);
    static void ClearGlobalSeed();

private:
    std::mt19937_64 generator_;
};

}  // namespace engine
