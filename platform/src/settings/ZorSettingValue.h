#pragma once

// The typed values a repository holds: every value is an array of one of five types, and always
// knows its type.
//
// A store holds thousands of values and most are one number or one short text, so a value takes
// 16 bytes: one number is held in place, more numbers in one block of them, and texts in one
// block of their end offsets followed by their bytes. Callers read and write through typed
// copies, never through the storage.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "ZorSettingPool.h"
#include "ZorString.h"
#include "ZorUnicodeString.h"

enum class ZorSettingType : unsigned char { Int = 0, Unsigned, Double, Text, Identifier };

template <class T>
struct ZorSettingTraits;
template <>
struct ZorSettingTraits<int> {
  static constexpr ZorSettingType kType = ZorSettingType::Int;
};
template <>
struct ZorSettingTraits<unsigned int> {
  static constexpr ZorSettingType kType = ZorSettingType::Unsigned;
};
template <>
struct ZorSettingTraits<double> {
  static constexpr ZorSettingType kType = ZorSettingType::Double;
};
template <>
struct ZorSettingTraits<ZorUnicodeString> {
  static constexpr ZorSettingType kType = ZorSettingType::Text;
};
template <>
struct ZorSettingTraits<ZorString> {
  static constexpr ZorSettingType kType = ZorSettingType::Identifier;
};

inline bool ZorSettingIsText(ZorSettingType iType) {
  return iType == ZorSettingType::Text || iType == ZorSettingType::Identifier;
}

class ZorSettingSlot;

class ZorSettingValue {
 public:
  // An empty array of the type.
  explicit ZorSettingValue(ZorSettingType iType = ZorSettingType::Int) noexcept : _type(iType) {}
  template <class T>
  ZorSettingValue(const T* iValues, int iCount) : _type(ZorSettingTraits<T>::kType) {
    Assign(iValues, iCount);
  }
  ZorSettingValue(const ZorSettingValue& iOther) : _type(iOther._type) { CopyFrom(iOther); }
  ZorSettingValue(ZorSettingValue&& iOther) noexcept : _type(iOther._type) { TakeFrom(iOther); }
  ZorSettingValue& operator=(const ZorSettingValue& iOther) {
    if (this != &iOther) {
      ZorSettingValue copy(iOther);
      *this = std::move(copy);
    }
    return *this;
  }
  ZorSettingValue& operator=(ZorSettingValue&& iOther) noexcept {
    if (this != &iOther) {
      Release();
      _type = iOther._type;
      TakeFrom(iOther);
    }
    return *this;
  }
  ~ZorSettingValue() { Release(); }

  ZorSettingType Type() const { return _type; }
  int Size() const { return static_cast<int>(_count); }

  // Elements; T is the type's own number type.
  template <class T>
  T NumberAt(int iIndex) const {
    return Numbers<T>()[iIndex];
  }
  // Elements of a text type.
  std::string_view TextAt(int iIndex) const {
    const std::uint32_t* ends = static_cast<const std::uint32_t*>(_u.block);
    const std::uint32_t begin = iIndex ? ends[iIndex - 1] : 0;
    return std::string_view(TextBytes() + begin, ends[iIndex] - begin);
  }

  // The first elements, at most iCount, copied out; the count copied. T is the type's own.
  template <class T>
  int CopyTo(T* oValues, int iCount) const {
    const int n = iCount < Size() ? iCount : Size();
    if constexpr (std::is_arithmetic_v<T>) {
      const T* values = Numbers<T>();
      for (int i = 0; i < n; ++i) oValues[i] = values[i];
    } else {
      for (int i = 0; i < n; ++i) oValues[i] = T(TextAt(i));
    }
    return n;
  }

  // Whether the value holds exactly those elements, of the type of T.
  template <class T>
  bool Equals(const T* iValues, int iCount) const {
    if (_type != ZorSettingTraits<T>::kType || Size() != iCount) return false;
    if constexpr (std::is_arithmetic_v<T>) {
      const T* values = Numbers<T>();
      for (int i = 0; i < iCount; ++i)
        if (!(values[i] == iValues[i])) return false;
    } else {
      for (int i = 0; i < iCount; ++i)
        if (TextAt(i) != std::string_view(iValues[i].Std())) return false;
    }
    return true;
  }

