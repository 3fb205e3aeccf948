// The "P&resets" menu of the main window, driven as a user does: its items filled as it opens,
// its dialogs, its keys, the caption that names the chosen preset, and a button's page of
// messages in "&More Controls...".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "platform/win/dialog.h"
#include "platform/win/menu.h"
#include "platform/win/qt_access.h"
#include "settings/preset_files.h"
#include "tests/fakes/joystick_sets.h"
#include "tests/qt/qt_wait.h"
#include "tests/support/scoped_env_var.h"
#include "tests/support/scratch_files.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/resource_ids.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The two mappings differ in their controller number, 74 against 7, so XMove tells which preset is
// in use.
constexpr MoveMsg kBrightness = {kEventController, 0, 74, 0};
constexpr MoveMsg kVolume = {kEventController, 0, 7, 0};

// The main window on fakes, shown and active, with a settings folder of the test's own.
class Presets : public DialogTest {
 protected:
  // Key presses work the menu's shortcuts in some tests, and Qt passes those on in an active
  // window, so the test waits for that. The base goes first because Window() needs dlg.
  void SetUp() override {
    DialogTest::SetUp();
    QApplication::setActiveWindow(Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }

  // Looked up through dlg at each call, since some tests destroy the window and make another.
  QWidget* Window() const { return win::WindowWidget(dlg->Handle()); }
  // Places count from 0, so 4 is the fifth menu of the bar.
  win::HMENU Popup() const { return win::GetSubMenu(win::GetMenu(dlg->Handle()), 4); }
  std::string Caption() const { return Window()->windowTitle().toStdString(); }

  // Opens the menu as a click on it does, and closes it again: its items, the checked one
  // marked "*", a grayed one "-".
  std::vector<std::string> OpenMenu() {
    auto* menu = qobject_cast<QMenu*>(win::MenuWidget(Popup()));
    // popup() returns at once, where exec() would wait for a choice. The items are read after
    // hide(), as they stay in the menu until it is filled again.
    menu->popup(Window()->mapToGlobal(QPoint(0, 0)));
    ProcessPendingEvents();
    menu->hide();
    std::vector<std::string> items;
    for (int place = 0; place < win::GetMenuItemCount(Popup()); ++place) {
      // Asked for by position because separators have no command to be found by.
      const std::uint16_t state =
          win::GetMenuState(Popup(), static_cast<std::uint16_t>(place), win::MF_BYPOSITION);
      // A checked item is marked "*" even if it is grayed as well.
      const char* mark = (state & win::MF_CHECKED) != 0  ? "*"
                         : (state & win::MF_GRAYED) != 0 ? "-"
                                                         : "";
      std::string item = mark;
      item += win::GetMenuString(Popup(), place);
      items.push_back(item);
    }
    return items;
  }

  // Opens the menu and clicks the item, running steps in the dialog it opens (one left open is
  // cancelled); false when there is no such item to click.
  bool Choose(const std::string& text, std::function<void(DialogDriver&)> steps = nullptr) {
    // The items are filled as the menu opens, so it is opened first to have the present ones.
    OpenMenu();
    for (int place = 0; place < win::GetMenuItemCount(Popup()); ++place) {
      if (win::GetMenuString(Popup(), place) != text) {
        continue;
      }
      QAction* item = win::MenuItemAction(Popup(), win::GetMenuItemID(Popup(), place));
      if (item == nullptr || !item->isEnabled()) {
        return false;
      }
      // Set up before trigger(), which does not return while a modal dialog is open; the timer
      // then runs the steps from inside the dialog's own event loop. It must be kept in a
      // variable, as dropping it would end the watch.
      const auto watch = DialogDriver::WhenUp([&](DialogDriver& d) {
        if (steps) {
          steps(d);
        }
        // Without this a dialog left open would keep trigger() from returning, and the test would
        // hang.
        if (d.IsOpen()) {
          d.Dialog()->reject();
        }
      });
      item->trigger();
      ProcessPendingEvents();
      return true;
    }
    return false;
  }

  // Steps that type a name into "PRESETNAME" and press OK.
  static std::function<void(DialogDriver&)> Named(const std::string& name) {
    return [name](DialogDriver& d) {
      d.Control<QLineEdit>(kPresetName)->setText(QString::fromStdString(name));
      d.Click(win::IDC_OK);
    };
  }

  // These three depend on their order: the variable takes the folder's path, and files is made
  // once the variable is set. Destruction in reverse restores the variable before the folder goes.
  ScratchFolder config;
  ScopedEnvVar configHome{"XDG_CONFIG_HOME", config.Path().string()};
  PresetFiles files;  // where the window finds them: the scratch folder's
};

TEST_F(Presets, TheMenuComesAfterTheDescribedOnesWithItsOwnItems) {
  std::vector<std::string> bar;
  for (int place = 0; place < win::GetMenuItemCount(win::GetMenu(dlg->Handle())); ++place) {
    bar.push_back(win::GetMenuString(win::GetMenu(dlg->Handle()), place));
  }
  EXPECT_THAT(bar, ElementsAre("&Out", "St&art", "Sto&p", "&Sett.", "P&resets"));
  // With no preset there is no list and no separator above "Save As", and nothing is chosen that
  // could be renamed or deleted.
  EXPECT_THAT(OpenMenu(),
              ElementsAre("&Save As...", "-&Rename...", "-&Delete...", "", "Preset &Buttons..."));
  EXPECT_EQ(Caption(), "Velvix");
}

// The small window's bar has no room left for it, so it is behind the bar's button at its end;
// Alt+R opens it all the same.
TEST_F(Presets, AltROpensTheMenu) {
  auto* menu = qobject_cast<QMenu*>(win::MenuWidget(Popup()));
  QTest::keyClick(Window(), Qt::Key_R, Qt::AltModifier);
  // The key press need not show the menu at once, so events are processed until it is visible.
  ASSERT_TRUE(ProcessEventsUntil([&] { return menu->isVisible(); }));
  EXPECT_EQ(win::GetMenuString(Popup(), 0), "&Save As...");
  menu->hide();
}

TEST_F(Presets, AreSavedRenamedChosenAndDeletedThroughTheMenu) {
  // Saving stores the mappings in use, so XMove is set before each save to make the two presets
  // differ.
  dlg->XMove = kBrightness;
  ASSERT_TRUE(Choose("&Save As...", Named("Lead")));
  EXPECT_EQ(Caption(), "Velvix - Lead");
  EXPECT_THAT(files.Names(), ElementsAre("Lead"));
  dlg->XMove = kVolume;
  ASSERT_TRUE(Choose("&Save As...", Named("Bass & Drums")));
  // Saved second but listed first: the presets stand in order of name, and the Ctrl numbers follow
  // their places. The "&" of the name is doubled for the menu, while the file keeps a single one.
  EXPECT_THAT(OpenMenu(), ElementsAre("*Bass && Drums\tCtrl+1", "Lead\tCtrl+2", "", "&Save As...",
                                      "&Rename...", "&Delete...", "", "Preset &Buttons..."));

  // XMove still holds the volume mapping of the last save, so finding brightness shows that the
  // preset was loaded.
  ASSERT_TRUE(Choose("Lead\tCtrl+2"));
  EXPECT_EQ(dlg->XMove, kBrightness);
  EXPECT_EQ(Caption(), "Velvix - Lead");

  std::string offered;
  // The dialog starts with the present name; reading it has to come before Named, which overwrites
  // the field.
  ASSERT_TRUE(Choose("&Rename...", [&](DialogDriver& d) {
    offered = d.Control<QLineEdit>(kPresetName)->text().toStdString();
    Named("Solo")(d);
  }));
  EXPECT_EQ(offered, "Lead");
  EXPECT_THAT(files.Names(), ElementsAre("Bass & Drums", "Solo"));
  EXPECT_EQ(Caption(), "Velvix - Solo");

  ASSERT_TRUE(Choose("&Delete...", [](DialogDriver& d) { d.Click(win::IDC_CANCEL); }));
  EXPECT_THAT(files.Names(), ElementsAre("Bass & Drums", "Solo"));
  ASSERT_TRUE(Choose("&Delete...", [](DialogDriver& d) { d.Click(win::IDC_OK); }));
  EXPECT_THAT(files.Names(), ElementsAre("Bass & Drums"));
  EXPECT_EQ(Caption(), "Velvix");
  EXPECT_EQ(dlg->XMove, kBrightness) << "the mappings in use stay";
  EXPECT_THAT(OpenMenu(), ElementsAre("Bass && Drums\tCtrl+1", "", "&Save As...", "-&Rename...",
                                      "-&Delete...", "", "Preset &Buttons..."));
  EXPECT_THAT(boxes.Boxes, IsEmpty());

  ASSERT_TRUE(Choose("Bass && Drums\tCtrl+1"));
  EXPECT_EQ(dlg->XMove, kVolume);
  dlg.reset();  // closing saves the chosen one in win.ini
  // Find gives null for a missing key, so this is asserted before the pointer is followed.
  ASSERT_NE(profile.Find("Sondrik", "Preset"), nullptr);
  EXPECT_EQ(*profile.Find("Sondrik", "Preset"), "Bass & Drums");
}

// A name that cannot be a file's gets its message, and the dialog stays open on it; nothing is
// saved, nothing renamed.
TEST_F(Presets, ABadNameGetsItsMessageAndChangesNothing) {
  // One name for each kind of refusal: empty, a leading dot, a path separator, a control character
  // and too long.
  const std::string names[] = {"", ".hidden", "a/b", "tab\there", std::string(65, 'x')};
  for (const std::string& name : names) {
    boxes.Boxes.clear();
    bool stayedOpen = false;
    ASSERT_TRUE(Choose("&Save As...", [&](DialogDriver& d) {
      Named(name)(d);
      // Read inside the steps, because Choose cancels a dialog still open after them.
      stayedOpen = d.IsOpen();
    }));
    EXPECT_TRUE(stayedOpen) << name;
    ASSERT_EQ(boxes.Boxes.size(), 1u) << name;
    // A name without a problem gives "(none)" here, so the comparison fails instead of an empty
    // optional being read.
    EXPECT_EQ(boxes.Boxes[0].Text, PresetNameProblem(name).value_or("(none)")) << name;
    EXPECT_EQ(boxes.Boxes[0].Caption, "Preset Name");
  }
  // The folder itself is not made until something is saved.
  EXPECT_FALSE(std::filesystem::exists(files.Folder()));
  EXPECT_EQ(Caption(), "Velvix");

  // Save gives back nullopt when it succeeds.
  ASSERT_EQ(files.Save("Bass", FirstAlone(MappingSet{})), std::nullopt);
  ASSERT_EQ(files.Save("Lead", FirstAlone(MappingSet{})), std::nullopt);
  ASSERT_TRUE(Choose("Lead\tCtrl+2"));
  boxes.Boxes.clear();
  // Renaming onto a preset that exists is refused outright, where saving under its name asks
  // whether to replace it.
  ASSERT_TRUE(Choose("&Rename...", Named("Bass")));
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "There is a preset \"Bass\" already.");
  EXPECT_THAT(files.Names(), ElementsAre("Bass", "Lead"));
  EXPECT_EQ(Caption(), "Velvix - Lead");
}

