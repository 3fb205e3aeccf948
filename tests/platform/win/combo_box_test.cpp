// A combo box in a dialog: its items, the item chosen, what it tells the dialog, and hiding a
// control.
#include "platform/win/combo_box.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QtTest/QTest>

#include "platform/win/dialog.h"
#include "tests/ui/dialog_driver.h"

namespace {

using namespace win;

constexpr int kCombo = 101;
constexpr int kHidden = 102;

// The order of the entries matters: the "Joystick" label stands right before the first combo box
// and gives it its accessible name. The second box leaves out WS_VISIBLE, so the dialog comes up
// with it hidden.
const DialogTemplate kChooseTemplate{
    "CHOOSE",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    160,
    60,
    "",
    nullptr,
    "Choose",
    {
        {ControlClass::Static, -1, "Joystick", 4, 4, 40, 8, WS_CHILD | WS_VISIBLE},
        {ControlClass::ComboBox, kCombo, "", 4, 14, 152, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
        {ControlClass::ComboBox, kHidden, "", 4, 30, 152, 12, WS_CHILD | WS_TABSTOP},
        {ControlClass::Button, IDC_CANCEL, "Cancel", 110, 44, 40, 14,
         WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP},
    }};

class ChooseDialog : public Dialog {
 public:
  // The entry for kCombo names no notification code; Record tells codes apart by keeping the whole
  // LParam. The hidden box has no entry, so nothing about it is recorded.
  ChooseDialog() : Dialog(nullptr, kChooseTemplate), combo_(this, kCombo), hidden_(this, kHidden) {
    static constexpr ResponseEntry<ChooseDialog> table[] = {
        EvCommand(kCombo, &ChooseDialog::Record),
    };
    Respond(*this, ResponseTable<ChooseDialog>(table));
  }
  ComboBox& Combo() { return combo_; }
  ComboBox& Hidden() { return hidden_; }
  std::vector<std::pair<std::uint32_t, int>> told;  // lParam, the item chosen then

 protected:
  // Choosing item 0 here is the program's doing and must not reach Record, or told would hold more
  // than the one entry the first test expects.
  void SetupWindow() override {
    Dialog::SetupWindow();
    combo_.AddString("Joystick 1 – Pad");
    combo_.AddString("Joystick 2 – Drums");
    combo_.SetSelIndex(0);
  }

 private:
  // Reads the choice during the notification, which shows that the box already holds the new item
  // when the dialog is told.
  void Record(Message& message) { told.emplace_back(message.LParam, combo_.GetSelIndex()); }

  ComboBox combo_;
  ComboBox hidden_;
};

TEST(ComboBox, HoldsItemsAndTellsTheDialogOfTheUsersChoiceAlone) {
  ChooseDialog dialog;
  // Set up before Execute, which returns only when the dialog has closed; the steps run while it
  // is up and end it with Escape.
  const auto watch = DialogDriver::WhenUp([&](DialogDriver& d) {
    ComboBox& combo = dialog.Combo();
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetString(1), "Joystick 2 – Drums");
    EXPECT_EQ(combo.GetSelIndex(), 0);
    combo.SetSelIndex(1);  // the program's choice: not told
    EXPECT_EQ(combo.GetSelIndex(), 1);
    auto* widget = d.Control<QComboBox>(kCombo);
    EXPECT_EQ(widget->accessibleName(), "Joystick") << "named by its label";
    widget->setFocus();
    // Up moves from item 1 to item 0, hence the 0 in the expected pair. From item 0 the key would
    // change nothing, so the choice of 1 above is needed.
    QTest::keyClick(widget, Qt::Key_Up);  // the user's: told, with the new item chosen
    d.Key(Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  ASSERT_EQ(dialog.told.size(), 1u);
  EXPECT_EQ(dialog.told[0], std::make_pair(ControlNotification(kCombo, CBN_SELCHANGE), 0));
}

TEST(ComboBox, AControlWithoutWsVisibleIsHiddenUntilShown) {
  ChooseDialog dialog;
  const auto watch = DialogDriver::WhenUp([&](DialogDriver& d) {
    EXPECT_FALSE(dialog.Hidden().IsWindowVisible());
    EXPECT_TRUE(dialog.Combo().IsWindowVisible());
    dialog.Hidden().ShowWindow(true);
    EXPECT_TRUE(dialog.Hidden().IsWindowVisible());
    dialog.Combo().ShowWindow(false);
    EXPECT_FALSE(d.Control<QComboBox>(kCombo)->isVisible());
    d.Key(Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(dialog.Combo().GetCount(), 0) << "the control object lets go with the dialog";
}

}  // namespace
