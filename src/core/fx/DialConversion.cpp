/*
 * Converts between dial angles, positions along the sweep, 10-bit levels and the DSP's value
 * words. Going forward, an angle is normalized, snapped, turned into a position, then a level,
 * then a word. ValueToDialAngle maps a word back to an angle.
 */
#include "fx/DialConversion.h"

#include <algorithm>

namespace {
constexpr int SweepStart = -135;
constexpr int SweepEnd = -45;
constexpr int DeadMiddle = -90;
constexpr int LastPosition = 269;
constexpr int MaxLevel = 1023;
constexpr int LevelShift = 13;
} // namespace

int normalizedDialAngle(int degrees) {
    // C++ % keeps the dividend's sign, so -450 gives -90, and -180 then folds to 180.
    int a = degrees % 360;
    if (a <= -180) {
        a += 360;
    } else if (a > 180) {
        a -= 360;
    }
    return a;
}

int SnapDialAngle(int angle) {
    if (angle > SweepStart && angle <= DeadMiddle) {
        return SweepStart;
    }
    if (angle > DeadMiddle && angle < SweepEnd) {
        return SweepEnd;
    }
    return angle;
}

// -135 to -179 map to 0 to 44, and 180 down to -45 map to 44 to 269; -179 and 180 both give 44,
// and 0 gives 224.
int DialAngleToPosition(int angle) {
    if (angle >= -179 && angle <= SweepStart) {
        return -angle + SweepStart;
    }
    if (angle >= SweepEnd) {
        return 224 - angle;
    }
    // Inside the dead sector: the nearer end.
    return angle <= DeadMiddle ? 0 : LastPosition;
}

int positionToLevel(int position) {
    // Adding 269 before dividing by 538 rounds to nearest: position 135 gives 276479 / 538 = 513.
    return (2 * position * MaxLevel + LastPosition) / (2 * LastPosition);
}

std::uint32_t levelWord(int level) {
    return std::uint32_t(level) << LevelShift;
}

int wordLevel(std::uint32_t word) {
    return static_cast<int>(std::min<std::uint32_t>(word >> LevelShift, MaxLevel));
}

int percentOfFullScale(std::uint32_t word, std::uint32_t fullScale) {
    // Computed in 64 bits so word × 200 cannot overflow; 12 of 24 gives 2424 / 48 = 50.
    const std::uint64_t percent = (std::uint64_t(word) * 200 + fullScale) / (2 * fullScale);
    return int(std::min<std::uint64_t>(percent, 100));
}

int MapRange(int x, int inMin, int inMax, int outMin, int outMax) {
    return (x - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

int ValueToDialAngle(std::uint32_t word, std::uint32_t fullScale) {
    int n = 0;
    if (fullScale == LevelFullScale) {
        n = wordLevel(word);
    } else {
        // A step parameter's product wraps at 32 bits.
        const std::uint32_t level = static_cast<std::uint32_t>((8192 / fullScale) * word) >> 3;
        n = static_cast<int>(std::min<std::uint32_t>(level, MaxLevel));
    }
    // Six segments of about 45 degrees, clockwise from -135 through 180.
    struct Segment {
        int first, last, from, to;
    };
    static constexpr Segment segments[] = {
        {0, 169, -135, -179}, {170, 339, 180, 135}, {340, 511, 136, 90},
        {512, 680, 89, 45},   {681, 850, 44, 0},    {851, 1023, -1, -45},
    };
    const Segment* s = segments;
    // The segments cover 0 to 1023 without gaps and n is at most 1023, so the walk stops by the
    // last segment; 1023 maps to -45.
    while (n > s->last) {
        ++s;
    }
    return MapRange(n, s->first, s->last, s->from, s->to);
}