TEST_F(Presets, SavingOverAPresetAsksFirst) {
  MappingSet old;
  // The stored preset and the mappings in use differ, so loading the file shows which of them it
  // holds after each answer.
  old.XMove = kVolume;
  ASSERT_EQ(files.Save("Lead", FirstAlone(old)), std::nullopt);
  dlg->XMove = kBrightness;
  // Answers the question that comes up once the name is confirmed.
  std::string asked;
  std::unique_ptr<QTimer> question;
  // Two dialogs follow one another, so the watch for the question is set before Named presses OK,
  // a click that waits for the answer. The timer lives in question, outside the steps, and answer
  // is copied because it would be gone when they run.
  const auto answering = [&](int answer) {
    return [&, answer](DialogDriver& d) {
      question = DialogDriver::WhenUp([&, answer](DialogDriver& q) {
        asked = Text(q, kPresetPrompt);
        q.Click(answer);
      });
      Named("Lead")(d);
    };
  };
  JoystickSets loaded;

  ASSERT_TRUE(Choose("&Save As...", answering(win::IDC_CANCEL)));
  EXPECT_EQ(asked, "Replace the preset \"Lead\"\nwith the mappings in use?");
  // Loaded from the file rather than read from the window, since it is the stored preset that
  // Cancel must leave alone.
  ASSERT_EQ(files.Load("Lead", loaded), std::nullopt);
  EXPECT_EQ(loaded[0].XMove, kVolume);
  EXPECT_EQ(Caption(), "Velvix");

  ASSERT_TRUE(Choose("&Save As...", answering(win::IDC_OK)));
  ASSERT_EQ(files.Load("Lead", loaded), std::nullopt);
  EXPECT_EQ(loaded[0].XMove, kBrightness);
  EXPECT_EQ(Caption(), "Velvix - Lead");
}

