#pragma once

// Classes whose meta-classes the introspection tests declare through builders registered in a
// test module, as a loaded module's glue does.

#include <vector>

#include "ZorBaseUnknown.h"
#include "ZorLists.h"
#include "ZorSYPEvent.h"

class ZorTestGauge : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  static ZorSYPEvent* Poke();

  int GetLevel() const { return _level; }
  void SetLevel(int i) { _level = i; }
  unsigned char GetLocked() const { return _locked; }
  void SetLocked(unsigned char i) { _locked = i; }
  unsigned char GetShade() const { return _shade; }
  void SetShade(unsigned char i) { _shade = i; }
  unsigned int GetCount() const { return _count; }
  void SetCount(unsigned int i) { _count = i; }
  ZorUnicodeString GetTitle() const { return _title; }
  void SetTitle(const ZorUnicodeString& i) { _title = i; }
  const ZorString& GetId() const { return _id; }
  void SetId(const ZorString& i) { _id = i; }
  double GetRatio() const { return 0.25; }
  ZorListValZorString GetKeys() const { return _keys; }
  void SetKeys(const ZorListValZorString& i) { _keys = i; }
  // A new list for the caller.
  ZorListValZorString* NewKeys() const { return new ZorListValZorString(_keys); }
  ZorTestGauge* GetPeer() const { return _peer; }
  void SetPeer(ZorTestGauge* ip) { _peer = ip; }
  // One reference for the caller.
  ZorTestGauge* GetPeerAddRefd() const {
    if (_peer) _peer->AddRef();
    return _peer;
  }

  void CB_Poke(ZorBaseUnknown* ipSender, ZorSYPEventArgs*) { pokedBy.push_back(ipSender); }
  std::vector<ZorBaseUnknown*> pokedBy;

  int _level = 0;
  unsigned char _locked = 0;
  unsigned char _shade = 0;
  unsigned int _count = 0;
  ZorUnicodeString _title;
  ZorString _id;
  ZorListValZorString _keys;
  ZorVar<ZorTestGauge> _peer;
};

class ZorTestDial : public ZorTestGauge {
  ZorDeclareClass;

 public:
  double GetAngle() const { return _angle; }
  void SetAngle(double i) { _angle = i; }
  void CB_Turn(ZorBaseUnknown*, ZorSYPEventArgs*) { ++turns; }
  int turns = 0;
  double _angle = 0.0;
};

// Its builder is registered but never asked for before an instance exists.
class ZorTestLazy : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  int GetSize() const { return _size; }
  void SetSize(int i) { _size = i; }
  int _size = 0;
};

// No introspection at all.
class ZorTestPlain : public ZorBaseUnknown {
  ZorDeclareClass;
};

// A builder names another base than its C++ one.
class ZorTestMismatch : public ZorBaseUnknown {
  ZorDeclareClass;
};

const ZorMetaClass* ZorTestGaugeSYPMetaClassBuilder();
const ZorMetaClass* ZorTestDialSYPMetaClassBuilder();
// Registers the test module once.
void ZorRegisterIntrospectionTestModule();
