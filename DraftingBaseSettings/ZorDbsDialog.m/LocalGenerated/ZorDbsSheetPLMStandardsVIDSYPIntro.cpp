// Introspection tables of the representation chooser and its six concrete choosers, which
// inherit every property and handler.

#include "ZorCheck.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsSheetPLMStandardsVID.h"
#include "ZorDftTemplateStandardsVID.h"
#include "ZorDifWemStandardsVID.h"
#include "ZorDrwFrameTemplateVID.h"
#include "ZorDrwRevisionTableTemplateVID.h"
#include "ZorDrwTitleBlockTemplateVID.h"
#include "ZorSYPMetaClassBuilder.h"
#include "ZorSettingRepository.h"
#include "ZorVusSheetPLMStandardsVID.h"

// Builds the meta-class of the representation chooser and, through a macro, those of the classes
// that name it as their base and add only a factory. The setting names are exposed read-only,
// while the collection and the lock flag flow the other way: their setters work and their getters
// report a failed check. The two actions are reached as handlers by name.
const ZorMetaClass* ZorDbsSheetPLMStandardsVIDSYPMetaClassBuilder() {
  using C = ZorDbsSheetPLMStandardsVID;
  return ZorSYPMetaClassBuilder::BuildOnce(C::MetaObject(), [](ZorSYPMetaClassBuilder& b) {
    b.BaseClass("ZorVidCtlTweakerint").DefaultFactory<C>();
    b.ReadOnly("SettingRepository", "ZorSettingRepository", &C::GetSettingRepository);
    b.ReadOnly("RepresentationSetting", "ZorString", &C::GetRepresentationSetting);
    b.ReadOnly("RepresentationPLMAddSetting", "ZorString", &C::GetRepresentationPLMAddSetting);
    b.ReadOnly("RepresentationPLMRemoveSetting", "ZorString",
               &C::GetRepresentationPLMRemoveSetting);
    // Write-only: the template hands its collection over; reading it back is a fault.
    b.Property<C>(
        "Representations", "ZorISYPCollection",
        [](C&) {
          // The null returned after the failed check only gives the getter a result for the case
          // where execution goes on.
          ZOR_CHECK_FAILED("");
          return static_cast<ZorBaseUnknown*>(nullptr);
        },
        [](C& iSelf, const ZorSYPValue& iValue) {
          // A null value is passed on and reported; an object of another kind is ignored.
          ZorBaseUnknown* ipValue = iValue.ToObject();
          // The null test has to come first, since IsAKindOf is called through the pointer.
          if (ipValue && !ipValue->IsAKindOf("ZorISYPCollection")) return;
          iSelf.SetRepresentations(static_cast<ZorISYPCollection*>(ipValue));
        });
    b.Property<C>(
        "RemovePLMLockAssocEnableFlag", "int",
        [](C&) {
          // Write-only like the collection; a read that continues past the failed check is
          // answered 1.
          ZOR_CHECK_FAILED("");
          return 1;
        },
        &C::SetRemovePLMLockAssocEnableFlag);
    // The cast makes the getter's result match the type name "int" that the entry declares.
    b.ReadOnly<C>("RemovePLMEnableFlag", "int",
                  [](C& iSelf) { return static_cast<int>(iSelf.GetRemovePLMEnableFlag()); });
    b.Property("SelectedRepresentationIndex", "int", &C::GetSelectedRepresentationIndex,
               &C::SetSelectedRepresentationIndex);
    b.Handler("Action_AddPLM", &C::Action_AddPLM);
    b.Handler("Action_RemovePLM", &C::Action_RemovePLM);
  });
}

// The class name is pasted in front of the suffix, so ZorDrwFrameTemplateVID yields
// ZorDrwFrameTemplateVIDSYPMetaClassBuilder. The argument also serves as a type, so it must be the
// bare class name.
#define ZOR_DBS_PLM_CHOOSER_BUILDER(Class)                                                        \
  const ZorMetaClass* Class##SYPMetaClassBuilder() {                                              \
    return ZorSYPMetaClassBuilder::BuildOnce(Class::MetaObject(), [](ZorSYPMetaClassBuilder& b) { \
      b.BaseClass("ZorDbsSheetPLMStandardsVID").DefaultFactory<Class>();                          \
    });                                                                                           \
  }

// A further chooser takes one line here and its header among the includes.
ZOR_DBS_PLM_CHOOSER_BUILDER(ZorDftTemplateStandardsVID)
ZOR_DBS_PLM_CHOOSER_BUILDER(ZorDifWemStandardsVID)
ZOR_DBS_PLM_CHOOSER_BUILDER(ZorVusSheetPLMStandardsVID)
ZOR_DBS_PLM_CHOOSER_BUILDER(ZorDrwFrameTemplateVID)
ZOR_DBS_PLM_CHOOSER_BUILDER(ZorDrwRevisionTableTemplateVID)
ZOR_DBS_PLM_CHOOSER_BUILDER(ZorDrwTitleBlockTemplateVID)
