#pragma once

// The entries of a store by name: an open-addressed table of pointers, a power of two in size
// and at most three quarters full, probed linearly. A lookup is one hash, a mask and, most
// often, one entry compared; no division and no chain of nodes. Entries are allocated one by
// one, so they never move while the table grows.
//
// E has `std::string_view Key() const` and `static void Destroy(E*)`, which frees an entry.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <utility>

namespace zor::settings {

// Names come from files anyone may write: the slot of a name depends on a secret of the
// process as well, so names chosen to pile up on one slot do not. Names are short and hashed at
// every access, a word at a time.
inline std::size_t NameHash(std::string_view iName) {
  static const std::uint64_t seed = [] {
    std::uint64_t value = reinterpret_cast<std::uintptr_t>(&value);
    try {
      std::random_device device;
      value ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
      // Without a source of randomness the address of the stack, itself randomised, serves.
    }
    return value;
  }();
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  const char* p = iName.data();
  std::size_t n = iName.size();
  std::uint64_t h = seed ^ (n * kMultiplier);
  auto mix = [&h](std::uint64_t iWord) {
    h = (h ^ iWord) * kMultiplier;
    h ^= h >> 29;
  };
  std::uint64_t word = 0;
  if (n >= 8) {
    for (; n > 8; p += 8, n -= 8) {
      std::memcpy(&word, p, 8);
      mix(word);
    }
    std::memcpy(&word, p + n - 8, 8);  // the last word, overlapping the one before
  } else {
    for (std::size_t i = 0; i < n; ++i)
      word |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  }
  mix(word);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

// Whether two names are equal, compared in words: names are short and compared at every access.
inline bool SameName(std::string_view iA, std::string_view iB) {
  const std::size_t n = iA.size();
  if (n != iB.size()) return false;
  const char* a = iA.data();
  const char* b = iB.data();
  if (n < 8) return std::memcmp(a, b, n) == 0;
  std::uint64_t x, y;
  for (std::size_t i = 0; i + 8 < n; i += 8) {
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return false;
  }
  std::memcpy(&x, a + n - 8, 8);  // the last word, overlapping the one before
  std::memcpy(&y, b + n - 8, 8);
  return x == y;
}

template <class E>
class Table {
 public:
  Table() = default;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
  ~Table() { clear(); }

  std::size_t size() const { return _size; }

  E* find(std::string_view iKey) const { return find(iKey, NameHash(iKey)); }
  // The same with the key's NameHash, already known.
  E* find(std::string_view iKey, std::size_t iHash) const {
    if (!_size) return nullptr;
    const std::size_t hash = iHash;
    const std::size_t mask = _capacity - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = _slots[i];
      if (!slot.entry) return nullptr;
      if (slot.hash == hash && SameName(slot.entry->Key(), iKey)) return slot.entry;
    }
  }

  // Asks for the slot of a key with that NameHash to be fetched from memory, for a lookup to
  // come a little later.
  void prefetch(std::size_t iHash) const {
    if (_capacity) __builtin_prefetch(&_slots[iHash & (_capacity - 1)]);
  }

  // Takes the entry, whose key is not in the table yet; destroys it when the table cannot grow.
  E& insert(E* ipEntry) { return insert(ipEntry, NameHash(ipEntry->Key())); }
  // The same with the key's NameHash, already known.
  E& insert(E* ipEntry, std::size_t iHash) {
    if ((_size + 1) * 4 > _capacity * 3) {
      try {
        Rehash(_capacity ? _capacity * 2 : 16);
      } catch (...) {
        E::Destroy(ipEntry);
        throw;
      }
    }
    Place({iHash, ipEntry});
    ++_size;
    return *ipEntry;
  }

  // Removes and destroys the entry, which is in the table.
  void erase(E& ioEntry) {
    const std::size_t mask = _capacity - 1;
    std::size_t hole = NameHash(ioEntry.Key()) & mask;
    while (_slots[hole].entry != &ioEntry) hole = (hole + 1) & mask;
    // Entries after the hole move back into it while their own slot is not past it.
    for (std::size_t next = (hole + 1) & mask; _slots[next].entry; next = (next + 1) & mask) {
      const std::size_t home = _slots[next].hash & mask;
      if (((next - home) & mask) >= ((next - hole) & mask)) {
        _slots[hole] = _slots[next];
        hole = next;
      }
    }
    _slots[hole] = Slot();
    --_size;
    E::Destroy(&ioEntry);
  }

  void reserve(std::size_t iCount) {
    std::size_t capacity = _capacity ? _capacity : 16;
    while (iCount * 4 > capacity * 3) capacity *= 2;
    if (capacity != _capacity) Rehash(capacity);
  }

  void clear() {
    // Entries lie anywhere in memory: the next ones are fetched while one is destroyed, far
    // enough ahead for memory to answer, both lines of each.
    constexpr std::size_t kAhead = 32;
    for (std::size_t i = 0; i < _capacity; ++i) {
      if (i + kAhead < _capacity && _slots[i + kAhead].entry) {
        const char* ahead = reinterpret_cast<const char*>(_slots[i + kAhead].entry);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
      }
      if (_slots[i].entry) E::Destroy(_slots[i].entry);
    }
    _slots.reset();
    _capacity = _size = 0;
  }

 private:
  // The hash beside the pointer spares a probe reading entries that are not the one.
  struct Slot {
    std::size_t hash = 0;
    E* entry = nullptr;
  };

 public:
  // Iterates as a map would: each item has the key as `first` and the entry as `second`.
  class iterator {
   public:
    iterator(const Slot* iSlot, const Slot* iEnd) : _slot(iSlot), _end(iEnd) { Skip(); }
    std::pair<std::string_view, E&> operator*() const {
      return {_slot->entry->Key(), *_slot->entry};
    }
    iterator& operator++() {
      ++_slot;
      Skip();
      return *this;
    }
    bool operator!=(const iterator& iOther) const { return _slot != iOther._slot; }

   private:
    void Skip() {
      while (_slot != _end && !_slot->entry) ++_slot;
    }
    const Slot* _slot;
    const Slot* _end;
  };
  iterator begin() const { return iterator(_slots.get(), _slots.get() + _capacity); }
  iterator end() const { return iterator(_slots.get() + _capacity, _slots.get() + _capacity); }

 private:
  void Place(const Slot& iSlot) {
    const std::size_t mask = _capacity - 1;
    std::size_t i = iSlot.hash & mask;
    while (_slots[i].entry) i = (i + 1) & mask;
    _slots[i] = iSlot;
  }
  // The new slots are made first, so a table that cannot grow stays as it was.
  void Rehash(std::size_t iCapacity) {
    std::unique_ptr<Slot[]> old(new Slot[iCapacity]);
    old.swap(_slots);
    const std::size_t oldCapacity = _capacity;
    _capacity = iCapacity;
    for (std::size_t i = 0; i < oldCapacity; ++i)
      if (old[i].entry) Place(old[i]);
  }

  std::unique_ptr<Slot[]> _slots;
  std::size_t _capacity = 0;
  std::size_t _size = 0;
};

}  // namespace zor::settings
