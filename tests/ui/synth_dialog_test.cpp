// "Built-in &Synth...": the built-in synth's sound in its dialog, on fakes: what it shows, what an
// OK hands the synth and keeps for the next run, and what it refuses.
#include "ui/synth_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "platform/win/menu.h"
#include "platform/win/qt_access.h"
#include "tests/qt/qt_wait.h"
#include "tests/support/scratch_files.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/resource_ids.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kDefault = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr MMRESULT kBadSoundFont = 74;  // as the synth gives it

class SynthDialogTest : public DialogTest {
 protected:
  // The dialog's steps, then what the synth and the boxes were told, from the command on.
  std::vector<std::string> Edit(const std::function<void(DialogDriver&)>& steps) {
    log.Clear();
    EXPECT_TRUE(Run(kCommandBuiltInSynth, steps)) << "no dialog came up";
    return log.Entries();
  }
  // What the main window writes of the sound when it goes.
  std::vector<std::pair<std::string, std::string>> SavedSound() {
    dlg.reset();
    std::vector<std::pair<std::string, std::string>> saved;
    for (const auto& [key, text] : profile.Written()) {
      if (key.starts_with("Synth")) {
        saved.emplace_back(key, text);
      }
    }
    return saved;
  }
};

TEST_F(SynthDialogTest, IsTheLastItemOfTheSettMenu) {
  auto* sett =
      static_cast<QMenu*>(win::MenuWidget(win::GetSubMenu(win::GetMenu(dlg->Handle()), 3)));
  EXPECT_EQ(sett->actions().back()->text().toStdString(), "Built-in &Synth...");
  EXPECT_EQ(win::GetMenuItemID(win::GetSubMenu(win::GetMenu(dlg->Handle()), 3),
                               static_cast<int>(sett->actions().size()) - 1),
            kCommandBuiltInSynth);
}

// In the open "&Sett." menu a letter chooses its one item at once; two items of one letter would
// only take turns being selected. The described items keep theirs: Y is still "&Y axis" and R
// "&Resolution", beside the synth's S and the curves' C.
TEST_F(SynthDialogTest, ItsAltLetterLeavesTheDescribedItemsTheirs) {
  struct Case {
    Qt::Key key;
    const char* dialog;
  };
  for (const Case& c : {Case{Qt::Key_Y, "Move Messages"}, Case{Qt::Key_R, "Joystick Resolution"},
                        Case{Qt::Key_S, "Built-in Synth"}, Case{Qt::Key_C, "Curves and Ranges"}}) {
    auto* sett =
        static_cast<QMenu*>(win::MenuWidget(win::GetSubMenu(win::GetMenu(dlg->Handle()), 3)));
    sett->popup(win::WindowWidget(dlg->Handle())->mapToGlobal(QPoint(0, 0)));
    ProcessPendingEvents();
    std::string opened;
    const auto watch = DialogDriver::WhenUp([&](DialogDriver& d) {
      opened = d.Dialog()->windowTitle().toStdString();
      d.Dialog()->reject();
    });
    QTest::keyClick(sett, c.key);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !opened.empty(); }, 2000)) << c.dialog;
    EXPECT_EQ(opened, c.dialog);
    sett->hide();
  }
}

// A first start shows the synth's own sound, Debian's SoundFont named, and asks the synth
// nothing; Cancel changes nothing, and nothing is saved.
TEST_F(SynthDialogTest, ShowsTheSoundAFirstStartHasAndCancelKeepsIt) {
  const auto calls = Edit([](DialogDriver& d) {
    EXPECT_EQ(Text(d, kSynthSoundFont), kDefault);
    EXPECT_EQ(Text(d, kSynthGain), "0");
    EXPECT_TRUE(Checked(d, kSynthReverb));
    EXPECT_TRUE(Checked(d, kSynthChorus));
    EXPECT_EQ(Text(d, kSynthNote), "");
    EXPECT_EQ(d.Dialog()->windowTitle().toStdString(), "Built-in Synth");
    SetText(d, kSynthGain, "-6");
    d.Click(2);  // C&ancel
  });
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_THAT(SavedSound(), IsEmpty()) << "a profile that never had them keeps its keys";
}

