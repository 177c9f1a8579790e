// Two doubles handled by one instruction: the kernels that work on two cells
// or faces at a time apply to both lanes exactly the operations, in the same
// order, that they apply to one value, so each lane's result is bit for bit
// that of the scalar code.
#pragma once

namespace vorn {

using Pair = double __attribute__((vector_size(16)));

// The pair of the values at p and p + step.
inline Pair pairAt(const double* p, long long step) { return Pair{p[0], p[step]}; }

// |x| of each lane, as std::fabs gives it: the sign bit cleared.
inline Pair absolute(Pair x) {
  using Bits = long long __attribute__((vector_size(16)));
  return reinterpret_cast<Pair>(reinterpret_cast<Bits>(x) & Bits{0x7fffffffffffffffLL, 0x7fffffffffffffffLL});
}

}  // namespace vorn
