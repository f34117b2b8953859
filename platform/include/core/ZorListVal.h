#pragma once

// Ordered value lists, 1-based as the host's lists are: position 1 is the first element and
// Locate answers 0 when a value is absent. An access out of range is reported and answers a
// scratch element, so a wrong index never reads or writes outside the list.

#include <algorithm>
#include <vector>

#include "ZorCheck.h"

template <class T>
class ZorListVal {
 public:
  // Orders two elements for QuickSort: negative, 0 or positive.
  typedef int (*Comparator)(T* iA, T* iB);

  ZorListVal() = default;
  ZorListVal(std::initializer_list<T> iValues) : _v(iValues) {}

  // The number of elements, and whether there is none; one each.
  int Size() const { return static_cast<int>(_v.size()); }
  bool IsEmpty() const { return _v.empty(); }

  // The element at a position from 1; out of range, reported, a scratch default value. Both
  // overloads.
  T& operator[](int iPos) {
    if (iPos < 1 || iPos > Size()) return OutOfRange();
    return _v[static_cast<size_t>(iPos - 1)];
  }
  const T& operator[](int iPos) const {
    if (iPos < 1 || iPos > Size()) return const_cast<ZorListVal*>(this)->OutOfRange();
    return _v[static_cast<size_t>(iPos - 1)];
  }

  // Position of the first element equal to iValue at or after iFrom, or 0.
  int Locate(const T& iValue, int iFrom = 1) const {
    for (int i = std::max(iFrom, 1); i <= Size(); ++i)
      if (_v[static_cast<size_t>(i - 1)] == iValue) return i;
    return 0;
  }

  // Appends a value, or each value of another list.
  void Append(const T& iValue) { _v.push_back(iValue); }
  void Append(const ZorListVal& iOther) { _v.insert(_v.end(), iOther._v.begin(), iOther._v.end()); }

  // Inserts so that the value ends at iPos (1 to Size()+1); returns 0 for another position.
  int InsertAt(int iPos, const T& iValue) {
    if (iPos < 1 || iPos > Size() + 1) {
      ZOR_CHECK(iPos >= 1 && iPos <= Size() + 1);
      return 0;
    }
    _v.insert(_v.begin() + (iPos - 1), iValue);
    return 1;
  }

  // Removes the element at iPos; returns 1, or 0 when there is none.
  int RemovePosition(int iPos) {
    if (iPos < 1 || iPos > Size()) return 0;
    _v.erase(_v.begin() + (iPos - 1));
    return 1;
  }

  // Removes the first element equal to iValue; returns its former position, or 0.
  int RemoveValue(const T& iValue) {
    int pos = Locate(iValue);
    if (pos) RemovePosition(pos);
    return pos;
  }

  // Keeps the first of equal elements; returns the number removed.
  int RemoveDuplicates() {
    int removed = 0;
    for (int i = 1; i <= Size(); ++i) {
      for (int j = Size(); j > i; --j) {
        if (_v[static_cast<size_t>(j - 1)] == _v[static_cast<size_t>(i - 1)]) {
          _v.erase(_v.begin() + (j - 1));
          ++removed;
        }
      }
    }
    return removed;
  }

  // Sorts by a comparator answering <0, 0 or >0. Equal elements keep their order.
  void QuickSort(Comparator iCompare) {
    if (!ZOR_CHECK_PTR(iCompare)) return;
    // The sort hands the comparison const elements; the comparator's signature takes them
    // non-const but only reads them.
    std::stable_sort(_v.begin(), _v.end(), [iCompare](const T& a, const T& b) {
      return iCompare(const_cast<T*>(&a), const_cast<T*>(&b)) < 0;
    });
  }

  // Removes every element.
  void RemoveAll() { _v.clear(); }
  // Makes room for that many elements.
  void Reserve(int iCount) { _v.reserve(static_cast<size_t>(std::max(iCount, 0))); }

  // Iteration over the elements, for range loops: these four and Std().
  typename std::vector<T>::iterator begin() { return _v.begin(); }
  typename std::vector<T>::iterator end() { return _v.end(); }
  typename std::vector<T>::const_iterator begin() const { return _v.begin(); }
  typename std::vector<T>::const_iterator end() const { return _v.end(); }
  const std::vector<T>& Std() const { return _v; }

  friend bool operator==(const ZorListVal& a, const ZorListVal& b) { return a._v == b._v; }
  friend bool operator!=(const ZorListVal& a, const ZorListVal& b) { return a._v != b._v; }

 private:
  T& OutOfRange() {
    ZOR_CHECK_FAILED("list position out of range");
    _scratch = T();
    return _scratch;
  }

  std::vector<T> _v;
  T _scratch{};
};
