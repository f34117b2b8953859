/*
 * Registers the test components and the row data object with their properties and handlers, and
 * gives them setters that differ in when they announce a change. Setters and handlers record what
 * they did in one shared ZorTstCalls object, which the fixture resets before each test. The
 * fixture also points ZOR_RESOURCE_PATH at its own directory and clears both caches, so a test
 * writes its sheets and catalogs first and builds a panel from them afterwards. Teardown puts the
 * variable back and clears the caches again.
 */
#include "ZorTemplateTestSupport.h"

#include <stdlib.h>
#include <sys/stat.h>

#include "ZorMsgCatalog.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorSYPStyleSheet.h"

ZorImplementSYPClass(ZorTstPanelVID, ZorVidCtl, "Tests", builder) {
  using C = ZorTstPanelVID;
  // LoopB has no stored value, so its getter is a lambda that returns an empty string. Flag is an
  // int in C++ but is registered as a bool property.
  builder.DefaultFactory<C>()
      .Property("Title", "ZorUnicodeString", &C::GetTitle, &C::SetTitle)
      .BoolProperty("Flag", &C::GetFlag, &C::SetFlag)
      .Property("Echo", "ZorUnicodeString", &C::GetEcho, &C::SetEcho)
      .Property("LoopA", "ZorUnicodeString", &C::GetLoopA, &C::SetLoopA)
      .Property<C>(
          "LoopB", "ZorUnicodeString", [](C&) { return ZorUnicodeString(); }, &C::SetLoopB)
      .Property("Limited", "int", &C::GetLimited, &C::SetLimited)
      .ReadOnly("Count", "int", &C::GetCount)
      .ReadOnly("Keys", "ZorListOfZorString", &C::GetKeys)
      .Handler("CB_Pressed", &C::CB_Pressed);
}

ZorImplementSYPClass(ZorTstRowData, ZorBaseUnknown, "Tests", builder) {
  using C = ZorTstRowData;
  builder.DefaultFactory<C>()
      .Property("Title", "ZorUnicodeString", &C::GetTitle, &C::SetTitle)
      .Handler("CB_RemoveButtonPressed", &C::CB_RemoveButtonPressed);
}

ZorImplementSYPClass(ZorTstSelfVID, ZorVidCtl, "Tests", builder) {
  builder.DefaultFactory<ZorTstSelfVID>();
}
ZorImplementSYPClass(ZorTstPingVID, ZorVidCtl, "Tests", builder) {
  builder.DefaultFactory<ZorTstPingVID>();
}
ZorImplementSYPClass(ZorTstPongVID, ZorVidCtl, "Tests", builder) {
  builder.DefaultFactory<ZorTstPongVID>();
}
ZorImplementSYPClass(ZorTstEagerVID, ZorVidCtl, "Tests", builder) {
  builder.DefaultFactory<ZorTstEagerVID>();
}

ZorImplementSYPClass(ZorTstDeepVID, ZorVidCtl, "Tests", builder) {
  builder.DefaultFactory<ZorTstDeepVID>();
}

// The style has to be set before EnsureTemplate, which builds from it. An eager build runs inside
// this base constructor, so the derived constructor body has not run and virtual calls do not
// reach the derived class.
ZorTstStyledVID::ZorTstStyledVID(const char* iSheet, bool iEager) {
  SetCustomStyle(iSheet, "Std", "");
  if (iEager) EnsureTemplate();
}

ZorTstCalls& ZorTstCalls::Get() {
  // Created on first use and returned by reference, which lets SetUp reset all counters by
  // assigning a fresh object.
  static ZorTstCalls calls;
  return calls;
}

ZorTstPanelVID::ZorTstPanelVID() = default;

ZorTstPanelVID::~ZorTstPanelVID() = default;

void ZorTstPanelVID::SetTitle(const ZorUnicodeString& iTitle) {
  // Counted before the comparison: setting "A" twice gives two titleSets but one announcement.
  ++ZorTstCalls::Get().titleSets;
  if (_sTitle == iTitle) return;
  _sTitle = iTitle;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Title", 1);
}

void ZorTstPanelVID::SetFlag(int iFlag) {
  if (_iFlag == iFlag) return;
  _iFlag = iFlag;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Flag", 1);
}

// An equal text is announced too, so this setter does not end a round trip in which a listener
// writes the value back.
void ZorTstPanelVID::SetEcho(const ZorUnicodeString& iEcho) {
  ++ZorTstCalls::Get().echoSets;
  _sEcho = iEcho;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Echo", 1);
}

void ZorTstPanelVID::SetLoopA(const ZorUnicodeString& iText) {
  _sLoopA = iText;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "LoopA", 1);
}

