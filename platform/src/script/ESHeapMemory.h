#pragma once

// The memory of one Duktape heap: every block is counted against a limit and linked into a
// list, so the kernel knows what the heap holds and can free all of it without the engine's
// help after a fatal engine error.

#include <cstddef>

namespace ES {

class ESHeapMemory {
 public:
  ESHeapMemory() = default;
  ~ESHeapMemory();
  ESHeapMemory(const ESHeapMemory&) = delete;
  ESHeapMemory& operator=(const ESHeapMemory&) = delete;

  // 0 for no limit.
  void SetLimit(size_t iBytes) { _iLimit = iBytes; }
  size_t Limit() const { return _iLimit; }
  size_t Used() const { return _iUsed; }
  size_t BlockCount() const { return _iBlocks; }

  // Duktape's allocator interface: null on failure or past the limit. A size of 0 frees (in
  // Reallocate) or answers a unique block (in Allocate).
  void* Allocate(size_t iSize);
  void* Reallocate(void* ipBlock, size_t iSize);
  void Free(void* ipBlock);
  // The size asked for a block of this heap; 0 for null.
  static size_t SizeOf(const void* ipBlock) {
    return ipBlock ? (static_cast<const Header*>(ipBlock) - 1)->size : 0;
  }

  // Frees every block still held.
  void FreeAll();

 private:
  struct alignas(alignof(std::max_align_t)) Header {
    Header* pPrev;
    Header* pNext;
    size_t size;
  };
  bool Fits(size_t iGrowth) const {
    return !_iLimit || (_iUsed <= _iLimit && iGrowth <= _iLimit - _iUsed);
  }
  void Link(Header* ip);
  void Unlink(Header* ip);

  Header* _pFirst = nullptr;
  size_t _iUsed = 0;
  size_t _iBlocks = 0;
  size_t _iLimit = 0;
};

}  // namespace ES
