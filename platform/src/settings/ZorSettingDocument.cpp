/*
 * Reads JSON settings files and tells whether a file on disk still holds known bytes. Settings
 * pass through readers of growing tolerance: a hand-written scanner first, then a state machine
 * fed by nlohmann's SAX events; when both give up, the caller is left with the full document
 * parser, which builds a tree and can say what is wrong. All three count entries and scalars and
 * stop at fixed bounds. File reading is separate from parsing, so raw bytes can be had alone or
 * with their tree. A fingerprint, made of size and hash, serves to compare a file without parsing
 * it.
 */
#include "ZorSettingDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "ZorFileRead.h"
#include "ZorSettingValue.h"

using nlohmann::json;

namespace zor::settings {

namespace {

// nlohmann's messages start with an internal tag that says nothing to a reader.
std::string ParseProblem(const char* iWhat) {
  std::string text = iWhat;
  size_t close = text.find("] ");
  if (text.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
    text.erase(0, close + 2);
  return text;
}

// Builds the document as nlohmann's own parser does, counting as it goes, and stops at the first
// bound passed. The builder keeps its own stack, so depth costs no recursion while parsing; the
// bound on depth protects the recursive destruction of the result.
class BoundedBuilder {
 public:
  // The false keeps nlohmann's builder from throwing on parse errors; those arrive at parse_error
  // below, which keeps their text.
  BoundedBuilder(json& oDoc, std::string& oProblem) : _dom(oDoc, false), _problem(oProblem) {}

  // Each event is counted before it is handed on, so the element that passes a bound is never
  // built. Returning false makes sax_parse stop.
  bool null() { return Scalar() && _dom.null(); }
  bool boolean(bool iValue) { return Scalar() && _dom.boolean(iValue); }
  bool number_integer(json::number_integer_t iValue) {
    return Scalar() && _dom.number_integer(iValue);
  }
  bool number_unsigned(json::number_unsigned_t iValue) {
    return Scalar() && _dom.number_unsigned(iValue);
  }
  bool number_float(json::number_float_t iValue, const std::string& iText) {
    return Scalar() && _dom.number_float(iValue, iText);
  }
  bool string(std::string& iValue) { return Scalar() && _dom.string(iValue); }
  bool binary(json::binary_t& iValue) { return Scalar() && _dom.binary(iValue); }
  bool start_object(std::size_t iSize) { return Open() && _dom.start_object(iSize); }
  bool key(std::string& iKey) { return Entry() && _dom.key(iKey); }
  // Depth falls again when a container closes, so siblings do not add up: [[],[]] reaches depth 2,
  // not 3.
  bool end_object() {
    --_depth;
    return _dom.end_object();
  }
  bool start_array(std::size_t iSize) { return Open() && _dom.start_array(iSize); }
  bool end_array() {
    --_depth;
    return _dom.end_array();
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& iError) {
    _problem = ParseProblem(iError.what());
    return false;
  }

 private:
  bool Scalar() {
    if (++_size.scalars <= kMaxScalars) return true;
    _problem = _size.Problem();
    return false;
  }
  // Opened containers and object keys share this count, in step with DocumentSize::Add.
  bool Entry() {
    if (++_size.entries <= kMaxEntries) return true;
    _problem = _size.Problem();
    return false;
  }
  bool Open() {
    if (++_depth > kMaxNesting) {
      _problem = "nested more than " + std::to_string(kMaxNesting) + " levels deep";
      return false;
    }
    return Entry();
  }

  nlohmann::detail::json_sax_dom_parser<json> _dom;
  std::string& _problem;
  DocumentSize _size;
  int _depth = 0;
};

// Reads the usual shape of a settings file straight into values; gives up (returns false) at
// the first thing of another shape, leaving that file to the document parser.
class SettingsReader {
 public:
  explicit SettingsReader(StreamedLayer& oLayer) : _layer(oLayer) {}

  bool null() { return Scalar(StreamedScalar::Kind::Null); }
  bool boolean(bool iValue) {
    // Scalar checks the state and appends an empty scalar. Only after it succeeds does back() name
    // the place to fill, which is why each of these methods returns at once on false.
    if (!Scalar(StreamedScalar::Kind::Boolean)) return false;
    _layer.values.back().scalars.back().boolean = iValue;
    return true;
  }
  bool number_integer(json::number_integer_t iValue) {
    if (!Scalar(StreamedScalar::Kind::Integer)) return false;
    _layer.values.back().scalars.back().integer = iValue;
    return true;
  }
  bool number_unsigned(json::number_unsigned_t iValue) {
    if (!Scalar(StreamedScalar::Kind::Unsigned)) return false;
    _layer.values.back().scalars.back().unsignedInteger = iValue;
    return true;
  }
  bool number_float(json::number_float_t iValue, const std::string&) {
    if (!Scalar(StreamedScalar::Kind::Float)) return false;
    _layer.values.back().scalars.back().number = iValue;
    return true;
  }
  // A string can be a lock, the name of a type, or content. Only content becomes a scalar of a
  // value, but all three count towards the bound on scalars.
  bool string(std::string& iValue) {
    if (_state == State::Locks) {
      if (++_scalars > kMaxScalars) return false;
      _layer.locked.push_back(std::move(iValue));
      return true;
    }
    if (_state == State::TypeName) {
      if (++_scalars > kMaxScalars) return false;
      _layer.values.back().typeName = std::move(iValue);
      _state = State::Typed;
      return true;
    }
    if (!Scalar(StreamedScalar::Kind::Text)) return false;
    _layer.values.back().scalars.back().text = std::move(iValue);
    return true;
  }
  // JSON text has no binary values; the SAX interface asks for the method all the same.
  bool binary(json::binary_t&) { return false; }
  bool start_object(std::size_t) {
    if (!Count()) return false;
    switch (_state) {
      case State::Start:
        _state = State::Root;
        return true;
      case State::ValuesObject:
        _state = State::Values;
        return true;
      case State::Value:
        _layer.values.back().typed = true;
        _state = State::Typed;
        return true;
      default:
        return false;
    }
  }
  bool key(std::string& iKey) {
    if (!Count()) return false;
    switch (_state) {
      case State::Root:
        // A repeated "values" or "locked", like any unknown key, ends in the false below and
        // leaves the file to the document parser.
        if (iKey == kValues && !_seenValues) {
          _seenValues = true;
          _state = State::ValuesObject;
          return true;
        }
        if (iKey == kLocked && !_seenLocked) {
          _seenLocked = true;
          _state = State::LocksArray;
          return true;
        }
        return false;
      case State::Values:
        // The value is created as soon as its key is known; the events that follow fill it through
        // back().
        _layer.values.emplace_back().key = std::move(iKey);
        _state = State::Value;
        return true;
      case State::Typed: {
        StreamedValue& value = _layer.values.back();
        // "type" and "value" may come in either order here, each once, whereas PlainScanner takes
        // them in one order only.
        if (iKey == "type" && !_seenType) {
          _seenType = true;
          _state = State::TypeName;
          return true;
        }
        if (iKey == "value" && !_seenTypedValue) {
          _seenTypedValue = true;
          _state = State::TypedValue;
          return true;
        }
        (void)value;
        return false;
      }
      default:
        return false;
    }
  }
  bool end_object() {
    switch (_state) {
      case State::Root:
        _state = State::End;
        return true;
      case State::Values:
        _state = State::Root;
        return true;
      case State::Typed:
        // A typed value needs both of its parts. The flags are cleared so that the next typed
        // value starts afresh.
        if (!_seenType || !_seenTypedValue) return false;
        _seenType = _seenTypedValue = false;
        _state = State::Values;
        return true;
      default:
        return false;
    }
  }
  // While an array is open no further array or object is accepted, so arrays hold scalars only.
  bool start_array(std::size_t) {
    if (!Count()) return false;
    switch (_state) {
      case State::LocksArray:
        _state = State::Locks;
        return true;
      case State::Value:
        _layer.values.back().array = true;
        _state = State::Array;
        return true;
      case State::TypedValue:
        _layer.values.back().array = true;
        _state = State::TypedArray;
        return true;
      default:
        return false;
    }
  }
  bool end_array() {
    switch (_state) {
      case State::Locks:
        _state = State::Root;
        return true;
      case State::Array:
        _state = State::Values;
        return true;
      case State::TypedArray:
        _state = State::Typed;
        return true;
      default:
        return false;
    }
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

  // End is entered only at the closing brace of the root object.
  bool Done() const { return _state == State::End; }

 private:
  // The state names what may come next. For {"values":{"a":{"type":"t","value":1}}} it runs Start,
  // Root, ValuesObject, Values, Value, Typed, TypeName, Typed, TypedValue, Typed, Values, Root,
  // End.
  enum class State {
    Start,
    Root,
    ValuesObject,  // "values" read: its object comes
    Values,
    Value,  // a key of "values" read: its value comes
    Array,
    Typed,
    TypeName,
    TypedValue,
    TypedArray,
    LocksArray,
    Locks,
    End,
  };
  static constexpr std::string_view kValues = "values";
  static constexpr std::string_view kLocked = "locked";

  // The bounds of the document parser, counted alike; beyond them it gives the report. Nesting
  // stays within four levels by the shape itself.
  bool Count() { return ++_entries <= kMaxEntries; }
  bool Scalar(StreamedScalar::Kind iKind) {
    if (++_scalars > kMaxScalars) return false;
    // May be null only in states that the switch rejects: the four it lets through are reached
    // after key() has appended a value.
    StreamedValue* value = _layer.values.empty() ? nullptr : &_layer.values.back();
    switch (_state) {
      // A lone scalar completes its value, so the state steps back out; inside an array it stays
      // until end_array.
      case State::Value:
        _state = State::Values;
        break;
      case State::TypedValue:
        _state = State::Typed;
        break;
      case State::Array:
      case State::TypedArray:
        break;
      default:
        return false;
    }
    value->scalars.emplace_back().kind = iKind;
    return true;
  }

  StreamedLayer& _layer;
  State _state = State::Start;
  bool _seenValues = false;
  bool _seenLocked = false;
  bool _seenType = false;
  bool _seenTypedValue = false;
  size_t _entries = 0;
  size_t _scalars = 0;
};

// The plainest files, as this version writes them, read without nlohmann's lexer: strings
// without escapes, numbers nlohmann reads alike, no literals. Anything else gives up, for the
// reader above.
class PlainScanner {
 public:
  // The scanner keeps pointers into iBytes, which must outlive it and stay unchanged during the
  // scan.
  PlainScanner(const std::string& iBytes, StreamedSink& ioSink)
      : _p(iBytes.data()), _end(iBytes.data() + iBytes.size()), _sink(ioSink) {}

  // On false the sink may already have been given values, so the caller has to discard them before
  // trying another reader. A repeated key inside "values" is not noticed here.
  bool Scan() {
    if (!Take('{')) return false;
    bool seenValues = false, seenLocked = false;
    if (!Peek('}')) {
      do {
        std::string name;
        if (!String(name) || !Take(':') || !Count()) return false;
        if (name == "values" && !seenValues) {
          seenValues = true;
          if (!Values()) return false;
        } else if (name == "locked" && !seenLocked) {
          seenLocked = true;
          if (!Locks()) return false;
        } else {
          return false;
        }
      } while (Take(','));
    }
    if (!Take('}')) return false;
    // White space may follow the root object; anything else makes the scan fail.
    Space();
    return _p == _end;
  }

 private:
  void Space() {
    while (_p < _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
  }
  bool Peek(char iChar) {
    Space();
    return _p < _end && *_p == iChar;
  }
  bool Take(char iChar) {
    if (!Peek(iChar)) return false;
    ++_p;
    return true;
  }
  bool Count() { return ++_entries <= kMaxEntries; }
  bool CountScalar() { return ++_scalars <= kMaxScalars; }

  bool String(std::string& oText) {
    std::string_view text;
    if (!Text(text)) return false;
    oText.assign(text);
    return true;
  }
  // A string as it stands in the bytes, which it is when it has no escapes.
  bool Text(std::string_view& oText) {
    if (!Take('"')) return false;
    const char* begin = _p;
    bool ascii = true;
    for (; _p < _end && *_p != '"'; ++_p) {
      const unsigned char c = static_cast<unsigned char>(*_p);
      // JSON forbids raw control characters, and a backslash would need decoding, so that the
      // bytes would no longer be the string itself.
      if (c < 0x20 || c == '\\') return false;
      ascii = ascii && c < 0x80;
    }
    if (_p == _end) return false;
    std::string_view text(begin, static_cast<size_t>(_p - begin));
    // Only a text with a byte of 0x80 or above pays for the UTF-8 check; ASCII is valid by itself.
    if (!ascii && !ZorIsValidUtf8(text)) return false;
    ++_p;
    // The view leads into the scanned bytes and copies nothing; String makes the copy where the
    // text has to last.
    oText = text;
    return true;
  }
  // The string iWord, exactly.
  bool Word(std::string_view iWord) {
    if (!Take('"')) return false;
    // More bytes than the word has must remain, so that the closing quote can be read too: for
    // type, at least 5, since _p[4] is looked at. The same word written with escapes does not
    // match.
    if (static_cast<size_t>(_end - _p) <= iWord.size() ||
        iWord.compare(0, iWord.size(), _p, iWord.size()) || _p[iWord.size()] != '"')
      return false;
    _p += iWord.size() + 1;
    return true;
  }

  bool Number(StreamedScalar& oScalar) {
    Space();
    const char* begin = _p;
    bool negative = false, integral = true;
    if (_p < _end && *_p == '-') {
      negative = true;
      ++_p;
    }
    const char* digits = _p;
    // A leading 0 stands alone in JSON. In 012 the number ends after the 0, and the caller then
    // fails because it finds a 1 where a comma or a closing bracket belongs.
    if (_p < _end && *_p == '0') {
      ++_p;
    } else {
      while (_p < _end && *_p >= '0' && *_p <= '9') ++_p;
    }
    if (_p == digits) return false;
    const size_t intDigits = static_cast<size_t>(_p - digits);
    if (_p < _end && *_p == '.') {
      integral = false;
      const char* fraction = ++_p;
      while (_p < _end && *_p >= '0' && *_p <= '9') ++_p;
      if (_p == fraction) return false;
    }
    if (_p < _end && (*_p == 'e' || *_p == 'E')) {
      integral = false;
      ++_p;
      if (_p < _end && (*_p == '+' || *_p == '-')) ++_p;
      const char* exponent = _p;
      while (_p < _end && *_p >= '0' && *_p <= '9') ++_p;
      if (_p == exponent) return false;
    }
    if (integral) {
      // Longer integers are nlohmann's to read (it turns overflowing ones into floats).
      if (intDigits > 18) return false;
      // At most 18 digits get here, and 999999999999999999 is below 2^63, so neither the sum nor
      // its negation can overflow. The sign picks the kind as nlohmann does: -5 is Integer, 5 is
      // Unsigned.
      std::int64_t value = 0;
      for (const char* d = digits; d < _p; ++d) value = value * 10 + (*d - '0');
      if (negative) {
        oScalar.kind = StreamedScalar::Kind::Integer;
        oScalar.integer = -value;
      } else {
        oScalar.kind = StreamedScalar::Kind::Unsigned;
        oScalar.unsignedInteger = static_cast<std::uint64_t>(value);
      }
      return true;
    }
    double value = 0;
    auto read = std::from_chars(begin, _p, value);
    // A number outside the range of double, such as 1e999, is given up rather than rounded to
    // infinity.
    if (read.ec != std::errc() || read.ptr != _p || !std::isfinite(value)) return false;
    oScalar.kind = StreamedScalar::Kind::Float;
    oScalar.number = value;
    return true;
  }

  bool Scalar(StreamedValue& ioValue) {
    if (!CountScalar()) return false;
    StreamedScalar& scalar = ioValue.scalars.emplace_back();
    if (Peek('"')) {
      scalar.kind = StreamedScalar::Kind::Text;
      return String(scalar.text);
    }
    // true, false and null end here as well: Number finds no digit and gives up, which hands the
    // file to the next reader.
    return Number(scalar);
  }

  // One scalar, or an array of them.
  bool Content(StreamedValue& ioValue) {
    if (!Take('[')) return Scalar(ioValue);
    if (!Count()) return false;
    // Set before the first element is read, because an empty array leaves no scalars and is told
    // from other values by this flag alone.
    ioValue.array = true;
    if (Take(']')) return true;
    do {
      if (!Scalar(ioValue)) return false;
    } while (Take(','));
    return Take(']');
  }

  bool Values() {
    if (!Take('{') || !Count()) return false;
    if (Take('}')) return true;
    // Files are written one value to a line: the lines tell how many values to expect.
    const size_t lines = static_cast<size_t>(std::count(_p, _end, '\n'));
    // Only a hint: a file on a single line announces 1 value and still delivers all it has. The
    // cap keeps a file full of line breaks from asking for more room than the bound on entries
    // could ever fill.
    _sink.Expect(std::min(lines + 1, kMaxEntries));
    // One value is read at a time, into the same place: its strings keep their room.
    StreamedValue& value = _value;
    do {
      // The sink may have moved the previous contents away or left them in place; either way every
      // field must start from a known state, or old scalars would join the new value.
      value.Clear();
      if (!String(value.key) || !Take(':') || !Count()) return false;
      if (Take('{')) {
        // {"type": name, "value": content}, in that order.
        value.typed = true;
        std::string_view type;
        // The three calls of Count stand for the typed object and its two keys; the type name
        // counts as a scalar, as it does in SettingsReader.
        if (!Count() || !Word("type") || !Take(':') || !Count() || !CountScalar() || !Text(type) ||
            !Take(',') || !Word("value") || !Take(':') || !Count() || !Content(value) || !Take('}'))
          return false;
        ZorSettingType known;
        // A known type is kept as a number, which spares a string for each value. An unknown name
        // is kept as text, so that ToJson can give it back unchanged.
        if (ZorSettingTypeFromName(type, known))
          value.knownType = static_cast<signed char>(known);
        else
          value.typeName.assign(type);
      } else if (!Content(value)) {
        return false;
      }
      // A value refused by the sink ends the scan just as text of another shape does.
      if (!_sink.TakeValue(value)) return false;
    } while (Take(','));
    return Take('}');
  }

  bool Locks() {
    if (!Take('[') || !Count()) return false;
    if (Take(']')) return true;
    do {
      std::string lock;
      if (!CountScalar() || !String(lock)) return false;
      _sink.TakeLock(std::move(lock));
    } while (Take(','));
    return Take(']');
  }

  const char* _p;
  const char* _end;
  StreamedSink& _sink;
  StreamedValue _value;
  size_t _entries = 0;
  size_t _scalars = 0;
};

// Gathers what a reader gives, as a layer.
class LayerCollector final : public StreamedSink {
 public:
  explicit LayerCollector(StreamedLayer& oLayer) : _layer(oLayer) {}
  void Expect(size_t iValues) override { _layer.values.reserve(iValues); }
  bool TakeValue(StreamedValue& ioValue) override {
    _layer.values.push_back(std::move(ioValue));
    return true;
  }
  void TakeLock(std::string iLock) override { _layer.locked.push_back(std::move(iLock)); }
  void Restart() override { _layer = StreamedLayer(); }

 private:
  StreamedLayer& _layer;
};

// The values of a file that is not the plainest, by nlohmann's reader: sorted by key, each once.
bool ReadUsualFile(const std::string& iBytes, StreamedLayer& oLayer) {
  // Drops whatever the plain scanner had delivered before it gave up.
  oLayer = StreamedLayer();
  SettingsReader reader(oLayer);
  try {
    // The final true is strict mode: text after the root object is an error. Done then makes sure
    // that the expected shape was completed.
    if (!json::sax_parse(iBytes, &reader, json::input_format_t::json, true) || !reader.Done())
      return false;
  } catch (const json::exception&) {
    return false;
  }
  // A key given twice is the document parser's to settle.
  auto byKey = [](const StreamedValue& iA, const StreamedValue& iB) { return iA.key < iB.key; };
  // A file already in key order costs one pass and no sort. The order also puts equal keys side by
  // side, which the loop below relies on.
  if (!std::is_sorted(oLayer.values.begin(), oLayer.values.end(), byKey))
    std::stable_sort(oLayer.values.begin(), oLayer.values.end(), byKey);
  for (size_t i = 1; i < oLayer.values.size(); ++i)
    if (oLayer.values[i].key == oLayer.values[i - 1].key) return false;
  return true;
}

// The kind tells which single field was filled. Signed and unsigned integers stay apart so that
// the result has the number type nlohmann's own parser would give it.
json ScalarJson(const StreamedScalar& iScalar) {
  switch (iScalar.kind) {
    case StreamedScalar::Kind::Integer:
      return iScalar.integer;
    case StreamedScalar::Kind::Unsigned:
      return iScalar.unsignedInteger;
    case StreamedScalar::Kind::Float:
      return iScalar.number;
    case StreamedScalar::Kind::Text:
      return iScalar.text;
    case StreamedScalar::Kind::Boolean:
      return iScalar.boolean;
    case StreamedScalar::Kind::Null:
      break;
  }
  return nullptr;
}

}  // namespace

json StreamedValue::ToJson() const {
  json value;
  if (array) {
    value = json::array();
    for (const StreamedScalar& scalar : scalars) value.push_back(ScalarJson(scalar));
  } else {
    // A value that is not an array must hold one scalar, as it does once a reader has accepted it;
    // front() on a cleared value would be undefined.
    value = ScalarJson(scalars.front());
  }
  if (!typed) return value;
  const std::string type =
      knownType >= 0 ? ZorSettingTypeName(static_cast<ZorSettingType>(knownType)) : typeName;
  // nlohmann makes an object of a braced list whose elements are all pairs that begin with a
  // string.
  return {{"type", type}, {"value", std::move(value)}};
}

void StreamedValue::Clear() {
  key.clear();
  typed = false;
  typeName.clear();
  knownType = -1;
  array = false;
  scalars.clear();
}

// Values reach the sink in file order from the plain scanner, where a repeated key comes twice,
// but sorted and each once from the second reader. When the result is false, the sink has either
// been given nothing or been told to restart, and the file is left for ParseDocument.
bool StreamSettings(const std::string& iBytes, StreamedSink& ioSink) {
  if (iBytes.find('\0') != std::string::npos) return false;
  if (PlainScanner(iBytes, ioSink).Scan()) return true;
  // Without this, values delivered before the scanner gave up would reach the sink a second time.
  ioSink.Restart();
  StreamedLayer layer;
  // Read into a layer as a whole before the sink sees any of it, since order and repeated keys can
  // only be judged at the end.
  if (!ReadUsualFile(iBytes, layer)) return false;
  ioSink.Expect(layer.values.size());
  for (StreamedValue& value : layer.values) {
    if (!ioSink.TakeValue(value)) {
      ioSink.Restart();
      return false;
    }
  }
  for (std::string& lock : layer.locked) ioSink.TakeLock(std::move(lock));
  return true;
}

// Here both readers end alike, sorted by key and without repeats, so callers may search by key. On
// false, oLayer may hold part of the file and is not to be used.
bool StreamSettings(const std::string& iBytes, StreamedLayer& oLayer) {
  oLayer = StreamedLayer();
  if (iBytes.find('\0') != std::string::npos) return false;
  LayerCollector collector(oLayer);
  if (!PlainScanner(iBytes, collector).Scan()) return ReadUsualFile(iBytes, oLayer);
  // A key given twice is the document parser's to settle.
  auto byKey = [](const StreamedValue& iA, const StreamedValue& iB) { return iA.key < iB.key; };
  if (!std::is_sorted(oLayer.values.begin(), oLayer.values.end(), byKey))
    std::stable_sort(oLayer.values.begin(), oLayer.values.end(), byKey);
  for (size_t i = 1; i < oLayer.values.size(); ++i)
    if (oLayer.values[i].key == oLayer.values[i - 1].key) return false;
  return true;
}

bool ParseDocument(const std::string& iBytes, json& oDoc, std::string& oProblem) {
  // The parser takes a NUL for the end of its input: whatever follows would vanish unseen.
  if (size_t nul = iBytes.find('\0'); nul != std::string::npos) {
    oProblem = "holds a NUL byte at offset " + std::to_string(nul);
    return false;
  }
  // A text left over from the caller would count as a failure further down.
  oProblem.clear();
  // Built aside and moved at the end, so oDoc keeps its former content when parsing fails.
  json doc;
  BoundedBuilder builder(doc, oProblem);
  bool ok = false;
  try {
    ok = json::sax_parse(iBytes, &builder, json::input_format_t::json, true);
  } catch (const json::exception& e) {
    oProblem = ParseProblem(e.what());
    ok = false;
  }
  if (!ok || !oProblem.empty()) {
    if (oProblem.empty()) oProblem = "not a JSON document";
    return false;
  }
  oDoc = std::move(doc);
  return true;
}

// Adds to the counts already held, as BoundedBuilder counts events: {"a":[1,2]} gives 3 entries
// (object, key, array) and 2 scalars. It recurses once per level of nesting.
void DocumentSize::Add(const json& iValue) {
  if (iValue.is_object()) {
    entries += 1 + iValue.size();
  } else if (iValue.is_array()) {
    ++entries;
  } else {
    ++scalars;
    return;
  }
  for (const json& element : iValue) Add(element);
}

// Empty while both counts are within their bounds; a count equal to its bound still passes. When
// both are passed, only the entries are reported.
std::string DocumentSize::Problem() const {
  if (entries > kMaxEntries) return "holds more than " + std::to_string(kMaxEntries) + " entries";
  if (scalars > kMaxScalars) return "holds more than " + std::to_string(kMaxScalars) + " values";
  return std::string();
}

namespace {

// A 64-bit hash of a file, in four independent lanes of eight bytes each, so that a save of a
// large file spends little on knowing whether the file is still its own. Bytes may come in
// pieces of any size: the hash is that of them all.
class FileHasher {
 public:
  // Between calls _block holds the _held bytes, fewer than 32, that did not fill a block. Two
  // pieces of 20 bytes: the first is held; of the second, 12 bytes complete a block, which is
  // mixed, and 8 are held.
  void Add(const char* iBytes, std::size_t iSize) {
    _total += iSize;
    if (_held) {
      const std::size_t taken = std::min(iSize, sizeof _block - _held);
      std::memcpy(_block + _held, iBytes, taken);
      _held += taken;
      iBytes += taken;
      iSize -= taken;
      // Still no full block, so the whole piece has been taken and nothing is left to do.
      if (_held < sizeof _block) return;
      Mix(_block);
      _held = 0;
    }
    for (; iSize >= sizeof _block; iBytes += sizeof _block, iSize -= sizeof _block) Mix(iBytes);
    std::memcpy(_block, iBytes, iSize);
    _held = iSize;
  }

  std::uint64_t Result() const {
    // Folded one after another, so that lanes with swapped contents give another hash. Nothing is
    // changed in the hasher itself.
    std::uint64_t hash = Step(Step(Step(_lanes[0], _lanes[1]), _lanes[2]), _lanes[3]);
    std::uint64_t word = 0;
    std::size_t at = 0;
    for (; at + 8 <= _held; at += 8) {
      std::memcpy(&word, _block + at, 8);
      hash = Step(hash, word);
    }
    word = 0;
    std::memcpy(&word, _block + at, _held - at);
    // At most 7 bytes are left, and their number goes into the top byte, so a tail ending in zero
    // bytes differs from a shorter one. With 13 bytes held, the loop takes 8 and 5 remain here.
    hash = Step(hash, word ^ (std::uint64_t{_held - at} << 56));
    hash = Step(hash, _total);
    // The final avalanche, so that every byte reaches every bit.
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ULL;
    return hash ^ (hash >> 33);
  }

 private:
  static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  // A multiplication carries changes only towards the higher bits; the shift brings them back down
  // for the next step.
  static std::uint64_t Step(std::uint64_t iHash, std::uint64_t iWord) {
    iHash = (iHash ^ iWord) * kMultiplier;
    return iHash ^ (iHash >> 31);
  }
  // Copied by memcpy because a block inside the caller's bytes need not be aligned. The words
  // follow the machine's byte order, so hashes compare only between machines that share it.
  void Mix(const char* iBlock) {
    std::uint64_t words[4];
    std::memcpy(words, iBlock, sizeof words);
    for (int i = 0; i < 4; ++i) _lanes[i] = Step(_lanes[i], words[i]);
  }

  std::uint64_t _lanes[4] = {0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL, 0xA4093822299F31D0ULL,
                             0x082EFA98EC4E6C89ULL};
  char _block[32];
  std::size_t _held = 0;
  std::uint64_t _total = 0;
};

std::uint64_t FileHash(std::string_view iBytes) {
  FileHasher hasher;
  hasher.Add(iBytes.data(), iBytes.size());
  return hasher.Result();
}

}  // namespace

// Uses the hasher that FileMatches runs over the file, so the two results agree however the reads
// cut the bytes.
FileFingerprint FileFingerprint::Of(std::string_view iBytes) {
  return {true, iBytes.size(), static_cast<size_t>(FileHash(iBytes))};
}

// True only when size and hash both agree with the fingerprint. False also covers a file that
// cannot be opened or read, so it does not prove that the content has changed.
bool FileMatches(const std::string& iPath, const FileFingerprint& iKnown) {
  if (!iKnown.valid) return false;
  // Opened as every file from outside is, so that a FIFO in its place does not block.
  const int fd = open(iPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  // Asked of the open descriptor, so the file examined is the one read even if the path is
  // replaced meanwhile. Another size settles the matter without reading.
  bool matches = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                 static_cast<unsigned long long>(st.st_size) == iKnown.size;
  if (matches) {
    FileHasher hasher;
    // One byte more than the file should hold, so that a read that leaves it unused has reached
    // the end.
    const std::size_t blockSize = std::min(kMatchBlock, iKnown.size + 1);
    std::unique_ptr<char[]> block(new char[blockSize]);
    std::size_t total = 0;
    for (;;) {
      const ssize_t n = read(fd, block.get(), blockSize);
      // A signal interrupted the read before any byte came, so it is simply repeated.
      if (n < 0 && errno == EINTR) continue;
      // Read normally from then on where the file system honours the flag (see ReadRegularFile).
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && fcntl(fd, F_SETFL, 0) == 0)
        continue;
      if (n <= 0) {
        // Zero is the end of the file, where the total must be exact, as the file may have shrunk
        // since fstat. A negative count is an error and never a match.
        matches = n == 0 && total == iKnown.size && hasher.Result() == iKnown.hash;
        break;
      }
      total += static_cast<std::size_t>(n);
      // The file has grown since its size was taken; stopping here also bounds the reading of one
      // that keeps growing.
      if (total > iKnown.size) {
        matches = false;
        break;
      }
      hasher.Add(block.get(), static_cast<std::size_t>(n));
      // A short read with all expected bytes in is taken for the end and saves one more call: for
      // 100 known bytes and a block of 101, a first read of 100 decides at once.
      if (static_cast<std::size_t>(n) < blockSize && total == iKnown.size) {
        matches = hasher.Result() == iKnown.hash;
        break;
      }
    }
  }
  // The loop is left by break and not by return, so that the descriptor is closed on each of its
  // ways out.
  close(fd);
  return matches;
}

// A file that does not parse becomes Damaged but keeps its bytes along with the reason, so the
// caller can still preserve them.
Document ReadDocument(const std::string& iPath) {
  Document result = ReadBytes(iPath);
  if (result.state != FileState::Ok) return result;
  if (!ParseDocument(result.bytes, result.doc, result.problem)) result.state = FileState::Damaged;
  return result;
}

// Ok means only that the bytes were read, not that they are JSON. A missing file carries no
// problem text; the other failures say why.
Document ReadBytes(const std::string& iPath) {
  Document result;
  files::ReadResult read = files::ReadRegularFile(iPath);
  switch (read.status) {
    case files::ReadStatus::Missing:
      result.state = FileState::Missing;
      return result;
    case files::ReadStatus::Unreadable:
      result.state = FileState::Unreadable;
      result.problem = std::strerror(read.error);
      return result;
    case files::ReadStatus::NotRegular: {
      // A directory is a mistake of the one who made it, not content to keep aside.
      struct stat st {};
      // Asked again because the reader's status does not tell a directory from other things that
      // are not regular files, such as a FIFO, which count as Damaged.
      if (stat(iPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        result.state = FileState::Unreadable;
        result.problem = std::strerror(EISDIR);
        return result;
      }
      result.state = FileState::Damaged;
      result.problem = read.Problem();
      return result;
    }
    case files::ReadStatus::TooLarge:
      result.state = FileState::Damaged;
      result.problem = read.Problem();
      return result;
    case files::ReadStatus::Ok:
      break;
  }
  result.bytes = std::move(read.bytes);
  result.state = FileState::Ok;
  return result;
}

}  // namespace zor::settings
