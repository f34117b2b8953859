// Drafting standard page: fills the standard combo with the standards shipped with the
// installation and the one the drafting application uses, and keeps the user's choice while
// the list is refilled. Which entry the option holds is the page's binding to the setting.
//
// The page hands its combo in as `page.StandardCombo` ({items, selected}); run on its own, the
// script fills a stand-in combo and prints what the page would list.

var DraftingStandardPage = {
  // The current standard comes last when it is not one of the shipped ones, even when it is
  // empty (no standard set yet).
  fill: function (combo) {
    var previous = combo.selected >= 0 ? combo.items[combo.selected] : undefined;
    var names = GetListOfDraftingDrwStdForJSFile([]);
    combo.items = [];
    combo.selected = -1;
    for (var i = 0; i < names.length; i++) {
      combo.items.push(names[i]);
      if (names[i] === previous) combo.selected = i;
    }
    return combo;
  },

  describe: function (combo) {
    var shown = [];
    for (var i = 0; i < combo.items.length; i++)
      shown.push(combo.items[i] === "" ? "(none)" : combo.items[i]);
    return shown.join(", ");
  }
};

if (typeof page === "undefined") {
  var combo = DraftingStandardPage.fill({ items: [], selected: -1 });
  print("Drafting standards: " + DraftingStandardPage.describe(combo));
  print("Generative parameter sets: " + GetListOfGenParamStdForJSFile([]).join(", "));
} else {
  DraftingStandardPage.fill(page.StandardCombo);
}
