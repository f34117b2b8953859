// Settings on disk: the saved format, atomic replacement, and bad files that must lose nothing.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <nlohmann/json.hpp>

#include "ZorSettingEnvironment.h"
#include "ZorSettingRepository.h"
#include "ZorSettingTestHelpers.h"
#include "ZorSysPreferenceRepository.h"
#include "ZorSysSettingRepository.h"
#include "ZorTestEnvironment.h"
#include "settings/ZorSettingDocument.h"
#include "settings/ZorSettingFileWriter.h"

namespace {

// Base of the tests on settings files. They work on one repository, DraftingOptions, through its
// two interfaces: what is written through Sys() is read back through Set() and the other way
// round. A typical test writes a file, calls Reload, which reads the files again as a new process
// would, and then compares values, reports and the bytes on disk.
class ZorSettingFiles : public ZorSettingsTest {
 protected:
  // The store exists before the files of a test are written, so that Reload reads them.
  void SetUp() override {
    ZorSettingsTest::SetUp();
    ASSERT_NE(nullptr, ZorSysSettingRepository::GetRepository("DraftingOptions"));
  }
  void TearDown() override {
    // A failure armed with FailNextWrite and not used up would otherwise strike the first save of
    // a later test.
    ZorSettingFileWriter::ClearFailure();
    ZorSettingsTest::TearDown();
  }
  // The repository is looked up anew at each call and dereferenced without a check, which SetUp
  // has made possible by asserting that it exists.
  static ZorSysSettingRepository& Sys() {
    return *ZorSysSettingRepository::GetRepository("DraftingOptions");
  }
  static ZorSettingRepository& Set() {
    return *ZorSettingRepository::GetRepository("DraftingOptions");
  }
  std::string UserFile() const { return userDir.File("DraftingOptions.json"); }
  int Unit() {
    // A starting value that no test expects, so a read that leaves the variable alone cannot pass
    // for a real unit.
    int unit = -100;
    EXPECT_EQ(1, Sys().ReadAttr("DrwPaperLengthUnit", &unit));
    return unit;
  }
  // The assertion ends this helper and not the calling test, which runs on with the old value
  // after a failure.
  void WriteUnit(int iUnit) { ASSERT_EQ(1, Sys().WriteAttr("DrwPaperLengthUnit", &iUnit)); }
  struct stat Stat(const std::string& iPath) {
    struct stat st {};
    EXPECT_EQ(0, stat(iPath.c_str(), &st)) << iPath;
    return st;
  }
};

// ---------------------------------------------------------------------------------------------
// Saved format

const char kSorted[] =
    "{\n"
    "  \"values\": {\n"
    "    \"Alpha\": {\"type\":\"ZorString\",\"value\":[\"a\",\"b\"]},\n"
    "    \"DrwLegendTableTitleHeight\": [0.30000000000000004],\n"
    "    \"DrwPaperLengthUnit\": [5],\n"
    "    \"Zeta\": {\"type\":\"unsigned int\",\"value\":[7]},\n"
    "    \"standard\": [\"JIS \\\"2010\\\"\"]\n"
    "  }\n"
    "}\n";

TEST_F(ZorSettingFiles, SavedBytesAreSortedWhateverTheOrderOfWrites) {
  const ZorString ids[] = {"a", "b"};
  const unsigned seven = 7;
  // The sum is not exactly 0.3. The file has to hold 0.30000000000000004, the shortest decimal
  // that gives the same double back.
  const double height = 0.1 + 0.2;
  const ZorUnicodeString standard("JIS \"2010\"");
  // The second pass makes the same five writes in exactly the reverse order and must give the same
  // bytes. Keys are sorted by their characters, capitals before small letters, which puts
  // "standard" after "Zeta". Alpha and Zeta are not declared, so their entries carry a type.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 0) {
      Sys().WriteAttr("standard", &standard);
      Sys().WriteAttr("Zeta", &seven, 1);
      WriteUnit(5);
      Sys().WriteAttr("DrwLegendTableTitleHeight", &height, 1);
      Sys().WriteAttr("Alpha", ids, 2);
    } else {
      Sys().WriteAttr("Alpha", ids, 2);
      Sys().WriteAttr("DrwLegendTableTitleHeight", &height, 1);
      WriteUnit(5);
      Sys().WriteAttr("Zeta", &seven, 1);
      Sys().WriteAttr("standard", &standard);
    }
    ASSERT_EQ(S_OK, Sys().SaveRepository());
    EXPECT_EQ(kSorted, ZorReadFile(UserFile())) << "pass " << pass;
    // Without the file and with the values reloaded, the second pass starts from nothing.
    // Otherwise its writes would be equal to the values already there and the save would have
    // nothing to do.
    ASSERT_EQ(0, remove(UserFile().c_str()));
    Reload();
  }
}

// The order of keys is kept from save to save: keys added since the last save, before, between
// and after those saved, and keys removed, still give the bytes a first save gives, with an
// entry kept from the file in its place.
TEST_F(ZorSettingFiles, KeysAddedAndRemovedBetweenSavesAreWrittenInOrder) {
  // The type float is not known, so this entry cannot be used but is carried along. It must find
  // its place between Key9 and Na in the saved order.
  ZorWriteFile(UserFile(), R"({"values": {"Mystery": {"type": "float", "value": [1]}}})");
  Reload();
  const int one = 1;
  auto write = [&](std::initializer_list<const char*> iKeys) {
    for (const char* key : iKeys) ASSERT_EQ(1, Sys().WriteAttr(key, &one, 1)) << key;
  };
  write({"Key5", "Key3"});
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  // These keys fall before, between and after Key3 and Key5, which the first save has already put
  // in order.
  write({"Key9", "Key1", "Key4", "Na"});
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  ASSERT_EQ(1, Sys().DelAttribute("Key4"));  // saved before
  // Key45 belongs between Key3 and Key5, since keys are compared as texts and not by the number in
  // them. Key0 is removed again before it was ever saved and must leave no trace.
  write({"Key2", "Key45", "Key0"});
  ASSERT_EQ(1, Sys().DelAttribute("Key0"));  // not saved yet
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  const std::string saved = ZorReadFile(UserFile());

  // Built by hand instead of taken from a first save, so that a mistake common to both ways of
  // saving would still show.
  std::string expected = "{\n  \"values\": {\n";
  for (const char* key : {"Key1", "Key2", "Key3", "Key45", "Key5", "Key9"})
    expected += std::string("    \"") + key + "\": {\"type\":\"int\",\"value\":[1]},\n";
  expected += "    \"Mystery\": {\"type\":\"float\",\"value\":[1]},\n";
  expected += "    \"Na\": {\"type\":\"int\",\"value\":[1]}\n  }\n}\n";
  EXPECT_EQ(expected, saved);
}

// A file begun as a usual one and read as a stream turns out otherwise further on: it is read
// as a document, as if the stream had never begun, and each entry that cannot be used is
// reported once.
struct LateTurn {
  const char* name;
  const char* file;
};

// GoogleTest prints a parameter through this function when it finds one, so a failure names the
// case instead of showing raw bytes of the struct.
void PrintTo(const LateTurn& iCase, std::ostream* os) {
  *os << iCase.name;
}

class ZorSettingLateTurns : public ZorSettingFiles,
                            public ::testing::WithParamInterface<LateTurn> {};

TEST_P(ZorSettingLateTurns, FileIsReadAsItsDocument) {
  ZorWriteFile(UserFile(), GetParam().file);
  Reload();
  // Builds the report for one key. The comparison below wants exactly one such line for Mystery
  // and one for Twice, in the order of the keys, although the files give them in different orders.
  auto unknownType = [this](const char* iKey) {
    return "Settings file \"" + UserFile() + "\": \"" + iKey +
           "\" has the unknown type \"float\"; the entry is kept as it is and not used";
  };
  EXPECT_EQ((std::vector<std::string>{unknownType("Mystery"), unknownType("Twice")}),
            checks.Texts());
  // The document's last "Twice" cannot be used: the one streamed before is gone with it.
  int value = 0;
  // The answer -3 says that there is no int to read under this key. Had the value 1 from the first
  // "Twice" survived, the read would have answered 1.
  EXPECT_EQ(-3, Sys().ReadAttr("Twice", &value, 1));
  EXPECT_EQ(1, Sys().ReadAttr("Plain", &value, 1));
  EXPECT_EQ(2, value);
  EXPECT_EQ(3, Unit());
}

