// The PLM object chooser's scope over stores of 10, 1,000 and 100,000 drafting templates, on the
// embedded SQLite file and on a private PostgreSQL server. The first page must cost the same
// whatever the store holds: each size is compared with the 10-object store of the same backend,
// run side by side. The query plans are printed before the runs.
//
//   bench_plm --benchmark_filter=FirstPage

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ZorPLMObjectChooser.h"
#include "ZorPLMStore.h"
#include "ZorPostgresTestServer.h"
#include "ZorSettingEnvironment.h"
#include "ZorTestEnvironment.h"

namespace {

enum Backend { kSqlite = 0, kPostgres = 1 };

ZorPLMScope TemplateScope() {
  ZorPLMScope scope;
  scope.types = {"OskRepReference"};
  scope.attributes = {{"V_discipline", "Drafting"}, {"V_usage", "DraftingRepresentation"}};
  return scope;
}

// One filled store per backend and size, made on first use and kept for the run.
struct Filled {
  std::string location;
  std::unique_ptr<ZorPLMStore> store;
};

ZorTempDir& Scratch() {
  static ZorTempDir dir;
  return dir;
}

Filled* StoreOf(Backend iBackend, int iSize, std::string& oProblem) {
  static std::map<std::pair<int, int>, std::unique_ptr<Filled>> stores;
  auto& slot = stores[{iBackend, iSize}];
  if (slot) return slot.get();
  auto filled = std::make_unique<Filled>();
  if (iBackend == kSqlite) {
    filled->location = Scratch().File("plm-" + std::to_string(iSize) + ".sqlite");
  } else {
    ZorPostgresTestServer* server = ZorPostgresTestServer::Shared();
    if (!server) {
      oProblem = "no PostgreSQL server: " + ZorPostgresTestServer::Problem();
      return nullptr;
    }
    filled->location = server->NewDatabase();
  }
  filled->store = ZorPLMStore::Open(filled->location, ZorPLMOpenMode::Create, oProblem);
  if (!filled->store) return nullptr;
  // Templates, with a standard and a part model for every ten of them so the scope filters.
  std::vector<ZorPLMObjectRecord> records;
  for (int i = 0; i < iSize; ++i) {
    ZorPLMObjectRecord r;
    r.type = i % 10 == 8 ? "DIFStandardRep" : "OskRepReference";
    r.alias = "Template " + std::to_string(1000000 + (i * 7919) % 1000003);
    r.externalId = "T-" + std::to_string(i);
    r.attributes = {{"V_discipline", i % 10 == 9 ? "Mechanical" : "Drafting"},
                    {"V_maturity", "RELEASED"},
                    {"V_usage", "DraftingRepresentation"}};
    records.push_back(std::move(r));
    if (records.size() == 5000 || i == iSize - 1) {
      if (filled->store->AddAll(records, oProblem) != ZorPLMStatus::Ok) return nullptr;
      records.clear();
    }
  }
  slot = std::move(filled);
  return slot.get();
}

const char* Name(Backend iBackend) {
  return iBackend == kSqlite ? "sqlite" : "postgresql";
}

void PrintPlans() {
  static bool printed = false;
  if (printed) return;
  printed = true;
  for (Backend backend : {kSqlite, kPostgres}) {
    std::string problem, plan;
    Filled* filled = StoreOf(backend, 100000, problem);
    if (!filled) {
      std::printf("%s: %s\n", Name(backend), problem.c_str());
      continue;
    }
    if (filled->store->ExplainList(TemplateScope(), ZorPLMObjectChooser::kPageSize, plan,
                                   problem) == ZorPLMStatus::Ok)
      std::printf("Plan of the first page, %s, 100000 objects:\n%s\n", Name(backend), plan.c_str());
  }
  std::fflush(stdout);
}

// The chooser's first page: the query a chooser runs when it opens.
void BM_FirstPage(benchmark::State& state) {
  PrintPlans();
  const Backend backend = static_cast<Backend>(state.range(0));
  std::string problem;
  Filled* filled = StoreOf(backend, static_cast<int>(state.range(1)), problem);
  if (!filled) {
    state.SkipWithError(problem.c_str());
    return;
  }
  const ZorPLMScope scope = TemplateScope();
  std::vector<ZorPLMObjectRecord> page;
  for (auto _ : state) {
    std::string error;
    if (filled->store->List(scope, 0, ZorPLMObjectChooser::kPageSize, page, error) !=
        ZorPLMStatus::Ok) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(page.data());
  }
  state.counters["shown"] = static_cast<double>(page.size());
  state.SetLabel(Name(backend));
}
BENCHMARK(BM_FirstPage)
    ->ArgsProduct({{kSqlite, kPostgres}, {10, 1000, 100000}})
    ->ArgNames({"backend", "objects"})
    ->Unit(benchmark::kMicrosecond);

// A whole opening as the user sees it: the chooser connects to the store and shows its page.
void BM_ChooserOpens(benchmark::State& state) {
  const Backend backend = static_cast<Backend>(state.range(0));
  std::string problem;
  Filled* filled = StoreOf(backend, static_cast<int>(state.range(1)), problem);
  if (!filled) {
    state.SkipWithError(problem.c_str());
    return;
  }
  setenv("ZOR_PLM_DATABASE", filled->location.c_str(), 1);
  ZorListVal<ZorIType_var> types;
  types.Append(ZorAdopt(new ZorIType("OskRepReference")));
  size_t shown = 0;
  for (auto _ : state) {
    ZorPLMObjectChooser_var chooser = ZorAdopt(new ZorPLMObjectChooser(nullptr, "Bench"));
    chooser->SetObjectScopeFromType(types);
    chooser->SetRunMode(ZorPLMObjectChooser::RunModeStart);
    shown = chooser->ShownObjects().size();
    chooser->SetRunMode(ZorPLMObjectChooser::RunModeEnd);
    ZorVidCtl::ProcessDelayedDestructions();
  }
  unsetenv("ZOR_PLM_DATABASE");
  state.counters["shown"] = static_cast<double>(shown);
  state.SetLabel(Name(backend));
}
BENCHMARK(BM_ChooserOpens)
    ->ArgsProduct({{kSqlite, kPostgres}, {10, 100000}})
    ->ArgNames({"backend", "objects"})
    ->Unit(benchmark::kMicrosecond);

// Opening a filled store, to read as the chooser does, or to write as add and remove do; a writer
// first has the database check the store, so the read opening is its baseline.
void BM_StoreOpens(benchmark::State& state) {
  const Backend backend = static_cast<Backend>(state.range(0));
  const ZorPLMOpenMode mode = state.range(2) ? ZorPLMOpenMode::Write : ZorPLMOpenMode::Read;
  std::string problem;
  Filled* filled = StoreOf(backend, static_cast<int>(state.range(1)), problem);
  if (!filled) {
    state.SkipWithError(problem.c_str());
    return;
  }
  for (auto _ : state) {
    std::string error;
    std::unique_ptr<ZorPLMStore> opened = ZorPLMStore::Open(filled->location, mode, error);
    if (!opened) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.SetLabel(std::string(Name(backend)) + (state.range(2) ? " write" : " read"));
}
BENCHMARK(BM_StoreOpens)
    ->ArgsProduct({{kSqlite, kPostgres}, {1000, 100000}, {0, 1}})
    ->ArgNames({"backend", "objects", "write"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
