#pragma once

// The host's render style flyout on the Display page: three styles of drawings, stored as
// "RenderStyle" of the declared repository "DrawingRenderStyle" (1 shading, 2 shading with
// edges, 3 wireframe). The flyout is the template's "RenderStyleFlyout"; its items are the
// styles, at positions 1 to 3, each with a picture in the popup; beside the face the page shows
// a preview of the selected style.
//
// Introspection: its base's, "StylePreview" and "StylePreviewText" (read-only
// ZorUnicodeString): the preview's resource name and what it shows in words, both empty when no
// style is selected; announced whenever the selection changes. "SettingRepository" and
// "SettingKey" (read-only) name the setting behind it, for the page's lock button.

#include "ZorDbsOptRenderStyleFlyoutVID.h"

class ZorDbuVIDFlyout;
class ZorSettingRepository;

class ZorHostRenderStyleFlyoutVID : public ZorDbsOptRenderStyleFlyoutVID {
  ZorDeclareClass;

 public:
  ZorHostRenderStyleFlyoutVID();
  ~ZorHostRenderStyleFlyoutVID() override;

  void SetRenderStyleCollection(ZorISYPCollection_var ispCollection) override;
  // Position (from 1) to stored value and back; -1 for what is no style here.
  int GetRenderStyleFromIndex(int iIndex) override;
  int GetIndexFromRenderStyle(int iRenderStyle) override;

  ZorUnicodeString GetStylePreview() const;
  ZorUnicodeString GetStylePreviewText() const;
  // The lock-aware view of the repository it stores in, and the key; the repository lives for
  // the process.
  ZorSettingRepository* GetSettingRepository() const;
  ZorString GetSettingKey() const { return "RenderStyle"; }

  // ZorVidCtl:
  ZorString GetResourceFilename(int iLevel) const override;
  void TemplateDataUpdated() override;

 private:
  bool _bFollowsStore = false;
};
ZorDeclareReferences(ZorHostRenderStyleFlyoutVID);
