/*
 * Implements the base control: a tree of children, a few announced properties, and a style
 * template that is built on demand. A parent holds references to its children, while a child has a
 * plain pointer back that must be cleared whenever the two part. SetCustomStyle only marks a
 * template as pending unless the control is in a tree or was built before; queries for children,
 * names or dimensions complete it first. Changes in the tree are announced through
 * ChildrenChanged. Controls that must not die at once go to a shared pending list, which
 * ProcessDelayedDestructions empties.
 */
#include "ZorVidCtl.h"

#include <algorithm>
#include <string>

#include "../templates/ZorSYPTemplateInstance.h"
#include "ZorCheck.h"
#include "ZorSYPBox.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPMetaClassBuilder.h"

ZorImplementSYPClass(ZorVidCtl, ZorBaseUnknown, "System", builder) {
  using C = ZorVidCtl;
  builder.DefaultFactory<C>()
      .Property("Name", "ZorString", &C::GetName, &C::SetName)
      .BoolProperty("Visible", &C::GetVisible, &C::SetVisible)
      .BoolProperty("Enabled", &C::GetEnabled, &C::SetEnabled)
      .Property("ToolTip", "ZorUnicodeString", &C::GetToolTip, &C::SetToolTip)
      .BoolProperty("LaidOutWhenInvisible", &C::GetLaidOutWhenInvisible,
                    &C::SetLaidOutWhenInvisible)
      .Property<C>(
          "MinimumDimension", "ZorMathPoint2Df",
          [](C& c) { return ZorSYPBoxValue(c.GetMinimumDimension()); },
          [](C& c, const ZorSYPValue& v) {
            ZorMathPoint2Df d;
            // A value that holds no point is ignored and the old minimum stays.
            if (ZorSYPUnboxValue(v, d)) c.SetMinimumDimension(d);
          });
}

ZorImplementClass(ZorVidCtlChildrenChangedEventArgs, ZorSYPEventArgs, "System");

namespace {

// References handed over by RequestDelayedDestruction, released at the next idle point.
std::vector<ZorVidCtl*>& PendingDestructions() {
  static auto* pending = new std::vector<ZorVidCtl*>;  // lives to the end
  return *pending;
}

// Looks through all direct children before it goes deeper, so a near control wins over a deeper
// one of the same name. The descent goes through TryRetrieveSypNamedObject, which also builds the
// pending templates on its way.
ZorVidCtl* FindNamed(const std::vector<ZorVidCtl_var>& iChildren, const ZorString& iName) {
  for (const ZorVidCtl_var& child : iChildren) {
    if (child->GetName() == iName) return child;
  }
  for (const ZorVidCtl_var& child : iChildren) {
    if (ZorVidCtl* found = child->TryRetrieveSypNamedObject(iName)) return found;
  }
  return nullptr;
}

}  // namespace

ZorVidCtl::ZorVidCtl() = default;

ZorSYPEvent* ZorVidCtl::ChildrenChanged() {
  static ZorSYPEvent* event = ZorVidEventFactory::NewEvent(
      "ChildrenChanged", 0, ZorVidCtlChildrenChangedEventArgs::MetaObject(), MetaObject());
  return event;
}

void ZorVidCtl::AnnounceChildren(int iChange, ZorVidCtl* ipChild) {
  // Templates add many children while nobody watches: no args are made for nobody.
  ZorSYPEvent* pEvent = ChildrenChanged();
  if (!HasHandlers(pEvent) || RefCount() == 0) return;
  // A handler may drop the last other reference. With a count of zero, as during construction,
  // this would be the first reference and its release would destroy the control, hence the test
  // above.
  ZorVidCtl_var keep(this);
  ZorVar<ZorVidCtlChildrenChangedEventArgs> args =
      ZorAdopt(new ZorVidCtlChildrenChangedEventArgs(pEvent, this, iChange, ipChild));
  Dispatch(args);
}

