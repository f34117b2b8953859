/*
 * Routes failed checks and errors to one sink: the one installed with SetSink, or else the error
 * log, which writes to stderr or a named file. Both paths into the facility build a ZorCheckReport
 * and hand it to that sink. A ZorCheckCapture installs itself for its lifetime and collects
 * reports instead, so nested captures must end in reverse order of their creation.
 */
#include <cstdio>
#include <string>

#include "ZorCheck.h"
#include "ZorPrintable.h"

namespace {

const char* KindLabel(ZorCheckKind iKind) {
  switch (iKind) {
    case ZorCheckKind::NullPointer:
      return "null pointer";
    case ZorCheckKind::FalseCondition:
      return "failed condition";
    case ZorCheckKind::FailureText:
      return "failure";
    case ZorCheckKind::MissingHandler:
      return "missing handler";
    case ZorCheckKind::Assertion:
      return "assertion";
    case ZorCheckKind::Error:
      return "error";
  }
  return "check";
}

// The error log: stderr unless the host named a file. One report is one line: texts carry keys,
// names and file contents from outside, so their control characters are escaped.
class ErrorLogSink : public ZorCheckSink {
 public:
  // Assertion texts arrive already formatted with their file and line, so they are written without
  // the prefix and the location.
  void Report(const ZorCheckReport& iReport) override {
    FILE* out = _pFile ? _pFile : stderr;
    const std::string text = ZorPrintable(iReport.text);
    if (iReport.kind == ZorCheckKind::Assertion) {
      std::fprintf(out, "%s\n", text.c_str());
    } else {
      std::fprintf(out, "[check] %s: %s [%s:%d]\n", KindLabel(iReport.kind), text.c_str(),
                   ZorPrintable(iReport.file).c_str(), iReport.line);
    }
    std::fflush(out);
  }
  // The old file is closed first. When the new one cannot be opened, the result is false and
  // reports go to stderr, as they do for an empty path. An existing file is appended to.
  bool SetFile(const std::string& iPath) {
    if (_pFile) std::fclose(_pFile);
    _pFile = nullptr;
    if (iPath.empty()) return true;
    _pFile = std::fopen(iPath.c_str(), "a");
    return _pFile != nullptr;
  }

 private:
  FILE* _pFile = nullptr;
};

ErrorLogSink& ErrorLog() {
  static ErrorLogSink* sink = new ErrorLogSink;  // lives to the end: reports may come at exit
  return *sink;
}

// Null means the error log. The sink is not owned, so whoever installs one must take it out before
// destroying it.
ZorCheckSink* gpSink = nullptr;

}  // namespace

ZorCheckSink* ZorCheckFacility::SetSink(ZorCheckSink* ipSink) {
  ZorCheckSink* previous = gpSink;
  gpSink = ipSink;
  return previous;
}

bool ZorCheckFacility::SetLogFile(const std::string& iPath) {
  return ErrorLog().SetFile(iPath);
}

void ZorCheckFacility::Report(ZorCheckKind iKind, const char* iText, const char* iFile, int iLine) {
  ZorCheckReport report{iKind, iText ? iText : "", iFile ? iFile : "", iLine};
  (gpSink ? *gpSink : ErrorLog()).Report(report);
}

std::string ZorCheckFacility::FormatAssertion(const char* iWhat, const char* iText,
                                              const char* iFile, int iLine) {
  // The precisions keep the line within the buffer: at most 32 + 40 + 128 characters of text, plus
  // 46 for the fixed parts and the longest line number, make 246.
  char line[320];
  std::snprintf(line, sizeof line, ">> ASSERTION FAILED %.32s: %.40s [File: %.128s:%4d].<<",
                iWhat ? iWhat : "", iText ? iText : "", iFile ? iFile : "", iLine);
  return line;
}

void ZorCheckFacility::AssertionFailed(const char* iWhat, const char* iText, const char* iFile,
                                       int iLine) {
  std::string line = FormatAssertion(iWhat, iText, iFile, iLine);
  Report(ZorCheckKind::Assertion, line.c_str(), iFile, iLine);
}

// The whole text, NUL bytes included: a name that holds one must not cut the report short.
void ZorCheckFacility::Error(const std::string& iText, const char* iFile, int iLine) {
  // The report is built here because Report takes a C string, which would end at the first NUL.
  ZorCheckReport report{ZorCheckKind::Error, iText, iFile ? iFile : "", iLine};
  (gpSink ? *gpSink : ErrorLog()).Report(report);
}

ZorCheckCapture::ZorCheckCapture() : _pPrevious(ZorCheckFacility::SetSink(this)) {}

// Puts back the sink found at construction, which may be an outer capture or null for the log.
ZorCheckCapture::~ZorCheckCapture() {
  ZorCheckFacility::SetSink(_pPrevious);
}

// Reports are kept, not passed on, so nothing reaches the previous sink or the log while the
// capture is installed.
void ZorCheckCapture::Report(const ZorCheckReport& iReport) {
  _reports.push_back(iReport);
}

std::vector<std::string> ZorCheckCapture::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(_reports.size());
  for (const ZorCheckReport& r : _reports) texts.push_back(r.text);
  return texts;
}

bool ZorCheckCapture::Contains(const std::string& iText) const {
  for (const ZorCheckReport& r : _reports)
    if (r.text == iText) return true;
  return false;
}

bool ZorCheckCapture::ContainsSubstring(const std::string& iPart) const {
  for (const ZorCheckReport& r : _reports)
    if (r.text.find(iPart) != std::string::npos) return true;
  return false;
}
