#include "platform/win/control_factory.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "platform/win/edit_widget.h"
#include "platform/win/list_box_widget.h"
#include "platform/win/plot_widget.h"
#include "platform/win/static_widget.h"

namespace win {
namespace {

// Arrow keys move through the radio buttons of a group in template order, around the end, and
// choose the button they land on; disabled buttons are passed over.
class RadioGroupKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) {
      return false;
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    const bool backward = key == Qt::Key_Up || key == Qt::Key_Left;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if ((!forward && !backward) || button == nullptr || button->group() == nullptr) {
      return false;
    }
    const QList<QAbstractButton*> buttons = button->group()->buttons();
    const int count = static_cast<int>(buttons.size());
    const int at = static_cast<int>(buttons.indexOf(button));
    for (int step = 1; step < count; ++step) {
      QAbstractButton* next = buttons[((forward ? at + step : at - step) % count + count) % count];
      if (next->isEnabled() && next->isVisible()) {
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        next->click();  // chosen as a click chooses it, and told as a click is
        break;
      }
    }
    return true;
  }
};

QWidget* CreateButton(QWidget* client, const ControlTemplate& control) {
  const QString text = QString::fromStdString(control.Text);
  switch (control.Style & BS_TYPEMASK) {
    case BS_DEFPUSHBUTTON: {
      auto* button = new QPushButton(text, client);
      button->setDefault(true);
      return button;
    }
    case BS_AUTOCHECKBOX:
      return new QCheckBox(text, client);
    case BS_GROUPBOX:
      return new QGroupBox(text, client);
    case BS_AUTORADIOBUTTON: {
      auto* radio = new QRadioButton(text, client);
      radio->setAutoExclusive(false);  // exclusive within its group, not among all siblings
      return radio;
    }
    default:
      return new QPushButton(text, client);
  }
}

QWidget* CreateStatic(QWidget* client, const ControlTemplate& control) {
  if ((control.Style & SS_TYPEMASK) == SS_BLACKFRAME) {
    auto* frame = new QFrame(client);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    QPalette palette = frame->palette();
    // QFrame draws a plain box in the palette's WindowText colour, so black is set there.
    palette.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(palette);
    return frame;
  }
  Qt::Alignment alignment = Qt::AlignLeft;
  switch (control.Style & SS_TYPEMASK) {
    case SS_CENTER:
      alignment = Qt::AlignHCenter;
      break;
    case SS_RIGHT:
      alignment = Qt::AlignRight;
      break;
    default:
      break;
  }
  return new StaticWidget(QString::fromStdString(control.Text), alignment | Qt::AlignTop, client);
}

QWidget* CreateEdit(QWidget* client, const ControlTemplate& control) {
  auto* edit = new EditWidget(QString::fromStdString(control.Text), client);
  edit->setFrame((control.Style & WS_BORDER) != 0);
  edit->setAlignment(Qt::AlignLeft);
  return edit;
}

QWidget* CreatePlot(QWidget* client, const ControlTemplate& control) {
  auto* plot = new PlotWidget(client);
  plot->setAccessibleName(QString::fromStdString(control.Text));
  return plot;
}

QWidget* Create(QWidget* client, const ControlTemplate& control) {
  switch (control.Class) {
    case ControlClass::Button:
      return CreateButton(client, control);
    case ControlClass::Edit:
      return CreateEdit(client, control);
    case ControlClass::Static:
      return CreateStatic(client, control);
    case ControlClass::ListBox:
      return new ListBoxWidget(client);
    case ControlClass::TrackBar:
      return new QSlider(Qt::Horizontal, client);
    case ControlClass::Plot:
      return CreatePlot(client, control);
    case ControlClass::ComboBox:
      return new QComboBox(client);
  }
  return nullptr;
}

