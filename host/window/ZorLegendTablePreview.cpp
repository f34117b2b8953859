/*
 * Keeps a snapshot of a legend table's layout (column widths and alignments, title, header and row
 * heights, unit) read from one component's properties. The constructor subscribes to the options'
 * repository and to the drafting options, then takes a first reading; each modification notice
 * reads everything again. A reading equal to the stored one ends there, so the change hook runs
 * only when a stored value differs. The sizes, the description and the caption are worked out from
 * the snapshot and don't go back to the component.
 */
#include "ZorLegendTablePreview.h"

#include <cstdio>
#include <cstdlib>

#include "ZorSYPIntrospectableAdapter.h"
#include "ZorSYPValue.h"
#include "ZorSettingRepository.h"

namespace {

// The heading is the text used in the description; the other two are names of properties on the
// component, looked up at run time, so the compiler doesn't catch a misspelt one.
struct ColumnOption {
  const char* heading;
  const char* width;
  const char* alignment;
};

// The order here is the order of the stored columns, and so of the description.
const ColumnOption kColumns[] = {
    {"Image", "ImageWidth", "ImageAlignment"},
    {"Legend", "LegendWidth", "LegendAlignment"},
    {"Count per view", "CountPerViewWidth", "CountPerViewAlignment"},
    {"Total count", "TotalCountWidth", "TotalCountAlignment"},
};

// A null component gives a default-constructed value, so callers need no check of their own.
ZorSYPValue Read(ZorVidCtl* ipComponent, const char* iProperty) {
  ZorSYPValue value;
  if (ipComponent) ZorSYPIntrospection::GetProperty(ipComponent, iProperty, value);
  return value;
}

// A length as the page shows it; a text that is no number (a failed read) draws nothing.
double Length(ZorVidCtl* ipComponent, const char* iProperty) {
  const std::string text = Read(ipComponent, iProperty).ToUnicodeString().Std();
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // end stays at the start when no number was read. "12.5 mm" gives 12.5, while "-3", "nan" and an
  // empty text give 0.
  return end != text.c_str() && value > 0.0 ? value : 0.0;
}

// The flyout's codes; an unknown code is drawn as the first entry, left.
ZorLegendTablePreview::Alignment AlignmentOf(ZorVidCtl* ipComponent, const char* iProperty) {
  const int code = Read(ipComponent, iProperty).ToInt();
  if (code == 2) return ZorLegendTablePreview::Alignment::Center;
  if (code == 3) return ZorLegendTablePreview::Alignment::Right;
  return ZorLegendTablePreview::Alignment::Left;
}

const char* Word(ZorLegendTablePreview::Alignment iAlignment) {
  switch (iAlignment) {
    case ZorLegendTablePreview::Alignment::Center:
      return "centred";
    case ZorLegendTablePreview::Alignment::Right:
      return "right";
    default:
      return "left";
  }
}

// Plain decimals, never an exponent: a drafter reads "100060", not "1.001e+05".
std::string Number(double iValue) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", iValue);
  std::string number = text;
  // The decimal point stops the stripping, so zeros of the whole part stay: "100060.000" becomes
  // "100060." and then "100060", and "12.500" becomes "12.5".
  number.erase(number.find_last_not_of('0') + 1);
  if (number.back() == '.') number.pop_back();
  // A tiny negative such as -0.0004 prints as "-0.000" and is stripped to "-0".
  return number == "-0" ? "0" : number;
}

}  // namespace

ZorLegendTablePreview::ZorLegendTablePreview(ZorVidCtl* ipComponent) : _component(ipComponent) {
  // The options' own repository, and the drafting options for the paper unit (often the same).
  ZorSettingRepository* pOptions =
      dynamic_cast<ZorSettingRepository*>(Read(ipComponent, "SettingRepository").ToObject());
  ZorSettingRepository* pDrafting =
      ZorSettingRepository::GetRepository("DraftingOptions", 0, 1, nullptr);
  std::vector<ZorSettingRepository*> repositories;
  if (pOptions) repositories.push_back(pOptions);
  // One subscription for each repository: registering the same one twice would read everything
  // twice for one change.
  if (pDrafting && pDrafting != pOptions) repositories.push_back(pDrafting);
  for (ZorSettingRepository* pRep : repositories)
    _callbacks.push_back(ZorCallbackManager::Instance().AddCallback(
        pRep, ZorSettingRepository::Repository_Modified(),
        [this](const char* iEvent, ZorBaseUnknown* ipPublisher, ZorNotification* ipNotification,
               void* iData, ZorCallbackId iId) {
          OnRepositoryModified(iEvent, ipPublisher, ipNotification, iData, iId);
        }));
  Refresh();
}