// A preset copied into the folder is in the menu the next time it opens; Ctrl+1 to Ctrl+9
// choose by the folder as it is when pressed.
TEST_F(Presets, TheFolderIsReadEachTimeAndCtrlKeysChoose) {
  MappingSet bass;
  bass.XMove = kVolume;
  ASSERT_EQ(files.Save("Bass", FirstAlone(bass)), std::nullopt);
  EXPECT_THAT(OpenMenu(), ElementsAre("Bass\tCtrl+1", "", "&Save As...", "-&Rename...",
                                      "-&Delete...", "", "Preset &Buttons..."));
  MappingSet lead;
  lead.XMove = kBrightness;
  // The menu was last filled with "Bass" alone, so Ctrl+2 can find this preset just by reading the
  // folder again.
  ASSERT_EQ(files.Save("Lead", FirstAlone(lead)), std::nullopt);  // as if copied in
  QTest::keyClick(Window(), Qt::Key_2, Qt::ControlModifier);
  ProcessPendingEvents();
  EXPECT_EQ(dlg->XMove, kBrightness);
  EXPECT_EQ(Caption(), "Velvix - Lead");
  QTest::keyClick(Window(), Qt::Key_3, Qt::ControlModifier);  // no third: nothing
  ProcessPendingEvents();
  EXPECT_EQ(Caption(), "Velvix - Lead");
  EXPECT_THAT(OpenMenu(), ElementsAre("Bass\tCtrl+1", "*Lead\tCtrl+2", "", "&Save As...",
                                      "&Rename...", "&Delete...", "", "Preset &Buttons..."));
}