void ConnectNotify(QWidget* widget, const ControlTemplate& control, const ControlNotify& notify) {
  const int id = control.Id;
  const auto tell = [notify, id](std::uint16_t code) {
    return [notify, id, code] { notify(id, code); };
  };
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    QObject::connect(button, &QAbstractButton::clicked, button, tell(BN_CLICKED));
  } else if (auto* list = dynamic_cast<ListBoxWidget*>(widget);
             list != nullptr && (control.Style & LBS_NOTIFY) != 0) {
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, list, tell(LBN_SELCHANGE));
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, list, tell(LBN_DBLCLK));
  } else if (auto* edit = dynamic_cast<EditWidget*>(widget)) {
    edit->SetEditedHandler(tell(EN_CHANGE));
  } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
    QObject::connect(slider, &QSlider::valueChanged, slider, tell(TBN_POSCHANGED));
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // activated comes of the user's choice alone, never of the program's.
    QObject::connect(combo, &QComboBox::activated, combo, tell(CBN_SELCHANGE));
  }
}

// The text a control shows as its label: a static text's or a group box's, without the "&" of a
// mnemonic; empty for the other controls.
QString LabelOf(const ControlTemplate& control) {
  const bool labels =
      (control.Class == ControlClass::Static && (control.Style & SS_TYPEMASK) != SS_BLACKFRAME) ||
      (control.Class == ControlClass::Button && (control.Style & BS_TYPEMASK) == BS_GROUPBOX);
  return labels ? QString::fromStdString(control.Text).remove('&') : QString();
}

// Controls without a text of their own are named, for assistive technology, by the label
// before them in the template, as a dialog manager names them.
bool NamedByLabel(const ControlTemplate& control) {
  return control.Class == ControlClass::Edit || control.Class == ControlClass::ListBox ||
         control.Class == ControlClass::TrackBar || control.Class == ControlClass::ComboBox;
}

// Must match the case in which CreateButton makes a QRadioButton, since CreateControls casts the
// widget on the strength of it.
bool IsRadio(const ControlTemplate& control) {
  return control.Class == ControlClass::Button &&
         (control.Style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

bool TakesFocus(const ControlTemplate& control) {
  if (control.Class == ControlClass::Static || control.Class == ControlClass::Plot) {
    return false;
  }
  return control.Class != ControlClass::Button || (control.Style & BS_TYPEMASK) != BS_GROUPBOX;
}

}  // namespace

void CreateControls(QWidget* client, const std::vector<ControlTemplate>& controls,
                    const DialogUnits& units, const ControlNotify& notify) {
  QButtonGroup* group = nullptr;
  QWidget* previousStop = nullptr;
  auto* radioKeys = new RadioGroupKeys(client);
  QString label;
  for (const ControlTemplate& control : controls) {
    QWidget* widget = Create(client, control);
    if (!LabelOf(control).isEmpty()) {
      label = LabelOf(control);
    } else if (NamedByLabel(control)) {
      widget->setAccessibleName(label);
    }
    widget->setGeometry(units.Rect(control.X, control.Y, control.Width, control.Height));
    widget->setProperty("winControlId", control.Id);
    widget->setEnabled((control.Style & WS_DISABLED) == 0);
    widget->setVisible((control.Style & WS_VISIBLE) != 0);
    if (notify) {
      ConnectNotify(widget, control, notify);
    }
    if (TakesFocus(control)) {
      // Tab stops at WS_TABSTOP controls; the others take the focus only by mouse or arrow keys.
      widget->setFocusPolicy((control.Style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
      if (previousStop != nullptr) {
        QWidget::setTabOrder(previousStop, widget);
      }
      previousStop = widget;
    }
    if ((control.Style & WS_GROUP) != 0) {
      group = nullptr;
    }
    if (IsRadio(control)) {
      if (group == nullptr) {
        group = new QButtonGroup(client);
        group->setExclusive(true);
      }
      group->addButton(static_cast<QRadioButton*>(widget), control.Id);
      widget->installEventFilter(radioKeys);
    }
  }
}

}  // namespace win
