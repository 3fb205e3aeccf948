// A list box in a dialog: its rows and columns, its selection, and what it and a push button
// other than OK and Cancel tell the dialog.
#include "platform/win/list_box.h"

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <QtTest/QTest>

#include "platform/win/dialog.h"
#include "tests/ui/dialog_driver.h"

namespace {

using namespace win;

constexpr int kList = 101;
constexpr int kAct = 102;

const DialogTemplate kPickTemplate{
    "PICK",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    160,
    100,
    "",
    nullptr,
    "Pick",
    {
        {ControlClass::ListBox, kList, "", 4, 4, 152, 70,
         WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_NOTIFY},
        {ControlClass::Button, kAct, "&Act", 4, 80, 40, 14,
         WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP},
        {ControlClass::Button, IDC_OK, "&OK", 60, 80, 40, 14,
         WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP},
        {ControlClass::Button, IDC_CANCEL, "Cancel", 110, 80, 40, 14,
         WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP},
    }};

// Fills its list when it is set up and records the commands it gets, with the selection then.
class PickDialog : public Dialog {
 public:
  struct Command {
    std::uint16_t id;
    std::uint32_t lParam;
    int selected;
    bool operator==(const Command&) const = default;
  };

  PickDialog() : Dialog(nullptr, kPickTemplate), list_(this, kList) {
    static constexpr ResponseEntry<PickDialog> table[] = {
        EvCommand(kList, &PickDialog::Record),
        EvCommand(kAct, &PickDialog::Record),
    };
    Respond(*this, ResponseTable<PickDialog>(table));
  }

  ListBox& List() { return list_; }
  std::vector<Command> commands;

 protected:
  void SetupWindow() override {
    Dialog::SetupWindow();
    list_.AddString("Z Axis\tController 7 on channel 2");
    list_.AddString("Button C\tNone");
    list_.AddString("Hat Up");
  }

 private:
  void Record(Message& message) {
    commands.push_back({message.WParam, message.LParam, list_.GetSelIndex()});
  }

  ListBox list_;
};

QTreeWidget* ListWidget(DialogDriver& d) {
  return d.Control<QTreeWidget>(kList);
}

TEST(ListBox, HoldsRowsWhoseTabsStartColumns) {
  PickDialog dialog;
  const auto watch = DialogDriver::WhenUp([&](DialogDriver& d) {
    ListBox& list = dialog.List();
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetString(0), "Z Axis\tController 7 on channel 2");
    EXPECT_EQ(list.GetString(2), "Hat Up\t");
    EXPECT_EQ(list.GetString(3), "");
    QTreeWidget* tree = ListWidget(d);
    EXPECT_EQ(tree->columnCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->text(1), "None");
    // The second column starts at the same place in every row, after the widest first one.
    EXPECT_EQ(tree->visualItemRect(tree->topLevelItem(0)).left(),
              tree->visualItemRect(tree->topLevelItem(2)).left());
    EXPECT_GE(tree->columnWidth(0), tree->fontMetrics().horizontalAdvance("Button C"));

    list.SetString(1, "Button C\tNote 60 on channel 1");
    EXPECT_EQ(tree->topLevelItem(1)->text(1), "Note 60 on channel 1");
    list.SetString(7, "nowhere");
    EXPECT_EQ(list.GetCount(), 3);
    d.Key(Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(dialog.List().GetCount(), 0) << "the control object lets go with the dialog";
}

TEST(ListBox, SelectsOneRowAndTellsTheDialogOfTheUsersChoiceAndADoubleClick) {
  PickDialog dialog;
  const auto watch = DialogDriver::WhenUp([&](DialogDriver& d) {
    ListBox& list = dialog.List();
    EXPECT_EQ(list.GetSelIndex(), -1);
    list.SetSelIndex(2);
    EXPECT_EQ(list.GetSelIndex(), 2);
    list.SetSelIndex(-1);
    EXPECT_EQ(list.GetSelIndex(), -1);

    QTreeWidget* tree = ListWidget(d);
    const QRect row = tree->visualItemRect(tree->topLevelItem(1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, row.center());
    d.Key(Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  using Command = PickDialog::Command;
  // The program's selections are not told; the click tells of the row it chose, and the
  // double-click tells, with its row selected.
  const std::vector<Command> expected = {{kList, ControlNotification(kList, LBN_SELCHANGE), 1},
                                         {kList, ControlNotification(kList, LBN_DBLCLK), 1}};
  EXPECT_EQ(dialog.commands, expected);
}

// Enter in the list presses the default button, which tells the dialog as a click does; OK still
// ends the dialog without a command.
TEST(ListBox, EnterInTheListPressesTheDefaultButton) {
  PickDialog dialog;
  const auto watch = DialogDriver::WhenUp([&](DialogDriver& d) {
    dialog.List().SetSelIndex(0);
    dialog.commands.clear();
    ListWidget(d)->setFocus();
    QTest::keyClick(ListWidget(d), Qt::Key_Return);
    d.Click(kAct);
    d.Click(IDC_OK);
  });
  EXPECT_EQ(dialog.Execute(), IDOK);
  const std::vector<PickDialog::Command> expected = {
      {kAct, ControlNotification(kAct, BN_CLICKED), 0},
      {kAct, ControlNotification(kAct, BN_CLICKED), 0},
  };
  EXPECT_EQ(dialog.commands, expected);
}

}  // namespace
