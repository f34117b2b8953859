#pragma once

// The check facility: a failed condition is reported with its source text, file and line,
// and execution goes on. Nothing is thrown.
//
//   if (!ZOR_CHECK_PTR(_pSetRep)) return;            // reports "_pSetRep"
//   if (!ZOR_CHECK(1 == rep->ReadAttr(k, &v))) ...   // reports "1 == rep->ReadAttr(k, &v)"
//   ZOR_CHECK_FAILED("");                             // reports a plain failure text
//
// Reports go to the installed sink: by default the error log (stderr, or the file named by
// ZorCheckFacility::SetLogFile). Tests install a ZorCheckCapture and assert the texts.

#include <string>
#include <vector>

#include "ZorExport.h"

enum class ZorCheckKind {
  NullPointer,     // a pointer that must not be null was null
  FalseCondition,  // a condition that must hold did not
  FailureText,     // an explicit failure with a text
  MissingHandler,  // an event handler the receiver lacks
  Assertion,       // an assertion line in the classic log format
  Error            // a platform error with a free text (bad file, bad input)
};

// One report of the check facility.
struct ZorCheckReport {
  // What failed.
  ZorCheckKind kind;
  std::string text;  // the condition's source text, the failure text or the log line
  // The source file and line of the check; one each.
  std::string file;
  int line;
};

// Where reports go: the error log by default, a capture in tests.
class ZOR_EXPORT ZorCheckSink {
 public:
  virtual ~ZorCheckSink() = default;
  // Receives one report.
  virtual void Report(const ZorCheckReport& iReport) = 0;
};

// The check facility: reports failed checks to the sink in force, and execution continues.
class ZOR_EXPORT ZorCheckFacility {
 public:
  // Installs a sink and returns the previous one; null restores the error log.
  static ZorCheckSink* SetSink(ZorCheckSink* ipSink);
  // Sends the default sink's lines to a file instead of stderr; empty name for stderr.
  static bool SetLogFile(const std::string& iPath);

  // Reports a failed check of that kind; the macros below call it.
  static void Report(ZorCheckKind iKind, const char* iText, const char* iFile, int iLine);
  // Formats ">> ASSERTION FAILED %.32s: %.40s [File: %.128s:%4d].<<" and reports it.
  static void AssertionFailed(const char* iWhat, const char* iText, const char* iFile, int iLine);
  // Reports a platform error (a corrupt file, a refused name) as free text.
  static void Error(const std::string& iText, const char* iFile, int iLine);

  // The log line of an assertion, as AssertionFailed writes it.
  static std::string FormatAssertion(const char* iWhat, const char* iText, const char* iFile,
                                     int iLine);
};

// Installs itself for its lifetime and records every report.
class ZOR_EXPORT ZorCheckCapture : public ZorCheckSink {
 public:
  ZorCheckCapture();
  ~ZorCheckCapture() override;
  ZorCheckCapture(const ZorCheckCapture&) = delete;
  ZorCheckCapture& operator=(const ZorCheckCapture&) = delete;

  void Report(const ZorCheckReport& iReport) override;

  // The reports received, in order.
  const std::vector<ZorCheckReport>& Reports() const { return _reports; }
  // The texts of all reports, in order.
  std::vector<std::string> Texts() const;
  // Whether a report's text is exactly that, or holds that part; one each.
  bool Contains(const std::string& iText) const;
  bool ContainsSubstring(const std::string& iPart) const;
  // Forgets the reports received.
  void Clear() { _reports.clear(); }

 private:
  std::vector<ZorCheckReport> _reports;
  ZorCheckSink* _pPrevious;
};

namespace zor_check_detail {
inline bool CheckPtr(const void* ip, const char* iText, const char* iFile, int iLine) {
  if (ip) return true;
  ZorCheckFacility::Report(ZorCheckKind::NullPointer, iText, iFile, iLine);
  return false;
}
inline bool Check(bool iCondition, const char* iText, const char* iFile, int iLine) {
  if (iCondition) return true;
  ZorCheckFacility::Report(ZorCheckKind::FalseCondition, iText, iFile, iLine);
  return false;
}
}  // namespace zor_check_detail

#define ZOR_CHECK_PTR(p) (zor_check_detail::CheckPtr((const void*)(p), #p, __FILE__, __LINE__))
#define ZOR_CHECK(cond) \
  (zor_check_detail::Check(static_cast<bool>(cond), #cond, __FILE__, __LINE__))
#define ZOR_CHECK_FAILED(text) \
  (ZorCheckFacility::Report(ZorCheckKind::FailureText, text, __FILE__, __LINE__))
#define ZOR_CHECK_HANDLER(name) \
  (ZorCheckFacility::Report(ZorCheckKind::MissingHandler, name, __FILE__, __LINE__))
#define ZOR_ASSERTION_FAILED(what, text) \
  (ZorCheckFacility::AssertionFailed(what, text, __FILE__, __LINE__))
#define ZOR_ERROR(text) (ZorCheckFacility::Error(text, __FILE__, __LINE__))
