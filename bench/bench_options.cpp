// Cost of opening the drafting options window offscreen (every page built, rendered by the Qt
// renderer and shown, then closed), next to building the same pages without rendering: the
// components created by class name with their templates, the drafting page's sheet and its page
// script run once. The ratio of the two is what the renderer and Qt add.
//
// BM_OptionsWindowBesidePlainForm times the window beside a plain Qt form written by hand with
// the window's rows (label, line editor, combo with its items or check, lock button), one tab
// per page, the two built in turn in each iteration.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>
#include <functional>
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
#include "ZorVidCtlComboBox.h"
#include "ZorVidCtlLabel.h"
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

// One row of the plain form: what the window shows for one option.
struct FormRow {
  enum Editor { kNone, kField, kCombo, kCheck };
  int page = 0;
  QString label;
  Editor editor = kNone;
  QStringList items;  // a combo's
  bool lock = false;
};

struct FormPage {
  QString title;
  std::vector<FormRow> rows;
};

void FindEditor(ZorVidCtl& iControl, FormRow& ioRow) {
  if (ioRow.editor != FormRow::kNone) return;
  if (auto* combo = dynamic_cast<ZorVidCtlComboBox*>(&iControl)) {
    ioRow.editor = FormRow::kCombo;
    if (ZorVidMdlStandardList* model = combo->GetSourceModel())
      for (int r = 0; r < model->GetRowCount(); ++r)
        ioRow.items << ZorQtText(model->GetValue(ZorVidMdlIndex(r, 0)).ToUnicodeString());
    return;
  }
  if (iControl.IsAKindOf("ZorVidCtlLineEditor")) {
    ioRow.editor = FormRow::kField;
    return;
  }
  if (iControl.IsAKindOf("ZorVidCtlCheckButton") && !iControl.IsAKindOf("ZorDbsLockButtonVID")) {
    ioRow.editor = FormRow::kCheck;
    return;
  }
  for (int i = 0; i < iControl.GetChildCount(); ++i)
    if (ZorVidCtl* child = iControl.GetChild(i)) FindEditor(*child, ioRow);
}

// The window's rows, read from a window built once.
std::vector<FormPage> WindowRows(const ZorQtOptionsWindow& iWindow) {
  std::vector<FormPage> pages;
  for (const QString& title : iWindow.PageTitles()) pages.push_back({title, {}});
  for (const ZorQtOptionsWindow::Option& option : iWindow.Options()) {
    FormRow row;
    row.page = option.page;
    row.label = option.label;
    row.lock = option.lock.Get() != nullptr;
    for (const ZorWeakRef<ZorVidCtl>& weak : option.widgets)
      if (ZorVidCtl* w = weak.Get(); w && w != option.labelWidget.Get() && w != option.lock.Get())
        FindEditor(*w, row);
    pages[static_cast<size_t>(row.page)].rows.push_back(row);
  }
  return pages;
}

// The peer: the same rows written as plain Qt Widgets.
std::unique_ptr<QDialog> PlainForm(const std::vector<FormPage>& iPages) {
  auto dialog = std::make_unique<QDialog>();
  auto* layout = new QVBoxLayout(dialog.get());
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
      grid->addWidget(new QLabel(row.label, inner), r, 0);
      QWidget* editor = nullptr;
      if (row.editor == FormRow::kField) editor = new QLineEdit(inner);
      if (row.editor == FormRow::kCheck) editor = new QCheckBox(inner);
      if (row.editor == FormRow::kCombo) {
        auto* combo = new QComboBox(inner);
        combo->addItems(row.items);
        editor = combo;
      }
      if (editor) grid->addWidget(editor, r, 1);
      if (row.lock) grid->addWidget(new QToolButton(inner), r, 2);
      ++r;
    }
    grid->setRowStretch(r, 1);
    scroll->setWidget(inner);
    tabs->addTab(scroll, page.title);
  }
  layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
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
