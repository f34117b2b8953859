// The script functions of the option pages.
//
//   1. World, parameters and results
//   2. Standards and fonts
//   3. Ranges, ratios and arithmetic
//   4. Fixed vocabularies, line types and states
//   5. Registration and the module descriptor
//
// Every function takes the kernel's argument array and answers a new kernel string or array.
// A script passes all parameters in one array, its first argument: GetValueAsAddition([1, 2]).
// Nothing fails towards the script: wrong counts and texts that do not convert give the
// fallback results each function states.

#include "ZorDbsServicesForJSFile.h"

#include <exception>
#include <string>

#include "ES/ESNamespace.h"
#include "ES/ESValue.h"
#include "ES/ESWorld.h"
#include "ZorCheck.h"
#include "ZorCkeScalesServices.h"
#include "ZorDbsServices.h"
#include "ZorDfuScaleAndUnitsToolbox.h"
#include "ZorFont.h"
#include "ZorGetEnv.h"
#include "ZorLists.h"
#include "ZorMsgCatalog.h"
#include "ZorPrintable.h"
#include "ZorRecord.h"
#include "ZorSettingInfo.h"
#include "ZorSysSettingRepository.h"
#include "ZorVidFraMessageBox.h"
#include "ZorVisBaseEnv.h"

namespace {

// =================================================================================================
// 1. World, parameters and results
// =================================================================================================

// Set by the initialisation, before any function can run; the kernel owns it.
ES::World* gpWorld = nullptr;

typedef ZorListValZorUnicodeString Params;

// The texts of the array in the script's first argument, in the order the kernel lists its
// properties. Further arguments are ignored.
Params ToParams(ES::Array& iArgs) {
  Params params;
  if (!iArgs.IsValued()) return params;
  ES::Array* pArgNames = iArgs.GetOwnPropertyNames();
  if (!pArgNames || pArgNames->Length() == 0) return params;
  ES::Value* pFirstName = pArgNames->Get(0);
  if (!pFirstName) return params;
  ES::Array* pList = ES::Array::Cast(iArgs.Get(*pFirstName));
  if (!pList->IsValued()) return params;
  ES::Array* pNames = pList->GetOwnPropertyNames();
  if (!pNames) return params;
  const int count = pNames->Length();
  for (int i = 0; i < count; ++i) {
    ES::Value* pName = pNames->Get(i);
    ES::Value* pValue = pName ? pList->Get(*pName) : nullptr;
    params.Append(pValue ? pValue->ToString() : ZorUnicodeString());
  }
  return params;
}

ES::String* NewString(const ZorUnicodeString& iText) {
  return ES::String::NewPtr(gpWorld, iText);
}

ES::Array* NewArray(const ZorListValZorUnicodeString& iTexts) {
  ES::Array* pArray = ES::Array::NewPtr(gpWorld);
  int index = 0;
  for (const ZorUnicodeString& text : iTexts) pArray->Set(index++, text);
  return pArray;
}

ZorUnicodeString FormatDouble(double iValue) {
  ZorUnicodeString text;
  text.BuildFromNum(iValue, "%g");
  return text;
}

ZorUnicodeString FormatInt(int iValue) {
  ZorUnicodeString text;
  text.BuildFromNum(iValue, "%d");
  return text;
}

bool IsRecordingOrReplaying() {
  ZorRecord* pRecord = ZorRecord::GetMain();
  return pRecord && (pRecord->IsCapture() || pRecord->IsReplay());
}

// The kernel calls these functions through C frames, where an exception must not travel.
template <class Result, class Body>
Result* Guarded(const char* iFunctionName, Body iBody) {
  try {
    return iBody();
  } catch (const std::exception& e) {
    ZOR_ERROR(std::string(iFunctionName) + " failed: " + e.what());
  } catch (...) {
    ZOR_ERROR(std::string(iFunctionName) + " failed");
  }
  return nullptr;
}

// =================================================================================================
// 2. Standards and fonts
// =================================================================================================

ES::Array* StandardList(const char* iFolder) {
  Params names;
  ZorDbsServices::GetXmlFilesNames(iFolder, 0, names);  // a missing folder lists nothing
  return NewArray(names);
}

// The drafting standards and, last, the one an application has set, even when it is empty.
ES::Array* StandardListWithCurrent(const char* iRepositoryName) {
  Params names;
  ZorDbsServices::GetXmlFilesNames("drafting", 0, names);
  ZorUnicodeString current;
  if (ZorSysSettingRepository* pSysRep = ZorSysSettingRepository::GetRepository(iRepositoryName))
    pSysRep->ReadAttr("standard", &current);
  if (!names.Locate(current)) names.Append(current);
  return NewArray(names);
}

ES::Array* GetListOfGenParamStdForJSFile(ES::Array&) {
  return Guarded<ES::Array>("GetListOfGenParamStdForJSFile",
                            [] { return StandardList("generativeparameters"); });
}

ES::Array* GetListOfDraftingStdForJSFile(ES::Array&) {
  return Guarded<ES::Array>("GetListOfDraftingStdForJSFile",
                            [] { return StandardList("drafting"); });
}

ES::Array* GetListOfDraftingDrwStdForJSFile(ES::Array&) {
  return Guarded<ES::Array>("GetListOfDraftingDrwStdForJSFile",
                            [] { return StandardListWithCurrent("DraftingOptions"); });
}

ES::Array* GetListOfDraftingLayoutStdForJSFile(ES::Array&) {
  return Guarded<ES::Array>("GetListOfDraftingLayoutStdForJSFile",
                            [] { return StandardListWithCurrent("ZorPavToolsOptions"); });
}

ES::Array* GetListOfDraftingTolStdForJSFile(ES::Array&) {
  return Guarded<ES::Array>("GetListOfDraftingTolStdForJSFile",
                            [] { return StandardListWithCurrent("ZorTPSEditor"); });
}

// The family of an outline face; a bitmap face's file-like name without ".font", and without
// "_Italic" when the face is italic but not bold, so its upright and italic faces share a name.
ZorUnicodeString FontName(int iIndex) {
  ZorString name, other;
  int kind = 0;
  ZorFont::sGetFontGeneralInformation(iIndex, name, kind, other);
  if (kind != 0) {
    ZorString fullName, family, style, file, format, foundry;
    int weight = 0, slant = 0, spacing = 0;
    float pointSize = 0.0f;
    ZorOutlineFont::sGetFontOtherGeneralInformation(iIndex, fullName, family, weight, slant, style,
                                                    spacing, pointSize, file, format, foundry);
    return ZorUnicodeString(family);
  }
  ZorUnicodeString fileName(name);
  fileName.ReplaceSubString(".font", "");
  int bold = 0, italic = 0;
  ZorFont::sGetFontStyle(iIndex, bold, italic);
  if (italic != 0 && bold == 0) fileName.ReplaceSubString("_Italic", "");
  return fileName;
}

ES::Array* GetListOfAvailableFontsForJSFile(ES::Array&) {
  return Guarded<ES::Array>("GetListOfAvailableFontsForJSFile", [] {
    Params names;
    const int count = ZorFont::sGetFontCount();
    for (int i = 1; i <= count; ++i) {
      ZorUnicodeString name = FontName(i);
      if (!name.IsEmpty()) names.Append(name);
    }
    names.RemoveDuplicates();
    names.QuickSort(&ZorDbsServices::SortFontNames);
    // A replay must not depend on the fonts of the machine it runs on.
    if (IsRecordingOrReplaying()) names = Params{"TestFont1", "TestFont2", "TestFont3"};
    return NewArray(names);
  });
}

// =================================================================================================
// 3. Ranges, ratios and arithmetic
// =================================================================================================

// What a five-value array holds before a read, element i for range i + 1.
const double kDoubleDefaults[5] = {100.0, 10000.0, 1000000.0, 1.0, 0.01};
const int kIntDefaults[5] = {2, 0, 0, 4, 6};

// The names of the available ranges, in range number order.
Params RangeNames(ZorICkeScalesServices& iScales) {
  ZorListVal<int> ids;
  iScales.GetRangeIdentifiers(ids);
  Params names;
  for (int range = ZorICkeScalesServices::FirstRange; range <= ZorICkeScalesServices::LastRange;
       ++range)
    if (ids.Locate(range)) names.Append(iScales.GetRangeName(range));
  return names;
}

// The array index of the range of that name; 0 when none matches, as for range 1.
int RangeIndexOfName(const ZorUnicodeString& iRangeName) {
  if (!ZOR_CHECK(!iRangeName.IsEmpty())) return 0;
  ZorICkeScalesServices_var spScalesServices = ZorGlobalFunctions2::GetScalesServices();
  if (!ZOR_CHECK_PTR(spScalesServices)) return 0;
  int index = 0;
  for (int range = ZorICkeScalesServices::FirstRange; range <= ZorICkeScalesServices::LastRange;
       ++range)
    if (iRangeName.Compare(spScalesServices->GetRangeName(range)) == 2) index = range - 1;
  return index;
}

// A position within the listed ranges selects that range's element; a position beyond them
// is taken as the index itself.
int RangeIndexOfPosition(int iPosition) {
  Params names;
  if (ZorICkeScalesServices_var spScalesServices = ZorGlobalFunctions2::GetScalesServices())
    names = RangeNames(*spScalesServices);
  else
    ZOR_CHECK_PTR(spScalesServices);
  if (iPosition < names.Size()) return RangeIndexOfName(names[iPosition + 1]);
  return iPosition;
}

// The range position and the attribute text that every range function starts with.
struct RangeTarget {
  int index = 0;  // 0 to 4
  ZorString attribute;
  ZorSysSettingRepository* pSysRep = nullptr;  // shared; not owned
};

// False for a position that does not convert or lies above 4, and for a missing repository.
bool ResolveRangeTarget(const ZorUnicodeString& iPosition, const ZorUnicodeString& iAttributeText,
                        RangeTarget& oTarget) {
  int position = 0;
  if (iPosition.ConvertToNum(&position, "%d") != 1) return false;
  if (static_cast<unsigned int>(position) > 4u) return false;
  oTarget.index = RangeIndexOfPosition(position);
  // The store takes names up to their first NUL: "Key\0x Rep" would reach another key.
  if (iAttributeText.Std().find('\0') != std::string::npos) {
    ZOR_ERROR("range attribute text refused: \"" + ZorPrintable(iAttributeText.Std()) +
              "\" holds a NUL byte");
    return false;
  }

  // "<attribute> <repository>"; a text without a space names no repository.
  const int space = iAttributeText.SearchSubString(" ");
  ZorUnicodeString repositoryName;
  if (space >= 0) {
    oTarget.attribute = iAttributeText.SubString(0, space).ToZorString();
    repositoryName = iAttributeText.SubString(space + 1);
  } else {
    oTarget.attribute = iAttributeText.ToZorString();
  }
  oTarget.pSysRep = ZorSysSettingRepository::GetRepository(repositoryName.ConvertToChar());
  return oTarget.pSysRep != nullptr;
}

ES::Array* GetListOfRangeValues(ES::Array&) {
  return Guarded<ES::Array>("GetListOfRangeValues", [] {
    ZorICkeScalesServices_var spScalesServices = ZorGlobalFunctions2::GetScalesServices();
    if (!ZOR_CHECK_PTR(spScalesServices)) return NewArray(Params());
    return NewArray(RangeNames(*spScalesServices));
  });
}

ES::String* GetSelectedRangeValue(ES::Array&) {
  return Guarded<ES::String>("GetSelectedRangeValue", []() -> ES::String* {
    ZorICkeScalesServices_var spScalesServices = ZorGlobalFunctions2::GetScalesServices();
    if (!ZOR_CHECK_PTR(spScalesServices)) return nullptr;
    ZorListVal<int> ids;
    spScalesServices->GetRangeIdentifiers(ids);
    // With a single range offered, that range is the selected one: range 1 may not be listed.
    int range = ZorICkeScalesServices::FirstRange;
    if (ids.Size() > 1)
      range = spScalesServices->GetCurrentRangeIdentifier();
    else if (ids.Size() == 1)
      range = ids[1];
    return NewString(spScalesServices->GetRangeName(range));
  });
}

ES::String* GetValueAsPerInputRange(ES::Array& iArgs) {
  return Guarded<ES::String>("GetValueAsPerInputRange", [&] {
    Params params = ToParams(iArgs);
    RangeTarget target;
    if (params.Size() != 2 || !ResolveRangeTarget(params[1], params[2], target))
      return NewString("");
    double doubles[5];
    std::copy(kDoubleDefaults, kDoubleDefaults + 5, doubles);
    const int read = target.pSysRep->ReadAttr(target.attribute, doubles, 5);
    if (read > 0) return NewString(FormatDouble(doubles[target.index]));
    if (read == -3) {  // held as ints
      int ints[5];
      std::copy(kIntDefaults, kIntDefaults + 5, ints);
      if (target.pSysRep->ReadAttr(target.attribute, ints, 5) > 0)
        return NewString(FormatInt(ints[target.index]));
    }
    return NewString("");
  });
}

// Writes are not saved: saving repositories is the host's business.
ES::String* SetValueAsPerInputRange(ES::Array& iArgs) {
  return Guarded<ES::String>("SetValueAsPerInputRange", [&] {
    Params params = ToParams(iArgs);
    RangeTarget target;
    if (params.Size() != 3 || !ResolveRangeTarget(params[1], params[2], target))
      return NewString("");
    double doubles[5];
    std::copy(kDoubleDefaults, kDoubleDefaults + 5, doubles);
    const int read = target.pSysRep->ReadAttr(target.attribute, doubles, 5);
    if (read > 0) {
      double value = 1.0;
      if (params[3].ConvertToNum(&value, "%le") != 1) value = 1.0;
      doubles[target.index] = value;
      target.pSysRep->WriteAttr(target.attribute, doubles, 5);
    } else if (read == -3) {
      int ints[5];
      std::copy(kIntDefaults, kIntDefaults + 5, ints);
      if (target.pSysRep->ReadAttr(target.attribute, ints, 5) > 0) {
        int value = 1;
        if (params[3].ConvertToNum(&value, "%d") != 1) value = 1;
        ints[target.index] = value;
        target.pSysRep->WriteAttr(target.attribute, ints, 5);
      }
    }
    return NewString(params[2]);
  });
}

ES::String* GetRatioValueAsPerRangeAndDouble(ES::Array& iArgs) {
  return Guarded<ES::String>("GetRatioValueAsPerRangeAndDouble", [&] {
    Params params = ToParams(iArgs);
    RangeTarget target;
    if (params.Size() != 3 || !ResolveRangeTarget(params[1], params[2], target))
      return NewString("");
    double doubles[5];
    std::copy(kDoubleDefaults, kDoubleDefaults + 5, doubles);
    target.pSysRep->ReadAttr(target.attribute, doubles, 5);
    double first = 1.0, second = 1.0;
    ZorDfuScaleAndUnitsToolbox::DecimalToFractionConvertor(doubles[target.index], first, second, 9);
    const ZorUnicodeString a = FormatDouble(first), b = FormatDouble(second);
    // A scale is stored as its factor and shown the other way round: 0.02 is "1:50".
    if (params[3] == "Scale") return NewString(b + ":" + a);
    return NewString(a + ":" + b);
  });
}

ES::String* GetDoubleValueAsPerRatio(ES::Array& iArgs) {
  return Guarded<ES::String>("GetDoubleValueAsPerRatio", [&] {
    Params params = ToParams(iArgs);
    double value = 1.0;
    if (params.Size() == 1) {
      ZorUnicodeString normalised;
      int code = 0;
      ZorDfuScaleAndUnitsToolbox::ConvertScaleFromStringToDouble(params[1], normalised, value,
                                                                 code);
    }
    return NewString(FormatDouble(value));
  });
}

ES::String* SetValueAsPerRangeAndRatio(ES::Array& iArgs) {
  return Guarded<ES::String>("SetValueAsPerRangeAndRatio", [&] {
    Params params = ToParams(iArgs);
    RangeTarget target;
    if (params.Size() != 4 || !ResolveRangeTarget(params[1], params[2], target))
      return NewString("");
    // The write declares a key the repository does not know: a script must not create settings
    // by naming them, so only a key that is declared or stored is written.
    ZorSettingInfo info;
    if (FAILED(target.pSysRep->GetInfo(target.attribute, &info))) {
      ZOR_ERROR("SetValueAsPerRangeAndRatio: no setting '" + ZorPrintable(target.attribute.Std()) +
                "' in " + ZorPrintable(target.pSysRep->GetName()) +
                "; a script cannot create settings");
      return NewString("");
    }
    double doubles[5];
    std::copy(kDoubleDefaults, kDoubleDefaults + 5, doubles);
    target.pSysRep->ReadAttr(target.attribute, doubles, 5);
    double value = 1.0;
    ZorUnicodeString normalised;
    int code = 0;
    ZorDfuScaleAndUnitsToolbox::ConvertScaleFromStringToDouble(params[3], normalised, value, code);
    if (params[4] == "Scale" && value != 0.0) value = 1.0 / value;
    doubles[target.index] = value;
    target.pSysRep->WriteAttr(target.attribute, doubles, 5);
    return NewString(params[2]);
  });
}

ES::String* GetValueAsMultiplication(ES::Array& iArgs) {
  return Guarded<ES::String>("GetValueAsMultiplication", [&] {
    Params params = ToParams(iArgs);
    if (params.Size() != 2) return NewString("");
    double x = 0.0, y = 0.0, product = 0.0;
    if (params[1].ConvertToNum(&x, "%le") == 1 && params[2].ConvertToNum(&y, "%le") == 1)
      product = x * y;
    return NewString(FormatDouble(product));
  });
}

ES::String* GetValueAsAddition(ES::Array& iArgs) {
  return Guarded<ES::String>("GetValueAsAddition", [&] {
    double sum = 0.0;
    for (const ZorUnicodeString& text : ToParams(iArgs)) {
      double value = 0.0;
      if (text.ConvertToNum(&value, "%le") == 1) sum += value;
    }
    return NewString(FormatDouble(sum));
  });
}

// =================================================================================================
// 4. Fixed vocabularies, line types and states
// =================================================================================================

// Tells the user that the option changed takes effect at the next start. The box ends itself
// once closed, so nothing keeps a reference to it.
void ShowRestartMessageBox() {
  ZorVidFraMessageBox* pBox = new ZorVidFraMessageBox(nullptr, "DisableTemplateCreationWng");
  pBox->SetStandardButtons(ZorVidFraDialog::ButtonClose);
  pBox->SetEscapeButton(ZorVidFraDialog::ButtonClose);
  pBox->SetDefaultButton(ZorVidFraDialog::ButtonClose);
  pBox->SetActionIcon(ZorVidFraMessageBox::IconInformation);
  pBox->SetActive(1);
  pBox->SetCompact(0);
  pBox->SetAutoClose(1);
  pBox->SetVisible(1);
  pBox->SetModal(1);
  pBox->SetTitle(ZorMsgCatalog::BuildMessage("Zor2DBaseOptAdminFrm",
                                             "DisableTemplateCreationWng.Title", nullptr, 0, ""));
  pBox->SetInformativeText(ZorMsgCatalog::BuildMessage(
      "Zor2DBaseOptAdminFrm", "DisableTemplateCreationWng.Message", nullptr, 0, ""));
}

// A recorded session must not stop on a box that only a user can close.
ES::String* SendRestartMsg(ES::Array&) {
  return Guarded<ES::String>("SendRestartMsg", [] {
    if (!IsRecordingOrReplaying()) ShowRestartMessageBox();
    return NewString("");
  });
}

ES::Array* GetListofISOTolerances(ES::Array&) {
  return Guarded<ES::Array>("GetListofISOTolerances", [] {
    return NewArray(Params{"ISO 2768 - f", "ISO 2768 - m", "ISO 2768 - c", "ISO 2768 - v"});
  });
}

ES::Array* GetListofASMETolerances(ES::Array&) {
  return Guarded<ES::Array>("GetListofASMETolerances", [] {
    return NewArray(Params{"ANSI B4.3-1978-f", "ANSI B4.3-1978-m", "ANSI B4.3-1978-c"});
  });
}

ES::Array* GetDescriptionList(ES::Array&) {
  return Guarded<ES::Array>("GetDescriptionList", [] {
    return NewArray(Params{"NUM.DIMM", "NUM,DIMM", "NUM.DINC", "NUM.DIMP", "ANS.DIMM", "DISTMM",
                           "DISTINCH", "FEET-INC", "micron", "mm", "cm", "m", "km", "in",
                           "ftinch"});
  });
}

ES::Array* GetDescriptionListAngular(ES::Array&) {
  return Guarded<ES::Array>("GetDescriptionListAngular", [] {
    return NewArray(
        Params{"NUM.ADMS", "NUM,ADMS", "INC.ADMS", "NUM.ARAD", "ANGLEDEC", "ANGLEDMS", "grade"});
  });
}

// Backslash and angle brackets are spelled out while a session is recorded or replayed:
// the record file would read them as its own markup.
ES::Array* GetSeparatorList(ES::Array&) {
  return Guarded<ES::Array>("GetSeparatorList", [] {
    const bool spelled = IsRecordingOrReplaying();
    return NewArray(Params{"", "/", ":", "(", ")", spelled ? "backslash" : "\\", ",",
                           spelled ? "LessThan" : "<", spelled ? "GreaterThan" : ">", "X", "*", ".",
                           ";", "+", "[", "]", "-", "_", " "});
  });
}

// Caps at 2: the page counts one step ahead of what it shows.
ES::String* ComputeAndHoldCount(ES::Array& iArgs) {
  return Guarded<ES::String>("ComputeAndHoldCount", [&] {
    Params params = ToParams(iArgs);
    double count = 1.0, x = 0.0;
    if (params.Size() == 1 && params[1].ConvertToNum(&x, "%le") == 1) count = 1.0 + x;
    return NewString(FormatDouble(count < 2.0 ? count : 2.0));
  });
}

// The setting stores solid lines (line type 8) as 0; every other type as itself.
ES::String* GetLineTypeForSettingVal(ES::Array& iArgs) {
  return Guarded<ES::String>("GetLineTypeForSettingVal", [&] {
    Params params = ToParams(iArgs);
    int lineType = 1, value = 0;
    if (params.Size() == 1 && params[1].ConvertToNum(&value, "%d") == 1)
      lineType = value == 0 ? 8 : value;
    return NewString(FormatInt(lineType));
  });
}

ES::String* GetSettingValForLineType(ES::Array& iArgs) {
  return Guarded<ES::String>("GetSettingValForLineType", [&] {
    Params params = ToParams(iArgs);
    int value = 1;
    if (params.Size() == 1 && params[1].ConvertToNum(&value, "%d") != 1) value = 1;
    return NewString(FormatInt(value == 8 ? 0 : value));
  });
}

ES::String* IsAppearanceViewModeActivated(ES::Array&) {
  return Guarded<ES::String>("IsAppearanceViewModeActivated", [] {
    return NewString(ZorVisBaseEnv::IsAppearanceViewModeActivated() ? "1" : "0");
  });
}

ES::String* GetLAVariableDefineFlag(ES::Array& iArgs) {
  return Guarded<ES::String>("GetLAVariableDefineFlag", [&] {
    Params params = ToParams(iArgs);
    // A name holding a NUL is no variable name; cut there, it would name another variable.
    const bool defined = params.Size() == 1 && params[1].Std().find('\0') == std::string::npos &&
                         ZorGetEnv(params[1].ConvertToChar()) != nullptr;
    return NewString(defined ? "YES" : "NO");
  });
}

// =================================================================================================
// 5. Registration and the module descriptor
// =================================================================================================

struct ScriptFunction {
  const char* resultType;  // as declared to the kernel; five array functions declare a string
  const char* name;
  ES::FunctionPtr function;
};

const ScriptFunction kScriptFunctions[] = {
    {"ES::Array*", "GetListOfGenParamStdForJSFile", GetListOfGenParamStdForJSFile},
    {"ES::Array*", "GetListOfDraftingStdForJSFile", GetListOfDraftingStdForJSFile},
    {"ES::Array*", "GetListOfAvailableFontsForJSFile", GetListOfAvailableFontsForJSFile},
    {"ES::String*", "GetValueAsPerInputRange", GetValueAsPerInputRange},
    {"ES::String*", "SetValueAsPerInputRange", SetValueAsPerInputRange},
    {"ES::Array*", "GetListOfRangeValues", GetListOfRangeValues},
    {"ES::String*", "GetSelectedRangeValue", GetSelectedRangeValue},
    {"ES::String*", "GetRatioValueAsPerRangeAndDouble", GetRatioValueAsPerRangeAndDouble},
    {"ES::String*", "GetDoubleValueAsPerRatio", GetDoubleValueAsPerRatio},
    {"ES::String*", "SetValueAsPerRangeAndRatio", SetValueAsPerRangeAndRatio},
    {"ES::String*", "GetValueAsMultiplication", GetValueAsMultiplication},
    {"ES::String*", "GetValueAsAddition", GetValueAsAddition},
    {"ES::String*", "SendRestartMsg", SendRestartMsg},
    {"ES::String*", "GetListofISOTolerances", GetListofISOTolerances},
    {"ES::String*", "GetListofASMETolerances", GetListofASMETolerances},
    {"ES::String*", "GetDescriptionList", GetDescriptionList},
    {"ES::String*", "GetSeparatorList", GetSeparatorList},
    {"ES::String*", "ComputeAndHoldCount", ComputeAndHoldCount},
    {"ES::String*", "GetDescriptionListAngular", GetDescriptionListAngular},
    {"ES::String*", "GetLineTypeForSettingVal", GetLineTypeForSettingVal},
    {"ES::String*", "GetSettingValForLineType", GetSettingValForLineType},
    {"ES::String*", "IsAppearanceViewModeActivated", IsAppearanceViewModeActivated},
    {"ES::String*", "GetLAVariableDefineFlag", GetLAVariableDefineFlag},
    {"ES::Array*", "GetListOfDraftingTolStdForJSFile", GetListOfDraftingTolStdForJSFile},
    {"ES::Array*", "GetListOfDraftingDrwStdForJSFile", GetListOfDraftingDrwStdForJSFile},
    {"ES::Array*", "GetListOfDraftingLayoutStdForJSFile", GetListOfDraftingLayoutStdForJSFile},
};

const char kModuleName[] = "ZorDbsDialog";

bool InitScriptFunctions(ES::World* ipWorld, void* ipLibrary, void* ipDescriptor,
                         void* ipReserved) {
  if (!ipWorld) return true;
  gpWorld = ipWorld;
  try {
    ES::Module* pModule = ipWorld->GetModule(kModuleName, ipLibrary, ipDescriptor, ipReserved);
    if (!ZOR_CHECK_PTR(pModule)) return true;
    ES::Namespace* pNamespace = pModule->GetNamespace();
    if (!ZOR_CHECK_PTR(pNamespace)) return true;
    for (const ScriptFunction& f : kScriptFunctions)
      pNamespace->AddFunction(f.resultType, f.name, f.function, "ES::Array&");
    pNamespace->Commit();
  } catch (const std::exception& e) {
    ZOR_ERROR(std::string("script functions not registered: ") + e.what());
  }
  return true;
}

const ES::ModuleDescriptor kDescriptor = {1, &InitScriptFunctions, kModuleName};
static_assert(ES::ModuleDescriptorVersion == 1, "the descriptor layout changed");

}  // namespace

extern "C" ZOR_EXPORT const ES::ModuleDescriptor* ZorDbsDialog_get() {
  return &kDescriptor;
}
