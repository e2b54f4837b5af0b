#pragma once
// The integral of a phase-noise curve over offset, each segment between two grid points
// taken as the power law through its ends and integrated exactly.

#include <span>

namespace lokr::noise {

// The integral of L (1/Hz) over [a, b] for L = l_a at a and l_b at b on the power law
// through both ends (a line where one end is zero); 0 < a < b.
double PowerLawSegmentIntegral(double a, double l_a, double b, double l_b);

// The sum of the segments of the curve l over the offsets f (same length, increasing).
double IntegrateCurve(std::span<const double> f, std::span<const double> l);

}  // namespace lokr::noise