// The three files hold the same usable values and differ in what makes the stream give up and in
// how late it comes, so one test body serves them all.
INSTANTIATE_TEST_SUITE_P(
    Files, ZorSettingLateTurns,
    ::testing::Values(LateTurn{"a key given again at the end",
                               "{\n  \"values\": {\n"
                               "    \"DrwPaperLengthUnit\": [3],\n"
                               "    \"Mystery\": {\"type\":\"float\",\"value\":[1]},\n"
                               "    \"Plain\": {\"type\":\"int\",\"value\":[2]},\n"
                               "    \"Twice\": {\"type\":\"int\",\"value\":[1]},\n"
                               "    \"Twice\": {\"type\":\"float\",\"value\":[1]}\n  }\n}\n"},
                      LateTurn{
                          "a key given again, then an escape",
                          "{\n  \"values\": {\n"
                          "    \"DrwPaperLengthUnit\": [3],\n"
                          "    \"Twice\": {\"type\":\"int\",\"value\":[1]},\n"
                          "    \"Mystery\": {\"type\":\"float\",\"value\":[1]},\n"
                          "    \"Twice\": {\"type\":\"float\",\"value\":[1]},\n"
                          "    \"Plain\": {\"type\":\"int\",\"value\":[2]},\n"
                          "    \"Escaped\": {\"type\":\"ZorUnicodeString\",\"value\":[\"\\t\"]}\n"
                          "  }\n}\n"},
                      LateTurn{"a member of another kind after the values",
                               "{\n  \"values\": {\n"
                               "    \"DrwPaperLengthUnit\": [3],\n"
                               "    \"Mystery\": {\"type\":\"float\",\"value\":[1]},\n"
                               "    \"Plain\": {\"type\":\"int\",\"value\":[2]},\n"
                               "    \"Twice\": {\"type\":\"int\",\"value\":[1]},\n"
                               "    \"Twice\": {\"type\":\"float\",\"value\":[1]}\n  },\n"
                               "  \"zExtra\": true\n}\n"}));

// A save after the process's own save writes from the layer without merging: the bytes are those
// a merge of the same changes into the same file gives, and a change another process made in
// between is merged as ever.
TEST_F(ZorSettingFiles, SaveAfterOwnSaveWritesWhatAMergeWrites) {
  // Gathers what is easily changed by writing it again: members and a lock entry that are no
  // settings, escapes and a control character in a text, -0.0, the smallest int and the largest
  // unsigned int, a key with the wrong type and one with an unknown type.
  ZorWriteFile(UserFile(),
               "{\"zExtra\": {\"b\": [1, 2.5]}, \"aExtra\": \"kept\","
               " \"locked\": [\"Zeta\", 42],"
               " \"values\": {\"DrwPaperLengthUnit\": 4,"
               " \"DrwLegendTableTitleHeight\": {\"type\": \"int\", \"value\": [1]},"
               " \"Text\": {\"type\": \"ZorUnicodeString\","
               " \"value\": [\"caf\u00e9 \\\"q\\\" \\\\ \\t\u007f\", \"\"]},"
               " \"Tiny\": {\"type\": \"double\", \"value\": [-0.0, 1e-7, 1e300, 12345678.0]},"
               " \"Big\": {\"type\": \"unsigned int\", \"value\": [4294967295]},"
               " \"Neg\": {\"type\": \"int\", \"value\": [-2147483648]},"
               " \"Mystery\": {\"type\": \"float\", \"value\": [1]}}}");
  Reload();
  checks.Reports();
  const double first = 0.1, second = 1.0 / 3;
  ASSERT_EQ(1, Sys().WriteAttr("Fresh", &first, 1));
  WriteUnit(6);                             // the one value not as this version writes it
  ASSERT_EQ(S_OK, Sys().SaveRepository());  // merged into the file as it was
  // The bytes after the first save are put aside, to serve below as the common starting point of
  // the second way.
  const std::string merged = ZorReadFile(UserFile());
  ASSERT_EQ(1, Sys().WriteAttr("Fresh", &second, 1));
  ASSERT_EQ(S_OK, Sys().SaveRepository());  // written from the layer
  const std::string fromLayer = ZorReadFile(UserFile());
  EXPECT_NE(merged, fromLayer);

  // Puts the file back to the state before the second save and makes the same change again after a
  // reload. Both ways then start from the same bytes and the same value, and must end with the
  // same bytes.
  ZorWriteFile(UserFile(), merged);
  Reload();
  ASSERT_EQ(1, Sys().WriteAttr("Fresh", &second, 1));
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  EXPECT_EQ(ZorReadFile(UserFile()), fromLayer);
  // The entry of unknown type was never held as a usable value, so it shows that the layer also
  // carries what it could not read.
  EXPECT_NE(std::string::npos, fromLayer.find("\"Mystery\": {\"type\":\"float\",\"value\":[1]}"));

  // Another process saves between two saves of this one: its key stays.
  std::string other = ZorReadFile(UserFile());
  // Edits the file as text to stand for another process's save. The new key is put in front of
  // "Fresh" together with its comma, so the document stays valid.
  other.insert(other.find("\"Fresh\""), "\"Another\": [7],\n    ");
  ZorWriteFile(UserFile(), other);
  ASSERT_EQ(1, Sys().WriteAttr("Fresh", &first, 1));
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  const nlohmann::json saved = nlohmann::json::parse(ZorReadFile(UserFile()));
  // Both changes must be there: the key added on disk, and this process's own new value for Fresh.
  EXPECT_EQ(nlohmann::json::array({7}), saved["values"]["Another"]);
  EXPECT_EQ(0.1, saved["values"]["Fresh"]["value"][0].get<double>());
}