  // Makes the value hold those elements, of the type of T.
  template <class T>
  void Assign(const T* iValues, int iCount) {
    if constexpr (std::is_arithmetic_v<T>) {
      T* values = ResizeNumbers<T>(iCount);
      for (int i = 0; i < iCount; ++i) values[i] = iValues[i];
    } else {
      AssignTexts(ZorSettingTraits<T>::kType, iCount,
                  [iValues](int i) { return std::string_view(iValues[i].Std()); });
    }
  }

  // Makes the value iCount numbers of type T, unset, and gives them to be set.
  template <class T>
  T* ResizeNumbers(int iCount) {
    static_assert(std::is_arithmetic_v<T>);
    constexpr ZorSettingType type = ZorSettingTraits<T>::kType;
    const std::uint32_t count = static_cast<std::uint32_t>(iCount);
    if (_type != type || count != _count) {
      void* block = count > 1 ? ::operator new(sizeof(T) * count) : nullptr;
      Release();
      _type = type;
      _count = count;
      if (block) _u.block = block;
    }
    return MutableNumbers<T>();
  }

  // Makes the value iCount texts of iType, element i being iText(i) (a std::string_view). With
  // ipPool, the texts are held in its memory, which must outlive the value and every value it
  // is moved to: a load's values, which live in its entries.
  template <class Get>
  void AssignTexts(ZorSettingType iType, int iCount, Get&& iText,
                   zor::settings::Pool* ipPool = nullptr) {
    const std::uint32_t count = static_cast<std::uint32_t>(iCount);
    std::size_t bytes = 0;
    for (int i = 0; i < iCount; ++i) bytes += iText(i).size();
    bytes += sizeof(std::uint32_t) * count;
    void* block = !count ? nullptr : ipPool ? ipPool->Allocate(bytes) : ::operator new(bytes);
    std::uint32_t* ends = static_cast<std::uint32_t*>(block);
    char* out = reinterpret_cast<char*>(ends + count);
    std::uint32_t end = 0;
    for (int i = 0; i < iCount; ++i) {
      const std::string_view text = iText(i);
      if (!text.empty()) std::memcpy(out + end, text.data(), text.size());
      end += static_cast<std::uint32_t>(text.size());
      ends[i] = end;
    }
    Release();
    _type = iType;
    _count = count;
    _pooled = ipPool && block;
    if (block) _u.block = block;
  }

  // Calls iVisit with each element: an int, unsigned int or double, or a std::string_view of a
  // text.
  template <class Visit>
  void ForEach(Visit&& iVisit) const {
    switch (_type) {
      case ZorSettingType::Int:
        for (int i = 0; i < Size(); ++i) iVisit(NumberAt<int>(i));
        break;
      case ZorSettingType::Unsigned:
        for (int i = 0; i < Size(); ++i) iVisit(NumberAt<unsigned int>(i));
        break;
      case ZorSettingType::Double:
        for (int i = 0; i < Size(); ++i) iVisit(NumberAt<double>(i));
        break;
      case ZorSettingType::Text:
      case ZorSettingType::Identifier:
        for (int i = 0; i < Size(); ++i) iVisit(TextAt(i));
        break;
    }
  }

  friend bool operator==(const ZorSettingValue& iA, const ZorSettingValue& iB);
  friend bool operator!=(const ZorSettingValue& iA, const ZorSettingValue& iB) {
    return !(iA == iB);
  }

  // The most bytes the texts of one value may hold together.
  static constexpr std::size_t kMaxTextBytes = 0xFFFFFFFFu;

 private:
  friend class ZorSettingSlot;

  bool Inline() const { return ZorSettingIsText(_type) ? _count == 0 : _count <= 1; }
  void Release() noexcept {
    if (!Inline() && !_pooled) ::operator delete(_u.block);
    _count = 0;
    _pooled = false;
  }
  void TakeFrom(ZorSettingValue& ioOther) noexcept {
    _u = ioOther._u;
    _count = ioOther._count;
    _pooled = ioOther._pooled;
    ioOther._count = 0;
    ioOther._pooled = false;
  }
  void CopyFrom(const ZorSettingValue& iOther);
  const char* TextBytes() const {
    return reinterpret_cast<const char*>(static_cast<const std::uint32_t*>(_u.block) + _count);
  }
  template <class T>
  const T* Numbers() const {
    return const_cast<ZorSettingValue*>(this)->MutableNumbers<T>();
  }
  template <class T>
  T* MutableNumbers() {
    if (_count > 1) return static_cast<T*>(_u.block);
    if constexpr (std::is_same_v<T, int>)
      return &_u.integer;
    else if constexpr (std::is_same_v<T, unsigned int>)
      return &_u.unsignedInteger;
    else
      return &_u.number;
  }

