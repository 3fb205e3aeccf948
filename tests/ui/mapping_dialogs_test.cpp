/*
 * Tests the two dialogs that edit a mapping, one for an axis and one for a button, and the
 * conversion between a mapping and what they show. The first tests call ContentsOf and ReadBack
 * directly, without a window. The others store a mapping in the main window, open a dialog through
 * its menu command, drive it from a callback given to Run, then compare the stored mapping and the
 * recorded message boxes. Edits reach the mapping through an OK that passes validation; the other
 * ways out leave it alone.
 */
#include "ui/mapping_dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>

#include "tests/qt/qt_wait.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/resource_ids.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Reverse is compared as the stored number, so 7 and 1 differ here although ContentsOf turns a 7
// into 1.
bool SameMapping(const MoveMsg& a, const MoveMsg& b) {
  return a.Event == b.Event && a.Channel == b.Channel && a.Data1 == b.Data1 &&
         a.Reverse == b.Reverse;
}
// ButtonMsg holds Up before Down, so in the braces below the fourth number is Up and the fifth is
// Down.
bool SameMapping(const ButtonMsg& a, const ButtonMsg& b) {
  return a.Event == b.Event && a.Channel == b.Channel && a.Data1 == b.Data1 && a.Up == b.Up &&
         a.Down == b.Down;
}

// The contents hold one flag per kind. An unknown event such as 0x80 sets none, and ReadBack with
// no flag set keeps the event already in the mapping. With flags 3 and 5 both set, the later one
// wins.
TEST(MappingContents, ReadBackTakesTheHighestCheckedKindOrKeepsTheEvent) {
  MoveMsg mapping{0x80, 3, 9, 0};
  MoveMsgContents contents = ContentsOf(mapping, "X Axis");
  EXPECT_THAT(contents.Event, testing::Each(0));  // 0x80 is none of the kinds
  ReadBack(contents, mapping);
  EXPECT_EQ(mapping.Event, 0x80);
  contents.Event[3] = 1;  // Controller
  contents.Event[5] = 1;  // Aftertouch
  ReadBack(contents, mapping);
  EXPECT_EQ(mapping.Event, kEventAftertouch);
}

// Channels are stored from 0 and shown from 1, so 255 reads 256, with no wrap or clamp. A nonzero
// Reverse such as 7 becomes a plain 1 for the check box.
TEST(MappingContents, NumbersAreWrittenAsTheUserSeesThem) {
  const MoveMsg move{kEventNote, 255, 200, 7};
  const MoveMsgContents moveContents = ContentsOf(move, "Y Axis");
  EXPECT_STREQ(moveContents.Channel, "256");
  EXPECT_STREQ(moveContents.Data1, "200");
  EXPECT_EQ(moveContents.Reverse, 1);
  EXPECT_EQ(moveContents.Event[1], 1);
  const ButtonMsg button{kEventPitchBend, 15, 0, -8192, 8192};
  const ButtonMsgContents buttonContents = ContentsOf(button, "B Button");
  EXPECT_STREQ(buttonContents.Channel, "16");
  EXPECT_STREQ(buttonContents.Down, "8192");
  EXPECT_STREQ(buttonContents.Up, "-8192");
  EXPECT_STREQ(buttonContents.Title, "B Button");
}

// The dialogs share control ids with different uses: 121 is the reverse check box for an axis but
// the Down number for a button, whose Up is 122. In both, 101 to 107 are the kinds, 141 the
// channel and 111 the data number.
class MoveDialog : public DialogTest {};

TEST_F(MoveDialog, OpensWithTheMappingAndTitleOfEachCommand) {
  struct Case {
    std::uint16_t command;
    const char* title;
    const char* caption;
  };
  const Case cases[] = {
      {kCommandXAxis, "X Axis", "Move Messages"},
      {kCommandYAxis, "Y Axis", "Move Messages"},
      {kCommandButtonA, "A Button", "Button Messages"},
      {kCommandButtonB, "B Button", "Button Messages"},
  };
  for (const Case& c : cases) {
    std::string title, caption;
    EXPECT_TRUE(Run(c.command, [&](DialogDriver& d) {
      title = Text(d, 160);
      caption = d.Dialog()->windowTitle().toStdString();
    }));
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(caption, c.caption);
  }
}

