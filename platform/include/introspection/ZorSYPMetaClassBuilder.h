#pragma once

// Meta-class builders: the one place where a class declares, once, its factory, its base class
// name and its introspection tables (properties, events, event handlers).
//
// A module's glue (LocalGenerated/<Class>SYPIntro.cpp) fills the meta-class that the class's
// ZorImplementClass made, so the class dictionary and the object agree on one meta-class:
//
//   const ZorMetaClass* ZorDbsLegendTableLayoutVIDSYPMetaClassBuilder() {
//     using C = ZorDbsLegendTableLayoutVID;
//     return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
//       b.BaseClass("ZorVidCtlTweakerint")
//           .DefaultFactory<C>()
//           // the accessor returns the shared repository: the value adds its own reference
//           .ReadOnly("SettingRepository", "ZorSettingRepository", &C::GetSettingRepository)
//           // the accessor returns a new list, by value or as a new pointer the value deletes
//           .ReadOnly("TitleHeightSettingKeys", "ZorListOfZorString",
//                     &C::GetTitleHeightSettingKeys)
//           .BoolProperty("TitleHeightNoOverload", &C::GetTitleHeightNoOverload,
//                         &C::SetTitleHeightNoOverload)
//           .Property("TitleAlignment", "int", &C::GetTitleAlignment, &C::SetTitleAlignment)
//           .Property("TitleHeight", "ZorUnicodeString", &C::GetTitleHeight, &C::SetTitleHeight);
//     });
//   }
//
// Other members of the tables:
//
//   // a getter that hands out one AddRef'd reference: the value adopts it
//   b.ReadOnly("Chooser", "ZorPLMChooser", ZorSYPAdopt(&C::GetChooserAddRefd));
//   // an object setter receives the pointer, possibly null; an object of another class is
//   // reported and never reaches it
//   b.Property("Items", "ZorISYPCollection", &C::GetItems, &C::SetItems);
//   // accessors that are not member functions name the class explicitly
//   b.Property<C>("SettingKey", "ZorString",
//                 [](C&) { ZOR_CHECK_FAILED(""); return ZorString(); }, &C::SetSettingKey);
//   b.Event("Click", ZorVidEventFactory::NewEvent("Click", 1, ZorSYPEventArgs::MetaObject(),
//                                                  C::MetaObject()));
//   b.Handler("CB_ComponentSelect", &C::CB_ComponentSelect);
//
// A class known only by name uses BuildOnce("ZorDbuFlyoutSectionData", "DraftingBaseSettings",
// ...). A platform class declares its tables where it defines its meta-class, with
// ZorImplementSYPClass below instead of ZorImplementClass.
//
// Values reach setters converted to the setter's parameter type. A value that does not fit that
// type (a negative number for an unsigned parameter, 300 for an unsigned char) is reported and
// the setter is not called. A property marked "bool" hands its setter 0 or 1.

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "ZorBaseUnknown.h"
#include "ZorCheck.h"
#include "ZorExport.h"
#include "ZorListVal.h"
#include "ZorMetaClass.h"
#include "ZorSYPEvent.h"
#include "ZorSYPValue.h"

namespace zor_syp_detail {

// Counts the values that setters refused, so that the adapter can answer E_INVALIDARG for them.
ZOR_EXPORT void NoteRefusedValue();
ZOR_EXPORT unsigned long RefusedValues();

template <class T>
struct AlwaysFalse : std::false_type {};

template <class T>
struct IsZorVar : std::false_type {};
template <class T>
struct IsZorVar<ZorVar<T>> : std::true_type {
  using Pointee = T;
};

template <class P>
struct PointeeOf {
  using type = std::remove_pointer_t<P>;
};
template <class T>
struct PointeeOf<ZorVar<T>> {
  using type = T;
};

// The class of a member function pointer, or void for any other accessor.
template <class M>
struct MemberClass {
  using type = void;
};
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
  using type = C;
};
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) const> {
  using type = C;
};

