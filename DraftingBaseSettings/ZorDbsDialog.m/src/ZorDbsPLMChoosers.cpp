// The concrete representation choosers: one row of data each, read by ZorDbsSheetPLMStandardsVID,
// and the thin classes that pages create by name.

#include <cstring>
#include <string>

#include "ZorCheck.h"
#include "ZorDbsDialogModule.h"
#include "ZorDftTemplateStandardsVID.h"
#include "ZorDifWemStandardsVID.h"
#include "ZorDrwFrameTemplateVID.h"
#include "ZorDrwRevisionTableTemplateVID.h"
#include "ZorDrwTitleBlockTemplateVID.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorVusSheetPLMStandardsVID.h"

namespace {

using Names = ZorDbsPLMChooserDescriptor::StaticNames;
using Filter = ZorDbsPLMChooserDescriptor::Filter;

const Filter kDraftingRepresentations[] = {
    {"V_discipline", "Drafting"}, {"V_usage", "DraftingRepresentation"}, {nullptr, nullptr}};

// The maturity warning of the standards choosers.
const char kStandardsWarnings[] = "ZorDftTemplateStandardsVID";

const ZorDbsPLMChooserDescriptor kChoosers[] = {
    {"ZorDftTemplateStandardsVID", "DraftingTemplateOptions", "standard", "StandardPLMAdd",
     "StandardPLMRemove", "NumOfStandardPLM", "StandardPLM", "StandardPLMID", "IsStandardPLM",
     Names::DraftingStandards, 1, "DIFStandardRep", nullptr, kStandardsWarnings},
    {"ZorDifWemStandardsVID", "ZorTPSEditor", "standard_PLM", "StandardPLMAdd", "StandardPLMRemove",
     "NumOfStandardPLM", "StandardPLM", "StandardPLMID", "IsStandardPLM", Names::DraftingStandards,
     1, "DIFStandardRep", nullptr, kStandardsWarnings},
    {"ZorVusSheetPLMStandardsVID", "PLMEditorColor", "standard", "StandardPLMAdd",
     "StandardPLMRemove", "NumOfStandardPLM", "StandardPLM", "StandardPLMID", "IsStandardPLM",
     Names::DraftingStandards, 1, "DIFStandardRep", nullptr, nullptr},
    {"ZorDrwFrameTemplateVID", "DraftingOptions", "FrameTemplate", "FrameTemplateAdd",
     "FrameTemplateRemove", "NumOfFrameTemplates", "FrameTemplates", "FrameTemplateIDs", nullptr,
     Names::NoTemplate, 0, "OskRepReference", kDraftingRepresentations, nullptr},
    {"ZorDrwRevisionTableTemplateVID", "DraftingOptions", "RevisionTableTemplate",
     "RevisionTableTemplateAdd", "RevisionTableTemplateRemove", "NumOfRevisionTableTemplates",
     "RevisionTableTemplates", "RevisionTableTemplateIDs", nullptr, Names::NoTemplate, 0,
     "OskRepReference", kDraftingRepresentations, nullptr},
    {"ZorDrwTitleBlockTemplateVID", "DraftingOptions", "TitleBlockTemplate",
     "TitleBlockTemplateAdd", "TitleBlockTemplateRemove", "NumOfTitleBlockTemplates",
     "TitleBlockTemplates", "TitleBlockTemplateIDs", nullptr, Names::NoTemplate, 0,
     "OskRepReference", kDraftingRepresentations, nullptr},
};

const ZorDbsPLMChooserDescriptor& DescriptorOf(const char* iClassName) {
  for (const ZorDbsPLMChooserDescriptor& d : kChoosers)
    if (std::strcmp(iClassName, d.className) == 0) return d;
  // Only a class added below without its row gets here; its accessors then fail on a
  // repository that does not exist.
  ZOR_ERROR(std::string("no descriptor for ") + iClassName);
  static const ZorDbsPLMChooserDescriptor kNone = {
      "", "", "", "", "", "", "", "", nullptr, Names::NoTemplate, 0, "", nullptr, nullptr};
  return kNone;
}

}  // namespace

// The class, its registration builder (every property and handler is inherited) and its row.
#define ZOR_DBS_PLM_CHOOSER(Class)                                                        \
  ZorImplementModuleClass(Class, ZorDbsSheetPLMStandardsVID, "DraftingBaseSettings", b) { \
    b.BaseClass("ZorDbsSheetPLMStandardsVID").DefaultFactory<Class>();                    \
  }                                                                                       \
  Class::Class() : ZorDbsSheetPLMStandardsVID(DescriptorOf(#Class)) {                     \
    Init();                                                                               \
  }                                                                                       \
  Class::~Class() = default;

ZOR_DBS_PLM_CHOOSER(ZorDftTemplateStandardsVID)
ZOR_DBS_PLM_CHOOSER(ZorDifWemStandardsVID)
ZOR_DBS_PLM_CHOOSER(ZorVusSheetPLMStandardsVID)
ZOR_DBS_PLM_CHOOSER(ZorDrwFrameTemplateVID)
ZOR_DBS_PLM_CHOOSER(ZorDrwRevisionTableTemplateVID)
ZOR_DBS_PLM_CHOOSER(ZorDrwTitleBlockTemplateVID)
