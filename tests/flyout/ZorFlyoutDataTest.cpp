// The flyout's data: icon items, sections and separators, their identity and their templates.

#include <gtest/gtest.h>

#include "ZorDbuFlyoutDataSeparator.h"
#include "ZorDbuFlyoutSectionData.h"
#include "ZorFlyoutTestSupport.h"

namespace {

using ZorFlyoutData = ZorFlyoutTest;

// Pins down the contract of the flyout's data objects, mostly without a flyout around them. The
// tests build items, separators and sections, call them directly or through the collection and
// introspection interfaces, and read back state and reports. Refused calls show up in the
// fixture's checks, whose texts pile up in call order until cleared, so a test compares the whole
// list at once. Where widgets matter, an item's templates are turned into widgets or one item
// widget is tied to its data.
TEST_F(ZorFlyoutData, NewSectionAndItsOneBasedRange) {
  ZorDbuFlyoutSectionData_var section = ZorAdopt(new ZorDbuFlyoutSectionData);
  EXPECT_EQ(5, section->GetNumberOfColumns());
  EXPECT_TRUE(section->GetHeaderTitle().IsEmpty());
  EXPECT_EQ(0, section->GetCount());
  ZorDbuFlyoutDataItemIcon_var first = ZorMakeIcon("a");
  section->Append(ZorBaseUnknown_var(first.Get()));
  section->Append(ZorBaseUnknown_var(ZorMakeIcon("b").Get()));
  EXPECT_EQ(first.Get(), section->GetAt(1).Get());
  // With two entries the valid positions are 1 and 2, so 0 and 3 are the nearest misses: 0<0 fails
  // on one side and 3<=2 on the other. Clearing inside the loop keeps the expected list at one
  // report per pass.
  for (int outside : {0, 3}) {
    checks.Clear();
    EXPECT_FALSE(section->GetAt(outside)) << outside;
    EXPECT_EQ(std::vector<std::string>{"(0<iIndex)&&(iIndex<=_lComponents.Size())"},
              checks.Texts());
  }
  // Through the collection interface, as pages see it.
  ZorISYPCollection_var items = section->GetItems();
  ASSERT_TRUE(items);
  EXPECT_EQ(2, items->GetCount());
  // The collection answers with the section itself as owner, so a page holding just the collection
  // can get back to the data object.
  EXPECT_EQ(section.Get(), items->GetOwner());
}

// Append checks the type of what it gets and drops anything but an item with a report, while
// AppendList stores the same two objects unchecked. Code that walks a section therefore cannot
// assume that its entries are items.
TEST_F(ZorFlyoutData, SectionsTakeOnlyItemsOneByOneButAnythingInBulk) {
  ZorDbuFlyoutSectionData_var section = ZorAdopt(new ZorDbuFlyoutSectionData);
  ZorBaseUnknown_var separator = ZorAdopt<ZorBaseUnknown>(new ZorDbuFlyoutDataSeparator);
  ZorBaseUnknown_var nested = ZorAdopt<ZorBaseUnknown>(new ZorDbuFlyoutSectionData);
  section->Append(separator);
  section->Append(nested);
  EXPECT_EQ(0, section->GetCount());
  EXPECT_EQ((std::vector<std::string>{"pDataItem", "pDataItem"}), checks.Texts());
  section->AppendList(ZorSYPConstArray<>(std::vector<ZorBaseUnknown_var>{separator, nested}));
  EXPECT_EQ(2, section->GetCount());
  // An empty list is valid input and leaves the count alone.
  section->AppendList(ZorSYPConstArray<>());
  EXPECT_EQ(2, section->GetCount());

  // The operations a section does not offer report with an empty text and change nothing.
  checks.Clear();
  section->Append(ZorListValZorBaseUnknown_var{separator});
  section->Remove(separator);
  section->RemoveList(ZorSYPConstArray<>(std::vector<ZorBaseUnknown_var>{separator}));
  // The separator is in the section at this point, so the 0 comes from the refusal and says
  // nothing about membership.
  EXPECT_EQ(0, section->Contains(separator));
  // One empty report for each of the four refused calls: the list Append, Remove, RemoveList and
  // Contains.
  EXPECT_EQ(std::vector<std::string>(4, ""), checks.Texts());
  EXPECT_EQ(2, section->GetCount());
  section->Clear();
  EXPECT_EQ(0, section->GetCount());
}

// One row of the template table: the two styles go in, and the two template names are what must
// come out. The name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
struct TemplateCase {
  const char* name;
  int itemStyle;
  int flyoutStyle;
  const char* usual;
  const char* topLine;
};

class ZorFlyoutTemplates : public ZorFlyoutTest,
                           public ::testing::WithParamInterface<TemplateCase> {};

// The two templates depend on different inputs. The popup entry follows the flyout style alone,
// while item style 2 overrides the face: styles 2 and 1 give an _ActionBar entry but a _BigIcon
// face. A flyout style outside the table, such as 7, falls back to the names without a suffix.
TEST_P(ZorFlyoutTemplates, FollowTheFlyoutStyleAndTheBigIconStyle) {
  const TemplateCase& c = GetParam();
  ZorDbuFlyoutDataItemIcon_var item = ZorMakeIcon("x", c.itemStyle);
  EXPECT_EQ(ZorString("ZorDbuVIDFlyoutItemIcon.sypstyle"), item->GetStyleSheet());
  EXPECT_EQ(ZorString(c.usual), item->GetUsualDataTemplate(c.flyoutStyle));
  EXPECT_EQ(ZorString(c.topLine), item->GetTopLineDataTemplate(c.flyoutStyle));
  // Every template exists in the sheet: the face and the popup entry can be built.
  ZorVidCtl_var face = ZorAdopt(ZorVidCtl::GenerateUsingDataTemplate(
      item, item->GetStyleSheet(), item->GetTopLineDataTemplate(c.flyoutStyle), nullptr));
  ZorVidCtl_var entry = ZorAdopt(ZorVidCtl::GenerateUsingDataTemplate(
      item, item->GetStyleSheet(), item->GetUsualDataTemplate(c.flyoutStyle), nullptr));
  EXPECT_TRUE(face && entry);
  EXPECT_TRUE(checks.Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZorFlyoutTemplates,
    ::testing::Values(TemplateCase{"Plain", 0, 0, "ZorDbuVIDFlyoutItemIconUsual",
                                   "ZorDbuVIDFlyoutItemIconTopLine"},
                      TemplateCase{"ActionBar", 1, 1, "ZorDbuVIDFlyoutItemIconUsual_ActionBar",
                                   "ZorDbuVIDFlyoutItemIconTopLine_ActionBar"},
                      TemplateCase{"StdPanel", 3, 2, "ZorDbuVIDFlyoutItemIconUsual_StdPanel",
                                   "ZorDbuVIDFlyoutItemIconTopLine_StdPanel"},
                      TemplateCase{"BigIconInActionBar", 2, 1,
                                   "ZorDbuVIDFlyoutItemIconUsual_ActionBar",
                                   "ZorDbuVIDFlyoutItemIconTopLine_BigIcon"},
                      TemplateCase{"BigIconPlain", 2, 0, "ZorDbuVIDFlyoutItemIconUsual",
                                   "ZorDbuVIDFlyoutItemIconTopLine_BigIcon"},
                      TemplateCase{"UnknownFlyoutStyle", 0, 7, "ZorDbuVIDFlyoutItemIconUsual",
                                   "ZorDbuVIDFlyoutItemIconTopLine"}),
    [](const ::testing::TestParamInfo<TemplateCase>& iInfo) { return iInfo.param.name; });

// Item styles 1 and 3 show the label, and the short help is then empty so that the same text does
// not appear twice. Other styles, the unknown 9 included, hide the label and offer it as the short
// help.
TEST_F(ZorFlyoutData, LabelStylesHideTheShortHelp) {
  struct {
    int style;
    int labelVisible;
    const char* shortHelp;
  } const cases[] = {{0, 0, "abc"}, {1, 1, ""}, {2, 0, "abc"}, {3, 1, ""}, {9, 0, "abc"}};
  for (const auto& c : cases) {
    ZorDbuFlyoutDataItemIcon_var item = ZorMakeIcon("x", c.style, "abc");
    // Stored to prove that it does not come back: the expected "abc" is the label given to
    // ZorMakeIcon.
    item->SetShortHelp("stored");
    EXPECT_EQ(c.labelVisible, item->GetLabelVisibility()) << c.style;
    EXPECT_EQ(ZorUnicodeString(c.shortHelp), item->GetShortHelp()) << c.style;
  }
}

TEST_F(ZorFlyoutData, IdentityIsTheIDWhateverTheClass) {
  ZorDbuFlyoutDataItemIcon_var a = ZorMakeIcon("same"), b = ZorMakeIcon("same");
  ZorDbuFlyoutDataSeparator_var separator = ZorAdopt(new ZorDbuFlyoutDataSeparator);
  separator->SetID("same");
  EXPECT_EQ(1, a->IsEqual(b));
  EXPECT_EQ(1, a->IsEqual(separator));
  // The comparison is case-sensitive, so "Same" and "same" are two identities.
  EXPECT_EQ(0, a->IsEqual(ZorMakeIcon("Same")));
  EXPECT_EQ(0, a->IsEqual(nullptr));
  // The list has one entry, from the null argument; comparing unequal or differently typed data
  // reports nothing.
  EXPECT_EQ(std::vector<std::string>{"ipFlyoutData"}, checks.Texts());
}

TEST_F(ZorFlyoutData, EnableFlagReachesItsLiveWidgetOnly) {
  ZorDbuFlyoutDataItemIcon_var item = ZorMakeIcon("x");
  ZorDbuVIDFlyoutItem_var widget = ZorAdopt(new ZorDbuVIDFlyoutItem(item, 0, 0));
  EXPECT_EQ(widget.Get(), item->GetParent());
  // Hidden by hand to make a wrongly forwarded call visible: enabling also shows the widget, as
  // the later change from 0 to 1 proves.
  widget->SetVisible(0);
  item->SetEnableFlag(1);  // unchanged: the widget is not told
  EXPECT_EQ(0, widget->GetVisible());
  item->SetEnableFlag(0);
  EXPECT_EQ(0, widget->GetEnabled());
  item->SetEnableFlag(1);
  EXPECT_EQ(1, widget->GetVisible());
  EXPECT_EQ(1, widget->GetEnabled());
  widget = nullptr;
  EXPECT_EQ(nullptr, item->GetParent());
  // With the parent gone the flag is still stored, and the missing widget is no fault.
  item->SetEnableFlag(0);
  EXPECT_EQ(0, item->GetEnableFlag());
  EXPECT_TRUE(checks.Texts().empty());
}

TEST_F(ZorFlyoutData, IntrospectionSettersAnnounceNothing) {
  ZorBaseUnknown_var item =
      ZorAdopt(ZorClassDictionary::Instance().Create("ZorDbuFlyoutDataItemIcon"));
  ASSERT_TRUE(item);
  // The listener has to be in place before the setters run, or the empty list at the end would
  // prove nothing.
  Listen(item);
  EXPECT_EQ(S_OK, ZorSYPIntrospection::SetProperty(item, "ID", ZorSYPValue(ZorString("Item2"))));
  EXPECT_EQ(S_OK, ZorSYPIntrospection::SetProperty(item, "Style", ZorSYPValue(1)));
  ZorSYPValue visible;
  // LabelVisibility was not set here; it is derived from Style, which became 1 two calls earlier.
  EXPECT_EQ(S_OK, ZorSYPIntrospection::GetProperty(item, "LabelVisibility", visible));
  EXPECT_EQ(1, visible.ToInt());
  EXPECT_EQ(ZorString("Item2"), static_cast<ZorDbuFlyoutData*>(item.Get())->GetID());
  EXPECT_TRUE(announced.empty());
  ZorBaseUnknown_var section =
      ZorAdopt(ZorClassDictionary::Instance().Create("ZorDbuFlyoutSectionData"));
  ZorSYPValue items;
  ASSERT_EQ(S_OK, ZorSYPIntrospection::GetProperty(section, "Items", items));
  EXPECT_TRUE(ZorISYPCollection::Of(items.ToObject()));
}

}  // namespace
