// Calls each of the drafting module's 26 script functions once and prints one line per call:
// its name and its result as JSON. Administrators run it to see what the option pages get;
// the tests run it to check that every function is reachable from a script.
//
// Range functions use the per-range option named below; the write only changes the running
// session, since saving is left to the host.

var attribute = "DrwDefaultViewScale DraftingOptions";

var calls = [
  ["GetListOfGenParamStdForJSFile", []],
  ["GetListOfDraftingStdForJSFile", []],
  ["GetListOfAvailableFontsForJSFile", []],
  ["GetValueAsPerInputRange", [0, attribute]],
  ["SetValueAsPerInputRange", [0, attribute, "0.5"]],
  ["GetListOfRangeValues", []],
  ["GetSelectedRangeValue", []],
  ["GetRatioValueAsPerRangeAndDouble", [0, attribute, "Ratio"]],
  ["GetDoubleValueAsPerRatio", ["1:4"]],
  ["SetValueAsPerRangeAndRatio", [0, attribute, "1:50", "Scale"]],
  ["GetValueAsMultiplication", [3, "2.5"]],
  ["GetValueAsAddition", [1, "a", 2.5]],
  ["SendRestartMsg", []],
  ["GetListofISOTolerances", []],
  ["GetListofASMETolerances", []],
  ["GetDescriptionList", []],
  ["GetSeparatorList", []],
  ["ComputeAndHoldCount", ["0.5"]],
  ["GetDescriptionListAngular", []],
  ["GetLineTypeForSettingVal", [0]],
  ["GetSettingValForLineType", [8]],
  ["IsAppearanceViewModeActivated", []],
  ["GetLAVariableDefineFlag", ["HOME"]],
  ["GetListOfDraftingTolStdForJSFile", []],
  ["GetListOfDraftingDrwStdForJSFile", []],
  ["GetListOfDraftingLayoutStdForJSFile", []]
];

var global = this;
for (var i = 0; i < calls.length; i++) {
  var name = calls[i][0];
  print(name + " => " + JSON.stringify(global[name](calls[i][1])));
}