ZorLegendTablePreview::~ZorLegendTablePreview() {
  // The callbacks hold a bare this pointer, so they must be removed before the object is gone.
  for (ZorCallbackId id : _callbacks) ZorCallbackManager::Instance().RemoveCallback(id);
}

void ZorLegendTablePreview::OnRepositoryModified(const char*, ZorBaseUnknown*, ZorNotification*,
                                                 void*, ZorCallbackId) {
  Refresh();
}

void ZorLegendTablePreview::Refresh() {
  ZorVidCtl* pComponent = _component.Get();
  std::vector<Column> columns;
  for (const ColumnOption& c : kColumns)
    columns.push_back(
        {c.heading, Length(pComponent, c.width), AlignmentOf(pComponent, c.alignment)});
  const double titleHeight = Length(pComponent, "TitleHeight");
  const Alignment titleAlignment = AlignmentOf(pComponent, "TitleAlignment");
  const double headersHeight = Length(pComponent, "HeadersHeight");
  const double itemsHeight = Length(pComponent, "ReportedItemsHeight");
  // Only zero or non-zero counts, so going from 1 to 2 is no change for the preview.
  const bool imageFitsRow = Read(pComponent, "ImageHeight").ToInt() != 0;
  const std::string unit = Read(pComponent, "LengthUnitText").ToUnicodeString().Std();

  bool same = columns.size() == _columns.size() && titleHeight == _dTitleHeight &&
              titleAlignment == _titleAlignment && headersHeight == _dHeadersHeight &&
              itemsHeight == _dReportedItemsHeight && imageFitsRow == _bImageFitsRow &&
              unit == _sUnit;
  // Starting from same keeps the index in range, since the loop doesn't run when the column counts
  // differ. Headings come from the constant table and need no comparing.
  for (size_t i = 0; same && i < columns.size(); ++i)
    same = columns[i].width == _columns[i].width && columns[i].alignment == _columns[i].alignment;
  if (same) return;
  _columns = std::move(columns);
  _dTitleHeight = titleHeight;
  _titleAlignment = titleAlignment;
  _dHeadersHeight = headersHeight;
  _dReportedItemsHeight = itemsHeight;
  _bImageFitsRow = imageFitsRow;
  _sUnit = unit;
  // Comes last, when every field holds the new reading, so the hook can ask for sizes or texts
  // that agree with each other.
  if (_onChanged) _onChanged();
}

double ZorLegendTablePreview::Width() const {
  double width = 0.0;
  for (const Column& c : _columns) width += c.width;
  return width;
}

// The number of rows is fixed by kItemRows: a title of 10, headers of 8 and rows of 6 give 18 plus
// 6 for each row.
double ZorLegendTablePreview::Height() const {
  return _dTitleHeight + _dHeadersHeight + kItemRows * _dReportedItemsHeight;
}

std::string ZorLegendTablePreview::Description() const {
  std::string text = "Legend table preview, " + Number(Width()) + " by " + Number(Height()) + " " +
                     _sUnit + ": title " + Number(_dTitleHeight) + " " + _sUnit + " high, " +
                     Word(_titleAlignment) + "; headers " + Number(_dHeadersHeight) + " " + _sUnit +
                     "; rows " + Number(_dReportedItemsHeight) + " " + _sUnit;
  // A centred Legend column 30 wide in mm adds "; Legend 30 mm wide, centred".
  for (const Column& c : _columns)
    text += "; " + c.heading + " " + Number(c.width) + " " + _sUnit + " wide, " + Word(c.alignment);
  return text + ".";
}

// Widths adding up to 180 and a height of 42.5 in mm give "180 × 42.5 mm".
std::string ZorLegendTablePreview::Caption() const {
  return Number(Width()) + " \u00d7 " + Number(Height()) + " " + _sUnit;
}
