#pragma once

// The entries of a store by name: an open-addressed table of pointers, a power of two in size
// and at most three quarters full, probed linearly. A lookup is one hash, a mask and, most
// often, one entry compared; no division and no chain of nodes. Entries are allocated one by
// one, so they never move while the table grows.
//
// E has `std::string_view Key() const`, `std::size_t hash`, which the table sets, and
// `static void Destroy(E*)`, which frees an entry.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <utility>

namespace zor::settings {

// Names come from files anyone may write: the slot of a name depends on a secret of the
// process as well, so names chosen to pile up on one slot do not.
inline std::size_t NameHash(std::string_view iName) {
  static const std::size_t seed = [] {
    std::size_t value = reinterpret_cast<std::uintptr_t>(&value);
    try {
      std::random_device device;
      value ^= (static_cast<std::size_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
      // Without a source of randomness the address of the stack, itself randomised, serves.
    }
    return value;
  }();
  std::uint64_t h = std::hash<std::string_view>()(iName) ^ seed;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

template <class E>
class Table {
 public:
  Table() = default;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
  ~Table() { clear(); }

  std::size_t size() const { return _size; }

  E* find(std::string_view iKey) const { return Find(iKey, NameHash(iKey)); }

  // Takes the entry, whose key is not in the table yet; destroys it when the table cannot grow.
  E& insert(E* ipEntry) {
    ipEntry->hash = NameHash(ipEntry->Key());
    if ((_size + 1) * 4 > _capacity * 3) {
      try {
        Rehash(_capacity ? _capacity * 2 : 16);
      } catch (...) {
        E::Destroy(ipEntry);
        throw;
      }
    }
    Place(ipEntry);
    ++_size;
    return *ipEntry;
  }

  // Removes and destroys the entry, which is in the table.
  void erase(E& ioEntry) {
    const std::size_t mask = _capacity - 1;
    std::size_t hole = ioEntry.hash & mask;
    while (_slots[hole] != &ioEntry) hole = (hole + 1) & mask;
    // Entries after the hole move back into it while their own slot is not past it.
    for (std::size_t next = (hole + 1) & mask; _slots[next]; next = (next + 1) & mask) {
      const std::size_t home = _slots[next]->hash & mask;
      if (((next - home) & mask) >= ((next - hole) & mask)) {
        _slots[hole] = _slots[next];
        hole = next;
      }
    }
    _slots[hole] = nullptr;
    --_size;
    E::Destroy(&ioEntry);
  }

  void reserve(std::size_t iCount) {
    std::size_t capacity = _capacity ? _capacity : 16;
    while (iCount * 4 > capacity * 3) capacity *= 2;
    if (capacity != _capacity) Rehash(capacity);
  }

  void clear() {
    for (std::size_t i = 0; i < _capacity; ++i)
      if (_slots[i]) E::Destroy(_slots[i]);
    _slots.reset();
    _capacity = _size = 0;
  }

  // Iterates as a map would: each item has the key as `first` and the entry as `second`.
  class iterator {
   public:
    iterator(E* const* iSlot, E* const* iEnd) : _slot(iSlot), _end(iEnd) { Skip(); }
    std::pair<std::string_view, E&> operator*() const { return {(*_slot)->Key(), **_slot}; }
    iterator& operator++() {
      ++_slot;
      Skip();
      return *this;
    }
    bool operator!=(const iterator& iOther) const { return _slot != iOther._slot; }

   private:
    void Skip() {
      while (_slot != _end && !*_slot) ++_slot;
    }
    E* const* _slot;
    E* const* _end;
  };
  iterator begin() const { return iterator(_slots.get(), _slots.get() + _capacity); }
  iterator end() const { return iterator(_slots.get() + _capacity, _slots.get() + _capacity); }

 private:
  E* Find(std::string_view iKey, std::size_t iHash) const {
    if (!_size) return nullptr;
    const std::size_t mask = _capacity - 1;
    for (std::size_t i = iHash & mask;; i = (i + 1) & mask) {
      E* entry = _slots[i];
      if (!entry) return nullptr;
      if (entry->hash == iHash && entry->Key() == iKey) return entry;
    }
  }
  void Place(E* ipEntry) {
    const std::size_t mask = _capacity - 1;
    std::size_t i = ipEntry->hash & mask;
    while (_slots[i]) i = (i + 1) & mask;
    _slots[i] = ipEntry;
  }
  void Rehash(std::size_t iCapacity) {
    std::unique_ptr<E*[]> old = std::move(_slots);
    const std::size_t oldCapacity = _capacity;
    _slots.reset(new E*[iCapacity]());
    _capacity = iCapacity;
    for (std::size_t i = 0; i < oldCapacity; ++i)
      if (old[i]) Place(old[i]);
  }

  std::unique_ptr<E*[]> _slots;
  std::size_t _capacity = 0;
  std::size_t _size = 0;
};

}  // namespace zor::settings