// The parameter type of a one-parameter member setter.
template <class M>
struct SetterArg {
  using type = void;
};
template <class C, class R, class A>
struct SetterArg<R (C::*)(A)> {
  using type = A;
};

template <class G>
struct Adopting {
  G getter;
};
template <class G>
struct UnwrapAdopting {
  using type = G;
};
template <class G>
struct UnwrapAdopting<Adopting<G>> {
  using type = G;
};

template <class C, class Accessor>
using AccessorClass =
    std::conditional_t<std::is_void_v<C>, typename MemberClass<Accessor>::type, C>;

template <class T>
ZorBaseUnknown* AsBase(T* ip) {
  using U = std::remove_cv_t<T>;
  U* p = const_cast<U*>(ip);
  if constexpr (std::is_base_of_v<ZorBaseUnknown, U>) {
    return p;
  } else {
    static_assert(std::is_polymorphic_v<U>, "an object property needs a polymorphic type");
    return dynamic_cast<ZorBaseUnknown*>(p);
  }
}

// Turns an accessor's result into a value.
template <class R>
ZorSYPValue Box(R&& iResult) {
  using D = std::decay_t<R>;
  if constexpr (std::is_same_v<D, ZorSYPValue>) {
    return iResult;
  } else if constexpr (std::is_same_v<D, bool>) {
    return ZorSYPValue(iResult ? 1 : 0);
  } else if constexpr (std::is_integral_v<D> && sizeof(D) < sizeof(int)) {
    return ZorSYPValue(static_cast<int>(iResult));
  } else if constexpr (std::is_same_v<D, int> || std::is_same_v<D, unsigned int>) {
    return ZorSYPValue(iResult);
  } else if constexpr (std::is_floating_point_v<D>) {
    return ZorSYPValue(static_cast<double>(iResult));
  } else if constexpr (std::is_same_v<D, ZorString> || std::is_same_v<D, ZorUnicodeString> ||
                       std::is_same_v<D, ZorListVal<ZorString>>) {
    return ZorSYPValue(iResult);
  } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
    return ZorSYPValue(ZorString(iResult));
  } else if constexpr (std::is_same_v<D, ZorListVal<ZorString>*>) {
    // A list handed out by pointer is new and the caller's to delete.
    std::unique_ptr<ZorListVal<ZorString>> owned(iResult);
    return owned ? ZorSYPValue(*owned) : ZorSYPValue(ZorListVal<ZorString>());
  } else if constexpr (std::is_same_v<D, const ZorListVal<ZorString>*>) {
    return iResult ? ZorSYPValue(*iResult) : ZorSYPValue(ZorListVal<ZorString>());
  } else if constexpr (IsZorVar<D>::value) {
    return ZorSYPValue(AsBase(iResult.Get()));
  } else if constexpr (std::is_pointer_v<D>) {
    return ZorSYPValue(AsBase(iResult));
  } else {
    static_assert(AlwaysFalse<D>::value, "no property value for this accessor result type");
    return ZorSYPValue();
  }
}