// The text is dropped and _sLoopA stays unchanged; only the announcement of LoopA goes out.
void ZorTstPanelVID::SetLoopB(const ZorUnicodeString&) {
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "LoopA", 1);
}

void ZorTstPanelVID::SetLimited(int iValue) {
  // Limited before comparing: 15 is stored as 10 and announced, and a following 12 also becomes 10
  // and returns silently. There is no lower limit.
  const int value = iValue > 10 ? 10 : iValue;
  if (_iLimited == value) return;
  _iLimited = value;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Limited", 1);
}

ZorListVal<ZorString> ZorTstPanelVID::GetKeys() const {
  ZorListVal<ZorString> keys;
  keys.Append("A");
  return keys;
}

void ZorTstPanelVID::CB_Pressed(ZorBaseUnknown* ipSender, ZorSYPEventArgs* ipArgs) {
  ZorTstCalls& calls = ZorTstCalls::Get();
  ++calls.pressed;
  // Raw pointers, kept for comparing identity; they do not keep the objects alive.
  calls.lastSender = ipSender;
  calls.lastOrigin = ipArgs ? ipArgs->GetOrigin() : nullptr;
  if (consumePresses && ipArgs) ipArgs->Consume();
}

void ZorTstPanelVID::TemplateDataUpdated() {
  ++ZorTstCalls::Get().templateDataUpdated;
  pNamedField = TryRetrieveSypNamedObject("field");
}

// Index 0 and below name this class, and higher ones move down by one for the base: 1 asks
// ZorVidCtl for its 0.
ZorString ZorTstPanelVID::GetResourceFilename(int i) const {
  return i <= 0 ? ZorString("ZorTstPanelVID") : ZorVidCtl::GetResourceFilename(i - 1);
}

void ZorTstRowData::SetTitle(const ZorUnicodeString& iTitle) {
  if (_sTitle == iTitle) return;
  _sTitle = iTitle;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Title", 1);
}

void ZorTstRowData::CB_RemoveButtonPressed(ZorBaseUnknown* ipSender, ZorSYPEventArgs*) {
  ++ZorTstCalls::Get().removed;
  ZorTstCalls::Get().lastSender = ipSender;
}

void ZorTemplateTest::SetUp() {
  const char* path = getenv("ZOR_RESOURCE_PATH");
  // Tells an unset variable from an empty one, so that TearDown can unset it again. The text is
  // copied because the setenv below may invalidate the pointer from getenv.
  _hadPath = path != nullptr;
  if (path) _savedPath = path;
  mkdir(resources.File("stylesheets").c_str(), 0755);
  mkdir(resources.File("msgcatalog").c_str(), 0755);
  setenv("ZOR_RESOURCE_PATH", resources.Path().c_str(), 1);
  ZorSYPStyleSheet::ClearCache();
  ZorMsgCatalog::ClearCache();
  ZorTstCalls::Get() = ZorTstCalls();
  checks.Clear();
}

void ZorTemplateTest::TearDown() {
  // Done first, while the fixture's resource path still applies, so that no postponed destruction
  // carries over into a later test.
  ZorVidCtl::ProcessDelayedDestructions();
  if (_hadPath) {
    setenv("ZOR_RESOURCE_PATH", _savedPath.c_str(), 1);
  } else {
    unsetenv("ZOR_RESOURCE_PATH");
  }
  ZorSYPStyleSheet::ClearCache();
  ZorMsgCatalog::ClearCache();
}

void ZorTemplateTest::WriteSheet(const std::string& iName, const std::string& iContent) {
  ZorWriteFile(resources.File("stylesheets/" + iName), iContent);
}

// The extension is added here, so "menu" becomes msgcatalog/menu.zmsg, whereas WriteSheet expects
// the full file name.
void ZorTemplateTest::WriteCatalog(const std::string& iName, const std::string& iContent) {
  ZorWriteFile(resources.File("msgcatalog/" + iName + ".zmsg"), iContent);
}

ZorTstPanelVID_var ZorTemplateTest::BuildPanel(const std::string& iSheet, const char* iStyle) {
  ZorTstPanelVID_var panel = ZorAdopt(new ZorTstPanelVID);
  panel->SetCustomStyle(iSheet, iStyle, "");
  panel->EnsureTemplate();
  return panel;
}

// The widgets are inserted as they are, without escaping, so they must already be valid markup.
std::string ZorStdSheet(const std::string& iWidgets) {
  return "<StyleSheet>\n<Style Name=\"Std\">\n" + iWidgets + "\n</Style>\n</StyleSheet>\n";
}
