/*
 * Puts a header in front of every malloc block and hands out the address just behind it, so
 * stepping back one header from a block finds its size and list neighbours. Link and Unlink keep
 * the list, the byte total and the block count in step, and every allocation, move and release
 * goes through them.
 */
#include "ESHeapMemory.h"

#include <cstdint>
#include <cstdlib>

namespace ES {

ESHeapMemory::~ESHeapMemory() {
  FreeAll();
}

void ESHeapMemory::Link(Header* ip) {
  ip->pPrev = nullptr;
  ip->pNext = _pFirst;
  if (_pFirst) _pFirst->pPrev = ip;
  _pFirst = ip;
  _iUsed += ip->size;
  ++_iBlocks;
}

void ESHeapMemory::Unlink(Header* ip) {
  if (ip->pPrev) ip->pPrev->pNext = ip->pNext;
  if (ip->pNext) ip->pNext->pPrev = ip->pPrev;
  if (_pFirst == ip) _pFirst = ip->pNext;
  _iUsed -= ip->size;
  --_iBlocks;
}

void* ESHeapMemory::Allocate(size_t iSize) {
  // The second test keeps header plus size from wrapping round to a small number.
  if (!Fits(iSize) || iSize > SIZE_MAX - sizeof(Header)) return nullptr;
  Header* header = static_cast<Header*>(std::malloc(sizeof(Header) + iSize));
  if (!header) return nullptr;
  header->size = iSize;
  Link(header);
  return header + 1;
}

void* ESHeapMemory::Reallocate(void* ipBlock, size_t iSize) {
  if (!ipBlock) return Allocate(iSize);
  if (iSize == 0) {
    Free(ipBlock);
    return nullptr;
  }
  Header* header = static_cast<Header*>(ipBlock) - 1;
  // Only the growth is charged: with a limit of 100 and 90 used, a block of 40 may grow to 50 but
  // not to 51.
  if (iSize > header->size && !Fits(iSize - header->size)) return nullptr;
  if (iSize > SIZE_MAX - sizeof(Header)) return nullptr;
  // The block may move, so it leaves the list first; on failure the old block stays valid.
  Unlink(header);
  Header* moved = static_cast<Header*>(std::realloc(header, sizeof(Header) + iSize));
  if (!moved) {
    Link(header);
    return nullptr;
  }
  moved->size = iSize;
  Link(moved);
  return moved + 1;
}

void ESHeapMemory::Free(void* ipBlock) {
  if (!ipBlock) return;
  Header* header = static_cast<Header*>(ipBlock) - 1;
  Unlink(header);
  std::free(header);
}

void ESHeapMemory::FreeAll() {
  while (_pFirst) {
    Header* header = _pFirst;
    Unlink(header);
    std::free(header);
  }
}

}  // namespace ES
