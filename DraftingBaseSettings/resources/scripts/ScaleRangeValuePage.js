// Per-range option page: a combo of the scale ranges chooses which of the five stored values
// the field beside it shows and edits. The value here is a view scale, stored as the number of
// times the view is reduced (50) and shown as a ratio (1:50).
//
// The page hands in `page.RangeCombo` ({items, selected}) and `page.ScaleField` ({text}); run
// on its own, the script uses stand-ins, edits the value of one range and prints the result.

var ScaleRangeValuePage = {
  attribute: "DrwDefaultViewScale DraftingOptions",

  fillRanges: function (combo) {
    var names = GetListOfRangeValues([]);
    var selected = GetSelectedRangeValue([]);
    combo.items = [];
    combo.selected = names.length > 0 ? 0 : -1;
    for (var i = 0; i < names.length; i++) {
      combo.items.push(names[i]);
      if (names[i] === selected) combo.selected = i;
    }
    return combo;
  },

  // The range position the functions expect is the combo's index.
  show: function (combo, field) {
    field.text = GetRatioValueAsPerRangeAndDouble([combo.selected, this.attribute, "Scale"]);
    return field;
  },

  // A text that is no scale stores 1:1, as the option did before any edit.
  edit: function (combo, field, text) {
    SetValueAsPerRangeAndRatio([combo.selected, this.attribute, text, "Scale"]);
    return this.show(combo, field);
  }
};

if (typeof page === "undefined") {
  var combo = ScaleRangeValuePage.fillRanges({ items: [], selected: -1 });
  var field = { text: "" };
  print("Ranges: " + combo.items.join(", ") + " (current: " + combo.items[combo.selected] + ")");
  print(combo.items[combo.selected] + " before: " + ScaleRangeValuePage.show(combo, field).text);
  ScaleRangeValuePage.edit(combo, field, "1:50");
  print(combo.items[combo.selected] + " after 1:50: " + field.text);
  print("As a factor: " + GetDoubleValueAsPerRatio([field.text]));
} else {
  ScaleRangeValuePage.fillRanges(page.RangeCombo);
  ScaleRangeValuePage.show(page.RangeCombo, page.ScaleField);
}