ZorVidCtl::~ZorVidCtl() {
  // The template's bindings go first, while the children they listen to still live.
  _pTemplate.reset();
  // Children that live on through other references must not point back to a dead parent.
  for (ZorVidCtl_var& child : _lChildren) child->_pParent = nullptr;
}

void ZorVidCtl::SetName(const ZorString& iName) {
  // Equal values end here, which keeps two properties bound to each other from answering one
  // another without end. The other property setters follow the same pattern.
  if (_sName == iName) return;
  _sName = iName;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Name", 1);
}

void ZorVidCtl::SetVisible(int iVisible) {
  // Flags are reduced to 0 or 1 before the comparison, so setting 5 after 1 is no change.
  const int visible = iVisible ? 1 : 0;
  if (_iVisible == visible) return;
  _iVisible = visible;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Visible", 1);
}

void ZorVidCtl::SetEnabled(int iEnabled) {
  const int enabled = iEnabled ? 1 : 0;
  if (_iEnabled == enabled) return;
  _iEnabled = enabled;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "Enabled", 1);
}

void ZorVidCtl::SetToolTip(const ZorUnicodeString& iToolTip) {
  if (_sToolTip == iToolTip) return;
  _sToolTip = iToolTip;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "ToolTip", 1);
}

void ZorVidCtl::SetLaidOutWhenInvisible(int iFlag) {
  const int flag = iFlag ? 1 : 0;
  if (_iLaidOutWhenInvisible == flag) return;
  _iLaidOutWhenInvisible = flag;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "LaidOutWhenInvisible", 1);
}

void ZorVidCtl::SetMinimumDimension(const ZorMathPoint2Df& iDimension) {
  if (_minimumDimension == iDimension) return;
  _minimumDimension = iDimension;
  ZorSYPIntrospectableAdapter::DispatchModifyProperty(this, "MinimumDimension", 1);
}

// The larger of content and minimum wins on each axis separately: a content of 100 by 40 with a
// minimum of 120 by 30 gives 120 by 40.
ZorMathPoint2Df ZorVidCtl::GetDimension() const {
  BuildPendingTemplate();
  ZorMathPoint2Df content = ComputeContentDimension();
  return ZorMathPoint2Df(std::max(content.x, _minimumDimension.x),
                         std::max(content.y, _minimumDimension.y));
}

// Children are taken as lying on top of each other, so their sizes are not summed: 100 by 20 and
// 60 by 40 need 100 by 40.
ZorMathPoint2Df ZorVidCtl::ComputeContentDimension() const {
  ZorMathPoint2Df largest;
  for (const ZorVidCtl_var& child : _lChildren) {
    // Skipping the child here also leaves its pending template unbuilt.
    if (!child->IsLaidOut()) continue;
    ZorMathPoint2Df d = child->GetDimension();
    largest.x = std::max(largest.x, d.x);
    largest.y = std::max(largest.y, d.y);
  }
  return largest;
}

HRESULT ZorVidCtl::AddChild(ZorVidCtl* ipChild) {
  if (!ZOR_CHECK_PTR(ipChild)) return E_INVALIDARG;
  // Walks from this control up to the root. Meeting the new child there means it would contain
  // itself, and a cycle of references would never be released.
  for (const ZorVidCtl* c = this; c; c = c->_pParent) {
    if (c == ipChild) {
      ZOR_ERROR(std::string("a ") + ipChild->ClassName() +
                " cannot become a child of itself or of its descendant");
      return E_INVALIDARG;
    }
  }
  ZorVidCtl_var keep(ipChild);  // leaving the old parent must not destroy it
  // Must come before the new entry is made: RemoveChild clears the child's parent pointer and
  // announces the removal. Adding a child again to its present parent thus moves it to the end.
  if (ipChild->_pParent) ipChild->_pParent->RemoveChild(ipChild);
  _lChildren.push_back(keep);
  ipChild->_pParent = this;
  // Entering a tree is the first need of a template chosen in a constructor.
  ipChild->BuildPendingTemplate();
  AnnounceChildren(ZorVidCtlChildrenChangedEventArgs::ChildAdded, ipChild);
  return S_OK;
}

