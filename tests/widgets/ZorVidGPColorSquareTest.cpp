// The plain colour square, as style sheets and bindings set it, and the multi-line editor as a
// kind of line editor.

#include <gtest/gtest.h>

#include "ZorSYPBox.h"
#include "ZorSYPIntrospectableAdapter.h"
#include "ZorVidCtlTextEditor.h"
#include "ZorVidGPColorSquare.h"

namespace {

// Sets a square's colour by property name with a boxed value and reads it back the same way, then
// takes a text with line feeds through an editor's typing and commit. A listener counts the
// notifications, so that a repeated colour can be told from a new one.
TEST(ZorVidGPColorSquare, ColourIsSetThroughItsPropertyAndAnnouncedOnChangeOnly) {
  ZorVidGPColorSquare_var square = ZorAdopt(new ZorVidGPColorSquare);
  EXPECT_EQ(ZorVidColor::OfRole(ZorVidColor::RoleWindow), square->GetBackgroundColor());
  int announced = 0;
  square->GetIntrospectableAdapter()->AddPropertyListener([&](ZorBaseUnknown&, const char* iName) {
    // The comparison adds 1 or 0, so a notification for another property leaves the count alone.
    announced += std::string(iName) == "BackgroundColor";
  });
  const ZorVidColor mixed(0.1f, 150, ZorVidColor::RoleBase, ZorVidColor::RoleAlternateBase);
  ASSERT_EQ(S_OK,
            ZorSYPIntrospection::SetProperty(square, "BackgroundColor", ZorSYPBoxValue(mixed)));
  // Setting an equal colour again still succeeds with S_OK; the count of 1 below shows that it was
  // not announced.
  ASSERT_EQ(S_OK,
            ZorSYPIntrospection::SetProperty(square, "BackgroundColor", ZorSYPBoxValue(mixed)));
  EXPECT_EQ(mixed, square->GetBackgroundColor());
  EXPECT_EQ(1, announced);
  ZorSYPValue read;
  ASSERT_EQ(S_OK, ZorSYPIntrospection::GetProperty(square, "BackgroundColor", read));
  ZorVidColor back;
  ASSERT_TRUE(ZorSYPUnboxValue(read, back));
  EXPECT_EQ(mixed, back);
}

TEST(ZorVidCtlTextEditor, KeepsLineFeedsInItsText) {
  ZorVidCtlTextEditor_var editor = ZorAdopt(new ZorVidCtlTextEditor);
  EXPECT_EQ(1, editor->IsAKindOf("ZorVidCtlLineEditor"));
  // Two line feeds in a row also check that the empty line between them is kept.
  ASSERT_EQ(S_OK, editor->SetEditText("a\n\nb"));
  ASSERT_EQ(S_OK, editor->Commit());
  EXPECT_EQ("a\n\nb", editor->GetText().Std());
}

}  // namespace