// Usual files are read as a stream, by a scanner of plain text or by nlohmann's events; what a
// stream takes must be what the document parser reads, and anything it does not take is left
// to the parser.
TEST(ZorSettingStreams, StreamedValuesAreThoseOfTheDocument) {
  struct Case {
    const char* bytes;
    // Tells whether the stream has to take the file. False covers damaged files as well as sound
    // but unusual ones, for example one with an extra member, since both are left to the document
    // parser.
    bool streamed;
  };
  // The numbers sit at the edges: one below the smallest 32-bit int, the largest unsigned 64-bit
  // value, and an integer too long for either, which is read as a double. 1e-400 is too small and
  // becomes zero, which is accepted, while 1e999 is too large for a double and is not.
  const Case cases[] = {
      {"{}", true},
      {" {\"values\": {}} \n", true},
      {"{\"values\": {\"a\": 1, \"b\": -0, \"c\": -2147483649, \"d\": 18446744073709551615,"
       " \"e\": 123456789012345678901234, \"f\": [0.1, -0.0, 1E5, 2e-3, 1e-400, 5e-324],"
       " \"g\": [], \"h\": \"caf\xc3\xa9\", \"i\": [\"q\\\"\\u00e9\\n\"],"
       " \"j\": {\"type\": \"double\", \"value\": 3}, \"k\": {\"value\": [1], \"type\": \"int\"},"
       " \"l\": {\"type\": \"ZorString\", \"value\": []}, \"m\": true, \"n\": [null, false]},"
       " \"locked\": [\"a\", \"\", \"x\\u0001\"]}",
       true},
      {"{\"locked\": [], \"values\": {\"z\": [1,2], \"a\": [3]}}", true},  // not sorted
      {"{\"values\": {\"a\": 1, \"a\": 2}}", false},                       // a key twice
      {"{\"values\": {\"a\": {\"type\": \"int\"}}}", false},               // no value
      {"{\"values\": {\"a\": [[1]]}}", false},
      {"{\"values\": {\"a\": {\"type\": \"int\", \"value\": [1], \"x\": 0}}}", false},
      {"{\"extra\": 1, \"values\": {}}", false},
      {"{\"locked\": [1]}", false},
      {"[]", false},
      {"{\"values\": {\"a\": 01}}", false},
      {"{\"values\": {\"a\": 1e999}}", false},
      {"{\"values\": {\"a\": \"\xff\"}}", false},
      {"{\"values\": {\"a\": 1}} x", false},
      {"{\"values\": {\"a\": 1},}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    zor::settings::StreamedLayer layer;
    ASSERT_EQ(c.streamed, zor::settings::StreamSettings(c.bytes, layer));
    // Once the stream has refused a file, what it put into the layer so far has no meaning and is
    // not looked at.
    if (!c.streamed) continue;
    nlohmann::json doc;
    std::string problem;
    ASSERT_TRUE(zor::settings::ParseDocument(c.bytes, doc, problem)) << problem;
    nlohmann::json values = nlohmann::json::object();
    // Rebuilds a document from the streamed entries so that the two can be compared as texts.
    // Equality of JSON values would not do, since nlohmann holds 1 and 1.0 to be equal while their
    // dumps differ.
    for (const auto& value : layer.values) values[value.key] = value.ToJson();
    // The file may lack the member altogether, as "{}" does, and then an empty object stands in
    // for it.
    const nlohmann::json docValues = doc.value("values", nlohmann::json::object());
    // The same types of number, not only equal values: an entry kept is written back so.
    EXPECT_EQ(docValues.dump(), values.dump());
    // Assigning into an object would hide a key that was streamed twice, so the number of streamed
    // entries is compared too.
    EXPECT_EQ(docValues.size(), layer.values.size());
    EXPECT_EQ(doc.value("locked", nlohmann::json::array()), nlohmann::json(layer.locked));
  }
}

// A file as this version writes it is read by the plain scanner: its type names are matched
// where they stand, and an unknown one is reported and written back as it was.
TEST_F(ZorSettingFiles, PlainFileWithAnUnknownTypeKeepsItsEntry) {
  ZorWriteFile(
      UserFile(),
      "{\n  \"values\": {\n"
      "    \"Mystery\": {\"type\":\"float\",\"value\":[1]},\n"
      "    \"Note\": {\"type\":\"ZorUnicodeString\",\"value\":[\"a text longer than sixteen\"]}\n"
      "  }\n}\n");
  Reload();
  EXPECT_EQ((std::vector<std::string>{"Settings file \"" + UserFile() +
                                      "\": \"Mystery\" has the unknown type \"float\"; the entry "
                                      "is kept as it is and not used"}),
            checks.Texts());
  ZorUnicodeString note;
  EXPECT_EQ(1, Sys().ReadAttr("Note", &note));
  EXPECT_EQ("a text longer than sixteen", note);
  // Any change will do here. Without one the save would write nothing, and finding the entry
  // afterwards would prove nothing.
  WriteUnit(3);
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  const std::string saved = ZorReadFile(UserFile());
  EXPECT_NE(std::string::npos, saved.find("\"Mystery\": {\"type\":\"float\",\"value\":[1]}"))
      << saved;
}

// A load holds its texts in memory freed with its entries: a text written over one of them, a
// list of texts, and the next load each keep what they hold.
TEST_F(ZorSettingFiles, LoadedTextsStayAsTheyAreThroughWritesAndReloads) {
  // The texts are longer than a short string keeps inside itself with the common library
  // implementations, so they need memory elsewhere, which is what the test is about.
  const std::string file =
      "{\n  \"values\": {\n"
      "    \"Note\": {\"type\":\"ZorUnicodeString\",\"value\":[\"a text longer than sixteen\"]},\n"
      "    \"Tags\": {\"type\":\"ZorString\",\"value\":[\"first tag of the list\",\"second\"]}\n"
      "  }\n}\n";
  ZorWriteFile(UserFile(), file);
  Reload();
  const ZorUnicodeString written("another text, written over the loaded one");
  ASSERT_EQ(1, Sys().WriteAttr("Note", &written));
  const ZorString tags[] = {ZorString("one"), ZorString("a tag longer than sixteen bytes")};
  // Replaces the whole list by another with the same number of texts. It is not saved, so the next
  // reload must bring the first list back.
  ASSERT_EQ(1, Set().WriteSetting("Tags", tags, 2));
  ZorUnicodeString note;
  EXPECT_EQ(1, Sys().ReadAttr("Note", &note));
  EXPECT_EQ(written, note);

  Reload();  // the unsaved writes are gone, the file's texts are back
  EXPECT_EQ(1, Sys().ReadAttr("Note", &note));
  EXPECT_EQ("a text longer than sixteen", note);
  ZorString read[2];
  EXPECT_EQ(2, Set().ReadSetting("Tags", read, 2));
  EXPECT_EQ("first tag of the list", read[0]);
  // This time the write is saved before the reload. Note must then come back changed, and Tags,
  // which was not touched since the last load, as the file had it.
  ASSERT_EQ(1, Sys().WriteAttr("Note", &written));
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  Reload();
  EXPECT_EQ(1, Sys().ReadAttr("Note", &note));
  EXPECT_EQ(written, note);
  EXPECT_EQ(2, Set().ReadSetting("Tags", read, 2));
  EXPECT_EQ("second", read[1]);
  EXPECT_TRUE(checks.Reports().empty());
}

TEST_F(ZorSettingFiles, ReloadGivesBackValuesAndTypesOfWrittenKeys) {
  ZorWriteFile(UserFile(), kSorted);
  Reload();
  unsigned zeta = 0;
  EXPECT_EQ(1, Sys().ReadAttr("Zeta", &zeta));
  EXPECT_EQ(7u, zeta);
  int asInt = 0;
  // Types must match exactly: 7 would fit an int as well, but the key holds an unsigned int, so
  // the read is refused with -3 and not converted. The same goes for reading the ZorString list as
  // ZorUnicodeString.
  EXPECT_EQ(-3, Sys().ReadAttr("Zeta", &asInt));
  ZorString ids[3];
  // The answer is the number of values the key holds, 2, and not the size of the buffer, 3.
  EXPECT_EQ(2, Set().ReadSetting("Alpha", ids, 3));
  EXPECT_EQ("b", ids[1]);
  ZorUnicodeString text;
  EXPECT_EQ(-3, Sys().ReadAttr("Alpha", &text));
  double height = 0;
  EXPECT_EQ(1, Sys().ReadAttr("DrwLegendTableTitleHeight", &height));
  EXPECT_EQ(0.1 + 0.2, height);  // exactly
  EXPECT_EQ(1, Sys().ReadAttr("standard", &text));
  EXPECT_EQ("JIS \"2010\"", text);
  EXPECT_TRUE(checks.Reports().empty());
}

// Values are held in place when they are one number and in blocks otherwise: every shape, grown
// and shrunk in place, must read back the same before and after a save and a reload.
TEST_F(ZorSettingFiles, ValuesOfEveryShapeComeBackAfterAReload) {
  // The smallest int is written as a difference because 2147483648 does not fit an int, so its
  // negative cannot be written as a plain int literal.
  const int ints[] = {-2147483647 - 1, 0, 2147483647};
  const unsigned counts[] = {4294967295u, 0, 17};
  const double lengths[] = {-0.5, 1e-300, 12345.678};
  const ZorUnicodeString texts[] = {"", "caf\xc3\xa9 \"quoted\"",
                                    "a longer text than a short string"};
  const ZorString ids[] = {"id", "", "x"};
  // The keys stay the same while the count goes from 1 to 3, so each round makes the values
  // already stored longer instead of creating new ones.
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(1, Sys().WriteAttr("Shape_int", ints, n));
    ASSERT_EQ(1, Sys().WriteAttr("Shape_unsigned", counts, n));
    ASSERT_EQ(1, Sys().WriteAttr("Shape_double", lengths, n));
    ASSERT_EQ(1, Sys().WriteAttr("Shape_text", texts, n));
    ASSERT_EQ(1, Set().WriteSetting("Shape_id", ids, n));
    // The first pass reads the values just written, then saves and reloads. The second reads what
    // came back from the file.
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass ? "reloaded" : "written");
      // One place more than the most values written, so a count that is too high would be seen and
      // not cut off by the buffer.
      int intsBack[4] = {};
      unsigned countsBack[4] = {};
      double lengthsBack[4] = {};
      ZorUnicodeString textsBack[4];
      ZorString idsBack[4];
      ASSERT_EQ(n, Sys().ReadAttr("Shape_int", intsBack, 4));
      ASSERT_EQ(n, Sys().ReadAttr("Shape_unsigned", countsBack, 4));
      ASSERT_EQ(n, Sys().ReadAttr("Shape_double", lengthsBack, 4));
      ASSERT_EQ(n, Sys().ReadAttr("Shape_text", textsBack, 4));
      ASSERT_EQ(n, Set().ReadSetting("Shape_id", idsBack, 4));
      for (int i = 0; i < n; ++i) {
        EXPECT_EQ(ints[i], intsBack[i]);
        EXPECT_EQ(counts[i], countsBack[i]);
        EXPECT_EQ(lengths[i], lengthsBack[i]);
        EXPECT_EQ(texts[i], textsBack[i]);
        EXPECT_EQ(ids[i], idsBack[i]);
      }
      ASSERT_EQ(S_OK, Sys().SaveRepository());
      Reload();
    }
  }
  // Back to one value, which reads alone.
  ASSERT_EQ(1, Sys().WriteAttr("Shape_text", texts + 1, 1));
  ZorUnicodeString textsBack[2];
  EXPECT_EQ(1, Sys().ReadAttr("Shape_text", textsBack, 2));
  EXPECT_EQ(texts[1], textsBack[0]);
}

TEST_F(ZorSettingFiles, SaveWithNothingChangedWritesNothing) {
  EXPECT_EQ(S_OK, Sys().SaveRepository());
  EXPECT_FALSE(ZorFileExists(UserFile()));  // nothing to save: no file either

  WriteUnit(5);
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  const struct stat first = Stat(UserFile());
  EXPECT_EQ(S_OK, Sys().SaveRepository());
  // Writing the value that is already held still answers 1, but leaves nothing to save.
  WriteUnit(5);  // an equal value
  EXPECT_EQ(S_OK, Set().SaveRepository());
  // What counts is the difference from the saved state and not that writes took place: going from
  // 5 to 3 and back to 5 leaves nothing to write.
  WriteUnit(3);  // changed and changed back
  WriteUnit(5);
  EXPECT_EQ(S_OK, Sys().SaveRepository());
  Reload();
  EXPECT_EQ(S_OK, Sys().SaveRepository());
  const struct stat last = Stat(UserFile());
  // Every save replaces the file by a new one, so an unchanged inode means no write.
  EXPECT_EQ(first.st_ino, last.st_ino);
  // An inode number may be given out again once its file is gone, so the time of the last change
  // is compared as a second sign.
  EXPECT_EQ(first.st_mtim.tv_nsec, last.st_mtim.tv_nsec);

  // The counterpart: a real change must give a new inode. Without this step the comparison above
  // would also pass if saves rewrote the file in place.
  WriteUnit(3);
  EXPECT_EQ(S_OK, Sys().SaveRepository());
  EXPECT_NE(first.st_ino, Stat(UserFile()).st_ino);
}

// A host that saves what was changed asks which repositories hold changes: a write puts the
// repository there, a save or a reload takes it out, an administrator's write counts at its level.
TEST_F(ZorSettingFiles, UnsavedRepositoriesAreThoseWithChangesNotYetSaved) {
  // Looks for this one repository in the list and says nothing of others that may be there.
  const auto unsaved = [] {
    const std::vector<std::string> names = ZorSettingEnvironment::UnsavedRepositories();
    return std::find(names.begin(), names.end(), "DraftingOptions") != names.end();
  };
  EXPECT_FALSE(unsaved());
  WriteUnit(3);
  EXPECT_TRUE(unsaved());
  ASSERT_EQ(S_OK, Set().SaveRepository());
  EXPECT_FALSE(unsaved());
  WriteUnit(4);
  Reload();
  EXPECT_FALSE(unsaved()) << "a reload drops the change";
  AddAdminLevel();
  // From here on writes go to the administrator's level 0 and not to the user's file. The value -1
  // at the end returns to the user.
  ZorSettingEnvironment::SetAdminLevel(0);
  WriteUnit(6);
  EXPECT_TRUE(unsaved());
  ASSERT_EQ(S_OK, Set().SaveRepository());
  EXPECT_FALSE(unsaved());
  ZorSettingEnvironment::SetAdminLevel(-1);
}