// Opening neither validates nor corrects: a stored channel 16 shows as 17, and 200 and 8192 stay
// although OK would refuse them. The axis dialog disables Note yet still marks a stored one; the
// button dialog offers it.
TEST_F(MoveDialog, ShowsStoredValuesUnchangedEvenOutsideTheRanges) {
  dlg->XMove = MoveMsg{kEventNote, 16, 200, 1};
  dlg->AButton = ButtonMsg{0x80, 0, 1, 0, 8192};
  Run(kCommandXAxis, [&](DialogDriver& d) {
    EXPECT_EQ(Text(d, 141), "17");
    EXPECT_EQ(Text(d, 111), "200");
    EXPECT_TRUE(Checked(d, 121));
    EXPECT_THAT(CheckedKinds(d), ElementsAre(102));  // the disabled Note
    EXPECT_FALSE(d.Control(102)->isEnabled());
  });
  Run(kCommandButtonA, [&](DialogDriver& d) {
    EXPECT_EQ(Text(d, 141), "1");
    EXPECT_EQ(Text(d, 111), "1");
    EXPECT_EQ(Text(d, 121), "8192");
    EXPECT_EQ(Text(d, 122), "0");
    EXPECT_THAT(CheckedKinds(d), IsEmpty());
    EXPECT_TRUE(d.Control(102)->isEnabled());
  });
}

// The kind is the delicate part: a disabled but checked Note must be read back, and 0x80, which
// checks nothing, must fall back to the stored event.
TEST_F(MoveDialog, OkWithoutChangesKeepsEveryValue) {
  const MoveMsg x{kEventNote, 0, 1, 0};      // a Note, which only the settings can give
  const ButtonMsg a{0x80, 4, 60, -1, 8191};  // an unknown kind
  dlg->XMove = x;
  dlg->AButton = a;
  Run(kCommandXAxis, [](DialogDriver& d) { d.Click(1); });
  Run(kCommandButtonA, [](DialogDriver& d) { d.Key(Qt::Key_Return); });
  EXPECT_TRUE(SameMapping(dlg->XMove, x));
  EXPECT_TRUE(SameMapping(dlg->AButton, a));
}

// Texts are stored as numbers: 16 becomes channel 15, 007 becomes 7 and +5 becomes channel 4. The
// limits 127, -8192 and 8191 themselves pass.
TEST_F(MoveDialog, OkWritesEveryFieldBack) {
  dlg->XMove = MoveMsg{kEventNote, 0, 1, 0};
  Run(kCommandXAxis, [](DialogDriver& d) {
    SetText(d, 141, "16");
    SetText(d, 111, "007");
    d.Click(121);
    d.Click(104);  // Controller
    d.Click(1);
  });
  EXPECT_TRUE(SameMapping(dlg->XMove, MoveMsg{kEventController, 15, 7, 1}));
  Run(kCommandButtonB, [](DialogDriver& d) {
    SetText(d, 141, "+5");
    SetText(d, 111, "127");
    SetText(d, 121, "-8192");
    SetText(d, 122, "8191");
    d.Click(107);  // Pitch Bend
    d.Key(Qt::Key_Return);
  });
  // Control 121 held -8192 and 122 held 8191, the reverse of the order in the braces.
  EXPECT_TRUE(SameMapping(dlg->BButton, ButtonMsg{kEventPitchBend, 4, 127, 8191, -8192}));
}

