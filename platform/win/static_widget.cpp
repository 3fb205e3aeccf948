#include "platform/win/static_widget.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "platform/win/static_accessible.h"

namespace win {
namespace {

// Text whose glyphs stand where the characters before them put them, whatever follows: no
// right-to-left or complex script and no combining marks, as in the numbers a control shows.
bool InLatinScripts(const QString& text) {
  constexpr char16_t kFirstCombiningMark = 0x0300;
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() < kFirstCombiningMark && c != u'\n'; });
}

qsizetype CommonPrefix(const QString& a, const QString& b) {
  const auto [differsA, differsB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return differsA - a.begin();
}

}  // namespace

StaticWidget::StaticWidget(const QString& text, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), text_(text), alignment_(alignment) {
  // The control fills its own background, as a static control erases its own: nothing under it
  // is painted again when its text changes.
  setAttribute(Qt::WA_OpaquePaintEvent);
  StaticAccessible::Install();
  // Keeps the shaped text after a paint (QTextLayout drops it by default): the next change reads
  // where its characters stand from it.
  layout_.setCacheEnabled(true);
  frameTimer_.setSingleShot(true);
  frameTimer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&frameTimer_, &QTimer::timeout, this, [this] { AskForRepaint(); });
}

void StaticWidget::SetText(const QString& text) {
  if (text == text_) {
    return;
  }
  text_ = text;
  if (QAccessible::isActive()) {  // a reader is listening: tell it
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
  pending_ |= ChangedPart(text_);
  if (frameTimer_.isActive()) {
    return;  // the repaint it brings shows this text too
  }
  const QScreen* shownOn = screen();
  const auto wait = RepaintWait(lastRepaint_, RepaintClock::now(),
                                FrameOf(shownOn != nullptr ? shownOn->refreshRate() : 0));
  if (wait <= std::chrono::nanoseconds::zero()) {
    AskForRepaint();
  } else {
    frameTimer_.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
  }
}

void StaticWidget::AskForRepaint() {
  update(pending_);
  pending_ = QRect();
  lastRepaint_ = RepaintClock::now();
}

QSize StaticWidget::sizeHint() const {
  const QMargins margins = contentsMargins();
  return fontMetrics().size(0, text_) +
         QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void StaticWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::LayoutDirectionChange) {
    laidOutWidth_ = -1;  // laid out anew at the next paint, which Qt asks for
  }
  QWidget::changeEvent(event);
}

// Shaping the text is the dear part of a paint: it is done once per text shown, here.
void StaticWidget::LayOut() {
  QString lines = text_;
  lines.replace(u'\n', QChar::LineSeparator);
  layout_.setText(lines);
  // Latin text is laid out from the font's character map and advances, without OpenType
  // shaping, the dearest single step of repainting a changed number; scripts that need shaping
  // still get it.
  QFont unshaped = font();
  unshaped.setStyleStrategy(
      QFont::StyleStrategy(unshaped.styleStrategy() | QFont::PreferNoShaping));
  layout_.setFont(unshaped);
  QTextOption option(alignment_ & Qt::AlignHorizontal_Mask);
  option.setWrapMode(QTextOption::NoWrap);
  layout_.setTextOption(option);
  const qreal leading = QFontMetricsF(font()).leading();
  qreal y = -leading;
  layout_.beginLayout();
  for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
    line.setLineWidth(contentsRect().width());
    y += leading;
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout_.endLayout();
  laidOut_ = text_;
  laidOutWidth_ = width();
}

QPointF StaticWidget::Origin() const {
  const QRect contents = contentsRect();
  const qreal room = contents.height() - layout_.boundingRect().height();
  if ((alignment_ & Qt::AlignBottom) != 0) {
    return {qreal(contents.left()), contents.top() + room};
  }
  if ((alignment_ & Qt::AlignVCenter) != 0) {
    return {qreal(contents.left()), contents.top() + room / 2};
  }
  return contents.topLeft();
}

// Where the screen shows something else once text replaces the text painted last.
QRect StaticWidget::ChangedPart(const QString& text) const {
  const bool narrowable = laidOutWidth_ == width() && (alignment_ & Qt::AlignLeft) != 0 &&
                          layout_.lineCount() == 1 && InLatinScripts(laidOut_) &&
                          InLatinScripts(text);
  const qsizetype common = narrowable ? CommonPrefix(laidOut_, text) : 0;
  if (common == 0) {
    return rect();
  }
  // A glyph may reach into its neighbour's room, and kerning moves what follows it: the repaint
  // starts at the last character that stays, with a pixel to spare.
  const qreal x = Origin().x() + layout_.lineAt(0).cursorToX(static_cast<int>(common - 1));
  const int left = std::max(0, static_cast<int>(std::floor(x)) - 1);
  return QRect(left, 0, width() - left, height());
}

void StaticWidget::paintEvent(QPaintEvent* event) {
  if (laidOut_ != text_ || laidOutWidth_ != width()) {
    LayOut();
  }
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().brush(backgroundRole()));
  const QPointF origin = Origin();
  if (!isEnabled() && style()->styleHint(QStyle::SH_EtchDisabledText, nullptr, this) != 0) {
    const QPen text = painter.pen();
    painter.setPen(palette().color(QPalette::Light));
    layout_.draw(&painter, origin + QPointF(1, 1));
    painter.setPen(text);
  }
  layout_.draw(&painter, origin);
}

}  // namespace win