TEST_F(ZorSettingFiles, SaveCreatesTheSettingsDirectoryAndKeepsPermissions) {
  // Neither a nor b exists yet, so the save has to make both directories on the way to the file.
  const std::string nested = userDir.File("a/b");
  setenv("ZOR_SETTINGS_DIR", nested.c_str(), 1);
  // The changed variable takes effect with a reload, so it must follow setenv and come before the
  // write.
  Reload();
  WriteUnit(5);
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  const std::string file = nested + "/DraftingOptions.json";
  ASSERT_TRUE(ZorFileExists(file));

  // An administrator's file stays readable as it was made.
  ASSERT_EQ(0, chmod(file.c_str(), 0640));
  // The save puts a new file in the place of the old one, so the mode 0640 survives only if it is
  // carried over to the new file.
  WriteUnit(3);
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  // The mask removes the bits for the kind of file and leaves the permissions to compare.
  EXPECT_EQ(0640u, Stat(file).st_mode & 07777);
}

// ---------------------------------------------------------------------------------------------
// Atomic replacement

struct FaultCase {
  // The step of the save that is made to fail, with the errno value it fails with. The system's
  // text for that error opens the reason in the report.
  ZorSettingWriteStage stage;
  int error;
  const char* reason;
  bool replaced;  // whether the new file is already in place when the failure comes
};

// In the order in which a save goes through them. Up to the rename the old file is still in place,
// so the reports say that it is unchanged. When flushing the directory fails, the rename is
// already done, and the new content is there but perhaps not yet permanent.
const FaultCase kFaultCases[] = {
    {ZorSettingWriteStage::Create, EACCES,
     "Permission denied while creating the temporary file; the previous file is unchanged", false},
    {ZorSettingWriteStage::Write, ENOSPC,
     "No space left on device while writing; the previous file is unchanged", false},
    {ZorSettingWriteStage::Sync, EIO,
     "Input/output error while flushing the file to disk; the previous file is unchanged", false},
    {ZorSettingWriteStage::Close, EDQUOT,
     "Disk quota exceeded while closing the file; the previous file is unchanged", false},
    {ZorSettingWriteStage::Rename, EACCES,
     "Permission denied while replacing the file; the previous file is unchanged", false},
    {ZorSettingWriteStage::SyncDirectory, EIO,
     "Input/output error while flushing the directory to disk; the new file is in place but may "
     "not survive a power cut",
     true},
};

class ZorSettingSaveFaults : public ZorSettingFiles,
                             public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ZorSettingSaveFaults, FailedSaveKeepsTheOldFileAndTheChange) {
  WriteUnit(3);
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  const std::string before = ZorReadFile(UserFile());

  WriteUnit(5);
  // Arms a single failure. The second save below therefore succeeds without anything being reset.
  ZorSettingFileWriter::FailNextWrite(GetParam().stage, GetParam().error);
  EXPECT_EQ(E_FAIL, Sys().SaveRepository());
  EXPECT_EQ((std::vector<std::string>{"Could not save settings file \"" + UserFile() +
                                      "\": " + GetParam().reason}),
            checks.Texts());
  EXPECT_EQ(ZorCheckKind::Error, checks.Reports()[0].kind);
  // The lock file of the save stays for the next one.
  EXPECT_EQ((std::vector<std::string>{"DraftingOptions.json", "DraftingOptions.json.lock"}),
            ZorListDirectory(userDir.Path()));
  if (!GetParam().replaced) {
    // Skipped for the failed directory flush, where the file already has the new content when the
    // save reports its failure.
    EXPECT_EQ(before, ZorReadFile(UserFile()));
  }
  // The value in memory is not rolled back by the failure. It stays and still counts as unsaved,
  // even in the case where the new file had already reached its place.
  EXPECT_EQ(5, Unit());

  // Still modified: the next save writes.
  EXPECT_EQ(S_OK, Sys().SaveRepository());
  // The unit went from 3 to 5, so finding [5] in the file shows that the new value was written.
  EXPECT_NE(std::string::npos, ZorReadFile(UserFile()).find("[5]"));
  Reload();
  EXPECT_EQ(5, Unit());
}

INSTANTIATE_TEST_SUITE_P(Stages, ZorSettingSaveFaults, ::testing::ValuesIn(kFaultCases));

TEST_F(ZorSettingFiles, FailedSaveLeavesTheOldFileForTheNextProcess) {
  WriteUnit(3);
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  WriteUnit(5);
  ZorSettingFileWriter::FailNextWrite(ZorSettingWriteStage::Write, ENOSPC);
  EXPECT_EQ(E_FAIL, Sys().SaveRepository());
  Reload();  // as a new process would start
  // The unsaved 5 lived in memory and is lost with the reload. The file kept the last value whose
  // save succeeded.
  EXPECT_EQ(3, Unit());
}

// ---------------------------------------------------------------------------------------------
// Damaged files