HRESULT ZorVidCtl::RemoveChild(ZorVidCtl* ipChild) {
  if (!ZOR_CHECK_PTR(ipChild)) return E_INVALIDARG;
  auto it = std::find(_lChildren.begin(), _lChildren.end(), ZorVidCtl_var(ipChild));
  if (it == _lChildren.end()) {
    ZOR_ERROR(std::string("a ") + ipChild->ClassName() + " to remove is no child of this " +
              ClassName());
    return E_FAIL;
  }
  // Cleared before the announcement, so handlers see a child that already has no parent.
  ipChild->_pParent = nullptr;
  // The local reference lasts until the function returns, so the child is still alive while its
  // removal is announced.
  ZorVidCtl_var released = std::move(*it);  // released once the list no longer holds it
  _lChildren.erase(it);
  AnnounceChildren(ZorVidCtlChildrenChangedEventArgs::ChildRemoved, ipChild);
  return S_OK;
}

int ZorVidCtl::GetChildCount() const {
  // The template may add children, so it is built before they are counted. GetChild depends on
  // this, as it takes its range from here.
  BuildPendingTemplate();
  return static_cast<int>(_lChildren.size());
}

ZorVidCtl* ZorVidCtl::GetChild(int iIndex) const {
  if (iIndex < 0 || iIndex >= GetChildCount()) {
    ZOR_CHECK_FAILED("child index out of range");
    return nullptr;
  }
  return _lChildren[static_cast<size_t>(iIndex)];
}

HRESULT ZorVidCtl::SetCustomStyle(const ZorString& iStyleSheet, const ZorString& iStyleName,
                                  const ZorString& iStyleArgument) {
  // Style sheets are looked up among the resources by file name; a path could reach any file.
  const std::string& file = iStyleSheet.Std();
  if (file.find_first_of("/\\") != std::string::npos || file == "." || file == "..") {
    ZOR_ERROR("style sheet refused, a file name without a path is expected: \"" + file + "\"");
    return E_INVALIDARG;
  }
  // Dropping the template now would pull it away from under the build that is running.
  if (_templateState == TemplateState::Building) {
    ZOR_ERROR(std::string("style of a ") + ClassName() +
              " changed while its template is being built: refused");
    return E_FAIL;
  }
  // Has to be read before the state is overwritten below; it decides both on the drop and on the
  // immediate rebuild.
  const bool wasBuilt = _templateState == TemplateState::Built;
  _sStyleSheet = iStyleSheet;
  _sStyleName = iStyleName;
  _sStyleArgument = iStyleArgument;
  if (wasBuilt || _pTemplate) ZorSYPTemplateAccess::DropTemplate(*this);
  // An empty sheet name means no template at all. A failed state is left here too, so setting a
  // style allows a new attempt.
  _templateState = file.empty() ? TemplateState::None : TemplateState::Pending;
  // A control in a tree or built before is surely constructed: its new template is built now.
  if (_pParent || wasBuilt) BuildPendingTemplate();
  return S_OK;
}

// Only a failed build counts as an error: a control without a style, or one whose template still
// waits, gives S_OK.
HRESULT ZorVidCtl::EnsureTemplate() {
  BuildPendingTemplate();
  return _templateState == TemplateState::Failed ? E_FAIL : S_OK;
}

bool ZorVidCtl::IsTemplateBuilt() const {
  return _templateState == TemplateState::Built;
}

