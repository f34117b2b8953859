// Cost of opening the drafting options window offscreen (every page built, rendered by the Qt
// renderer and shown, then closed), next to building the same pages without rendering: the
// components created by class name with their templates, the drafting page's sheet and its page
// script run once. The ratio of the two is what the renderer and Qt add.
//
// BM_OptionsWindowBesidePlainForm times the window beside a plain Qt form written by hand with
// every control the window shows, row by row: each option's label, editors (fields with their
// units and messages, combos with their items, checks, a flyout as its face button), lock,
// change mark and Reset, the pages' headings, and the window's search field, status line and
// buttons; one tab a page, one grid a tab, all six built. Hidden controls (locks nobody set,
// messages, marks) are made hidden on both sides. The two are built, shown and closed in turn in
// each iteration; the form follows the pages, read from a window built once.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ES/ESWorld.h"
#include "ZorClassDictionary.h"
#include "ZorDbsDialogModule.h"
#include "ZorDbsServicesForJSFile.h"
#include "ZorHostDraftingModule.h"
#include "ZorQtOptionsWindow.h"
#include "ZorResources.h"
#include "ZorSettingEnvironment.h"
#include "ZorTestEnvironment.h"
#include "ZorVidCtl.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlComboBox.h"
#include "ZorVidCtlLabel.h"
#include "ZorVidCtlListView.h"
#include "ZorVidMdlStandardList.h"