// Converts a value into a setter's parameter; false when it does not fit.
template <class D>
bool Unbox(const ZorSYPValue& iValue, bool iIsBool, D& oArg) {
  bool ok = false;
  if constexpr (std::is_same_v<D, ZorSYPValue>) {
    oArg = iValue;
    ok = true;
  } else if constexpr (std::is_same_v<D, bool>) {
    oArg = iValue.ToInt(&ok) != 0;
  } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D> && sizeof(D) <= sizeof(int)) {
    int v = iValue.ToInt(&ok);
    if (iIsBool && v != 0) v = 1;
    ok = ok && v >= std::numeric_limits<D>::min() && v <= std::numeric_limits<D>::max();
    if (ok) oArg = static_cast<D>(v);
  } else if constexpr (std::is_integral_v<D> && std::is_unsigned_v<D> &&
                       sizeof(D) <= sizeof(unsigned int)) {
    unsigned int v = 0;
    if (iIsBool) {
      v = iValue.ToInt(&ok) != 0 ? 1u : 0u;
    } else {
      v = iValue.ToUnsigned(&ok);
    }
    ok = ok && v <= std::numeric_limits<D>::max();
    if (ok) oArg = static_cast<D>(v);
  } else if constexpr (std::is_floating_point_v<D>) {
    oArg = static_cast<D>(iValue.ToDouble(&ok));
  } else if constexpr (std::is_same_v<D, ZorString>) {
    oArg = iValue.ToString(&ok);
  } else if constexpr (std::is_same_v<D, ZorUnicodeString>) {
    oArg = iValue.ToUnicodeString(&ok);
  } else if constexpr (std::is_same_v<D, ZorListVal<ZorString>>) {
    oArg = iValue.ToStringList(&ok);
  } else if constexpr (std::is_pointer_v<D> || IsZorVar<D>::value) {
    using U = std::remove_cv_t<typename PointeeOf<D>::type>;
    ZorBaseUnknown* object = iValue.ToObject(&ok);
    U* typed = nullptr;
    if (ok && object) {
      typed = dynamic_cast<U*>(object);
      ok = typed != nullptr;
    }
    if (ok) oArg = typed;
  } else {
    static_assert(AlwaysFalse<D>::value, "no property value converts to this setter parameter");
  }
  return ok;
}

// The object an accessor declared for class C serves, or null with a report.
template <class C>
C* Self(ZorBaseUnknown& iObject, const std::string& iProperty) {
  C* self = dynamic_cast<C*>(&iObject);
  if (!self)
    ZOR_ERROR("member \"" + iProperty + "\" cannot serve an object of class " +
              iObject.ClassName());
  return self;
}

template <class C, class G>
std::function<ZorSYPValue(ZorBaseUnknown&)> MakeGetter(std::string iName, ZorSYPValue::Kind iKind,
                                                       G iGetter) {
  return [name = std::move(iName), iKind, iGetter](ZorBaseUnknown& iObject) -> ZorSYPValue {
    C* self = Self<C>(iObject, name);
    if (!self) return ZorSYPValue();
    ZorSYPValue value = Box(std::invoke(iGetter, *self));
    // A getter of another C++ type than the declared one (an unsigned char flag for an "int")
    // still answers the declared kind.
    ZorSYPValue declared;
    if (value.GetKind() != iKind && iKind != ZorSYPValue::Kind::Object &&
        value.ConvertTo(iKind, declared))
      return declared;
    return value;
  };
}

template <class C, class G>
std::function<ZorSYPValue(ZorBaseUnknown&)> MakeGetter(std::string iName, ZorSYPValue::Kind,
                                                       Adopting<G> iGetter) {
  return [name = std::move(iName), getter = iGetter.getter](ZorBaseUnknown& iObject) {
    C* self = Self<C>(iObject, name);
    if (!self) return ZorSYPValue();
    auto handedOut = std::invoke(getter, *self);
    static_assert(std::is_pointer_v<decltype(handedOut)>, "only a pointer can be adopted");
    ZorSYPValue value = Box(handedOut);  // the value counts its own reference
    if (handedOut) AsBase(handedOut)->Release();
    return value;
  };
}

