// The drafting page of the options window. The host hands in `page`, one entry per named
// widget of DraftingOptionsPage.sypstyle: combos as {items, selected}, fields as {text}; it calls
// Page.fill(page) once, then Page.changed(page, name) after each pick or committed text, and
// shows the page it gets back.

var Page = {
  // The setting each widget shows, as "Repository key". The host selects a combo's stored text
  // after fill and stores each pick; the scale field is stored here, per range.
  settings: {
    StandardCombo: "DraftingOptions standard",
    FontCombo: "DraftingOptions DrwAnnotationFont",
    IsoToleranceCombo: "DraftingOptions DrwGeneralToleranceISO",
    AnsiToleranceCombo: "DraftingOptions DrwGeneralToleranceANSI",
    RangeCombo: "KnowledgeScales CurrentRange",
    ScaleField: "DraftingOptions DrwDefaultViewScale"
  },

  // The scale ranges by name, as the range setting numbers them.
  rangeNumbers: {"Normal": 1, "Large": 2, "Extra large": 3, "Small": 4, "Extra small": 5},

  // The per-range view scale, stored as how many times views are reduced, shown as 1:n.
  scaleAttribute: "DrwDefaultViewScale DraftingOptions",

  fillCombo: function (combo, names, selectedName) {
    var previous = combo.selected >= 0 ? combo.items[combo.selected] : undefined;
    combo.items = [];
    combo.selected = names.length > 0 ? 0 : -1;
    for (var i = 0; i < names.length; i++) {
      combo.items.push(names[i]);
      if (names[i] === (previous !== undefined ? previous : selectedName)) combo.selected = i;
    }
  },

  showScale: function (page) {
    page.ScaleField.text = page.RangeCombo.selected < 0 ? "" :
        GetRatioValueAsPerRangeAndDouble([page.RangeCombo.selected, this.scaleAttribute, "Scale"]);
  },

  fill: function (page) {
    var standards = GetListOfDraftingDrwStdForJSFile([]);
    var shipped = GetListOfDraftingStdForJSFile([]);
    // The standard in use comes last when it is not a shipped one; else the usual default.
    this.fillCombo(page.StandardCombo, standards,
                   standards.length > shipped.length ? standards[standards.length - 1] : "ISO");
    this.fillCombo(page.FontCombo, GetListOfAvailableFontsForJSFile([]));
    this.fillCombo(page.IsoToleranceCombo, GetListofISOTolerances([]), "ISO 2768 - m");
    this.fillCombo(page.AnsiToleranceCombo, GetListofASMETolerances([]), "ANSI B4.3-1978-m");
    this.fillCombo(page.RangeCombo, GetListOfRangeValues([]), GetSelectedRangeValue([]));
    // The range combo stores the number of the range picked, not its name.
    page.RangeCombo.values = [];
    for (var r = 0; r < page.RangeCombo.items.length; r++)
      page.RangeCombo.values.push(this.rangeNumbers[page.RangeCombo.items[r]] || 0);
    this.showScale(page);
  },

  changed: function (page, name) {
    if (name === "RangeCombo") this.showScale(page);
    if (name === "ScaleField") {
      if (page.RangeCombo.selected >= 0)
        SetValueAsPerRangeAndRatio([page.RangeCombo.selected, this.scaleAttribute,
                                    page.ScaleField.text, "Scale"]);
      this.showScale(page);
    }
  }
};