namespace {

bool LoadScripts(ES::World& ioWorld) {
  return ioWorld.InitModule(ZorDbsDialog_get(), "ZorDbsDialog");
}

// The baseline: what the window builds, with no Qt widget made.
void BM_BuildOptionPagesHeadless(benchmark::State& state) {
  ZorClassDictionary& dictionary = ZorClassDictionary::Instance();
  const std::string pageObject =
      "var page = {StandardCombo:{items:[],selected:-1}, FontCombo:{items:[],selected:-1},"
      " IsoToleranceCombo:{items:[],selected:-1}, AnsiToleranceCombo:{items:[],selected:-1},"
      " RangeCombo:{items:[],selected:-1}, ScaleField:{text:''}};"
      " Page.fill(page); print(JSON.stringify(page));";
  for (auto _ : state) {
    std::vector<ZorVidCtl_var> pages;
    for (const ZorOptionsPage& page : ZorOptionsPages()) {
      for (const char* className : page.classes) {
        if (!dictionary.FindMetaClass(className)) continue;
        ZorVidCtl_var component = ZorAdopt(dynamic_cast<ZorVidCtl*>(dictionary.Create(className)));
        if (component) component->EnsureTemplate();
        pages.push_back(component);
      }
      if (page.styleSheet) {
        ZorVidCtl_var root = ZorAdopt(new ZorVidCtl);
        root->SetCustomStyle(page.styleSheet, "Default", "");
        root->EnsureTemplate();
        pages.push_back(root);
        ES::World world;
        world.SetOutput([](const ZorUnicodeString& iLine) { benchmark::DoNotOptimize(iLine); });
        LoadScripts(world);
        world.RunFile(ZorResources::Find(std::string("scripts/") + page.script).c_str());
        world.RunString(pageObject.c_str(), "page");
      }
    }
    benchmark::DoNotOptimize(pages.data());
    pages.clear();
    ZorVidCtl::ProcessDelayedDestructions();
  }
}
BENCHMARK(BM_BuildOptionPagesHeadless)->Unit(benchmark::kMillisecond);

void BM_OpenOptionsWindowOffscreen(benchmark::State& state) {
  for (auto _ : state) {
    auto window = std::make_unique<ZorQtOptionsWindow>(LoadScripts);
    window->show();
    QApplication::processEvents();
    window->Renderer().ProcessIdle();
    window->hide();
    window.reset();
    QApplication::processEvents();  // the deferred deletions
    ZorVidCtl::ProcessDelayedDestructions();
  }
}
BENCHMARK(BM_OpenOptionsWindowOffscreen)->Unit(benchmark::kMillisecond);

// ---- the window beside a plain Qt form with its rows ----------------------------------------

// One control of the plain form: what the window shows of one control of the tree. A flyout is
// its face, one tool button (its popup would be made when first opened); layout-only
// containers are not controls: the form lays out every control of a page in one grid.
struct FormCell {
  enum Kind { kLabel, kField, kText, kCombo, kList, kCheck, kButton };
  Kind kind = kLabel;
  QString text;
  QStringList items;  // a combo's or a list's
  bool hidden = false;
};

// One row of the plain form: an option's controls left to right (label, editors, lock, the
// change mark and Reset the window adds), a heading, or a control of no option.
struct FormRow {
  std::vector<FormCell> cells;
};

struct FormPage {
  QString title;
  std::vector<FormRow> rows;
};

QStringList ModelTexts(ZorVidCtlListView& iList) {
  QStringList texts;
  if (auto* combo = dynamic_cast<ZorVidCtlComboBox*>(&iList))
    if (ZorVidMdlStandardList* model = combo->GetSourceModel())
      for (int r = 0; r < model->GetRowCount(); ++r) {
        const QString text = ZorQtText(model->GetValue(ZorVidMdlIndex(r, 0)).ToUnicodeString());
        texts << (text.isEmpty() ? QStringLiteral("(none)") : text);
      }
  return texts;
}

// The controls of a subtree as the window's kinds show them, in child order.
void AddCells(ZorVidCtl& iControl, bool iHidden, std::vector<FormCell>& ioCells,
              std::set<const ZorVidCtl*>& ioSeen) {
  ioSeen.insert(&iControl);
  const bool hidden = iHidden || !iControl.GetVisible();
  const std::string kind = ZorQtRenderer::KindOf(iControl);
  FormCell cell;
  cell.hidden = hidden;
  if (kind == "ZorDbuVIDFlyout") {
    cell.kind = FormCell::kButton;
  } else if (auto* label = dynamic_cast<ZorVidCtlLabel*>(&iControl)) {
    cell.text = ZorQtText(label->GetText());
  } else if (auto* button = dynamic_cast<ZorVidCtlButton*>(&iControl)) {
    cell.kind = kind == "ZorVidCtlCheckButton" ? FormCell::kCheck : FormCell::kButton;
    cell.text = ZorQtText(button->GetText());
  } else if (kind == "ZorVidCtlLineEditor") {
    cell.kind = FormCell::kField;
  } else if (kind == "ZorVidCtlTextEditor") {
    cell.kind = FormCell::kText;
  } else if (auto* list = dynamic_cast<ZorVidCtlListView*>(&iControl)) {
    cell.kind = kind == "ZorVidCtlComboBox" ? FormCell::kCombo : FormCell::kList;
    cell.items = ModelTexts(*list);
  } else {
    for (int i = 0; i < iControl.GetChildCount(); ++i)
      if (ZorVidCtl* child = iControl.GetChild(i)) AddCells(*child, hidden, ioCells, ioSeen);
    return;
  }
  ioCells.push_back(cell);
  // A control's own parts (a flyout's face and popup, a combo's rows) are not more controls.
  std::function<void(ZorVidCtl&)> see = [&](ZorVidCtl& iNode) {
    ioSeen.insert(&iNode);
    for (int i = 0; i < iNode.GetChildCount(); ++i)
      if (ZorVidCtl* child = iNode.GetChild(i)) see(*child);
  };
  see(iControl);
}

// The window's rows, read from a window built once: every control of every page.
std::vector<FormPage> WindowRows(ZorQtOptionsWindow& iWindow) {
  std::vector<FormPage> pages;
  std::set<const ZorVidCtl*> seen;
  const std::vector<ZorOptionsModel::Page>& model = iWindow.Model().Pages();
  for (const ZorOptionsModel::Page& page : model) {
    pages.push_back({QString::fromStdString(page.title), {}});
    for (const ZorOptionsModel::Part& part : page.parts)
      if (!part.heading.empty())
        pages.back().rows.push_back(
            {{FormCell{FormCell::kLabel, QString::fromStdString(part.heading), {}, false}}});
  }
  for (const ZorQtOptionsWindow::Option& option : iWindow.Options()) {
    std::vector<ZorVidCtl*> tops;
    for (const ZorWeakRef<ZorVidCtl>& weak : option.widgets)
      if (ZorVidCtl* top = weak.Get()) tops.push_back(top);
    std::stable_sort(tops.begin(), tops.end(), [](ZorVidCtl* a, ZorVidCtl* b) {
      return a->GetGridConstraints().column < b->GetGridConstraints().column;
    });
    FormRow row;
    for (ZorVidCtl* top : tops) AddCells(*top, false, row.cells, seen);
    if (option.mark) row.cells.push_back({FormCell::kLabel, option.mark->text(), {}, true});
    if (option.reset) row.cells.push_back({FormCell::kButton, "Reset", {}, false});
    pages[static_cast<size_t>(option.page)].rows.push_back(row);
  }
  // What belongs to no option (a column's header, a page's note) is a row of its own.
  for (size_t p = 0; p < model.size(); ++p)
    for (const ZorOptionsModel::Part& part : model[p].parts) {
      std::function<void(ZorVidCtl&, bool)> rest = [&](ZorVidCtl& iNode, bool iHidden) {
        if (seen.count(&iNode)) return;
        const bool hidden = iHidden || !iNode.GetVisible();
        FormRow row;
        if (ZorQtRenderer::KindOf(iNode) != "ZorVidCtl" &&
            ZorQtRenderer::KindOf(iNode) != "ZorVidLayGrid" &&
            ZorQtRenderer::KindOf(iNode) != "ZorVidLayLayer") {
          AddCells(iNode, iHidden, row.cells, seen);
          if (!row.cells.empty()) pages[p].rows.push_back(row);
          return;
        }
        for (int i = 0; i < iNode.GetChildCount(); ++i)
          if (ZorVidCtl* child = iNode.GetChild(i)) rest(*child, hidden);
      };
      if (part.component) rest(*part.component, false);
    }
  return pages;
}

QWidget* PlainControl(const FormCell& iCell, QWidget* ipParent) {
  QWidget* control = nullptr;
  switch (iCell.kind) {
    case FormCell::kLabel:
      control = new QLabel(iCell.text, ipParent);
      break;
    case FormCell::kField:
      control = new QLineEdit(ipParent);
      break;
    case FormCell::kText:
      control = new QPlainTextEdit(ipParent);
      break;
    case FormCell::kCombo: {
      auto* combo = new QComboBox(ipParent);
      combo->addItems(iCell.items);
      control = combo;
      break;
    }
    case FormCell::kList: {
      auto* list = new QListWidget(ipParent);
      list->addItems(iCell.items);
      control = list;
      break;
    }
    case FormCell::kCheck:
      control = new QCheckBox(iCell.text, ipParent);
      break;
    case FormCell::kButton: {
      auto* button = new QToolButton(ipParent);
      button->setText(iCell.text);
      control = button;
      break;
    }
  }
  if (iCell.hidden) control->hide();
  return control;
}

// The peer: the same controls written as plain Qt Widgets, one grid per page, with the
// window's search field, status line and buttons.
std::unique_ptr<QDialog> PlainForm(const std::vector<FormPage>& iPages) {
  auto dialog = std::make_unique<QDialog>();
  auto* layout = new QVBoxLayout(dialog.get());
  auto* search = new QLineEdit(dialog.get());
  search->setPlaceholderText("Search options by name, key or description");
  search->setClearButtonEnabled(true);
  layout->addWidget(search);
  auto* noMatch = new QLabel(dialog.get());
  noMatch->hide();
  layout->addWidget(noMatch);
  auto* tabs = new QTabWidget(dialog.get());
  layout->addWidget(tabs, 1);
  for (const FormPage& page : iPages) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* grid = new QGridLayout(inner);
    int r = 0;
    for (const FormRow& row : page.rows) {
      int c = 0;
      for (const FormCell& cell : row.cells) grid->addWidget(PlainControl(cell, inner), r, c++);
      ++r;
    }
    grid->setRowStretch(r, 1);
    scroll->setWidget(inner);
    tabs->addTab(scroll, page.title);
  }
  layout->addWidget(new QLabel("Settings in", dialog.get()));
  layout->addWidget(new QDialogButtonBox(QDialogButtonBox::RestoreDefaults | QDialogButtonBox::Ok |
                                             QDialogButtonBox::Apply | QDialogButtonBox::Cancel,
                                         dialog.get()));
  dialog->resize(760, 640);
  return dialog;
}