// A preset that a file holds no more since it was listed says so and changes nothing.
TEST_F(Presets, APresetGoneSinceTheMenuOpenedSaysSo) {
  ASSERT_EQ(files.Save("Lead", FirstAlone(MappingSet{})), std::nullopt);
  OpenMenu();
  std::filesystem::remove(files.PathOf("Lead"));
  // Differs from the deleted preset's default mapping, so loading anything would show.
  dlg->XMove = kVolume;
  // The command is sent directly, because Choose would open the menu again and the item would be
  // gone. kCommandFirstPreset stands for the first preset listed.
  win::Message item{win::WM_COMMAND, kCommandFirstPreset, 0, 0};
  dlg->HandleMessage(item);
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "There is no preset \"Lead\" in " + files.Folder().string() + ".");
  EXPECT_EQ(dlg->XMove, kVolume);
  EXPECT_EQ(Caption(), "Velvix");
}

TEST_F(Presets, PresetButtonsAreSetInTheirDialog) {
  boxes.Boxes.clear();
  ASSERT_TRUE(Choose("Preset &Buttons...", [&](DialogDriver& d) {
    // The first OK is refused with a message and leaves the dialog open; the same dialog is then
    // filled in properly.
    SetText(d, kPresetNextButton, "Q");
    d.Click(win::IDC_OK);
    EXPECT_TRUE(d.IsOpen());
    SetText(d, kPresetNextButton, "c");
    SetText(d, kPresetHoldButton, "HatL");
    SetText(d, kPresetHoldName, "Drums");
    d.Click(win::IDC_OK);
  }));
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text,
            "\"Q\" is no button: type A to P, or HatU, HatR, HatD or HatL for the hat, or leave "
            "the field empty for none.");
  // Buttons count from 0, so "c" is 2, in either case of the letter. The hat's directions follow
  // in the order up, right, down, left, which makes HatL the first one plus 3. An empty field is
  // nullopt.
  EXPECT_EQ(dlg->Presses.Presets,
            (PresetButtons{.Next = 2, .Previous = std::nullopt, .Hold = kFirstHatButton + 3}));

  std::vector<std::string> shown;
  ASSERT_TRUE(Choose("Preset &Buttons...", [&](DialogDriver& d) {
    for (const int field :
         {kPresetNextButton, kPresetPreviousButton, kPresetHoldButton, kPresetHoldName}) {
      shown.push_back(Text(d, field));
    }
  }));
  // The letter typed as "c" comes back as a capital, since the field is filled from the stored
  // button.
  EXPECT_THAT(shown, ElementsAre("C", "", "HatL", "Drums"));
  dlg.reset();
  EXPECT_EQ(*profile.Find("Sondrik", "PresetNext"), "C");
  EXPECT_EQ(*profile.Find("Sondrik", "PresetHold"), "HatL");
  EXPECT_EQ(*profile.Find("Sondrik", "PresetHoldName"), "Drums");
  EXPECT_EQ(profile.Find("Sondrik", "PresetPrev"), nullptr) << "never used";
}

