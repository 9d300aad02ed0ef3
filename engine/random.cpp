/*
 * Gives each generator its seed and turns raw 64-bit output into ranges. Default-constructed
 * sources draw their seed from one process-wide state under a mutex; after that a source touches
 * only its own generator. The lock does not cover draws, so threads sharing a source must
 * synchronise themselves.
 */
#include "engine/random.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

struct SeedState {
    std::mutex mutex;
    std::optional<std::uint64_t> globalSeed;
    std::uint64_t created = 0;
};

// A function-local static is built on first use, so sources created during static initialisation
// also find it ready.
SeedState& Seeds() {
    static SeedState state;
    return state;
}

// splitmix64: turns neighbouring inputs (counter values, clock ticks) into unrelated seeds.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The counter keeps two sources made in the same clock tick apart.
std::uint64_t NextSourceSeed() {
    SeedState& seeds = Seeds();
    std::lock_guard lock(seeds.mutex);
    std::uint64_t counter = seeds.created++;
    // With a global seed, a source's draws depend on its place in the creation order.
    if (seeds.globalSeed) return Mix(*seeds.globalSeed ^ Mix(counter));
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return Mix(static_cast<std::uint64_t>(ticks) ^ Mix(counter));
}

// 24 random bits fill a float's mantissa exactly, so no rounding can reach the upper end.
constexpr int kFloatBits = 24;
constexpr float kFloatSteps = 1 << kFloatBits;

// Keeps the top 24 bits, 0 to 16777215. Divided by 2^24 the result stays below 1; divided by 2^24
// - 1 it can be exactly 1.
float Fraction(std::mt19937_64& generator, float divisor) {
    return static_cast<float>(generator() >> (64 - kFloatBits)) / divisor;
}

}  // namespace

Random::Random() : Random(NextSourceSeed()) {}

Random::Random(std::uint64_t seed) : generator_(seed) {}

int Random::Next(int n) {
    return Next(0, n);
}

int Random::Next(int a, int b) {
    if (b < a) {
        throw std::invalid_argument("Random::Next: empty range [" + std::to_string(a) + ", " +
                                    std::to_string(b) + ")");
    }
    if (a == b) return a;
    // The distribution includes both ends, hence b - 1. The equal case has already returned,
    // without using up a draw.
    return std::uniform_int_distribution<int>(a, b - 1)(generator_);
}

float Random::NextFloat() {
    return Fraction(generator_, kFloatSteps);
}

float Random::Range(float a, float b) {
    return std::lerp(a, b, Fraction(generator_, kFloatSteps - 1));
}

void Random::SetGlobalSeed(std::uint64_t seed) {
    SeedState& seeds = Seeds();
    std::lock_guard lock(seeds.mutex);
    seeds.globalSeed = seed;
    // Restarting the count makes the same seed yield the same series of sources again.
    seeds.created = 0;
}

void Random::ClearGlobalSeed() {
    SeedState& seeds = Seeds();
    std::lock_guard lock(seeds.mutex);
    seeds.globalSeed.reset();
}

}  // namespace engine