// OK checks the SoundFont, hands the synth the whole sound at once, and the main window keeps it.
TEST_F(SynthDialogTest, OkHandsTheSynthTheSoundAtOnceAndKeepsIt) {
  const auto calls = Edit([](DialogDriver& d) {
    SetText(d, kSynthSoundFont, "/home/me/sf2/Piano.sf2");
    SetText(d, kSynthGain, "-6");
    d.Click(kSynthReverb);
    d.Click(1);
  });
  EXPECT_THAT(calls, ElementsAre("CheckSoundFont(/home/me/sf2/Piano.sf2)",
                                 "SetSound(/home/me/sf2/Piano.sf2, -6 dB, reverb 0, chorus 1)"));
  Edit([](DialogDriver& d) {
    EXPECT_EQ(Text(d, kSynthSoundFont), "/home/me/sf2/Piano.sf2") << "opens on what OK kept";
    EXPECT_EQ(Text(d, kSynthGain), "-6");
    EXPECT_FALSE(Checked(d, kSynthReverb));
  });
  EXPECT_THAT(SavedSound(), ElementsAre(std::pair<std::string, std::string>(
                                            "SynthFont", "/home/me/sf2/Piano.sf2"),
                                        std::pair<std::string, std::string>("SynthGain", "-6"),
                                        std::pair<std::string, std::string>("SynthReverb", "0")));
}

// Debian's default (or nothing) is no choice of a SoundFont: nothing to check, none kept.
TEST_F(SynthDialogTest, DebiansDefaultIsNoChoiceOfASoundFont) {
  for (const char* field : {kDefault, ""}) {
    const auto calls = Edit([&](DialogDriver& d) {
      SetText(d, kSynthSoundFont, field);
      SetText(d, kSynthGain, "3");
      d.Click(1);
    });
    EXPECT_THAT(calls, ElementsAre("SetSound(, 3 dB, reverb 1, chorus 1)")) << '"' << field << '"';
  }
  EXPECT_THAT(SavedSound(), ElementsAre(std::pair<std::string, std::string>("SynthGain", "3")));
}

// What OK refuses keeps the dialog open on the field to mend, and hands the synth nothing.
TEST_F(SynthDialogTest, OkRefusesAGainOutOfRangeAndABadSoundFont) {
  mm.SetResult("CheckSoundFont", kBadSoundFont);
  mm.ErrorTexts[kBadSoundFont] =
      "The SoundFont could not be loaded: /tmp/notes.txt: not a SoundFont";
  struct Case {
    const char* soundFont;
    const char* gain;
    int focus;
    std::string box;
  };
  const Case cases[] = {
      {kDefault, "18", kSynthGain,
       "MessageBox(none, \"Value is not in the range -40 to 17.\", \"Validator\", 0x30)"},
      {kDefault, "-41", kSynthGain,
       "MessageBox(none, \"Value is not in the range -40 to 17.\", \"Validator\", 0x30)"},
      {"/tmp/notes.txt", "0", kSynthSoundFont,
       "MessageBox(owner, \"The SoundFont could not be loaded: /tmp/notes.txt: not a SoundFont\", "
       "\"Built-in Synth\", 0x10)"},
  };
  for (const Case& c : cases) {
    const auto calls = Edit([&](DialogDriver& d) {
      SetText(d, kSynthSoundFont, c.soundFont);
      SetText(d, kSynthGain, c.gain);
      d.Click(1);
      EXPECT_TRUE(d.IsOpen()) << c.gain << ", " << c.soundFont;
      EXPECT_EQ(d.FocusedId(), c.focus) << c.gain << ", " << c.soundFont;
    });
    EXPECT_THAT(calls, testing::Contains(c.box));
    EXPECT_THAT(calls, testing::Not(testing::Contains(testing::StartsWith("SetSound("))));
  }
}

