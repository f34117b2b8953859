// A script loop calling a registered host function 1,000,000 times, beside the same loop
// calling a bare Duktape function that pushes the same string, in the same world. The ratio
// benchmark times both loops alternately and reports registered / bare; a second pair does the
// same with a number and a text argument read by each function, and each of these loops runs
// alone too, for counting instructions.
//
// Two more loops run under the default time limit, as page scripts do: plain arithmetic, where
// only the engine's periodic timeout check costs, and string building, which also allocates.

#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>

#include "ES/ESNamespace.h"
#include "ES/ESValue.h"
#include "ES/ESWorld.h"
#include "ES/ESWorldTestAccess.h"

namespace {

const char* const kText = "ISO 8015";

ES::World* gpWorld = nullptr;

ES::String* RegisteredText(ES::Array&) {
  return ES::String::NewPtr(gpWorld, kText);
}

duk_ret_t BareText(duk_context* ipCtx) {
  duk_push_string(ipCtx, kText);
  return 1;
}

// With two arguments, as the module's functions take them: a number and a text, read through
// the wrappers; the text comes back when the number is positive.
ES::String* RegisteredPick(ES::Array& iArgs) {
  double number = iArgs.Get(0)->ToNumber();
  ZorUnicodeString text = iArgs.Get(1)->ToString();
  return number > 0 ? ES::String::NewPtr(gpWorld, text) : ES::String::NewPtr(gpWorld, kText);
}

// A bare binding checks its arguments too: a missing or wrong one is the script's TypeError.
duk_ret_t BarePick(duk_context* ipCtx) {
  double number = duk_require_number(ipCtx, 0);
  duk_size_t length = 0;
  const char* text = duk_require_lstring(ipCtx, 1, &length);
  if (number > 0) {
    duk_push_lstring(ipCtx, text, length);
  } else {
    duk_push_string(ipCtx, kText);
  }
  return 1;
}

duk_ret_t DefineBare(duk_context* ipCtx, void*) {
  duk_push_c_function(ipCtx, &BareText, DUK_VARARGS);
  duk_put_global_string(ipCtx, "BareText");
  duk_push_c_function(ipCtx, &BarePick, DUK_VARARGS);
  duk_put_global_string(ipCtx, "BarePick");
  return 0;
}

// The loop caches the function in a local, as page scripts should in hot loops.
const char* const kRegisteredLoop =
    "(function () { var f = RegisteredText, r;"
    " for (var i = 0; i < 1000000; i++) r = f(); return r; })();";
const char* const kBareLoop =
    "(function () { var f = BareText, r;"
    " for (var i = 0; i < 1000000; i++) r = f(); return r; })();";

const char* const kRegisteredPickLoop =
    "(function () { var f = RegisteredPick, r;"
    " for (var i = 0; i < 1000000; i++) r = f(i & 1, 'ISO 128'); return r; })();";
const char* const kBarePickLoop =
    "(function () { var f = BarePick, r;"
    " for (var i = 0; i < 1000000; i++) r = f(i & 1, 'ISO 128'); return r; })();";

const char* const kArithmeticLoop =
    "(function () { var n = 0;"
    " for (var i = 0; i < 5000000; i++) n = (n + i * 3) % 1000003; return n; })();";
const char* const kStringLoop =
    "(function () { var a = [];"
    " for (var i = 0; i < 200000; i++) { a.push('item ' + i); if (a.length > 1000) a = []; }"
    " return a.length; })();";

class ScriptWorld {
 public:
  explicit ScriptWorld(int iTimeLimitMs = 0) {
    gpWorld = &_world;
    _world.SetTimeLimit(iTimeLimitMs);
    ES::Namespace* space =
        _world.GetModule("ZorBenchScripts", nullptr, nullptr, nullptr)->GetNamespace();
    space->AddFunction("ES::String*", "RegisteredText", &RegisteredText, "ES::Array&");
    space->AddFunction("ES::String*", "RegisteredPick", &RegisteredPick, "ES::Array&");
    space->Commit();
    duk_context* ctx = ES::WorldTestAccess::Context(_world);
    duk_safe_call(ctx, &DefineBare, nullptr, 0, 1);
    duk_pop(ctx);
  }
  ~ScriptWorld() { gpWorld = nullptr; }

