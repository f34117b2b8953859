#pragma once

// The legend table as the legend table page's options would lay it out, for a picture beside
// the page: the title row, the header row and rows of reported items over four columns (image,
// legend, count per view, total count), each at its width and alignment. Lengths are in the
// paper unit the page shows them in, read through the page's component, so the picture and the
// fields never disagree. It follows the options as they are written and the paper unit as it
// changes, and tells its view.

#include <functional>
#include <string>
#include <vector>

#include "ZorCallbackManager.h"
#include "ZorVidCtl.h"

class ZorLegendTablePreview {
 public:
  enum class Alignment { Left = 1, Center = 2, Right = 3 };
  struct Column {
    std::string heading;  // what the preview writes in the column's header cell
    double width = 0.0;   // in the paper unit
    Alignment alignment = Alignment::Left;
  };

  // Rows of reported items the preview draws under the header.
  static constexpr int kItemRows = 3;

  // Reads the options through ipComponent, a legend table layout component (held weakly), and
  // follows its repository and the drafting options' paper unit.
  explicit ZorLegendTablePreview(ZorVidCtl* ipComponent);
  ~ZorLegendTablePreview();
  ZorLegendTablePreview(const ZorLegendTablePreview&) = delete;
  ZorLegendTablePreview& operator=(const ZorLegendTablePreview&) = delete;

  // Called after every change of what the preview shows.
  void SetOnChanged(std::function<void()> iOnChanged) { _onChanged = std::move(iOnChanged); }

  const std::vector<Column>& Columns() const { return _columns; }
  double TitleHeight() const { return _dTitleHeight; }
  Alignment TitleAlignment() const { return _titleAlignment; }
  double HeadersHeight() const { return _dHeadersHeight; }
  double ReportedItemsHeight() const { return _dReportedItemsHeight; }
  // The "Image height" option: the image fits the height of its row.
  bool ImageFitsRow() const { return _bImageFitsRow; }
  const std::string& Unit() const { return _sUnit; }

  // The whole table, in the paper unit.
  double Width() const;
  double Height() const;
  // What the picture shows, in words, for a screen reader.
  std::string Description() const;
  // The size under the picture, "80 × 32 mm": plain decimals however long the table gets.
  std::string Caption() const;

  // Reads the options again; a caller that changed them behind the repositories' back.
  void Refresh();

 private:
  void OnRepositoryModified(const char*, ZorBaseUnknown*, ZorNotification*, void*, ZorCallbackId);

  ZorWeakRef<ZorVidCtl> _component;
  std::vector<ZorCallbackId> _callbacks;
  std::function<void()> _onChanged;
  std::vector<Column> _columns;
  double _dTitleHeight = 0.0;
  Alignment _titleAlignment = Alignment::Left;
  double _dHeadersHeight = 0.0;
  double _dReportedItemsHeight = 0.0;
  bool _bImageFitsRow = false;
  std::string _sUnit;
};
