// One- and two-dimensional arrays with Fortran-style index ranges.
//
// Cell, node and face arrays of a grid level are addressed by a linear index
// that may be zero or negative (dummy layers), with the component first:
// a(c, idx) lives at c + idx * n1 in column-major order. The same type serves
// plain 1-based vectors and tables. Bounds are checked when VORN_BOUNDS_CHECK
// is defined (test and sanitizer builds) and cost nothing otherwise.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vorn {

[[noreturn]] inline void arrayBoundsFailure(long long i1, long long lo1, long long hi1, long long i2,
                                            long long lo2, long long hi2) {
  std::fprintf(stderr, "array index out of bounds: (%lld in %lld..%lld, %lld in %lld..%lld)\n", i1, lo1, hi1,
               i2, lo2, hi2);
  std::abort();
}

template <typename T>
class Array {
 public:
  Array() = default;

  // 1-D array over lo..hi.
  void allocate(long long lo, long long hi) { allocate(1, 1, lo, hi); }

  // 2-D array over (lo1..hi1, lo2..hi2), first index fastest.
  void allocate(long long lo1, long long hi1, long long lo2, long long hi2) {
    lo1_ = lo1;
    hi1_ = hi1;
    lo2_ = lo2;
    hi2_ = hi2;
    n1_ = hi1 >= lo1 ? hi1 - lo1 + 1 : 0;
    const long long n2 = hi2 >= lo2 ? hi2 - lo2 + 1 : 0;
    data_.assign(static_cast<std::size_t>(n1_ * n2), T{});
    off_ = lo1 + lo2 * n1_;
    allocated_ = true;
  }

  void deallocate() {
    std::vector<T>().swap(data_);
    allocated_ = false;
    lo1_ = hi1_ = lo2_ = hi2_ = n1_ = off_ = 0;
  }

  bool allocated() const { return allocated_; }
  std::size_t size() const { return data_.size(); }
  bool empty() const { return data_.empty(); }

  long long lo1() const { return lo1_; }
  long long hi1() const { return hi1_; }
  long long lo2() const { return lo2_; }
  long long hi2() const { return hi2_; }
  // 1-D bounds (the only index range of a 1-D array).
  long long lo() const { return lo2_; }
  long long hi() const { return hi2_; }
  long long stride() const { return n1_; }

  T& operator()(long long i) { return data_[pos(1, i)]; }
  const T& operator()(long long i) const { return data_[pos(1, i)]; }
  T& operator()(long long c, long long i) { return data_[pos(c, i)]; }
  const T& operator()(long long c, long long i) const { return data_[pos(c, i)]; }

  // Pointer to element (lo1, i): the components of index i are contiguous.
  T* at(long long i) { return data_.data() + pos(lo1_, i); }
  const T* at(long long i) const { return data_.data() + pos(lo1_, i); }

  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }
  std::vector<T>& storage() { return data_; }
  const std::vector<T>& storage() const { return data_; }

  void fill(const T& v) { std::fill(data_.begin(), data_.end(), v); }

 private:
  std::size_t pos(long long c, long long i) const {
#ifdef VORN_BOUNDS_CHECK
    if (!allocated_ || c < lo1_ || c > hi1_ || i < lo2_ || i > hi2_) arrayBoundsFailure(c, lo1_, hi1_, i, lo2_, hi2_);
#endif
    return static_cast<std::size_t>(c + i * n1_ - off_);
  }

  std::vector<T> data_;
  long long lo1_ = 0, hi1_ = 0, lo2_ = 0, hi2_ = 0, n1_ = 0, off_ = 0;
  bool allocated_ = false;
};

using RealArray = Array<double>;
using IntArray = Array<int>;

}  // namespace vorn