template <class C, class S>
std::function<void(ZorBaseUnknown&, const ZorSYPValue&)> MakeSetter(std::string iName, bool iIsBool,
                                                                    S iSetter) {
  if constexpr (std::is_member_function_pointer_v<S>) {
    using D = std::decay_t<typename SetterArg<S>::type>;
    static_assert(!std::is_void_v<D>, "a member setter takes exactly one parameter");
    return [name = std::move(iName), iIsBool, iSetter](ZorBaseUnknown& iObject,
                                                       const ZorSYPValue& iValue) {
      C* self = Self<C>(iObject, name);
      if (!self) return;
      D arg{};
      if (!Unbox(iValue, iIsBool, arg)) {
        ZOR_ERROR("value refused for property \"" + name + "\" of class " + iObject.ClassName() +
                  ": it does not fit the setter");
        NoteRefusedValue();
        return;
      }
      (self->*iSetter)(arg);
    };
  } else {
    static_assert(std::is_invocable_v<S, C&, const ZorSYPValue&>,
                  "a setter that is not a member function takes (C&, const ZorSYPValue&)");
    return [name = std::move(iName), iSetter](ZorBaseUnknown& iObject, const ZorSYPValue& iValue) {
      if (C* self = Self<C>(iObject, name)) std::invoke(iSetter, *self, iValue);
    };
  }
}

}  // namespace zor_syp_detail

// Wraps a getter that hands out one reference the caller must release.
template <class G>
zor_syp_detail::Adopting<G> ZorSYPAdopt(G iGetter) {
  return {iGetter};
}

class ZOR_EXPORT ZorSYPMetaClassBuilder {
 public:
  // What a class declares through the builder, run once.
  typedef std::function<void(ZorSYPMetaClassBuilder&)> Declaration;

  // Runs iDeclare on ipMeta the first time only; every call answers ipMeta. A declaration that
  // looks its own class up again (through the class dictionary, say) gets the meta-class as it
  // stands instead of a second run.
  static const ZorMetaClass* BuildOnce(const ZorMetaClass* ipMeta, const Declaration& iDeclare);
  // The same for a class known only by name, interned in the framework on first call.
  static const ZorMetaClass* BuildOnce(const char* iClassName, const char* iFramework,
                                       const Declaration& iDeclare);

  explicit ZorSYPMetaClassBuilder(ZorMetaClass& ioMeta) : _meta(ioMeta) {}
  // The meta-class being filled.
  const ZorMetaClass& MetaClass() const { return _meta; }

  // The base class by name, for a class without a C++ base meta-class; a name that contradicts
  // the C++ base is reported and ignored.
  ZorSYPMetaClassBuilder& BaseClass(const char* iBaseName);
  // The function that creates an instance by class name, given or made by DefaultFactory<C>()
  // (new C); both answer the builder.
  ZorSYPMetaClassBuilder& Factory(ZorFactoryFunction iFactory);
  template <class C>
  ZorSYPMetaClassBuilder& DefaultFactory() {
    static_assert(std::is_base_of_v<ZorBaseUnknown, C>, "a factory makes ZorBaseUnknown objects");
    return Factory([]() -> ZorBaseUnknown* { return new C; });
  }

  // A property with a getter and, unless the setter is nullptr, a setter. Accessors are member
  // functions (of this class or a base) or callables taking C&, the class then given as
  // Property<C>(...); a callable setter takes (C&, const ZorSYPValue&).
  template <class C = void, class G, class S = std::nullptr_t>
  ZorSYPMetaClassBuilder& Property(const char* iName, const char* iTypeName, G iGetter,
                                   S iSetter = nullptr) {
    return Declare<C>(iName, iTypeName, false, iGetter, iSetter);
  }
  template <class C = void, class G>
  // A property without a setter.
  ZorSYPMetaClassBuilder& ReadOnly(const char* iName, const char* iTypeName, G iGetter) {
    return Declare<C>(iName, iTypeName, false, iGetter, nullptr);
  }
  // An "int" carrying 0 or 1, marked "bool"; typically unsigned char or int accessors.
  template <class C = void, class G, class S = std::nullptr_t>
  ZorSYPMetaClassBuilder& BoolProperty(const char* iName, G iGetter, S iSetter = nullptr) {
    return Declare<C>(iName, "int", true, iGetter, iSetter);
  }
  template <class C = void, class G>
  // A "bool" property without a setter.
  ZorSYPMetaClassBuilder& BoolReadOnly(const char* iName, G iGetter) {
    return Declare<C>(iName, "int", true, iGetter, nullptr);
  }
  // A property made by hand. A name the class already declares is reported; the first stays.
  ZorSYPMetaClassBuilder& AddProperty(ZorSYPPropertyInfo iInfo);

