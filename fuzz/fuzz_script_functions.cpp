// The 26 script functions with arbitrary arguments. Each input picks a function and up to six
// arguments of any kind (undefined, null, booleans, numbers at the limits of their types,
// strings with control characters or invalid UTF-8, arrays, objects, long texts). Property: the
// call returns or fails as a script error that names the file; the world stays usable; no call
// crashes the host or corrupts memory.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ES/ESNamespace.h"
#include "ES/ESWorld.h"
#include "ZorDbsServicesForJSFile.h"
#include "ZorFuzzSupport.h"
#include "ZorVidCtl.h"

namespace {

// Reads the input front to back; an exhausted input reads zeros.
class Reader {
 public:
  Reader(const uint8_t* ipData, size_t iSize) : _p(ipData), _end(ipData + iSize) {}
  uint8_t Byte() { return _p < _end ? *_p++ : 0; }
  std::string Bytes(size_t iCount) {
    iCount = std::min(iCount, static_cast<size_t>(_end - _p));
    std::string out(reinterpret_cast<const char*>(_p), iCount);
    _p += iCount;
    return out;
  }
  double Double() {
    double value = 0;
    std::string raw = Bytes(sizeof value);
    std::memcpy(&value, raw.data(), raw.size());
    return value;
  }

 private:
  const uint8_t* _p;
  const uint8_t* _end;
};

// A string literal that holds any bytes: each byte outside printable ASCII becomes \xHH, so the
// engine sees exactly the bytes the input gave.
std::string StringLiteral(const std::string& iBytes) {
  std::string out = "\"";
  for (unsigned char c : iBytes) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string NumberLiteral(double iValue) {
  if (std::isnan(iValue)) return "NaN";
  if (std::isinf(iValue)) return iValue > 0 ? "Infinity" : "-Infinity";
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", iValue);
  return std::string("(") + text + ")";
}

std::string Argument(Reader& ioInput, int iDepth) {
  static const double kEdges[] = {
      0.0,          -0.0,         1.0,           -1.0,         0.5,
      2147483647.0, 2147483648.0, -2147483649.0, 4294967296.0, 9007199254740993.0,
      1e308,        -1e308,       5e-324,        255.0,        256.0,
      65536.0};
  switch (ioInput.Byte() % 11) {
    case 0:
      return "undefined";
    case 1:
      return "null";
    case 2:
      return ioInput.Byte() & 1 ? "true" : "false";
    case 3:
      return NumberLiteral(ioInput.Double());
    case 4:
      return NumberLiteral(kEdges[ioInput.Byte() % (sizeof kEdges / sizeof *kEdges)]);
    case 5:
      return NumberLiteral(static_cast<int8_t>(ioInput.Byte()));
    case 6:
      return StringLiteral(ioInput.Bytes(ioInput.Byte()));
    case 7: {  // a long text: the byte pattern repeated up to about a megabyte
      std::string unit = ioInput.Bytes(1 + ioInput.Byte() % 4);
      return "Array(" + std::to_string(1 + (ioInput.Byte() << 10)) + ").join(" +
             StringLiteral(unit) + ")";
    }
    case 8: {
      if (iDepth > 3) return "[]";
      std::string out = "[";
      for (int i = 0, n = ioInput.Byte() % 8; i < n; ++i)
        out += (i ? "," : "") + Argument(ioInput, iDepth + 1);
      return out + "]";
    }
    case 9:
      return "{length: " + NumberLiteral(ioInput.Double()) + ", 0: \"1\"}";
    default:
      return "Object.create(null)";
  }
}

struct Session {
  std::unique_ptr<ES::World> world;
  std::vector<std::string> names;
};

Session& World() {
  static Session* session = [] {
    auto* made = new Session;  // lives to the end of the run
    const std::string settings = ZorFuzzScratchDir() + "/settings";
    std::string command = "mkdir -p '" + settings + "'";
    if (std::system(command.c_str()) != 0) ZorFuzzPropertyBroken("no settings dir");
    setenv("ZOR_SETTINGS_DIR", settings.c_str(), 1);
    made->world = std::make_unique<ES::World>();
    made->world->SetOutput([](const ZorUnicodeString&) {});
    made->world->SetTimeLimit(2000);
    if (!made->world->InitModule(ZorDbsDialog_get(), "ZorDbsDialog"))
      ZorFuzzPropertyBroken("module does not initialise");
    for (const ES::FunctionRecord& record :
         made->world->FindModule("ZorDbsDialog")->GetNamespace()->GetFunctions())
      made->names.push_back(record.name);
    ZOR_FUZZ_REQUIRE(made->names.size() == 26, "the module registers 26 functions");
    return made;
  }();
  return *session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ipData, size_t iSize) {
  ZorFuzzQuiet();
  Session& session = World();
  Reader input(ipData, iSize);
  const std::string& name = session.names[input.Byte() % session.names.size()];
  std::string call = name + "(";
  for (int i = 0, n = input.Byte() % 7; i < n; ++i) call += (i ? "," : "") + Argument(input, 0);
  call += ");";

  if (!session.world->RunString(ZorUnicodeString(call), "fuzz.js")) {
    const std::string error = session.world->LastError().Std();
    ZOR_FUZZ_REQUIRE(error.find("fuzz.js") != std::string::npos, call + " -> " + error);
  }
  ZorVidCtl::ProcessDelayedDestructions();
  ZOR_FUZZ_REQUIRE(session.world->IsUsable(), "the world is gone after " + call);
  return 0;
}
