#pragma once

// The pages of the drafting options window, in tab order: components by class name, or a style
// sheet with its page script. A page whose classes are not registered shows that it is not
// available.

#include <vector>

struct ZorOptionsPage {
  const char* title;
  std::vector<const char*> classes;
  const char* styleSheet;  // with script: the page's own sheet, style "Default"
  const char* script;      // a page script under scripts/, or null
  // A heading over each component, in the order of classes, where a page holds several that
  // look alike (the choosers); none when empty.
  std::vector<const char*> headings = {};
  // Keys a whole component's option resets with the one its lock names, in the lock's repository:
  // what must agree with it (a chooser's flag that says its choice is a PLM reference).
  std::vector<const char*> resetAlso = {};
};

// The shipped pages.
const std::vector<ZorOptionsPage>& ZorOptionsPages();