  // An event the class raises, made by the event factory.
  ZorSYPMetaClassBuilder& Event(const char* iName, ZorSYPEvent* ipEvent);

  template <class C>
  // A member function that style sheets may route events to, by name.
  ZorSYPMetaClassBuilder& Handler(const char* iName,
                                  void (C::*iMethod)(ZorBaseUnknown*, ZorSYPEventArgs*)) {
    if (!ZOR_CHECK(iMethod != nullptr)) return *this;
    std::string name = iName ? iName : "";
    return AddHandler({name, [name, iMethod](ZorBaseUnknown& iReceiver, ZorBaseUnknown* ipSender,
                                             ZorSYPEventArgs* ipArgs) {
                         if (C* self = zor_syp_detail::Self<C>(iReceiver, name))
                           (self->*iMethod)(ipSender, ipArgs);
                       }});
  }
  // A handler given as a ready table entry.
  ZorSYPMetaClassBuilder& AddHandler(ZorSYPHandlerInfo iInfo);

 private:
  template <class C, class G, class S>
  ZorSYPMetaClassBuilder& Declare(const char* iName, const char* iTypeName, bool iIsBool, G iGetter,
                                  S iSetter) {
    ZorSYPPropertyInfo info;
    info.name = iName ? iName : "";
    info.typeName = iTypeName ? iTypeName : "";
    info.isBool = iIsBool;
    if constexpr (!std::is_null_pointer_v<G>) {
      using GC = zor_syp_detail::AccessorClass<C, typename zor_syp_detail::UnwrapAdopting<G>::type>;
      static_assert(!std::is_void_v<GC>, "name the class: Property<C>(...)");
      info.getter = zor_syp_detail::MakeGetter<GC>(
          info.name, ZorSYPValue::KindOfTypeName(info.typeName.c_str()), iGetter);
    }
    if constexpr (!std::is_null_pointer_v<S>) {
      using SC = zor_syp_detail::AccessorClass<C, S>;
      static_assert(!std::is_void_v<SC>, "name the class: Property<C>(...)");
      info.setter = zor_syp_detail::MakeSetter<SC>(info.name, iIsBool, iSetter);
    }
    return AddProperty(std::move(info));
  }
  ZorMetaClass& _meta;
};

// Defines the meta-class operations of a platform class, as ZorImplementClass does, and fills its
// tables on first use with the body that follows:
//
//   ZorImplementSYPClass(ZorVidCtl, ZorBaseUnknown, "System", builder) {
//     builder.DefaultFactory<ZorVidCtl>().Property("Name", "ZorString", ...);
//   }
#define ZorImplementSYPClass(Class, BaseClass, Framework, builder)                            \
  static void zorSYPDeclare_##Class(ZorSYPMetaClassBuilder& builder);                         \
  const ZorMetaClass* Class::MetaObject() {                                                   \
    static const ZorMetaClass* meta =                                                         \
        ZorMetaClass::Intern(#Class, &BaseClass::MetaObject, Framework);                      \
    static bool declared = false; /* a flag, not a static: the body may ask for MetaObject */ \
    if (!declared) {                                                                          \
      declared = true;                                                                        \
      ZorSYPMetaClassBuilder::BuildOnce(meta, &zorSYPDeclare_##Class);                        \
    }                                                                                         \
    return meta;                                                                              \
  }                                                                                           \
  const ZorMetaClass* Class::GetMetaObject() const {                                          \
    return Class::MetaObject();                                                               \
  }                                                                                           \
  static const ZorMetaClassRegistrar zorMetaClassRegistrar_##Class(&Class::MetaObject);       \
  static void zorSYPDeclare_##Class(ZorSYPMetaClassBuilder& builder)