TEST_F(MoveDialog, CancelEscAndCloseKeepTheMapping) {
  const MoveMsg x{kEventController, 2, 3, 0};
  const ButtonMsg b{kEventProgram, 1, 2, 3, 4};
  dlg->XMove = x;
  dlg->BButton = b;
  const std::function<void(DialogDriver&)> endings[] = {
      [](DialogDriver& d) { d.Click(2); },
      [](DialogDriver& d) { d.Key(Qt::Key_Escape); },
      [](DialogDriver& d) { d.Dialog()->close(); },
      [](DialogDriver& d) {
        // The mnemonic of "C&ancel" shows the button pressed for a moment, then clicks it.
        QTest::keyClick(d.Dialog(), Qt::Key_A, Qt::AltModifier);
        // The key press returns before the delayed click has closed the dialog, and the caller
        // checks IsOpen right afterwards.
        ProcessEventsUntil([&] { return !d.IsOpen(); });
      },
  };
  for (const auto& end : endings) {
    // The address difference is the index of the ending, 0 to 3, which names it in a failure.
    SCOPED_TRACE(&end - endings);
    Run(kCommandXAxis, [&](DialogDriver& d) {
      SetText(d, 141, "99");  // does not validate
      SetText(d, 111, "5");
      d.Click(121);
      d.Click(106);
      end(d);
      EXPECT_FALSE(d.IsOpen());
    });
    Run(kCommandButtonB, [&](DialogDriver& d) {
      SetText(d, 121, "1");
      d.Click(101);
      end(d);
    });
  }
  EXPECT_TRUE(SameMapping(dlg->XMove, x));
  EXPECT_TRUE(SameMapping(dlg->BButton, b));
  EXPECT_THAT(boxes.Boxes, IsEmpty());  // nothing is validated on the way out
}

// The filter judges characters, not numbers. The channel takes digits and a plus sign; Up and Down
// take a minus as well. Of the keys 5-x9 in field 111, the minus and the x are dropped one by one
// and 59 remains.
TEST_F(MoveDialog, TypingKeepsOnlyWhatTheFieldAllows) {
  struct Case {
    std::uint16_t command;
    int field;
    const char* start;
    const char* keys;
    const char* result;
  };
  const Case cases[] = {
      {kCommandXAxis, 141, "1", "a", "1"},
      {kCommandXAxis, 141, "1", " ", "1"},
      {kCommandXAxis, 141, "1", "-", "1"},
      {kCommandXAxis, 141, "1", "+2", "1+2"},
      {kCommandXAxis, 141, "1234", "56", "12345"},  // a sixth character does not fit
      {kCommandXAxis, 111, "", "5-x9", "59"},
      {kCommandButtonA, 121, "", "-12", "-12"},
      {kCommandButtonA, 122, "5", "-", "5-"},  // characters only: 5- is refused later, on OK
      {kCommandButtonA, 121, "-123456", "7", "-123456"},  // an eighth character does not fit
  };
  for (const Case& c : cases) {
    std::string result;
    Run(c.command, [&](DialogDriver& d) {
      SetText(d, c.field, c.start);
      d.Focus(c.field);
      // Puts the caret at the end with nothing selected, so the keys are appended and do not
      // replace the start text.
      d.Control<QLineEdit>(c.field)->end(false);
      QTest::keyClicks(d.Control(c.field), c.keys);
      result = Text(d, c.field);
    });
    EXPECT_EQ(result, c.result) << c.field << " \"" << c.start << "\" + \"" << c.keys << '"';
  }
  EXPECT_THAT(boxes.Boxes, IsEmpty());  // refusing a key says nothing
}

// The x would turn 1234 into 1x4 with the caret at 2. The old text returns, but the caret stays at
// 2 and the selection is gone, so the 5 lands between 2 and 3.
TEST_F(MoveDialog, ARefusedKeyPutsTheTextBackWithTheCaretWhereTheKeyLeftIt) {
  Run(kCommandXAxis, [](DialogDriver& d) {
    auto* field = d.Control<QLineEdit>(141);
    SetText(d, 141, "1234");
    d.Focus(141);
    field->setSelection(1, 2);  // "23"
    QTest::keyClick(field, Qt::Key_X);
    EXPECT_EQ(field->text(), "1234");
    EXPECT_EQ(field->cursorPosition(), 2);  // after the x that would have replaced "23"
    EXPECT_FALSE(field->hasSelectedText());
    QTest::keyClick(field, Qt::Key_5);
    EXPECT_EQ(field->text(), "12534");
  });
}