  union Storage {
    int integer;
    unsigned int unsignedInteger;
    double number;
    void* block;
  } _u{};
  std::uint32_t _count = 0;
  ZorSettingType _type;
  // Belongs to whoever holds the value (see ZorSettingSlot); values never copy it.
  std::uint8_t _holder = 0;
  bool _pooled = false;  // the block is a pool's, freed with it
};

// What one layer holds of a key: a value or none, and whether the layer locks the key. As small
// as a value, and used like a std::optional of one.
class ZorSettingSlot {
 public:
  ZorSettingSlot() noexcept { _value._holder = kNone; }
  ZorSettingSlot(const ZorSettingSlot&) = delete;
  ZorSettingSlot& operator=(const ZorSettingSlot&) = delete;

  explicit operator bool() const { return !(_value._holder & kNone); }
  const ZorSettingValue& operator*() const { return _value; }
  ZorSettingValue& operator*() { return _value; }
  const ZorSettingValue* operator->() const { return &_value; }
  ZorSettingValue* operator->() { return &_value; }

  void reset() noexcept {
    _value.Release();
    _value._holder |= kNone;
  }
  ZorSettingSlot& operator=(ZorSettingValue&& iValue) noexcept {
    _value = std::move(iValue);
    _value._holder &= ~kNone;
    return *this;
  }
  template <class T>
  void emplace(const T* iValues, int iCount) {
    _value.Assign(iValues, iCount);
    _value._holder &= ~kNone;
  }

  bool Locked() const { return _value._holder & kLocked; }
  void SetLocked(bool iLocked) {
    _value._holder =
        static_cast<std::uint8_t>(iLocked ? _value._holder | kLocked : _value._holder & ~kLocked);
  }

 private:
  static constexpr std::uint8_t kNone = 1;
  static constexpr std::uint8_t kLocked = 2;
  ZorSettingValue _value;
};

// The slots of one key, one per layer: in place for up to two layers, the usual, in one block
// beyond.
class ZorSettingSlots {
 public:
  explicit ZorSettingSlots(std::size_t iLayers) : _size(static_cast<std::uint32_t>(iLayers)) {
    if (_size > kInline)
      _u.heap = new ZorSettingSlot[_size];
    else
      for (ZorSettingSlot& slot : _u.slots) new (&slot) ZorSettingSlot();
  }
  ZorSettingSlots(const ZorSettingSlots&) = delete;
  ZorSettingSlots& operator=(const ZorSettingSlots&) = delete;
  ~ZorSettingSlots() {
    if (_size > kInline) {
      delete[] _u.heap;
    } else {
      for (ZorSettingSlot& slot : _u.slots) slot.~ZorSettingSlot();
    }
  }

  std::size_t size() const { return _size; }
  ZorSettingSlot& operator[](std::size_t iLayer) { return begin()[iLayer]; }
  const ZorSettingSlot& operator[](std::size_t iLayer) const { return begin()[iLayer]; }
  ZorSettingSlot* begin() { return _size > kInline ? _u.heap : _u.slots; }
  ZorSettingSlot* end() { return begin() + _size; }
  const ZorSettingSlot* begin() const { return _size > kInline ? _u.heap : _u.slots; }
  const ZorSettingSlot* end() const { return begin() + _size; }

 private:
  static constexpr std::size_t kInline = 2;
  union Storage {
    Storage() {}
    ~Storage() {}
    ZorSettingSlot slots[kInline];
    ZorSettingSlot* heap;
  } _u;
  std::uint32_t _size;
};

// The names used in declaration and settings files: the C++ type a caller reads with.
const char* ZorSettingTypeName(ZorSettingType iType);
bool ZorSettingTypeFromName(std::string_view iName, ZorSettingType& oType);

bool ZorIsValidUtf8(std::string_view iText);