TEST_F(Presets, TheChosenOneOfTheLastRunIsCheckedAgainIfItIsThere) {
  ASSERT_EQ(files.Save("Lead", FirstAlone(MappingSet{})), std::nullopt);
  // Closed before the settings are changed, because closing writes its own values into the
  // profile.
  dlg.reset();
  profile.Set("Sondrik", "Preset", "Lead");
  // The preset "Lead" holds default mappings, so finding 9 in XMove shows that it was checked but
  // not loaded.
  profile.Set("Sondrik", "XData", "9");
  dlg = std::make_unique<VelvixDlg>(mm, mm, mm, profile);
  ASSERT_TRUE(dlg->Create());
  EXPECT_EQ(Caption(), "Velvix - Lead");
  EXPECT_EQ(dlg->XMove.Data1, 9) << "the mappings are win.ini's, as they were at the close";

  dlg.reset();
  // No file has this name, so the window starts with no preset chosen.
  profile.Set("Sondrik", "Preset", "Gone");
  dlg = std::make_unique<VelvixDlg>(mm, mm, mm, profile);
  ASSERT_TRUE(dlg->Create());
  EXPECT_EQ(Caption(), "Velvix");
}

// The More Controls row of a button opens its page: messages 1 to 4 and its latch.
class ButtonPage : public Presets {
 protected:
  static QTreeWidget* List(DialogDriver& d, int id) { return d.Control<QTreeWidget>(id); }
  static std::string Row(DialogDriver& d, int id, int row) {
    QTreeWidgetItem* item = List(d, id)->topLevelItem(row);
    return (item->text(0) + " | " + item->text(1)).toStdString();
  }
  // Clicks as a mouse would. The item's rectangle is in the viewport's coordinates, and the
  // viewport is what takes a list's mouse events.
  static void Select(DialogDriver& d, int id, int row) {
    QTreeWidgetItem* item = List(d, id)->topLevelItem(row);
    QTest::mouseClick(List(d, id)->viewport(), Qt::LeftButton, {},
                      List(d, id)->visualItemRect(item).center());
  }
};

