// An example host: loads the drafting module, opens its options repository as the
// administrator of level 0, reads and writes a setting, builds the legend table page headless
// and calls one of the module's script functions. Set ZorReferenceSettingPath to the
// administrators' directories (level 0 first) and, optionally, ZOR_SETTINGS_DIR.

#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "ES/ESWorld.h"
#include "ZorClassDictionary.h"
#include "ZorDraftingVersion.h"
#include "ZorDrwLegendTableLayoutVID.h"
#include "ZorModuleInfo.h"
#include "ZorResources.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSettingEnvironment.h"
#include "ZorSysSettingRepository.h"

namespace {

int Fail(const char* iWhat) {
  std::fprintf(stderr, "zor-example-host: %s\n", iWhat);
  return 1;
}

// dlopen and the registration table, as every host loads a module.
void* LoadModule(const char* iFile, const char* iName) {
  void* handle = dlopen(iFile, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  const std::string tableName = std::string(iName) + "_GetModuleInfo";
  auto getInfo = reinterpret_cast<ZorGetModuleInfoFunction>(dlsym(handle, tableName.c_str()));
  const ZorModuleInfo* info = getInfo ? getInfo() : nullptr;
  if (!info) return nullptr;
  ZorClassDictionary::Instance().RegisterModule(*info);
  return handle;
}

}  // namespace

// Built against the 1.x headers: any 1.x library serves.
static_assert(ZOR_DRAFTING_VERSION_MAJOR == 1, "this host is written for ZorDrafting 1.x");

int main() {
  for (const std::string& dir : ZorResources::Directories())
    std::printf("resources: %s\n", dir.c_str());

  void* module = LoadModule(ZOR_EXAMPLE_MODULE, "ZorDbsDialog");
  if (!module) {
    const char* why = dlerror();  // read once: the call clears it
    return Fail(why ? why : "the module has no registration table");
  }

  if (ZorSettingEnvironment::ReferenceDirectories().empty())
    return Fail("ZorReferenceSettingPath names no administrator directory");
  ZorSettingEnvironment::SetAdminLevel(0);
  ZorSettingEnvironment::Reload();

  ZorSysSettingRepository* options = ZorSysSettingRepository::GetRepository("DraftingOptions");
  if (!options) return Fail("no repository DraftingOptions");
  double height = 0;
  if (options->ReadAttr("DrwLegendTableTitleHeight", &height) != 1)
    return Fail("cannot read DrwLegendTableTitleHeight");
  std::printf("title height: %g\n", height);
  const double doubled = 2 * height;
  if (options->WriteAttr("DrwLegendTableTitleHeight", &doubled) != 1 ||
      options->SaveRepository() != S_OK)
    return Fail("cannot write DrwLegendTableTitleHeight");
  std::printf("title height written: %g\n", doubled);

  // A page created by name, as the options window does, and its template built with no display.
  ZorBaseUnknown_var created =
      ZorAdopt(ZorClassDictionary::Instance().Create("ZorDrwLegendTableLayoutVID"));
  ZorVar<ZorDrwLegendTableLayoutVID> page =
      dynamic_cast<ZorDrwLegendTableLayoutVID*>(created.Get());
  if (!page || page->EnsureTemplate() != S_OK) return Fail("cannot build the legend table page");
  ZorVidCtl* editor = page->TryRetrieveSypNamedObject("TitleHeightEditor");
  ZorSYPValue text;
  if (!editor || ZorSYPIntrospection::GetProperty(editor, "Text", text) != S_OK)
    return Fail("the page has no title height editor");
  std::printf("page: %s, title height editor shows %s\n", page->ClassName(),
              text.ToUnicodeString().Std().c_str());

  ES::World world;
  world.SetOutput(
      [](const ZorUnicodeString& iLine) { std::printf("script: %s\n", iLine.Std().c_str()); });
  if (!world.LoadModule(module, "ZorDbsDialog") ||
      !world.RunString("print(GetListOfRangeValues([]).join(', '));", "example.js"))
    return Fail("the script function failed");
  return 0;
}