// "DraftingOptions.json.corrupt-" and a UTC time stamp such as 20240131T235959Z.
bool IsAsideName(const std::string& iName) {
  const std::string prefix = "DraftingOptions.json.corrupt-";
  // A pattern where d stands for a digit and T and Z stand for themselves: eight digits for the
  // date, six for the time.
  const std::string form = "ddddddddTddddddZ";
  // The length is compared first. It keeps the index in the loop within the name and refuses names
  // that go on after the stamp.
  if (iName.size() != prefix.size() + form.size() || iName.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (size_t i = 0; i < form.size(); ++i) {
    const char c = iName[prefix.size() + i];
    // For a d the character must be a digit, otherwise it must equal the letter of the pattern.
    // The cast is needed because isdigit is undefined for negative char values.
    if (form[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != form[i]) return false;
  }
  return true;
}

// Must stand before the table of cases, which takes its c_str() when the table is set up. Objects
// of one source file are initialised in order, and as the string never changes, the pointer stays
// good.
const std::string kDeepNesting =
    "{\"values\": {\"DrwPaperLengthUnit\": " + std::string(200000, '[') + std::string(200000, ']') +
    "}}";

struct CorruptCase {
  const char* name;
  const char* content;
  // The parser's own wording goes on after this, so the test compares the start and the end of the
  // report and leaves the middle open.
  const char* problem;  // the start of the problem named in the report
};

const CorruptCase kCorruptCases[] = {
    {"an empty file", "", "parse error at line 1, column 1"},
    {"a truncated file", "{\"values\": {\"DrwPaperLengthUnit\": [5",
     "parse error at line 1, column 37"},
    {"a file that is not JSON", "DrwPaperLengthUnit = 5", "parse error at line 1, column 1"},
    {"text that is not UTF-8", "{\"values\": {\"standard\": [\"\xFF\"]}}", "parse error at line 1"},
    {"garbage after the document", "{\"values\": {}}\n}x", "parse error at line 2, column 1"},
    {"an array", "[5]", "not a settings object"},
    {"values that are not an object", "{\"values\": [5]}", "not a settings object"},
    {"locks that are not a list", "{\"locked\": \"DrwPaperLengthUnit\"}", "not a settings object"},
    {"nesting that would exhaust the stack", kDeepNesting.c_str(),
     "nested more than 64 levels deep"},
};

class ZorSettingCorruptFiles : public ZorSettingFiles,
                               public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(ZorSettingCorruptFiles, FileIsKeptAsideAndTheLayersAboveShow) {
  const std::string level = AddAdminLevel();
  // The administrator's 3 differs from the declared default 1, so a read of 3 shows that the
  // damaged file was left out and the level above it took over.
  ZorWriteFile(level + "/DraftingOptions.json", R"({"values": {"DrwPaperLengthUnit": [3]}})");
  ZorWriteFile(UserFile(), GetParam().content);
  checks.Clear();
  Reload();

  std::vector<std::string> files = ZorListDirectory(userDir.Path());
  // One file means that the damaged one was moved and not copied: its old name is free, and no
  // lock or temporary file was left by the load.
  ASSERT_EQ(1u, files.size()) << GetParam().name;
  EXPECT_TRUE(IsAsideName(files[0])) << files[0];
  const std::string aside = userDir.File(files[0]);
  EXPECT_EQ(GetParam().content, ZorReadFile(aside));

  ASSERT_EQ(1u, checks.Reports().size()) << GetParam().name;
  const std::string report = checks.Texts()[0];
  const std::string head = "Settings file \"" + UserFile() + "\" is damaged (" + GetParam().problem;
  const std::string tail =
      "); it was kept as \"" + aside + "\" and \"DraftingOptions\" is read without it";
  EXPECT_EQ(0u, report.find(head)) << report;
  // Finds the last place where the closing part occurs and checks that it ends exactly at the end
  // of the report.
  EXPECT_EQ(report.size() - tail.size(), report.rfind(tail)) << report;

  ASSERT_NE(nullptr, ZorSysSettingRepository::GetRepository("DraftingOptions"));
  EXPECT_EQ(3, Unit());
  // After the damaged file has gone, the repository can be written again and gets a new file under
  // the usual name.
  WriteUnit(5);
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  Reload();
  EXPECT_EQ(5, Unit());
  // Neither the save nor the second reload touches the file set aside, and the unchanged number of
  // reports shows that the damage is not announced again.
  EXPECT_EQ(GetParam().content, ZorReadFile(aside));
  EXPECT_EQ(1u, checks.Reports().size());
}

INSTANTIATE_TEST_SUITE_P(Files, ZorSettingCorruptFiles, ::testing::ValuesIn(kCorruptCases));

// Files that are not what they claim to be: reading them must neither hang, nor exhaust memory,
// nor take a prefix of them as the whole.
struct HostileCase {
  const char* name;
  // Makes the file at the given path. One case can thus be placed in the user's directory or in an
  // administrator's, as the two tests below do.
  void (*make)(const std::string& iPath);
  // A std::string and not a pointer, because the text about too many entries is put together when
  // the program starts.
  std::string problem;
};

const std::string kTooManyEntries =
    "holds more than " + std::to_string(zor::settings::kMaxEntries) + " entries";

// Opening a FIFO for reading normally waits for a writer, and /dev/zero can be read for ever. Both
// must be recognised by their kind before anything is read from them.
const HostileCase kHostileCases[] = {
    {"a FIFO", [](const std::string& iPath) { ASSERT_EQ(0, mkfifo(iPath.c_str(), 0644)); },
     "is not a regular file"},
    {"a link to a device that never ends",
     [](const std::string& iPath) { ASSERT_EQ(0, symlink("/dev/zero", iPath.c_str())); },
     "is not a regular file"},
    {"a file larger than the limit",
     [](const std::string& iPath) {
       ZorWriteFile(iPath, "{}");
       // Extends the two bytes to 16777217, one more than 16 MB. The system fills the gap with
       // zeros without storing them, so the test needs little space.
       ASSERT_EQ(0, truncate(iPath.c_str(), (off_t{16} << 20) + 1));
     },
     "is larger than 16 MB"},
    // Denser than any save writes, each one entry past the bound: the root, "values", its
    // object and, for the first, "Extra" and its array come before.
    {"one container more than a saved file of the size limit holds",
     [](const std::string& iPath) {
       // Five entries come first: the root, "values", its object, "Extra" and the array. The loop
       // adds kMaxEntries - 5 empty objects and the closing text one more, which makes kMaxEntries
       // + 1.
       std::string many = "{\"values\": {\"Extra\": [";
       for (size_t i = 0; i + 5 < zor::settings::kMaxEntries; ++i) many += "{},";
       ZorWriteFile(iPath, many + "{}]}}");
     },
     kTooManyEntries},
    {"one key more than a saved file of the size limit holds",
     [](const std::string& iPath) {
       // Here three entries come before the keys. The loop adds kMaxEntries - 3 of them and "last"
       // one more, again one past the bound, with the plain zeros not counted. Using one key over
       // and over shows that repeated keys count each time.
       std::string many = "{\"values\": {";
       for (size_t i = 0; i + 3 < zor::settings::kMaxEntries; ++i) many += "\"k\":0,";
       ZorWriteFile(iPath, many + "\"last\":0}}");
     },
     kTooManyEntries},
    {"garbage after a NUL that follows the document",
     [](const std::string& iPath) {
       // The explicit length is needed because a plain literal would end at the NUL. The document
       // takes 14 bytes, which puts the NUL at offset 14, and the seven letters after it make 22.
       ZorWriteFile(iPath, std::string("{\"values\": {}}\0garbage", 22));
     },
     "holds a NUL byte at offset 14"},
};

class ZorSettingHostileFiles : public ZorSettingFiles,
                               public ::testing::WithParamInterface<HostileCase> {};

TEST_P(ZorSettingHostileFiles, UsersOwnFileIsReportedAndKeptAside) {
  GetParam().make(UserFile());
  checks.Clear();
  Reload();
  std::vector<std::string> files = ZorListDirectory(userDir.Path());
  ASSERT_EQ(1u, files.size()) << GetParam().name;
  EXPECT_TRUE(IsAsideName(files[0])) << files[0];
  ASSERT_EQ(1u, checks.Reports().size()) << GetParam().name;
  EXPECT_EQ("Settings file \"" + UserFile() + "\" is damaged (" + GetParam().problem +
                "); it was kept as \"" + userDir.File(files[0]) +
                "\" and \"DraftingOptions\" is read without it",
            checks.Texts()[0]);
  // No administrator's level exists here, so the declared default shows once the user's file is
  // out of the way.
  EXPECT_EQ(1, Unit());
  WriteUnit(5);
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  Reload();
  EXPECT_EQ(5, Unit());
}

// The same files as above, but above the user. A user cannot set the file aside, so it stays under
// its name, and since its locks cannot be known every key counts as locked.
TEST_P(ZorSettingHostileFiles, AdministratorsFileLocksEveryKeyAndIsLeftAlone) {
  const std::string level = AddAdminLevel();
  const std::string file = level + "/DraftingOptions.json";
  GetParam().make(file);
  checks.Clear();
  Reload();
  EXPECT_EQ(
      (std::vector<std::string>{"Settings file \"" + file + "\" is damaged (" + GetParam().problem +
                                "); every key of \"DraftingOptions\" is locked below it"}),
      checks.Texts())
      << GetParam().name;
  EXPECT_EQ(std::vector<std::string>{"DraftingOptions.json"}, ZorListDirectory(level));
  int unit = 5;
  // The answer -1 means that the key is locked. Nothing in these files names this key as locked;
  // the damage alone does it.
  EXPECT_EQ(-1, Sys().WriteAttr("DrwPaperLengthUnit", &unit));
}

INSTANTIATE_TEST_SUITE_P(Files, ZorSettingHostileFiles, ::testing::ValuesIn(kHostileCases));

// An administrator's file that cannot be used leaves every key of the repository locked below
// its level, whatever the damage: a lock never fails open.
struct AdminDamageCase {
  const char* name;
  void (*make)(const std::string& iPath);
  const char* report;  // what follows the file's name
};

const AdminDamageCase kAdminDamageCases[] = {
    {"truncated",
     [](const std::string& iPath) {
       ZorWriteFile(iPath, R"({"locked": ["DrwPaperLengthUnit"], "values": {"DrwPaperLengthUnit")");
       // Cuts inside the name of the second member. The first 40 bytes end with "valu after its
       // opening quote, so the parser stops at column 41. The lock list before it was complete,
       // yet it is not taken from a file that is damaged as a whole.
       ASSERT_EQ(0, truncate(iPath.c_str(), 40));
     },
     "\" is damaged (parse error at line 1, column 41: syntax error while parsing object key - "
     "invalid string: missing closing quote; last read: '\"valu'; expected string literal); every "
     "key of \"DraftingOptions\" is locked below "
     "it"},
    {"not a settings object", [](const std::string& iPath) { ZorWriteFile(iPath, "[1]"); },
     "\" is damaged (not a settings object); every key of \"DraftingOptions\" is locked below it"},
    {"unreadable", [](const std::string& iPath) { ASSERT_EQ(0, mkdir(iPath.c_str(), 0755)); },
     "\" cannot be read (Is a directory); every key of \"DraftingOptions\" is locked below it"},
};

class ZorSettingDamagedAdminFiles : public ZorSettingFiles,
                                    public ::testing::WithParamInterface<AdminDamageCase> {};

TEST_P(ZorSettingDamagedAdminFiles, EveryKeyIsLockedForTheLevelsBelow) {
  const std::string level0 = AddAdminLevel();
  const std::string level1 = AddAdminLevel();
  const std::string file = level0 + "/DraftingOptions.json";
  // The level between the damaged one and the user is sound and holds 3. It lies below the damage,
  // so its value must not show.
  ZorWriteFile(level1 + "/DraftingOptions.json", R"({"values": {"DrwPaperLengthUnit": [3]}})");
  GetParam().make(file);
  struct stat before {};
  // Kept for comparison at the end. lstat looks at the entry itself and would not follow a link.
  ASSERT_EQ(0, lstat(file.c_str(), &before));
  checks.Clear();
  Reload();
  EXPECT_EQ((std::vector<std::string>{"Settings file \"" + file + GetParam().report}),
            checks.Texts())
      << GetParam().name;

  // The user: every key reads as the damaged level sees it and none can be written or reset.
  EXPECT_EQ(1, Unit());
  int unit = 5;
  EXPECT_EQ(-1, Sys().WriteAttr("DrwPaperLengthUnit", &unit));
  // The lock also covers a key that no declaration and no file mentions.
  EXPECT_EQ(-1, Sys().WriteAttr("NotDeclaredAnywhere", &unit));
  const char* keys[] = {"DrwPaperLengthUnit"};
  // Going back to the administrator's values would change the user's level, so it is refused for a
  // locked key just as a write is.
  EXPECT_EQ(E_FAIL, Set().ResetToAdminValues(keys, 1));
  for (const char* key : {"DrwPaperLengthUnit", "DrwLegendTableTitleHeight"}) {
    ZorSettingInfo info;
    char code = 0;
    ASSERT_EQ(S_OK, Set().GetInfo(key, &info));
    // The code 'r' marks a key that is read-only at this level. Both a key with a value below and
    // one without are looked at.
    info.GetLock(code);
    EXPECT_EQ('r', code) << key;
  }
  // The administrator of the level below: read-only as well.
  ZorSettingEnvironment::SetAdminLevel(1);
  // After the reload the process acts for level 1, which is still below the damaged level 0 and
  // gets the same answer as the user.
  Reload();
  EXPECT_EQ(-1, Sys().WriteAttr("DrwPaperLengthUnit", &unit));
  // Nobody but the administrator of that level moved or changed the file.
  struct stat after {};
  ASSERT_EQ(0, lstat(file.c_str(), &after));
  // The same inode and size mean that the file was neither replaced nor rewritten, and the listing
  // shows that nothing was put beside it.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_size, after.st_size);
  EXPECT_EQ(std::vector<std::string>{"DraftingOptions.json"}, ZorListDirectory(level0));
}

INSTANTIATE_TEST_SUITE_P(Files, ZorSettingDamagedAdminFiles,
                         ::testing::ValuesIn(kAdminDamageCases));

TEST_F(ZorSettingFiles, AdministratorOfTheDamagedLevelRepairsIt) {
  const std::string level = AddAdminLevel();
  const std::string file = level + "/DraftingOptions.json";
  ZorWriteFile(file, "{\"locked\": [\"DrwPaperLengthUnit\"");
  // With level 0 chosen the damaged file is this process's own, so it is set aside as a user's own
  // file is, instead of locking the repository.
  ZorSettingEnvironment::SetAdminLevel(0);
  checks.Clear();
  Reload();
  std::vector<std::string> files = ZorListDirectory(level);
  ASSERT_EQ(1u, files.size());
  EXPECT_EQ(0u, files[0].find("DraftingOptions.json.corrupt-"));
  ASSERT_EQ(1u, checks.Reports().size());
  WriteUnit(3);
  // Writes a sound file in place of the damaged one. It holds the value 3 and no locks, since the
  // old list could not be read.
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  ZorSettingEnvironment::SetAdminLevel(-1);
  Reload();
  EXPECT_EQ(3, Unit());
  // The repair has lifted the lock on every key, so the user sees the administrator's 3 and may
  // put an own value over it.
  WriteUnit(5);
  EXPECT_EQ(5, Unit());
}

// Keys with control characters would forge lines of listings and entries of the change
// notification, which separates keys by tabs: they are refused wherever they come from.
const char* const kControlKeys[] = {"Evil\tDrwPaperLengthUnit\t", "Two\nLines", "Esc\x1b[31m",
                                    "Del\x7f", "Bell\a"};

// Gives a key the form it has in the reports: control characters and DEL become \x and two capital
// hexadecimal digits, so a tab turns into \x09, and other bytes stay as they are.
std::string Escaped(const std::string& iKey) {
  std::string out;
  // The loop variable is unsigned so that bytes from 0x80 up are not taken for negative numbers,
  // which would be below 0x20.
  for (unsigned char c : iKey) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, c < 0x20 || c == 0x7F ? "\\x%02X" : "%c", c);
    out += buffer;
  }
  return out;
}