// A synth that cannot take the sound (its SoundFont gone since the check) says so; the sound is
// kept all the same, for the next open.
TEST_F(SynthDialogTest, ASoundTheSynthCannotTakeIsShownAndKept) {
  mm.SetResult("SetSound", kBadSoundFont);
  mm.ErrorTexts[kBadSoundFont] = "The SoundFont could not be loaded: /opt/Gone.sf2: gone";
  const auto calls = Edit([](DialogDriver& d) {
    SetText(d, kSynthSoundFont, "/opt/Gone.sf2");
    d.Click(1);
  });
  EXPECT_THAT(calls,
              ElementsAre("CheckSoundFont(/opt/Gone.sf2)",
                          "SetSound(/opt/Gone.sf2, 0 dB, reverb 1, chorus 1)", "ErrorText(74)",
                          "MessageBox(owner, \"The SoundFont could not be loaded: "
                          "/opt/Gone.sf2: gone\", \"Built-in Synth\", 0x10)"));
  EXPECT_THAT(SavedSound(),
              ElementsAre(std::pair<std::string, std::string>("SynthFont", "/opt/Gone.sf2")));
}

// "&Browse..." opens the desktop's file chooser at the SoundFont shown; the file chosen is shown.
TEST_F(SynthDialogTest, BrowseChoosesTheSoundFontInTheFileChooser) {
  ScratchFolder folder;
  WriteBytes(folder / "Piano.sf2", "sf2");
  WriteBytes(folder / "Organ.sf2", "sf2");
  const std::string piano = (folder / "Piano.sf2").string();
  const std::string organ = (folder / "Organ.sf2").string();
  bool chooserCameUp = false;
  Edit([&](DialogDriver& d) {
    SetText(d, kSynthSoundFont, piano.c_str());
    QTimer::singleShot(0, [&] {
      auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(chooser, nullptr);
      chooserCameUp = true;
      EXPECT_EQ(chooser->selectedFiles(), QStringList(QString::fromStdString(piano)));
      EXPECT_THAT(chooser->nameFilters().join(";;").toStdString(),
                  testing::StartsWith("SoundFonts (*.sf2 *.sf3 *.dls)"));
      chooser->selectFile(QString::fromStdString(organ));
      QMetaObject::invokeMethod(chooser, "accept");
    });
    d.Click(kSynthBrowse);
    EXPECT_TRUE(chooserCameUp);
    EXPECT_EQ(Text(d, kSynthSoundFont), organ);
    EXPECT_TRUE(d.IsOpen()) << "the choice is made with OK";
  });
}

// While VELVIX_SOUNDFONT names one, the dialog says which SoundFont the synth plays.
TEST_F(SynthDialogTest, SaysWhichSoundFontVelvixSoundFontNames) {
  mm.SoundFontNamed = "/opt/sf2/Organ.sf2";
  Edit([](DialogDriver& d) {
    EXPECT_EQ(Text(d, kSynthNote),
              "While VELVIX_SOUNDFONT is set, the synth plays\n/opt/sf2/Organ.sf2");
    EXPECT_EQ(Text(d, kSynthSoundFont), kDefault) << "the setting stays the dialog's";
  });
}

// The sound of the last run reaches the synth before any output opens.
TEST(SynthSoundAtStart, ASoundKeptInTheProfileReachesTheSynthFirst) {
  CallLog log;
  RecordingMmSystem mm(&log);
  RecordingProfile profile(&log);
  profile.Set("Sondrik", "SynthGain", "-12");
  profile.Set("Sondrik", "SynthChorus", "0");
  VelvixDlg dlg(mm, mm, mm, profile);
  ASSERT_TRUE(dlg.Create());
  const auto calls = log.Entries();
  const auto set = std::find(calls.begin(), calls.end(), "SetSound(, -12 dB, reverb 1, chorus 0)");
  const auto listed = std::find(calls.begin(), calls.end(), "midiOutGetNumDevs()");
  ASSERT_NE(set, calls.end());
  EXPECT_LT(set, listed);
}

}  // namespace