  bool Run(const char* iSource) { return _world.RunString(iSource, "bench.js"); }

 private:
  ES::World _world;
};

void RunLoop(benchmark::State& ioState, const char* iSource, int iTimeLimitMs = 0,
             int iItems = 1000000) {
  ScriptWorld world(iTimeLimitMs);
  for (auto _ : ioState) {
    if (!world.Run(iSource)) {
      ioState.SkipWithError("the script failed");
      break;
    }
  }
  ioState.SetItemsProcessed(ioState.iterations() * iItems);
}

void BM_RegisteredFunctionLoop(benchmark::State& ioState) {
  RunLoop(ioState, kRegisteredLoop);
}
BENCHMARK(BM_RegisteredFunctionLoop)->Unit(benchmark::kMillisecond);

void BM_BareDuktapeFunctionLoop(benchmark::State& ioState) {
  RunLoop(ioState, kBareLoop);
}
BENCHMARK(BM_BareDuktapeFunctionLoop)->Unit(benchmark::kMillisecond);

void BM_RegisteredPickLoop(benchmark::State& ioState) {
  RunLoop(ioState, kRegisteredPickLoop);
}
BENCHMARK(BM_RegisteredPickLoop)->Unit(benchmark::kMillisecond);

void BM_BarePickLoop(benchmark::State& ioState) {
  RunLoop(ioState, kBarePickLoop);
}
BENCHMARK(BM_BarePickLoop)->Unit(benchmark::kMillisecond);

void BM_ArithmeticLoopWithTimeLimit(benchmark::State& ioState) {
  RunLoop(ioState, kArithmeticLoop, ES::World::DefaultTimeLimitMs, 5000000);
}
BENCHMARK(BM_ArithmeticLoopWithTimeLimit)->Unit(benchmark::kMillisecond);

void BM_StringLoopWithTimeLimit(benchmark::State& ioState) {
  RunLoop(ioState, kStringLoop, ES::World::DefaultTimeLimitMs, 200000);
}
BENCHMARK(BM_StringLoopWithTimeLimit)->Unit(benchmark::kMillisecond);

// The thread's CPU time: other work on the machine does not count for either side.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SecondsOf(ScriptWorld& ioWorld, const char* iSource) {
  const double start = ThreadSeconds();
  bool ok = ioWorld.Run(iSource);
  return ok ? ThreadSeconds() - start : -1;
}

// Times the registered and the bare loop in turn and reports registered / bare per call. Each
// repetition swaps which loop goes first, so neither side always meets the caches the other
// left.
void RatioOfLoops(benchmark::State& ioState, const char* iRegistered, const char* iBare) {
  ScriptWorld world;
  double registered = 0;
  double bare = 0;
  bool registeredFirst = true;
  for (auto _ : ioState) {
    double r = 0;
    double b = 0;
    if (registeredFirst) {
      r = SecondsOf(world, iRegistered);
      b = SecondsOf(world, iBare);
    } else {
      b = SecondsOf(world, iBare);
      r = SecondsOf(world, iRegistered);
    }
    registeredFirst = !registeredFirst;
    if (r < 0 || b < 0) {
      ioState.SkipWithError("the script failed");
      break;
    }
    registered += r;
    bare += b;
  }
  if (bare > 0) {
    ioState.counters["registered_ns_per_call"] = registered * 1e9 / (ioState.iterations() * 1e6);
    ioState.counters["bare_ns_per_call"] = bare * 1e9 / (ioState.iterations() * 1e6);
    ioState.counters["ratio"] = registered / bare;
  }
}

void BM_RegisteredOverBareRatio(benchmark::State& ioState) {
  RatioOfLoops(ioState, kRegisteredLoop, kBareLoop);
}
BENCHMARK(BM_RegisteredOverBareRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RegisteredWithArgumentsOverBareRatio(benchmark::State& ioState) {
  RatioOfLoops(ioState, kRegisteredPickLoop, kBarePickLoop);
}
BENCHMARK(BM_RegisteredWithArgumentsOverBareRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