TEST_F(ZorSettingFiles, KeysWithControlCharactersAreRefusedOnWrite) {
  // Listens from before the first attempt, so that a refused write that still sent a notification
  // would be noticed.
  ZorNotificationRecorder heard(&Set());
  for (const char* key : kControlKeys) {
    checks.Clear();
    const int one = 1;
    const unsigned count = 1;
    const ZorUnicodeString text("x");
    // The answer -2 stands for a key that is not valid. The three calls go through the two setting
    // interfaces and the preference repository, each of which must refuse and report by itself.
    EXPECT_EQ(-2, Sys().WriteAttr(key, &one)) << Escaped(key);
    EXPECT_EQ(-2, Set().WriteSetting(key, &count)) << Escaped(key);
    EXPECT_EQ(-2, ZorSysPreferenceRepository::GetPreferenceRepository("TableSortCustomLists")
                      ->WritePreference(key, &text))
        << Escaped(key);
    const std::string refused = "Refused key \"" + Escaped(key) + "\" of \"";
    EXPECT_EQ((std::vector<std::string>{
                  refused + "DraftingOptions\": it holds a control character",
                  refused + "DraftingOptions\": it holds a control character",
                  refused + "TableSortCustomLists\": it holds a control character"}),
              checks.Texts());
    EXPECT_FALSE(ZorSettingView::IsValidKey(key));
  }
  EXPECT_TRUE(heard.texts.empty());
  EXPECT_TRUE(ZorSettingView::IsValidKey("DrwPaperLengthUnit"));
  EXPECT_FALSE(ZorSettingView::IsValidKey(""));
  // A lone 0xFF byte is not UTF-8 and could not be written to a JSON file.
  EXPECT_FALSE(ZorSettingView::IsValidKey("\xFF"));
  EXPECT_EQ(S_OK, Sys().SaveRepository());
  // The refused writes left no change behind, so the save has nothing to do and makes no file.
  EXPECT_FALSE(ZorFileExists(UserFile()));
}

TEST_F(ZorSettingFiles, KeysWithControlCharactersInFilesAreDropped) {
  const std::string level = AddAdminLevel();
  nlohmann::json user = {{"values",
                          {{"Evil\tDrwPaperLengthUnit", {{"type", "int"}, {"value", {5}}}},
                           {"DrwLegendTableTitleHeight", {0.02}}}}};
  // The length is given so that the zero byte becomes part of the key. The report must then show
  // it as \x00 instead of ending the name early.
  user["values"][std::string("Nul\0", 4)] = {{"type", "int"}, {"value", {5}}};
  ZorWriteFile(UserFile(), user.dump());
  // In the raw string the escape reaches the JSON parser as it stands. The control character
  // therefore appears after parsing and not in the bytes of the file.
  ZorWriteFile(level + "/DraftingOptions.json",
               R"({"locked": ["Esc\u001b", "DrwPaperLengthUnit"]})");
  checks.Clear();
  Reload();
  // The administrator's level is read before the user's file, and within a file the keys are
  // reported in their order.
  EXPECT_EQ((std::vector<std::string>{
                "Settings file \"" + level +
                    "/DraftingOptions.json\": the lock entry \"Esc\\x1B\" holds a control "
                    "character; it is dropped",
                "Settings file \"" + UserFile() +
                    "\": the key \"Evil\\x09DrwPaperLengthUnit\" holds a control character; the "
                    "entry is dropped",
                "Settings file \"" + UserFile() +
                    "\": the key \"Nul\\x00\" holds a control character; the entry is dropped"}),
            checks.Texts());
  for (const std::string& key : Sys().GetKeys())
    EXPECT_TRUE(ZorSettingView::IsValidKey(key.c_str()));
  const double height = 0.03;
  // A change is needed for the save to write at all. The entries with bad keys are then gone from
  // the file, unlike entries with unusable values, which are kept.
  ASSERT_EQ(1, Sys().WriteAttr("DrwLegendTableTitleHeight", &height));
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  EXPECT_EQ("{\n  \"values\": {\n    \"DrwLegendTableTitleHeight\": [0.03]\n  }\n}\n",
            ZorReadFile(UserFile()));
}

struct EntryCase {
  const char* name;
  const char* key;
  const char* entry;  // the key's entry as it stands in the file
  // The middle of the report, between the key's name and the closing words that the test adds.
  const char* problem;
};

// Each entry fails for one reason. 3000000000 is a whole number but above the largest int,
// 2147483647, and one stray text spoils a list of numbers as a whole. A key without a declaration
// needs a type in the file, because nothing else says how to read it.
const EntryCase kEntryCases[] = {
    {"text for an int", "DrwPaperLengthUnit", R"(["three"])", "does not hold int values"},
    {"a fraction for an int", "DrwPaperLengthUnit", "[1.5]", "does not hold int values"},
    {"an int out of range", "DrwPaperLengthUnit", "[3000000000]", "does not hold int values"},
    {"a negative unsigned", "DrwLegendTableTitleAlignment", "[-1]",
     "does not hold unsigned int values"},
    {"an array with a stray text", "DrwLegendTableTitleHeight", R"([0.01, "x"])",
     "does not hold double values"},
    {"a null", "standard", "null", "does not hold ZorUnicodeString values"},
    {"identifiers for text", "CustomListUUID", "[1, 2]", "does not hold ZorString values"},
    {"typed with another type", "DrwPaperLengthUnit", R"({"type": "double", "value": [1.0]})",
     "does not hold int values"},
    {"an unknown type", "Extra", R"({"type": "float", "value": [1]})",
     "has the unknown type \"float\""},
    {"an undeclared key without type", "Extra", "[1]", "is not declared and has no type"},
    {"an object without value", "DrwPaperLengthUnit", R"({"value_": 3})",
     "is neither a value nor a typed value"},
    {"an empty key", "", "[1]", "is not a key name"},
    {"no value for a single value", "DrwPaperLengthUnit", "[]",
     "holds no value where it takes one"},
    {"no value, typed, for a single value", "DrwPaperLengthUnit", R"({"type": "int", "value": []})",
     "holds no value where it takes one"},
};

