#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Every double-to-int conversion in the program goes through these helpers, so
// coordinates read from a file (NaN, 1e300, ...) can never reach the undefined
// behaviour of a plain cast.

// Truncates toward zero and saturates at the 32-bit limits; NaN gives 0.
inline int TruncToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<int>::min());
    if (value >= kMax) {
        return std::numeric_limits<int>::max();
    }
    if (value <= kMin) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// The program's rounding: (int)(value + 0.5), truncating toward zero.
inline int RoundToInt(double value) {
    return TruncToInt(value + 0.5);
}

// Integer sum and difference that saturate instead of overflowing.
inline int SaturatedAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

inline int SaturatedSub(int a, int b) {
    const std::int64_t diff = static_cast<std::int64_t>(a) - b;
    if (diff > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (diff < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(diff);
}

inline int SaturatedProduct(int a, int b) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    if (product > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (product < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(product);
}

// How far out a coordinate may lie before drawing clamps it. No window or
// picture shows anything this far out; the limits only keep the arithmetic of
// drawing in range, and they differ because the arithmetic does:
// - what reaches the painter (and the text drawn by the pictures): the
//   painter works in fixed point with six fraction bits, so int coordinates
//   beyond 2^25 overflow inside it; 2^24 leaves room for a width on top;
// - what the pictures compute with before that: they add offsets and take up
//   to three times a width, which still fits an int from 2^28.
inline constexpr int kSurfaceCoordinateLimit = 1 << 24;
inline constexpr int kPictureCoordinateLimit = 1 << 28;

// A coordinate clamped into [-limit, limit].
inline int ClampCoordinate(int value, int limit) {
    return value < -limit ? -limit : (value > limit ? limit : value);
}