TEST_F(ButtonPage, EditsAButtonsFurtherMessagesAndLatch) {
  // Set before the dialog opens, since its rows follow from them: a third axis puts Z in row 0 and
  // Button A in row 1.
  mm.JoyCaps.wNumAxes = 3;
  mm.JoyCaps.wNumButtons = 4;
  std::vector<std::string> page;
  std::string title;
  std::string row;
  bool messagesOnAnAxis = true;
  EXPECT_TRUE(Run(kCommandMoreControls, [&](DialogDriver& d) {
    messagesOnAnAxis = d.Control(kMoreControlsMessages)->isEnabled();  // Z, the first row
    Select(d, kMoreControlsList, 1);                                   // Button A
    // Three dialogs are nested here: the list, the button's page and one message. Each watch is
    // set before the click that opens its dialog, as that click returns after the dialog has
    // closed.
    const auto pageSteps = DialogDriver::WhenUp([&](DialogDriver& p) {
      title = Text(p, kControlTitle);
      for (int r = 0; r < 4; ++r) {
        page.push_back(Row(p, kPressesList, r));
      }
      Select(p, kPressesList, 1);
      std::string second;
      const auto butmsg = DialogDriver::WhenUp([&](DialogDriver& b) {
        second = Text(b, kControlTitle);
        b.Click(102);  // Note
        // The two numbers typed here come back as the 62 and the 90 of More[0] below.
        SetText(b, 111, "62");
        SetText(b, 121, "90");
        b.Click(win::IDC_OK);
      });
      p.Click(kPressesEdit);
      // Can be checked at this point because the click on Edit has returned, so the inner steps
      // have run.
      EXPECT_EQ(second, "A #2");
      EXPECT_EQ(Row(p, kPressesList, 1), "2 | Note 62 on channel 1");
      p.Click(kPressesLatch);
      p.Click(win::IDC_OK);
    });
    d.Click(kMoreControlsMessages);
    row = Row(d, kMoreControlsList, 1);
    d.Click(win::IDC_OK);
  }));
  EXPECT_FALSE(messagesOnAnAxis);
  EXPECT_EQ(title, "Button A");
  EXPECT_THAT(page,
              ElementsAre("1 | Controller 64 on channel 1", "2 | None", "3 | None", "4 | None"));
  // The row sums up the button: its first message, how many further ones are set, and the latch.
  EXPECT_EQ(row, "Button A | Controller 64 on channel 1 and 1 more, latching");
  EXPECT_TRUE(dlg->Presses.Keys[0].Toggle);
  // Message 1 stays in AButton, so More[0] is message 2, the one edited.
  EXPECT_EQ(dlg->Presses.Keys[0].More[0], (ButtonMsg{kEventNote, 0, 62, 0, 90}));
  EXPECT_EQ(dlg->AButton, (ButtonMsg{kEventController, 0, 64, 0, 127}));
}

TEST_F(ButtonPage, CancelOnThePageKeepsTheButtonAsItWas) {
  mm.JoyCaps.wNumButtons = 4;
  EXPECT_TRUE(Run(kCommandMoreControls, [&](DialogDriver& d) {
    Select(d, kMoreControlsList, 0);  // Button A: no axes beyond X and Y
    const auto pageSteps = DialogDriver::WhenUp([&](DialogDriver& p) {
      p.Click(kPressesLatch);
      p.Click(win::IDC_CANCEL);
    });
    d.Click(kMoreControlsMessages);
    // The outer dialog is confirmed, so the change can have been dropped by the page's Cancel
    // alone.
    d.Click(win::IDC_OK);
  }));
  EXPECT_EQ(dlg->Presses.Keys[0], ButtonKeys{});
}

}  // namespace
