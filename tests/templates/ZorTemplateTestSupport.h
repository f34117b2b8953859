#pragma once

// Fixture and classes of the template tests: a fresh resource directory for sheets and catalogs,
// a capturing check sink, a panel component and a row data object with properties of each kind
// of setter and handlers that record their calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZorCheck.h"
#include "ZorListVal.h"
#include "ZorSYPEvent.h"
#include "ZorTestEnvironment.h"
#include "ZorUnicodeString.h"
#include "ZorVidCtl.h"

// What the test classes' setters and handlers did, kept outside the objects so that a test can
// tell that nothing ran after an object died.
struct ZorTstCalls {
  int titleSets = 0;
  int echoSets = 0;
  int pressed = 0;
  int removed = 0;
  int templateDataUpdated = 0;
  ZorBaseUnknown* lastSender = nullptr;
  ZorBaseUnknown* lastOrigin = nullptr;
  static ZorTstCalls& Get();
};

class ZorTstPanelVID : public ZorVidCtl {
  ZorDeclareClass;

 public:
  ZorTstPanelVID();
  ~ZorTstPanelVID() override;

  // Compares, stores, announces.
  const ZorUnicodeString& GetTitle() const { return _sTitle; }
  void SetTitle(const ZorUnicodeString& iTitle);
  int GetFlag() const { return _iFlag; }
  void SetFlag(int iFlag);
  // Stores and announces without comparing.
  const ZorUnicodeString& GetEcho() const { return _sEcho; }
  void SetEcho(const ZorUnicodeString& iEcho);
  // LoopB is derived into LoopA: setting B announces A.
  const ZorUnicodeString& GetLoopA() const { return _sLoopA; }
  void SetLoopA(const ZorUnicodeString& iText);
  void SetLoopB(const ZorUnicodeString& iText);
  // Keeps at most 10, then compares, stores, announces.
  int GetLimited() const { return _iLimited; }
  void SetLimited(int iValue);
  int GetCount() const { return 7; }
  ZorListVal<ZorString> GetKeys() const;

  void CB_Pressed(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);

  // ZorVidCtl:
  void TemplateDataUpdated() override;
  ZorString GetResourceFilename(int i) const override;

  bool consumePresses = false;
  ZorVidCtl* pNamedField = nullptr;  // the template child "field"; not owned

 private:
  ZorUnicodeString _sTitle;
  int _iFlag = 0;
  ZorUnicodeString _sEcho;
  ZorUnicodeString _sLoopA;
  int _iLimited = 0;
};
ZorDeclareReferences(ZorTstPanelVID);

// Components that choose a style of their own in the constructor, "Std" of the sheet named after
// them ("Self.sypstyle" for ZorTstSelfVID); the eager one also builds it there.
class ZorTstStyledVID : public ZorVidCtl {
 protected:
  explicit ZorTstStyledVID(const char* iSheet, bool iEager = false);
};
class ZorTstSelfVID : public ZorTstStyledVID {
  ZorDeclareClass;

 public:
  ZorTstSelfVID() : ZorTstStyledVID("Self.sypstyle") {}
};
class ZorTstPingVID : public ZorTstStyledVID {
  ZorDeclareClass;

 public:
  ZorTstPingVID() : ZorTstStyledVID("Ping.sypstyle") {}
};
class ZorTstPongVID : public ZorTstStyledVID {
  ZorDeclareClass;

 public:
  ZorTstPongVID() : ZorTstStyledVID("Pong.sypstyle") {}
};
class ZorTstEagerVID : public ZorTstStyledVID {
  ZorDeclareClass;

 public:
  ZorTstEagerVID() : ZorTstStyledVID("Eager.sypstyle", true) {}
};

class ZorTstDeepVID : public ZorTstStyledVID {
  ZorDeclareClass;

 public:
  ZorTstDeepVID() : ZorTstStyledVID("Deep.sypstyle") {}
};

// A row of a list: a data object, not a widget.
class ZorTstRowData : public ZorBaseUnknown {
  ZorDeclareClass;

 public:
  explicit ZorTstRowData(const char* iTitle = "") : _sTitle(iTitle) {}
  const ZorUnicodeString& GetTitle() const { return _sTitle; }
  void SetTitle(const ZorUnicodeString& iTitle);
  void CB_RemoveButtonPressed(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs);

 private:
  ZorUnicodeString _sTitle;
};
ZorDeclareReferences(ZorTstRowData);

// Points the resources at a fresh directory with stylesheets/ and msgcatalog/, and forgets the
// sheets and catalogs read before.
class ZorTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void WriteSheet(const std::string& iName, const std::string& iContent);
  void WriteCatalog(const std::string& iName, const std::string& iContent);
  // A panel styled with the style "Std" of the sheet, its template built.
  ZorTstPanelVID_var BuildPanel(const std::string& iSheet, const char* iStyle = "Std");

  ZorTempDir resources;
  ZorCheckCapture checks;

 private:
  std::string _savedPath;
  bool _hadPath = false;
};

// A sheet whose one style "Std" holds the given widgets.
std::string ZorStdSheet(const std::string& iWidgets);