class ZorSettingWrongEntries : public ZorSettingFiles,
                               public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ZorSettingWrongEntries, EntryIsKeptVerbatimAndReadsSeeTheDefault) {
  const EntryCase& c = GetParam();
  // Puts the wrong entry next to a good one and an unknown member, so the test sees that neither
  // suffers from it.
  const std::string file = std::string("{\"comment\": \"kept\", \"values\": {\"") + c.key +
                           "\": " + c.entry + ", \"DrwLegendTableHeadersHeight\": [0.009]}}";
  ZorWriteFile(UserFile(), file);
  Reload();
  EXPECT_EQ((std::vector<std::string>{"Settings file \"" + UserFile() + "\": \"" + c.key + "\" " +
                                      c.problem + "; the entry is kept as it is and not used"}),
            checks.Texts())
      << c.name;

  double headers = 0;
  EXPECT_EQ(1, Sys().ReadAttr("DrwLegendTableHeadersHeight", &headers));
  EXPECT_DOUBLE_EQ(0.009, headers);
  EXPECT_EQ(1, Unit());  // declared default, or untouched
  if (std::string(c.key) == "Extra") {
    int extra = 0;
    // Extra is not declared, so it has no default to fall back on and the read finds nothing of
    // its type.
    EXPECT_EQ(-3, Sys().ReadAttr("Extra", &extra));
  }

  // Makes the save write the file again, which is when an entry that was not understood could get
  // lost.
  const double title = 0.02;
  ASSERT_EQ(1, Sys().WriteAttr("DrwLegendTableTitleHeight", &title));
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  nlohmann::json saved = nlohmann::json::parse(ZorReadFile(UserFile()));
  nlohmann::json original = nlohmann::json::parse(file);
  // For the cases that damage this very key the write above has replaced the entry, so there is
  // nothing left to compare.
  if (std::string(c.key) != "DrwLegendTableTitleHeight") {
    // Both files are parsed first, since a save may lay out the entry differently while its
    // content has to stay the same.
    EXPECT_EQ(original["values"][c.key], saved["values"][c.key]) << c.name;
  }
  EXPECT_EQ("kept", saved["comment"]);
  EXPECT_EQ(nlohmann::json::array({0.02}), saved["values"]["DrwLegendTableTitleHeight"]);
}

INSTANTIATE_TEST_SUITE_P(Entries, ZorSettingWrongEntries, ::testing::ValuesIn(kEntryCases));

TEST_F(ZorSettingFiles, UsersOwnValueReplacesAnEntryThatCouldNotBeUsed) {
  ZorWriteFile(UserFile(), R"({"values": {"DrwPaperLengthUnit": ["three"]}})");
  Reload();
  // A write to the key itself is a decision about its value, so the unusable entry is replaced and
  // not kept beside it.
  WriteUnit(5);
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  EXPECT_EQ("{\n  \"values\": {\n    \"DrwPaperLengthUnit\": [5]\n  }\n}\n",
            ZorReadFile(UserFile()));
}

TEST_F(ZorSettingFiles, HugeArrayInAFileIsRefusedAndKept) {
  std::string huge = "{\"values\": {\"DrwLegendTableTitleHeight\": [0";
  huge.reserve(3 * static_cast<size_t>(ZorSettingMaxCount));
  // The array already begins with one 0, so this makes ZorSettingMaxCount + 1 values, one too
  // many. With two bytes for each the file is about 2 MB, well under the size limit, so the count
  // alone is what gets refused.
  for (int i = 0; i < ZorSettingMaxCount; ++i) huge += ",0";
  huge += "]}}";
  ZorWriteFile(UserFile(), huge);
  Reload();
  EXPECT_EQ((std::vector<std::string>{"Settings file \"" + UserFile() +
                                      "\": \"DrwLegendTableTitleHeight\" holds more than 1048576 "
                                      "values; the entry is kept as it is and not used"}),
            checks.Texts());
  double height = 0;
  EXPECT_EQ(1, Sys().ReadAttr("DrwLegendTableTitleHeight", &height));
  EXPECT_DOUBLE_EQ(0.01, height);
  WriteUnit(5);
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  nlohmann::json saved = nlohmann::json::parse(ZorReadFile(UserFile()));
  // The array was not used but was written back complete, with its 1048577 values, when another
  // key was saved.
  EXPECT_EQ(static_cast<size_t>(ZorSettingMaxCount) + 1,
            saved["values"]["DrwLegendTableTitleHeight"].size());
}

// An empty list is no value for a key that holds one: what the administrator's level holds
// shows instead. A list may well be empty.
TEST_F(ZorSettingFiles, EmptyListForASingleValueLeavesTheAdministratorsValue) {
  const std::string level = AddAdminLevel();
  ZorWriteFile(level + "/DraftingOptions.json", R"({"values": {"DrwPaperLengthUnit": [3]}})");
  // The same empty list under two keys: the unit takes one value, so the entry is set aside with a
  // report, while FrameTemplates is a list and accepts it.
  ZorWriteFile(UserFile(), R"({"values": {"DrwPaperLengthUnit": [], "FrameTemplates": []}})");
  Reload();
  EXPECT_EQ((std::vector<std::string>{"Settings file \"" + UserFile() +
                                      "\": \"DrwPaperLengthUnit\" holds no value where it takes "
                                      "one; the entry is kept as it is and not used"}),
            checks.Texts());
  EXPECT_EQ(3, Unit());
  ZorUnicodeString templates[2];
  // Zero is the number of values and no error: the user's list exists and is empty.
  EXPECT_EQ(0, Sys().ReadAttr("FrameTemplates", templates, 2));
}

// The most keys a repository of the command line or the window comes near, far beyond any real
// one: what the save wrote, the next load takes whole.
TEST_F(ZorSettingFiles, HundredThousandUndeclaredKeysSaveAndLoadBack) {
  constexpr int kKeys = 100000;
  for (int i = 0; i < kKeys; ++i)
    ASSERT_EQ(1, Sys().WriteAttr(("UndeclaredKey" + std::to_string(i)).c_str(), &i, 1));
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  Reload();
  // A load that found the file too large or too dense would have reported it and set the file
  // aside. The listing after this confirms that it still has its name.
  EXPECT_EQ(std::vector<std::string>(), checks.Texts());
  EXPECT_EQ((std::vector<std::string>{"DraftingOptions.json", "DraftingOptions.json.lock"}),
            ZorListDirectory(userDir.Path()));
  for (int i = 0; i < kKeys; ++i) {
    int value = -1;
    ASSERT_EQ(1, Sys().ReadAttr(("UndeclaredKey" + std::to_string(i)).c_str(), &value, 1)) << i;
    // Asserts instead of expecting, so that the first wrong value ends the test and not a hundred
    // thousand of them fill the log.
    ASSERT_EQ(i, value);
  }
}

// A save whose file the next load would set aside is refused before anything is written; the
// changes stay this process's own, and once fewer, they are saved.
struct UnloadableSave {
  const char* name;
  bool denseFile;      // the file holds entries close to the bound, kept as they are
  bool changedOnDisk;  // another process saved meanwhile: the save merges
  int keys;            // undeclared keys this process adds
  size_t textBytes;    // of each key's text
  std::string problem;
};

void PrintTo(const UnloadableSave& iCase, std::ostream* os) {
  *os << iCase.name;
}

// A value of an unknown type, kept as it is: arrays of nothing, as dense as JSON allows, so that
// the file holds iEntries entries.
std::string DenseFile(size_t iEntries, const std::string& iMore = std::string()) {
  // Starts with one empty array inside "value". iMore must be a single key with an array and end
  // in a comma: it adds two entries, the key and its array, which the count below includes.
  std::string file = "{\"values\": {" + iMore + "\"Dense\": {\"type\": \"nope\", \"value\": [[]";
  // Root, "values", its object, "Dense", its object, "type", "value" and the outer array.
  for (size_t entries = 8 + (iMore.empty() ? 0 : 2) + 1; entries < iEntries; ++entries)
    file += ",[]";
  return file + "]}}}";
}

// The first case passes the size limit with 17 texts of 1 MB each. The other two use tiny texts
// and pass the bound on entries, once with the file as loaded and once with a file that changed
// since.
const UnloadableSave kUnloadableSaves[] = {
    {"larger than a load reads", false, false, 17, size_t{1} << 20, "is larger than 16 MB"},
    {"more entries than a load takes", true, false, 100, 1, kTooManyEntries},
    {"more entries than a load takes, merged", true, true, 100, 1, kTooManyEntries},
};

class ZorSettingUnloadableSaves : public ZorSettingFiles,
                                  public ::testing::WithParamInterface<UnloadableSave> {};