void ZorVidCtl::BuildPendingTemplate() const {
  // With no reference yet the control is still under construction, and the temporary reference
  // taken below would destroy it on release. The template stays pending until a later call.
  if (_templateState != TemplateState::Pending || RefCount() == 0) return;
  // Building is the lazy completion of the control, so it may start from a const query.
  ZorVidCtl& self = const_cast<ZorVidCtl&>(*this);
  ZorVidCtl_var keep(&self);  // a handler run by the build may drop the last other reference
  // Set before the build starts, so that queries made by the build itself, such as GetChildCount,
  // return at once instead of starting it again.
  self._templateState = TemplateState::Building;
  const bool built = ZorSYPTemplateAccess::BuildStyleTemplate(self);
  self._templateState = built ? TemplateState::Built : TemplateState::Failed;
  if (built) self.TemplateDataUpdated();
  // The flag is tested before it is updated, so the first successful build is not announced as a
  // rebuild. Later attempts are, even when they fail, because the old template's children may be
  // gone.
  if (self._templateBuiltOnce)
    self.AnnounceChildren(ZorVidCtlChildrenChangedEventArgs::TemplateRebuilt, nullptr);
  self._templateBuiltOnce = self._templateBuiltOnce || built;
}

void ZorVidCtl::TemplateDataUpdated() {}

ZorString ZorVidCtl::GetResourceFilename(int i) const {
  // Index 0 names this class and higher ones give an empty string, which ends the chain that
  // derived classes put their own names in front of.
  return i <= 0 ? ZorString("ZorVidCtl") : ZorString();
}

ZorVidCtl* ZorVidCtl::TryRetrieveSypNamedObject(const ZorString& iName) const {
  // Unnamed controls have an empty name, so a search for one would hit the first of them.
  if (iName.IsEmpty()) return nullptr;
  BuildPendingTemplate();
  return FindNamed(_lChildren, iName);
}

ZorVidCtl* ZorVidCtl::RetrieveSypNamedObject(const ZorString& iName) const {
  // Same search as the Try form, but a miss is reported with the class and name of the control
  // where it began.
  ZorVidCtl* found = TryRetrieveSypNamedObject(iName);
  if (!found) {
    std::string where = ClassName();
    if (!_sName.IsEmpty()) where += " \"" + _sName.Std() + "\"";
    ZOR_ERROR("named object \"" + iName.Std() + "\" not found below " + where);
  }
  return found;
}

ZorVidCtl* ZorVidCtl::GenerateUsingDataTemplate(ZorBaseUnknown* ipDataObject,
                                                const ZorString& iStyleSheet,
                                                const ZorString& iTemplateName,
                                                ZorBaseUnknown* ipTemplateData) {
  return ZorSYPTemplateAccess::GenerateDataWidget(ipDataObject, iStyleSheet, iTemplateName,
                                                  ipTemplateData);
}

void ZorVidCtl::RequestDelayedDestruction() {
  // A second request would put the control on the list twice and release one reference too many.
  if (_destructionRequested) return;
  _destructionRequested = true;
  if (ZorVidCtl* parent = _pParent) {
    auto it = std::find(parent->_lChildren.begin(), parent->_lChildren.end(), ZorVidCtl_var(this));
    if (it != parent->_lChildren.end()) {
      it->Detach();  // the parent's reference moves to the pending list
      parent->_lChildren.erase(it);
    } else {
      AddRef();  // not in its parent's list: the pending list holds a reference of its own
    }
    _pParent = nullptr;
    parent->AnnounceChildren(ZorVidCtlChildrenChangedEventArgs::ChildRemoved, this);
  }
  // A control without a parent arrives here without an AddRef: the later Release uses up a
  // reference that the caller gives up with this call.
  PendingDestructions().push_back(this);
}

int ZorVidCtl::ProcessDelayedDestructions() {
  int released = 0;
  std::vector<ZorVidCtl*>& pending = PendingDestructions();
  while (!pending.empty()) {
    // A release may request further destructions; they join the next round.
    std::vector<ZorVidCtl*> batch;
    // Swapping leaves the shared list empty, so a request made during a release appends there and
    // does not disturb the loop over the batch.
    batch.swap(pending);
    for (ZorVidCtl* control : batch) {
      control->Release();
      ++released;
    }
  }
  return released;
}
