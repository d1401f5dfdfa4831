// The one random number generator of the game, seedable so that runs can be repeated.
#pragma once

#include <cstdint>
#include <random>

namespace ws {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }
    // An integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
    }
    // A number in [min, max].
    float range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(engine_);
    }
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

}  // namespace ws