TEST_P(ZorSettingUnloadableSaves, AreRefusedAndKeepTheFileAndTheChanges) {
  const UnloadableSave& c = GetParam();
  // Leaves room for 100 entries. Each added key takes several, for the key itself and the typed
  // value around its text, so 100 keys are too many while a single one still fits.
  const size_t dense = zor::settings::kMaxEntries - 100;
  if (c.denseFile) {
    ZorWriteFile(UserFile(), DenseFile(dense));
    Reload();
  }
  const ZorUnicodeString text(std::string(c.textBytes, 'x'));
  auto key = [](int i) { return "Added" + std::to_string(i); };
  for (int i = 0; i < c.keys; ++i) ASSERT_EQ(1, Sys().WriteAttr(key(i).c_str(), &text, 1));
  // Written after the load and without a reload, so the process does not know of it until it
  // saves. The unit 3 is there to show later that the merge took the other process's value.
  if (c.changedOnDisk) ZorWriteFile(UserFile(), DenseFile(dense, "\"DrwPaperLengthUnit\": [3], "));
  const std::string before = ZorFileExists(UserFile()) ? ZorReadFile(UserFile()) : "";
  checks.Clear();

  EXPECT_EQ(E_FAIL, Sys().SaveRepository());
  EXPECT_EQ((std::vector<std::string>{"Could not save settings file \"" + UserFile() +
                                      "\": the new content " + c.problem +
                                      ", more than a load takes; the previous file is unchanged"}),
            checks.Texts());
  // The first case has no file before the save and must have none afterwards, so a missing file is
  // compared as an empty text.
  EXPECT_EQ(before, ZorFileExists(UserFile()) ? ZorReadFile(UserFile()) : "");
  ZorUnicodeString read;
  // The last key added is still held with its full text, so the refused save dropped nothing from
  // memory.
  EXPECT_EQ(1, Sys().ReadAttr(key(c.keys - 1).c_str(), &read));
  EXPECT_EQ(text.Std().size(), read.Std().size());

  // Removes every added key but the first, which brings the content back under both limits.
  for (int i = 1; i < c.keys; ++i) ASSERT_EQ(1, Sys().DelAttribute(key(i).c_str()));
  checks.Clear();
  ASSERT_EQ(S_OK, Sys().SaveRepository());
  Reload();
  EXPECT_EQ(c.denseFile ? 1u : 0u, checks.Texts().size()) << "only Dense's unknown type";
  EXPECT_EQ(1, Sys().ReadAttr(key(0).c_str(), &read));
  EXPECT_EQ(text.Std(), read.Std());
  if (c.changedOnDisk) {
    // The value came from the file the other process wrote, so the save that succeeded merged with
    // it and did not overwrite it.
    EXPECT_EQ(3, Unit());
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, ZorSettingUnloadableSaves, ::testing::ValuesIn(kUnloadableSaves));

TEST_F(ZorSettingFiles, FileThatCannotBeReadIsNeitherUsedNorOverwritten) {
  ASSERT_EQ(0, mkdir(UserFile().c_str(), 0755));  // unreadable as a file, even for root
  Reload();
  EXPECT_EQ((std::vector<std::string>{"Settings file \"" + UserFile() +
                                      "\" cannot be read (Is a directory); it is not used and not "
                                      "overwritten"}),
            checks.Texts());
  EXPECT_EQ(1, Unit());
  WriteUnit(5);
  // The write before this is accepted in memory, but saving would replace something whose content
  // is unknown, so the save fails and says why.
  EXPECT_EQ(E_FAIL, Sys().SaveRepository());
  EXPECT_EQ("Settings file \"" + UserFile() +
                "\" is not saved: it could not be read and is left "
                "as it is",
            checks.Texts().back());
  EXPECT_EQ(5, Unit());
}

TEST_F(ZorSettingFiles, LockEntriesThatAreNotKeysAreKept) {
  const std::string level = AddAdminLevel();
  ZorWriteFile(level + "/DraftingOptions.json", R"({"locked": [3, "DrwPaperLengthUnit"]})");
  Reload();
  EXPECT_EQ(
      (std::vector<std::string>{"Settings file \"" + level +
                                "/DraftingOptions.json\": the lock entry 3 is not a key name; "
                                "it is kept as it is and not used"}),
      checks.Texts());
  // Acting for level 0 makes the lock list this process's own, so it can be extended and saved.
  ZorSettingEnvironment::SetAdminLevel(0);
  ZorSettingInfo info;
  ASSERT_EQ(S_OK, Set().GetInfo("DrwLegendTableTitleHeight", &info));
  ASSERT_EQ(S_OK, info.Lock());
  ASSERT_EQ(S_OK, Set().SaveRepository());
  // The names are written in order, and the 3 that is no key name goes after them instead of being
  // lost. The "values" member is written even though the level holds none.
  EXPECT_EQ(
      "{\n  \"locked\": [\"DrwLegendTableTitleHeight\",\"DrwPaperLengthUnit\",3],\n"
      "  \"values\": {}\n}\n",
      ZorReadFile(level + "/DraftingOptions.json"));
}

// ---------------------------------------------------------------------------------------------
// Declarations

class ZorSettingDeclarations : public ZorSettingsTest {
 protected:
  // Points the search for declarations at a directory of the test's own. The declarations are
  // looked up in its settings folder, which therefore has to exist before a test writes into it.
  void SetUp() override {
    ZorSettingsTest::SetUp();
    mkdir(resources.File("settings").c_str(), 0755);
    setenv("ZOR_RESOURCE_PATH", resources.Path().c_str(), 1);
  }
  void TearDown() override {
    // The variable belongs to the whole process and would send later tests to a directory that is
    // removed with this fixture.
    unsetenv("ZOR_RESOURCE_PATH");
    ZorSettingsTest::TearDown();
  }
  ZorTempDir resources;
};

TEST_F(ZorSettingDeclarations, BadDeclarationsAreReportedAndTheRestDeclared) {
  const std::string path = resources.File("settings/ZorTestDeclared.json");
  // Two sound declarations stand among five that each break one rule. The \t is inside a raw
  // string, so it becomes a tab when the JSON is parsed.
  ZorWriteFile(path, R"({"keys": {
      "Good": {"type": "double", "default": [2.5, 3]},
      "NoDefault": {"type": "int"},
      "BadType": {"type": "long", "default": [1]},
      "BadDefault": {"type": "unsigned int", "default": [-1]},
      "NotAnObject": 5,
      "Scalar": {"type": "ZorString", "default": "one"},
      "Evil\tScalar": {"type": "ZorString", "default": "one"}}})");
  Reload();  // a store made by an earlier run of this test reads its declaration again
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("ZorTestDeclared");
  ASSERT_NE(nullptr, rep);
  const std::string head = "Settings declaration \"" + path + "\": ";
  // The reports come in the order of the keys and not in that of the file: BadDefault first
  // although it is fourth there.
  EXPECT_EQ(
      (std::vector<std::string>{
          head + "\"BadDefault\" has a default that does not hold unsigned int values; the "
                 "key is not declared",
          head + "\"BadType\" has the unknown type \"long\"; the key is not declared",
          head + "\"Evil\\x09Scalar\" holds a control character; the key is not declared",
          head + "\"NoDefault\" needs a \"type\" and a \"default\"; the key is not declared",
          head + "\"NotAnObject\" needs a \"type\" and a \"default\"; the key is not declared"}),
      checks.Texts());
  double good[3] = {};
  // A default may be a list, and its whole number 3 is taken as the double 3.0.
  EXPECT_EQ(2, rep->ReadAttr("Good", good, 3));
  EXPECT_EQ(3.0, good[1]);
  ZorString scalar;
  // A default given without brackets counts as one value.
  EXPECT_EQ(1, rep->ReadAttr("Scalar", &scalar, 1));
  EXPECT_EQ("one", scalar);
  int value = 0;
  // A key whose declaration was refused behaves like one that was never declared, so a read finds
  // no value and GetKeys leaves it out.
  EXPECT_EQ(-3, rep->ReadAttr("NoDefault", &value));
  EXPECT_EQ((std::vector<std::string>{"Good", "Scalar"}), rep->GetKeys());
}

TEST_F(ZorSettingDeclarations, DamagedDeclarationStillNamesTheRepository) {
  const std::string path = resources.File("settings/ZorTestBroken.json");
  ZorWriteFile(path, R"({"keys": [)");
  Reload();
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("ZorTestBroken");
  // The name of the declaration file is enough for the repository to exist. Its content decides
  // just about the keys, of which there are none here.
  ASSERT_NE(nullptr, rep);
  ASSERT_EQ(1u, checks.Reports().size());
  EXPECT_EQ(
      0u, checks.Texts()[0].find("Settings declaration \"" + path + "\" is damaged (parse error"));
  EXPECT_TRUE(rep->GetKeys().empty());

  ZorWriteFile(path, R"({"values": {}})");
  checks.Clear();
  // The repository is known by now, so the reload reads its declaration again and reports it
  // without another call to GetRepository.
  Reload();
  EXPECT_EQ((std::vector<std::string>{"Settings declaration \"" + path +
                                      "\" holds no \"keys\" object; its keys are not declared"}),
            checks.Texts());
}

TEST_F(ZorSettingDeclarations, DeclarationLeftBehindMakesNoRepository) {
  ZorWriteFile(resources.File("settings/ZorTestGone.json"), R"({"keys": {}})");
  Reload();
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("ZorTestGone");
  ASSERT_NE(nullptr, rep);
  remove(resources.File("settings/ZorTestGone.json").c_str());
  // Reads the declarations again without the file. The repository was known through that file
  // alone, so its name must no longer be found.
  Reload();
  checks.Clear();
  EXPECT_EQ(nullptr, ZorSysSettingRepository::GetRepository("ZorTestGone"));
  EXPECT_EQ((std::vector<std::string>{"No setting repository named \"ZorTestGone\""}),
            checks.Texts());
  // The object handed out before stays usable.
  int value = 1;
  // The store behind the pointer is still there after the name was dropped, so code that kept the
  // pointer can go on writing to it.
  EXPECT_EQ(1, rep->WriteAttr("Late", &value));
}

}  // namespace