// Processor time: both sides run on this thread alone (offscreen, nothing waits), and a shared
// machine's load then falls out of the comparison.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> iSamples) {
  if (iSamples.empty()) return 0;
  std::sort(iSamples.begin(), iSamples.end());
  const size_t middle = iSamples.size() / 2;
  return iSamples.size() % 2 ? iSamples[middle] : (iSamples[middle - 1] + iSamples[middle]) / 2;
}

// Opened, shown, idle step run, hidden, closed: the whole life of a window.
void OpenWindow() {
  auto window = std::make_unique<ZorQtOptionsWindow>(LoadScripts);
  window->show();
  QApplication::processEvents();
  window->Renderer().ProcessIdle();
  window->hide();
  window.reset();
  QApplication::processEvents();
  ZorVidCtl::ProcessDelayedDestructions();
}

void OpenPlainForm(const std::vector<FormPage>& iPages) {
  std::unique_ptr<QDialog> form = PlainForm(iPages);
  form->show();
  QApplication::processEvents();
  form->hide();
  form.reset();
  QApplication::processEvents();
}

// Counters: each side's median (window_ms, form_ms), ratio = window / form, and the Qt widgets
// each builds (window_widgets, form_widgets).
void BM_OptionsWindowBesidePlainForm(benchmark::State& state) {
  std::vector<FormPage> pages;
  double windowWidgets = 0, formWidgets = 0;
  {
    ZorQtOptionsWindow window(LoadScripts);
    pages = WindowRows(window);
    windowWidgets = static_cast<double>(window.findChildren<QWidget*>().size() + 1);
    std::unique_ptr<QDialog> form = PlainForm(pages);
    formWidgets = static_cast<double>(form->findChildren<QWidget*>().size() + 1);
  }
  QApplication::processEvents();
  ZorVidCtl::ProcessDelayedDestructions();
  const std::function<void()> sides[] = {OpenWindow, [&pages]() { OpenPlainForm(pages); }};
  std::vector<double> samples[2];
  bool reversed = false;
  for (auto _ : state) {
    for (int n = 0; n < 2; ++n) {
      const int i = reversed ? 1 - n : n;
      const double start = CpuSeconds();
      sides[i]();
      samples[i].push_back(CpuSeconds() - start);
    }
    reversed = !reversed;
  }
  const double window = Median(samples[0]), form = Median(samples[1]);
  state.counters["window_ms"] = window * 1e3;
  state.counters["form_ms"] = form * 1e3;
  if (form > 0) state.counters["ratio"] = window / form;
  state.counters["window_widgets"] = windowWidgets;
  state.counters["form_widgets"] = formWidgets;
}
BENCHMARK(BM_OptionsWindowBesidePlainForm)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ZorTempDir settings;
  setenv("ZOR_SETTINGS_DIR", settings.Path().c_str(), 1);
  unsetenv("ZorReferenceSettingPath");
  ZorSettingEnvironment::Reload();
  ZorClassDictionary::Instance().RegisterModule(*ZorDbsDialog_GetModuleInfo());
  ZorClassDictionary::Instance().RegisterModule(*ZorHostDrafting_GetModuleInfo());
  int qtArgc = 1;
  char name[] = "bench_options";
  char* qtArgv[] = {name, nullptr};
  QApplication app(qtArgc, qtArgv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