TEST_F(MoveDialog, BackspaceIsNeverFiltered) {
  Run(kCommandButtonA, [](DialogDriver& d) {
    auto* field = d.Control<QLineEdit>(121);
    SetText(d, 121, "+-");  // pasted in, say
    d.Focus(121);
    field->end(false);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "+");
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "");
  });
}

// The channel is checked before the data number, and the data number before Up; checking stops at
// the first failure, so 17 with 128 gives a single box.
TEST_F(MoveDialog, OkReportsTheFirstBadFieldAndPutsTheFocusThere) {
  struct Case {
    std::uint16_t command;
    std::vector<std::pair<int, const char*>> texts;
    int reported;
    const char* message;
  };
  const Case cases[] = {
      {kCommandXAxis, {{141, ""}}, 141, "Value is not in the range 1 to 16."},
      {kCommandXAxis, {{141, "17"}}, 141, "Value is not in the range 1 to 16."},
      {kCommandXAxis, {{141, "17"}, {111, "128"}}, 141, "Value is not in the range 1 to 16."},
      {kCommandXAxis, {{111, "128"}}, 111, "Value is not in the range 0 to 127."},
      {kCommandButtonA, {{121, "5+"}}, 121, "Value is not in the range -8192 to 8191."},
      {kCommandButtonA, {{122, "-8193"}}, 122, "Value is not in the range -8192 to 8191."},
      {kCommandButtonA, {{111, "+"}, {122, "x"}}, 111, "Value is not in the range 0 to 127."},
  };
  for (const Case& c : cases) {
    const MoveMsg x = dlg->XMove;
    const ButtonMsg a = dlg->AButton;
    // Boxes collects over the whole test, so it is emptied to count this case alone.
    boxes.Boxes.clear();
    int focused = -1;
    bool open = false;
    Run(c.command, [&](DialogDriver& d) {
      // Fields the case leaves out keep the stored values, which have to be in range or another
      // field could be reported instead.
      for (const auto& [field, text] : c.texts) {
        SetText(d, field, text);
      }
      d.Click(1);
      focused = d.FocusedId();
      open = d.IsOpen();
    });
    ASSERT_EQ(boxes.Boxes.size(), 1u) << c.reported;
    EXPECT_EQ(boxes.Boxes[0].Text, c.message);
    EXPECT_EQ(boxes.Boxes[0].Caption, "Validator");
    EXPECT_EQ(focused, c.reported);
    EXPECT_TRUE(open);
    EXPECT_TRUE(SameMapping(dlg->XMove, x));
    EXPECT_TRUE(SameMapping(dlg->AButton, a));
  }
}

TEST_F(MoveDialog, PastedTextIsValidatedOnOk) {
  Run(kCommandXAxis, [&](DialogDriver& d) {
    auto* field = d.Control<QLineEdit>(111);
    d.Focus(111);
    // With everything selected, the insertion replaces the stored number and the field holds just
    // 1x.
    field->selectAll();
    field->insert("1x");  // as a paste does: no typing filter
    d.Click(1);
    EXPECT_TRUE(d.IsOpen());
  });
  EXPECT_EQ(boxes.Boxes.size(), 1u);
}

// Tab and Backtab each try to leave, so the 0 is reported twice. With 3 in the field the focus
// moves on and the count stays at 2.
TEST_F(MoveDialog, TabOutOfABadFieldReportsAndStays) {
  Run(kCommandButtonA, [&](DialogDriver& d) {
    SetText(d, 141, "0");
    d.Focus(141);
    d.Key(Qt::Key_Tab);
    EXPECT_EQ(d.FocusedId(), 141);
    d.Key(Qt::Key_Backtab);
    EXPECT_EQ(d.FocusedId(), 141);
    EXPECT_EQ(boxes.Boxes.size(), 2u);
    SetText(d, 141, "3");
    d.Key(Qt::Key_Tab);
    EXPECT_EQ(d.FocusedId(), 111);
    d.Key(Qt::Key_Backtab);
    EXPECT_EQ(d.FocusedId(), 141);
  });
  EXPECT_EQ(boxes.Boxes.size(), 2u);
}

