/*
 * Runs a modal dialog made from a template and moves data between its controls and the record
 * fields bound to them. Execute builds the widget and controls, attaches them to the window's
 * parts, lets SetupWindow fill the controls and then blocks in the modal loop. A click on OK
 * reaches Ok through DialogWidget; only there, once CanClose agrees, are the fields copied back.
 * Transfers must be registered before SetupWindow runs them.
 */
#include "platform/win/dialog.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include "platform/win/control_factory.h"
#include "platform/win/edit_widget.h"
#include "platform/win/modal_loops.h"
#include "platform/win/window_parts.h"

namespace win {

// The Qt side of a modal dialog: OK asks the dialog, every other ending is a cancel.
class DialogWidget : public QDialog {
 public:
  DialogWidget(Dialog& dialog, QWidget* owner) : QDialog(owner), dialog_(dialog) {}
  void Ok() { dialog_.Ok(); }

 private:
  Dialog& dialog_;
};

namespace {

// A null widget or one without the property gives -1, which matches neither OK nor Cancel.
int ControlId(const QWidget* widget) {
  const QVariant id = widget != nullptr ? widget->property("winControlId") : QVariant();
  return id.isValid() ? id.toInt() : -1;
}

}  // namespace

Dialog::Dialog(Window* owner, const DialogTemplate& resource)
    : owner_(owner), resource_(resource) {}

Dialog::~Dialog() = default;

// The closures hold references, so control and field must both outlive the run. Transfers run in
// the order they were added, in both directions.
void Dialog::AddTransfer(std::function<void()> toControls, std::function<void()> fromControls) {
  transfers_.push_back({std::move(toControls), std::move(fromControls)});
}

// Cuts the text to what fits before the terminator: with size 5, "abcdef" is stored as "abcd" and
// a zero at index 4. The size must be at least 1, as size - 1 is unsigned.
void Dialog::CopyText(const std::string& text, char* field, std::size_t size) {
  const std::size_t length = std::min(text.size(), size - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

int Dialog::Execute() {
  QWidget* ownerWidget = owner_ != nullptr ? owner_->Parts().widget.data() : nullptr;
  auto* widget = new DialogWidget(*this, ownerWidget);
  widget->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  widget->setWindowTitle(QString::fromStdString(resource_.Caption));
  const DialogUnits units = DialogUnits::Of(widget->font());
  widget->setFixedSize(units.X(resource_.Width), units.Y(resource_.Height));
  // OK and Cancel end the dialog (below); every other control's notice is a WM_COMMAND.
  CreateControls(widget, resource_.Controls, units, [this](int id, std::uint16_t code) {
    if (id != IDC_OK && id != IDC_CANCEL) {
      Message command{WM_COMMAND, static_cast<std::uint16_t>(id), ControlNotification(id, code), 0};
      HandleMessage(command);
    }
  });
  if (ownerWidget != nullptr) {
    // The template's position counts from the owner's client corner. If the 52 letters take 364
    // pixels, an X of 10 is (3640 + 104) / 208 = 18 pixels.
    widget->move(ownerWidget->mapToGlobal(QPoint(units.X(resource_.X), units.Y(resource_.Y))));
  }
  for (auto* button : widget->findChildren<QPushButton*>()) {
    const int id = ControlId(button);
    if (id == IDC_OK) {
      QObject::connect(button, &QPushButton::clicked, widget, [widget] { widget->Ok(); });
    } else if (id == IDC_CANCEL) {
      QObject::connect(button, &QPushButton::clicked, widget, &QDialog::reject);
    }
  }
  // Comes before SetupWindow and the focus check, which reach the widget and the controls through
  // Parts.
  Parts().Create(widget);
  SetupWindow();
  QObject::connect(qApp, &QApplication::focusChanged, widget,
                   [this](QWidget* old, QWidget* now) { CheckFocusLeaving(old, now); });
  // Any result but IDOK, such as the 0 of reject, counts as a cancel.
  const int result = ExecModal(*widget) == IDOK ? IDOK : IDCANCEL;
  Parts().Destroy();
  return result;
}

void Dialog::SetupWindow() {
  Window::SetupWindow();
  for (const Transfer& transfer : transfers_) {
    transfer.toControls();
  }
}

// Disabled fields are passed over, as the user could not correct them.
bool Dialog::CanClose() {
  for (Control* control : Parts().controls) {
    auto* edit = dynamic_cast<Edit*>(control);
    if (edit == nullptr || !edit->IsBound() || !Parts().ControlWidget(edit->Id())->isEnabled()) {
      continue;
    }
    if (!edit->IsValid(true)) {
      Parts().ControlWidget(edit->Id())->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  return true;
}

// All fields are checked before the first is copied, so a refused OK leaves the whole record as it
// was.
void Dialog::Ok() {
  if (!CanClose()) {
    return;
  }
  for (const Transfer& transfer : transfers_) {
    transfer.fromControls();
  }
  static_cast<QDialog*>(Parts().widget.data())->done(IDOK);
}

// The focus moving from a field whose text does not validate to another control of this dialog
// (not OK or Cancel, which decide for themselves) is put back, and the field reports.
void Dialog::CheckFocusLeaving(QWidget* old, QWidget* now) {
  auto* edit = dynamic_cast<EditWidget*>(old);
  QWidget* dialog = Parts().widget;
  if (puttingFocusBack_ || edit == nullptr || now == nullptr || dialog == nullptr ||
      edit->window() != dialog || now->window() != dialog || edit->GetValidator() == nullptr ||
      !edit->isEnabled()) {
    return;
  }
  const int target = ControlId(now);
  if (target == IDC_OK || target == IDC_CANCEL ||
      edit->GetValidator()->IsValid(edit->text().toStdString())) {
    return;
  }
  // Setting the focus emits focusChanged again, now leaving the other control; if that were an
  // invalid field too, the two would keep handing the focus back without this flag.
  puttingFocusBack_ = true;
  edit->setFocus(Qt::OtherFocusReason);
  puttingFocusBack_ = false;
  edit->GetValidator()->Error();
}

}  // namespace win
