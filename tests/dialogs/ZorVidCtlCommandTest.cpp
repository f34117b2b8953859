// A control as the parent command of the dialogs it opens: one command per control, standing
// for it while it lives, fathered by the command of the control or dialog that holds it.

#include <gtest/gtest.h>

#include "ZorCommand.h"
#include "ZorVidCtl.h"
#include "ZorVidCtlButton.h"
#include "ZorVidCtlCommand.h"
#include "ZorVidFraDialog.h"
#include "ZorVidFraMessageBox.h"

namespace {

class ZorVidCtlCommandTest : public ::testing::Test {
 protected:
  void TearDown() override { ZorVidCtl::ProcessDelayedDestructions(); }
};

TEST_F(ZorVidCtlCommandTest, EachControlHasOneCommandThatStandsForIt) {
  ZorVidCtl_var control = ZorAdopt<ZorVidCtl>(new ZorVidCtlButton);
  control->SetName("OpenButton");
  ZorCommand* command = control->AsCommand();
  ASSERT_NE(nullptr, command);
  EXPECT_EQ(command, control->AsCommand());
  EXPECT_EQ(1, command->IsAKindOf("ZorCommand"));
  EXPECT_EQ("OpenButton", command->GetName().Std());
  EXPECT_EQ(control.Get(), ZorVidCtlCommand::ControlOf(command));
  EXPECT_EQ(nullptr, command->GetFather());

  ZorCommand_var plain = ZorAdopt(new ZorCommand(nullptr, "Plain"));
  EXPECT_EQ(nullptr, ZorVidCtlCommand::ControlOf(plain));
  EXPECT_EQ(nullptr, ZorVidCtlCommand::ControlOf(nullptr));
}

// A panel inside a dialog opened from a button: the panel's command has the dialog's as father,
// and the dialog's is the button's.
TEST_F(ZorVidCtlCommandTest, FatherIsTheCommandOfWhatHoldsTheControl) {
  ZorVidCtl_var button = ZorAdopt<ZorVidCtl>(new ZorVidCtlButton);
  ZorVidFraDialog_var dialog = ZorAdopt(new ZorVidFraDialog(button->AsCommand(), "Dialog"));
  ZorVidCtl_var panel = ZorAdopt(new ZorVidCtl);
  ZorVidCtl_var inner = ZorAdopt(new ZorVidCtl);
  panel->AddChild(inner);
  dialog->SetApplicativeWidget(panel);

  EXPECT_EQ(panel->AsCommand(), inner->AsCommand()->GetFather());
  EXPECT_EQ(dialog->AsCommand(), panel->AsCommand()->GetFather());
  EXPECT_EQ(button->AsCommand(), dialog->AsCommand()->GetFather());
  // Moved out of the dialog, the panel's command follows at its next use.
  dialog->SetApplicativeWidget(nullptr);
  EXPECT_EQ(nullptr, panel->AsCommand()->GetFather());
}

// A message box that a control opens belongs to it; once the control is gone, so is its
// command, and the box has no parent any more.
TEST_F(ZorVidCtlCommandTest, CommandGoesWithItsControl) {
  ZorVidCtl_var control = ZorAdopt(new ZorVidCtl);
  auto* box = new ZorVidFraMessageBox(control->AsCommand(), "Box");
  EXPECT_EQ(control.Get(), ZorVidCtlCommand::ControlOf(box->GetParentCommand()));
  ZorCommand_var kept = control->AsCommand();
  ZorWeakRef<ZorVidCtl> weak = control.Get();
  control = nullptr;
  EXPECT_EQ(nullptr, weak.Get()) << "the command does not keep its control alive";
  EXPECT_EQ(nullptr, ZorVidCtlCommand::ControlOf(kept));
  kept = nullptr;
  EXPECT_EQ(nullptr, box->GetParentCommand());
  box->Show();
  box->PressButton(ZorVidFraDialog::ButtonClose);
}

}  // namespace
