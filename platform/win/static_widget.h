#pragma once

#include <QString>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "platform/win/repaint_pacing.h"

namespace win {

// The widget behind a static text control, made to be cheap to change many times a second. It
// paints its own text on its own background, so a change repaints the control alone, not the
// window or the frame under it; a change repaints only from the first character that differs
// (left-aligned text in the Latin scripts; the whole control otherwise), and setting the same
// text repaints nothing. Changes are repainted at most once a screen frame (RepaintWait), and
// the newest text is what ends up on the screen. Text() is the newest text at once.
class StaticWidget : public QWidget {
 public:
  StaticWidget(const QString& text, Qt::Alignment alignment, QWidget* parent);

  const QString& Text() const { return text_; }
  void SetText(const QString& text);
  Qt::Alignment Alignment() const { return alignment_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void LayOut();
  QPointF Origin() const;
  QRect ChangedPart(const QString& text) const;
  void AskForRepaint();

  QString text_;
  Qt::Alignment alignment_;
  // The text as painted last: its layout, the text and the width it was laid out for.
  QTextLayout layout_;
  QString laidOut_;
  int laidOutWidth_ = -1;
  // What the screen may still show of older texts, and when a repaint was last asked for.
  QRect pending_;
  QTimer frameTimer_;
  std::optional<RepaintClock::time_point> lastRepaint_;
};

}  // namespace win
