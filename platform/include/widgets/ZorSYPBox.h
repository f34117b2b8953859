#pragma once

// Boxes: small value types (points, vectors, colours) carried by introspection as objects. The
// box's class name is the value type's name, so a property declared with the type name
// "ZorMathPoint2Df" carries a ZorSYPBox<ZorMathPoint2Df>.
//
//   b.Property<C>("PopupDimension", "ZorMathPoint2Df",
//                 [](C& c) { return ZorSYPBoxValue(c.GetPopupDimension()); },
//                 [](C& c, const ZorSYPValue& v) {
//                   ZorMathPoint2Df d;
//                   if (ZorSYPUnboxValue(v, d)) c.SetPopupDimension(d);
//                 });

#include <string>

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorMath2D.h"
#include "ZorSYPValue.h"
#include "ZorVidColor.h"

template <class T>
// A value of type T carried as an object.
class ZorSYPBox : public ZorBaseUnknown {
 public:
  explicit ZorSYPBox(const T& iValue) : _value(iValue) {}
  // The box's meta-class, named after T, for this box and each of its instances.
  static const ZorMetaClass* MetaObject();
  const ZorMetaClass* GetMetaObject() const override { return MetaObject(); }
  // The value carried.
  const T& GetValue() const { return _value; }

 private:
  T _value;
};

template <>
// The meta-class of each box the platform offers, defined once in the platform library.
ZOR_EXPORT const ZorMetaClass* ZorSYPBox<ZorMathPoint2Df>::MetaObject();
template <>
ZOR_EXPORT const ZorMetaClass* ZorSYPBox<ZorMathVector2Df>::MetaObject();
template <>
ZOR_EXPORT const ZorMetaClass* ZorSYPBox<ZorVidColor>::MetaObject();

template <class T>
ZorSYPValue ZorSYPBoxValue(const T& iValue) {
  return ZorSYPValue(ZorAdopt<ZorBaseUnknown>(new ZorSYPBox<T>(iValue)));
}

// False, with oValue untouched, when the value holds no box of T.
template <class T>
bool ZorSYPUnboxValue(const ZorSYPValue& iValue, T& oValue) {
  bool ok = false;
  ZorBaseUnknown* object = iValue.ToObject(&ok);
  // Compared by meta-class, not dynamic_cast: the box may come from another library.
  if (!ok || !object || object->GetMetaObject() != ZorSYPBox<T>::MetaObject()) return false;
  oValue = static_cast<ZorSYPBox<T>*>(object)->GetValue();
  return true;
}

// Texts of boxed values as style sheets write them and the host prints them: "120 24" for a
// point or a vector, "#rrggbbaa" (or "#rrggbb", alpha 255) for a colour. Parsing is strict:
// false for anything else.
ZOR_EXPORT bool ZorSYPParseBox(const std::string& iTypeName, const std::string& iText,
                               ZorSYPValue& oValue);
// The text of a boxed value, or "" when the value holds no known box.
ZOR_EXPORT std::string ZorSYPFormatBox(const ZorSYPValue& iValue);
// True for the type names of known boxes.
ZOR_EXPORT bool ZorSYPIsBoxType(const std::string& iTypeName);
