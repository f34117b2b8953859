#pragma once

// Knowledge types and parameters, as the PLM object chooser takes its scope: a type names the
// kind of object offered, a parameter an attribute value the objects must have.
//
// The known types are those the platform's PLM objects use ("DIFStandardRep" for drafting
// standards, "OskRepReference" for representation references, such as drawing templates) and
// any type registered since.

#include <string>

#include "ZorBaseUnknown.h"
#include "ZorExport.h"
#include "ZorString.h"
#include "ZorUnicodeString.h"

// A knowledge type, known by name.
class ZOR_EXPORT ZorIType : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  explicit ZorIType(const ZorString& iName);
  ~ZorIType() override;
  // The type's name.
  const ZorString& GetName() const { return _sName; }

 private:
  ZorString _sName;
};
ZorDeclareReferences(ZorIType);

// A named value. The user access flag (1: the user may see the value) is kept for the chooser.
class ZOR_EXPORT ZorICkeParm : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  ZorICkeParm(const ZorString& iName, const ZorUnicodeString& iValue);
  ~ZorICkeParm() override;
  // The parameter's name and its value as text; one each.
  const ZorString& GetName() const { return _sName; }
  const ZorUnicodeString& GetValue() const { return _sValue; }
  // The user-access flag; stored only. Both the setter and its getter.
  void SetUserAccess(int iFlag) { _iUserAccess = iFlag; }
  int GetUserAccess() const { return _iUserAccess; }

 private:
  ZorString _sName;
  ZorUnicodeString _sValue;
  int _iUserAccess = 0;
};
ZorDeclareReferences(ZorICkeParm);

// Makes knowledge parameters.
class ZOR_EXPORT ZorICkeParmFactory : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  ~ZorICkeParmFactory() override;
  // A new text parameter; the reference belongs to the caller.
  ZorICkeParm_var CreateString(const ZorString& iName, const ZorUnicodeString& iValue);
};
ZorDeclareReferences(ZorICkeParmFactory);

// The knowledge types known to the process, by name.
class ZOR_EXPORT ZorCkeTypeProtectedServices {
 public:
  // S_OK and the type, or E_FAIL and null for a name that is no known type.
  static HRESULT RetrieveKnowledgeType(const ZorString& iTypeName, ZorIType_var& oType);
  // Makes a type of that name known; a known name is left as it is.
  static void RegisterKnowledgeType(const ZorString& iTypeName);
};

// The process's knowledge environment.
class ZOR_EXPORT ZorCkeGlobalFunctions {
 public:
  // Prepares the parameter factory; cheap after the first call.
  static void InitializeLiteralsEnvironment();
  // The process's factory of volatile parameters (not counted for the caller); null before
  // InitializeLiteralsEnvironment.
  static ZorICkeParmFactory* GetVolatileFactory();
};
