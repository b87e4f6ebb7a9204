#pragma once
// The demo data's own random numbers: splitmix64, so that a seed gives the same
// data set on every machine and every run (no clock, no std::rand).

#include <cstdint>

class DemoRandom {
public:
    explicit DemoRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1), from the top 53 bits.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    // low to high, both included.
    int Between(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
    }
    bool Chance(double probability) { return Unit() < probability; }

    // A separate stream for one part of the data set (a company, a file), so
    // that a draw added to one part does not shift the numbers of every other.
    static DemoRandom Stream(uint64_t seed, uint64_t part) {
        DemoRandom mixer(seed ^ (part * 0xD1B54A32D192ED03ull));
        return DemoRandom(mixer.Next());
    }

private:
    uint64_t state_;
};
