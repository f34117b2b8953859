#pragma once

// Memory for the entries a load makes: given out one piece after the other from large blocks
// and freed all at once, so that loading a large file costs a few allocations and the next
// load frees them in a few calls, instead of one allocation and one free per key. A piece is
// never freed alone; an entry forgotten before the next load leaves its piece unused until then.

#include <cstddef>
#include <memory>
#include <vector>

namespace zor::settings {

class Pool {
 public:
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // iBytes, aligned for any type.
  void* Allocate(std::size_t iBytes) {
    constexpr std::size_t kAlign = alignof(std::max_align_t);
    iBytes = (iBytes + kAlign - 1) & ~(kAlign - 1);
    if (iBytes > _left) {
      // A large piece gets a block of its own, so the block being filled stays in use.
      if (iBytes > kBlockBytes / 4) {
        _blocks.emplace_back(new Piece[iBytes / sizeof(Piece)]);
        return _blocks.back().get();
      }
      _blocks.emplace_back(new Piece[kBlockBytes / sizeof(Piece)]);
      _next = reinterpret_cast<char*>(_blocks.back().get());
      _left = kBlockBytes;
    }
    void* piece = _next;
    _next += iBytes;
    _left -= iBytes;
    return piece;
  }

  void Clear() {
    _blocks.clear();
    _next = nullptr;
    _left = 0;
  }

 private:
  struct alignas(std::max_align_t) Piece {
    unsigned char bytes[alignof(std::max_align_t)];
  };
  static constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

  std::vector<std::unique_ptr<Piece[]>> _blocks;
  char* _next = nullptr;
  std::size_t _left = 0;
};

}  // namespace zor::settings
