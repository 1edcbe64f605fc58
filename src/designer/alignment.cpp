/*
 * Stores a control's alignment and anchors as dynamic properties and keeps its geometry following
 * them. Setting either one attaches a Keeper to the control's parent, which is found again later
 * among the parent's children. The Keeper filters the parent's resizes and the children's moves
 * and resizes. Realign lays aligned children along the edges of the remaining free rectangle in
 * child order. It moves anchored children by the right and bottom gaps that Measure recorded.
 */
#include "designer/alignment.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace alignment {
namespace {

constexpr const char* kAlignProperty = "dxfAlign";
constexpr const char* kAnchorsProperty = "dxfAnchors";
constexpr const char* kMarginsProperty = "dxfAnchorMargins";  // right and bottom gaps

// Watches one parent: its resizes realign the children, and a child moved or
// resized from outside gets its anchor distances measured again.
class Keeper : public QObject {
 public:
  explicit Keeper(QWidget* parent) : QObject(parent), parent_(parent) { parent->installEventFilter(this); }

  static Keeper* Find(QWidget* parent) {
    for (QObject* child : parent->children())
      if (auto* keeper = dynamic_cast<Keeper*>(child)) return keeper;
    return nullptr;
  }
  static Keeper* Of(QWidget* parent) {
    Keeper* keeper = Find(parent);
    return keeper ? keeper : new Keeper(parent);
  }

  void Watch(QWidget* control) {
    control->removeEventFilter(this);
    control->installEventFilter(this);
    // Records the current gaps, so anchoring keeps the position the control has now.
    Measure(control);
  }

  void Realign() {
    if (applying_) return;
    // The setGeometry calls below send Move and Resize events to the children. While applying_ is
    // set, the filter does not remeasure them and Realign does not run again.
    applying_ = true;
    // Aligned children use up the free rectangle in children() order. In a 400×300 parent, an
    // alTop child 30 high gets (0,0,400,30) and the free area then starts at y 30; an alBottom
    // child 20 high then gets y 280.
    QRect free = parent_->rect();
    for (QObject* object : parent_->children()) {
      auto* w = qobject_cast<QWidget*>(object);
      if (!w || w->isWindow()) continue;
      QRect g = w->geometry();
      switch (Align(w)) {
        case alTop:
          g = {free.left(), free.top(), free.width(), g.height()};
          free.setTop(free.top() + g.height());
          break;
        case alBottom:
          g = {free.left(), free.bottom() + 1 - g.height(), free.width(), g.height()};
          free.setBottom(free.bottom() - g.height());
          break;
        case alLeft:
          g = {free.left(), free.top(), g.width(), free.height()};
          free.setLeft(free.left() + g.width());
          break;
        case alRight:
          g = {free.right() + 1 - g.width(), free.top(), g.width(), free.height()};
          free.setRight(free.right() - g.width());
          break;
        case alClient:
          // alClient takes what is left without shrinking it, so a later aligned sibling is laid
          // over part of the same area.
          g = free;
          break;
        case alNone:
        case alCustom:
          g = Anchored(w, g);
          break;
      }
      if (g != w->geometry()) w->setGeometry(g);
    }
    applying_ = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Resize && event->type() != QEvent::Move) return false;
    if (watched == parent_) {
      // Moving the parent leaves its children's layout unchanged, so only a resize realigns.
      if (event->type() == QEvent::Resize) Realign();
    } else if (!applying_ && watched->isWidgetType()) {
      // An aligned control resized from outside (by the designer, say)
      // changes what is left for its siblings.
      auto* control = static_cast<QWidget*>(watched);
      Measure(control);
      if (Align(control) != alNone && Align(control) != alCustom) Realign();
    }
    return false;
  }

 private:
  void Measure(QWidget* control) {
    const QRect g = control->geometry();
    // Stores the distance from the control's right and bottom edges to the parent's. A control at
    // x 300, 50 wide, in a 400-wide parent gets a right gap of 50.
    control->setProperty(kMarginsProperty,
                         QPoint(parent_->width() - (g.x() + g.width()), parent_->height() - (g.y() + g.height())));
  }

  QRect Anchored(QWidget* w, QRect g) const {
    const TAnchors a = Anchors(w);
    const QPoint gap = w->property(kMarginsProperty).toPoint();
    // The default anchors leave g as it is. With akRight alone, that gap of 50 puts the control's
    // left at 450 - 50 = 400 once the parent is 500 wide; with akLeft as well, the width stretches
    // instead.
    if (a & akRight) {
      const int right = parent_->width() - gap.x();
      if (a & akLeft)
        g.setWidth(right - g.x());
      else
        g.moveLeft(right - g.width());
    }
    if (a & akBottom) {
      const int bottom = parent_->height() - gap.y();
      if (a & akTop)
        g.setHeight(bottom - g.y());
      else
        g.moveTop(bottom - g.height());
    }
    return g;
  }

  QWidget* parent_;
  bool applying_ = false;
};

void Track(QWidget* control) {
  // A control without a parent widget has its property stored but is not laid out.
  if (QWidget* parent = control->parentWidget()) {
    Keeper* keeper = Keeper::Of(parent);
    keeper->Watch(control);
    keeper->Realign();
  }
}

}  // namespace

TAlign Align(const QWidget* control) {
  const QVariant v = control->property(kAlignProperty);
  // A control whose alignment was never set reads as alNone, the same as a stored value of 0.
  return v.isValid() ? static_cast<TAlign>(v.toInt()) : alNone;
}

void SetAlign(QWidget* control, TAlign align) {
  control->setProperty(kAlignProperty, static_cast<int>(align));
  Track(control);
}

TAnchors Anchors(const QWidget* control) {
  const QVariant v = control->property(kAnchorsProperty);
  return v.isValid() ? TAnchors::fromInt(v.toInt()) : kDefaultAnchors;
}

void SetAnchors(QWidget* control, TAnchors anchors) {
  control->setProperty(kAnchorsProperty, anchors.toInt());
  Track(control);
}

void Realign(QWidget* parent) {
  // A parent whose children were never given an alignment or anchors has no Keeper and is left
  // alone.
  if (Keeper* keeper = Keeper::Find(parent)) keeper->Realign();
}

}  // namespace alignment
