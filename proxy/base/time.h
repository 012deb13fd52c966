/*
 * Models durations, monotonic ticks and wall-clock time as separate types over one signed 64-bit
 * microsecond count, so that mixing them up does not compile. Subtracting two points of the same
 * clock gives a duration, and moving ticks by a duration gives ticks again. Only that last step
 * clamps to the 64-bit range; unit conversions, duration sums and differences of points are plain
 * integer arithmetic and rely on operands whose result fits.
 */
#ifndef PROXY_BASE_TIME_H_
#define PROXY_BASE_TIME_H_

#include <cstdint>

namespace base
{

namespace internal
{

// Clock arithmetic stops at the ends of the range instead of wrapping: a huge
// delay must not land in the past.
constexpr int64_t SaturatedAdd(int64_t a, int64_t b)
{
    // Compares with the limit before adding, because signed overflow is undefined. With a =
    // INT64_MAX - 3 and b = 10, a exceeds INT64_MAX - 10 and the result is INT64_MAX; with a = 5
    // and b = -8 it is simply -3.
    return b > 0 ? (a > INT64_MAX - b ? INT64_MAX : a + b) : (a < INT64_MIN - b ? INT64_MIN : a + b);
}

constexpr int64_t SaturatedSub(int64_t a, int64_t b)
{
    // Not written as an addition of -b, which would overflow for b = INT64_MIN. With a = 0 and
    // that b, the bound INT64_MAX + b is -1, so the result is INT64_MAX.
    return b > 0 ? (a < INT64_MIN + b ? INT64_MIN : a - b) : (a > INT64_MAX + b ? INT64_MAX : a - b);
}

} // namespace internal

// Signed 64-bit microseconds.
class TimeDelta
{
public:
    constexpr TimeDelta() : delta_(0) {}

    // The product must fit in 64 bits, which allows about 9.2e12 seconds either way.
    static constexpr TimeDelta FromSeconds(int64_t s) { return TimeDelta(s * 1000000); }
    static constexpr TimeDelta FromMilliseconds(int64_t ms) { return TimeDelta(ms * 1000); }
    static constexpr TimeDelta FromMicroseconds(int64_t us) { return TimeDelta(us); }
    static constexpr TimeDelta FromInternalValue(int64_t us) { return TimeDelta(us); }

    constexpr int64_t ToInternalValue() const { return delta_; }
    constexpr int64_t InMicroseconds() const { return delta_; }
    // Truncated toward zero.
    constexpr int64_t InMilliseconds() const { return delta_ / 1000; }
    // Keeps the fraction that InMilliseconds drops: 1500 microseconds give 1.5 here and 1 there.
    constexpr double InMillisecondsF() const { return static_cast<double>(delta_) / 1000.0; }
    // The ceiling of the exact millisecond value.
    int64_t InMillisecondsRoundedUp() const;

    constexpr TimeDelta operator+(TimeDelta other) const { return TimeDelta(delta_ + other.delta_); }
    constexpr TimeDelta operator-(TimeDelta other) const { return TimeDelta(delta_ - other.delta_); }
    TimeDelta &operator+=(TimeDelta other)
    {
        delta_ += other.delta_;
        return *this;
    }
    TimeDelta &operator-=(TimeDelta other)
    {
        delta_ -= other.delta_;
        return *this;
    }
    // INT64_MIN has no positive counterpart, so it must not be negated.
    constexpr TimeDelta operator-() const { return TimeDelta(-delta_); }
    constexpr bool operator==(TimeDelta o) const { return delta_ == o.delta_; }
    constexpr bool operator!=(TimeDelta o) const { return delta_ != o.delta_; }
    constexpr bool operator<(TimeDelta o) const { return delta_ < o.delta_; }
    constexpr bool operator<=(TimeDelta o) const { return delta_ <= o.delta_; }
    constexpr bool operator>(TimeDelta o) const { return delta_ > o.delta_; }
    constexpr bool operator>=(TimeDelta o) const { return delta_ >= o.delta_; }

private:
    // Private and explicit, so a bare integer cannot become a duration without a factory that
    // names its unit.
    explicit constexpr TimeDelta(int64_t us) : delta_(us) {}
    int64_t delta_;
};

// Monotonic microseconds since the system started; 0 is the null value.
class TimeTicks
{
public:
    constexpr TimeTicks() : ticks_(0) {}

    // Millisecond resolution.
    static TimeTicks Now();
    // Microsecond resolution; the tick clock on processors whose counter is not trusted.
    static TimeTicks PreciseNow();
    static constexpr TimeTicks FromInternalValue(int64_t us) { return TimeTicks(us); }

    constexpr bool is_null() const { return ticks_ == 0; }
    constexpr int64_t ToInternalValue() const { return ticks_; }

    constexpr TimeDelta operator-(TimeTicks other) const
    {
        // Negative when other is the later point.
        return TimeDelta::FromMicroseconds(ticks_ - other.ticks_);
    }
    constexpr TimeTicks operator+(TimeDelta d) const
    {
        // A clamped result of INT64_MAX still compares as no earlier than any other tick value, so
        // a huge delay stays in the future.
        return TimeTicks(internal::SaturatedAdd(ticks_, d.InMicroseconds()));
    }
    constexpr TimeTicks operator-(TimeDelta d) const
    {
        return TimeTicks(internal::SaturatedSub(ticks_, d.InMicroseconds()));
    }
    TimeTicks &operator+=(TimeDelta d)
    {
        ticks_ = internal::SaturatedAdd(ticks_, d.InMicroseconds());
        return *this;
    }
    constexpr bool operator==(TimeTicks o) const { return ticks_ == o.ticks_; }
    constexpr bool operator!=(TimeTicks o) const { return ticks_ != o.ticks_; }
    constexpr bool operator<(TimeTicks o) const { return ticks_ < o.ticks_; }
    constexpr bool operator<=(TimeTicks o) const { return ticks_ <= o.ticks_; }
    constexpr bool operator>(TimeTicks o) const { return ticks_ > o.ticks_; }
    constexpr bool operator>=(TimeTicks o) const { return ticks_ >= o.ticks_; }

private:
    explicit constexpr TimeTicks(int64_t us) : ticks_(us) {}
    int64_t ticks_;
};

// Wall-clock microseconds since 1601-01-01 00:00 UTC.
class Time
{
public:
    // Added to a count from 1970 to get a count from 1601: Unix time 0 becomes 11644473600000000.
    static const int64_t kTimeTToMicrosecondsOffset;

    constexpr Time() : us_(0) {}
    static Time Now();
    static constexpr Time FromInternalValue(int64_t us) { return Time(us); }
    constexpr int64_t ToInternalValue() const { return us_; }
    constexpr bool is_null() const { return us_ == 0; }
    constexpr TimeDelta operator-(Time other) const { return TimeDelta::FromMicroseconds(us_ - other.us_); }

private:
    explicit constexpr Time(int64_t us) : us_(us) {}
    int64_t us_;
};

} // namespace base

#endif // PROXY_BASE_TIME_H_
