// The custom lists' stored format. Each input writes arbitrary values of any type and count under
// the keys the format uses (the key list and its count, list contents and their counts), then
// reads the lists back. Properties: reading never fails on damage (it skips what it cannot use),
// and the lists it gives save and read back to the same titles, values and keys.

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "ZorDbsTableSortCustomListToolbox.h"
#include "ZorFuzzSupport.h"
#include "ZorSettingRepository.h"

namespace {

const char* const kKeys[] = {"CustomListUUID_Size", "CustomListUUID",    "CustomList_A",
                             "CustomList_A_Size",   "CustomList_B",      "CustomList_B_Size",
                             "CustomList_C",        "CustomList_C_Size", "CustomList_"};
constexpr int kKeyCount = sizeof kKeys / sizeof *kKeys;

class Reader {
 public:
  Reader(const uint8_t* ipData, size_t iSize) : _p(ipData), _end(ipData + iSize) {}
  bool Done() const { return _p >= _end; }
  uint8_t Byte() { return _p < _end ? *_p++ : 0; }
  std::string Text() {
    size_t count = std::min<size_t>(Byte(), static_cast<size_t>(_end - _p));
    std::string out(reinterpret_cast<const char*>(_p), count);
    _p += count;
    return out;
  }
  template <typename T>
  T Raw() {
    T value{};
    size_t count = std::min(sizeof value, static_cast<size_t>(_end - _p));
    std::memcpy(&value, _p, count);
    _p += count;
    return value;
  }

 private:
  const uint8_t* _p;
  const uint8_t* _end;
};

ZorSettingRepository& Drafting() {
  static ZorSettingRepository* repository = [] {
    const std::string dir = ZorFuzzScratchDir() + "/settings";
    mkdir(dir.c_str(), 0700);
    setenv("ZOR_SETTINGS_DIR", dir.c_str(), 1);
    ZorSettingRepository* found = ZorSettingRepository::GetRepository("DraftingOptions");
    if (!found) ZorFuzzPropertyBroken("no DraftingOptions repository");
    return found;
  }();
  return *repository;
}

// A text that names one of the format's keys most of the time, so the key list points somewhere.
std::string KeyOrText(Reader& ioInput) {
  const uint8_t choice = ioInput.Byte();
  if (choice < 200) return kKeys[2 + 2 * (choice % 3)];
  return ioInput.Text();
}

void WriteOne(Reader& ioInput) {
  ZorSettingRepository& rep = Drafting();
  const char* key = kKeys[ioInput.Byte() % kKeyCount];
  const int count = ioInput.Byte() % 6;  // 0 values is a write the store may refuse
  switch (ioInput.Byte() % 5) {
    case 0: {
      std::vector<unsigned int> values;
      for (int i = 0; i < count; ++i)
        values.push_back(ioInput.Byte() < 128 ? ioInput.Byte() % 8 : ioInput.Raw<unsigned>());
      rep.WriteSetting(key, values.data(), count);
      break;
    }
    case 1: {
      std::vector<ZorString> values;
      for (int i = 0; i < count; ++i) values.emplace_back(KeyOrText(ioInput).c_str());
      rep.WriteSetting(key, values.data(), count);
      break;
    }
    case 2: {
      std::vector<ZorUnicodeString> values;
      for (int i = 0; i < count; ++i) values.emplace_back(ioInput.Text());
      rep.WriteSetting(key, values.data(), count);
      break;
    }
    case 3: {
      std::vector<int> values;
      for (int i = 0; i < count; ++i) values.push_back(ioInput.Raw<int>());
      rep.WriteSetting(key, values.data(), count);
      break;
    }
    default: {
      std::vector<double> values;
      for (int i = 0; i < count; ++i) values.push_back(ioInput.Raw<double>());
      rep.WriteSetting(key, values.data(), count);
    }
  }
}

struct Stored {
  std::string key, title;
  std::vector<std::string> values;
  bool operator==(const Stored& iOther) const {
    return key == iOther.key && title == iOther.title && values == iOther.values;
  }
};

// False when the set itself (its count or key list) cannot be read: then nothing may be saved
// over it, and the caller refuses, which is the answer wanted.
bool Retrieve(ZorListValZorBaseUnknown_var& oLists, std::vector<Stored>& oStored) {
  oLists = ZorListValZorBaseUnknown_var();
  if (ZorDbsTableSortCustomListToolbox::RetrieveCustomLists(oLists) != S_OK) {
    unsigned count = 0;
    ZOR_FUZZ_REQUIRE(
        Drafting().ReadSetting("CustomListUUID_Size", &count, 1) != 1 || count >= (1u << 20),
        "a readable set was refused");
    return false;
  }
  for (int i = 1; i <= oLists.Size(); ++i) {
    auto* list = dynamic_cast<ZorDbsTableSortCustomList*>(oLists[i].Get());
    ZOR_FUZZ_REQUIRE(list != nullptr, "a retrieved entry is not a custom list");
    Stored stored{list->_sSettingKey.Std(), list->_sName.Std(), {}};
    for (int v = 1; v <= list->_lstValues.Size(); ++v)
      stored.values.push_back(list->_lstValues[v].Std());
    oStored.push_back(std::move(stored));
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* ipData, size_t iSize) {
  ZorFuzzQuiet();
  ZorSettingRepository& rep = Drafting();
  for (const char* key : kKeys) rep.DelAttribute(key);

  Reader input(ipData, iSize);
  for (int writes = 0; !input.Done() && writes < 64; ++writes) WriteOne(input);

  ZorListValZorBaseUnknown_var lists;
  std::vector<Stored> first;
  if (!Retrieve(lists, first)) return 0;
  ZOR_FUZZ_REQUIRE(ZorDbsTableSortCustomListToolbox::SaveCustomLists(lists) == S_OK,
                   "lists just read must save");
  ZorListValZorBaseUnknown_var again;
  std::vector<Stored> second;
  ZOR_FUZZ_REQUIRE(Retrieve(again, second), "saved lists cannot be read");
  if (!(second == first)) {
    auto show = [](const std::vector<Stored>& iLists) {
      std::string out;
      for (const Stored& list : iLists) {
        out += "[" + list.key + " '" + list.title + "':";
        for (const std::string& value : list.values) out += " '" + value + "'";
        out += "] ";
      }
      return out;
    };
    ZorFuzzPropertyBroken("saved lists read back differently: " + show(first) + "-> " +
                          show(second));
  }
  return 0;
}