TEST_F(MoveDialog, LeavingABadFieldForAnotherControlPutsTheFocusBack) {
  Run(kCommandXAxis, [&](DialogDriver& d) {
    SetText(d, 141, "99");
    d.Focus(141);
    d.Click(105);  // a radio button
    EXPECT_EQ(d.FocusedId(), 141);
    EXPECT_EQ(boxes.Boxes.size(), 1u);
    d.Click(111);  // the other number field
    EXPECT_EQ(d.FocusedId(), 141);
    EXPECT_EQ(boxes.Boxes.size(), 2u);
    // OK and Cancel decide for themselves: the focus goes there without a report.
    d.Control(2)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(d.FocusedId(), 2);
    EXPECT_EQ(boxes.Boxes.size(), 2u);
  });
}

// Six Tabs give seven entries, as the starting control is recorded first, and the last entry shows
// the wrap to OK. The kinds form one stop. The number fields must start valid, or Tab would be
// held there.
TEST_F(MoveDialog, TheKeyboardMovesThroughTheTabStopsInTemplateOrder) {
  std::vector<int> order;
  Run(kCommandXAxis, [&](DialogDriver& d) {
    order.push_back(d.FocusedId());
    for (int i = 0; i < 6; ++i) {
      d.Key(Qt::Key_Tab);
      order.push_back(d.FocusedId());
    }
  });
  EXPECT_THAT(order, ElementsAre(1, 2, 101, 141, 111, 121, 1));
}

// Focus and choice move together: Down from 101 passes the disabled 102 and checks 103. The next
// Down and Up go to 104 and back, and Return accepts Key Pressure.
TEST_F(MoveDialog, ArrowKeysMoveAndChooseWithinTheKindsSkippingTheDisabledNote) {
  Run(kCommandXAxis, [&](DialogDriver& d) {
    d.Focus(101);
    d.Key(Qt::Key_Down);
    EXPECT_EQ(d.FocusedId(), 103);
    EXPECT_THAT(CheckedKinds(d), ElementsAre(103));
    d.Key(Qt::Key_Down);
    d.Key(Qt::Key_Up);
    EXPECT_THAT(CheckedKinds(d), ElementsAre(103));
    d.Key(Qt::Key_Return);
  });
  EXPECT_EQ(dlg->XMove.Event, kEventKeyPressure);
}

TEST_F(MoveDialog, AChangedChannelTakesEffectAtTheNextMove) {
  Command(kCommandOutNone + 1);  // the virtual port
  dlg->XMove = MoveMsg{kEventController, 0, 1, 0};
  // The low word of the third number is X, here 16384, and the high word is Y, here 0.
  win::Message move{MM_JOY1MOVE, 0, 16384, 0};
  dlg->HandleMessage(move);
  const std::size_t sent = mm.Sent().size();
  Run(kCommandXAxis, [](DialogDriver& d) {
    SetText(d, 141, "3");
    d.Click(1);
  });
  EXPECT_EQ(mm.Sent().size(), sent);  // editing sends nothing
  dlg->HandleMessage(move);
  ASSERT_EQ(mm.Sent().size(), sent + 1);
  // From the low byte up: B2 is a controller message on channel 3, 01 the controller, and 20 the
  // value 32, which is 16384 / 512.
  EXPECT_EQ(mm.Sent().back(), 0x002001B2u);  // same value, channel 3
}

// For review: both dialogs as they open, saved in the build tree.
TEST_F(MoveDialog, Screenshots) {
  dlg->XMove = MoveMsg{kEventController, 0, 1, 0};
  dlg->AButton = ButtonMsg{kEventController, 0, 64, 0, 127};
  // Saving an image does not create folders, so the directory has to exist first.
  QDir().mkpath(VELVIX_SCREENSHOT_DIR);
  Run(kCommandXAxis, [](DialogDriver& d) {
    EXPECT_TRUE(d.Dialog()->grab().save(QString(VELVIX_SCREENSHOT_DIR) + "/movmsg.png"));
  });
  Run(kCommandButtonA, [](DialogDriver& d) {
    EXPECT_TRUE(d.Dialog()->grab().save(QString(VELVIX_SCREENSHOT_DIR) + "/butmsg.png"));
  });
}

}  // namespace
