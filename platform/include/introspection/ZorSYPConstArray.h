#pragma once

// A read-only array, 0-based, as collections take lists of elements. An index out of range is
// reported and answers an empty element (a null reference for ZorBaseUnknown_var).

#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorCheck.h"

template <class T = ZorBaseUnknown_var>
class ZorSYPConstArray {
 public:
  ZorSYPConstArray() = default;
  explicit ZorSYPConstArray(std::vector<T> iValues) : _v(std::move(iValues)) {}
  // Copies iCount elements from ipValues; a null pointer with a count is reported and gives an
  // empty array.
  ZorSYPConstArray(const T* ipValues, int iCount) {
    if (iCount <= 0) return;
    if (!ZOR_CHECK_PTR(ipValues)) return;
    _v.assign(ipValues, ipValues + iCount);
  }

  // The number of elements, and whether there is none; one each.
  int GetSize() const { return static_cast<int>(_v.size()); }
  bool IsEmpty() const { return _v.empty(); }

  // The element at a position from 0; out of range, reported, a default value.
  const T& operator[](int iIndex) const {
    if (iIndex < 0 || iIndex >= GetSize()) {
      ZOR_CHECK_FAILED("array index out of range");
      return _none;
    }
    return _v[static_cast<size_t>(iIndex)];
  }

  // Iteration over the elements, for range loops: these three.
  typename std::vector<T>::const_iterator begin() const { return _v.begin(); }
  typename std::vector<T>::const_iterator end() const { return _v.end(); }
  const std::vector<T>& Std() const { return _v; }

 private:
  std::vector<T> _v;
  T _none{};
};
