#pragma once

// Arithmetic with the original platform's run-time errors: what it refused (the logarithm of a
// value that is not positive, a division by zero, a result too large to hold) raises the same
// error numbers here, so each routine's handler sees what it saw.

#include "VbError.h"

#include <cfloat>
#include <cmath>

namespace vbmath {

constexpr int32_t kInvalidCall = 5;
constexpr int32_t kDivisionByZero = 11;

inline double Checked(double x)
{
    if (!std::isfinite(x))
        vb::Raise(vb::errors::Overflow);
    return x;
}

// Stores a value computed in double as a Single; one beyond its range overflows.
inline float Sng(double x)
{
    if (std::isnan(x) || std::fabs(x) > FLT_MAX)
        vb::Raise(vb::errors::Overflow);
    return static_cast<float>(x);
}

inline double Log(double x)
{
    if (!(x > 0.0))
        vb::Raise(kInvalidCall);
    return std::log(x);
}

inline double Exp(double x)
{
    return Checked(std::exp(x));
}

inline double Div(double a, double b)
{
    if (b == 0.0)
        vb::Raise(a == 0.0 ? vb::errors::Overflow : kDivisionByZero);
    return Checked(a / b);
}

inline double Pow(double base, double exponent)
{
    if (base < 0.0 && exponent != std::floor(exponent))
        vb::Raise(kInvalidCall);
    if (base == 0.0 && exponent < 0.0)
        vb::Raise(kDivisionByZero);
    return Checked(std::pow(base, exponent));
}

inline double Sqr(double x)
{
    if (x < 0.0)
        vb::Raise(kInvalidCall);
    return std::sqrt(x);
}

} // namespace vbmath
