#include "desktop/frame_placement.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "desktop/window_manager.h"

namespace frame_placement {

namespace {

void Apply(QWidget& window, const Placement& where, const QMargins& frame) {
  const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  const QRect outer = where(window.size() + frameSize);
  // Through the client's rectangle: Qt learns of a window manager's frame
  // only some time after it is there, and moving by the frame's corner
  // would put the client, not the frame, at the corner meanwhile.
  window.setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), outer.size() - frameSize));
}

// Holds a placement until the window has its frame and its normal state.
class Pending : public QObject {
 public:
  // With `oldFrame`, the placement waits for the frame to differ from it.
  Pending(QWidget& window, Placement where, std::optional<QMargins> oldFrame = {})
      : QObject(&window), window_(window), where_(std::move(where)), oldFrame_(oldFrame) {
    window.installEventFilter(this);
    WatchNativeWindow();
    window_manager::ReportFrameChanges();
  }

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        WatchNativeWindow();
        [[fallthrough]];
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowStateChange:
      case QEvent::Expose:  // a framed window is mapped, and so exposed, without moving
        break;
      default:
        if (event->type() != window_manager::FrameOrStateChanged()) return false;
    }
    if (done_ || !window_manager::InNormalState(window_)) return false;
    const std::optional<QMargins> frame = window_manager::FrameExtents(window_);
    if (!frame || (oldFrame_ && *frame == *oldFrame_)) return false;
    done_ = true;  // the placement below sends events of its own
    Apply(window_, where_, *frame);
    deleteLater();
    return false;
  }

 private:
  void WatchNativeWindow() {
    if (QWindow* handle = window_.windowHandle(); handle && !watched_) {
      watched_ = handle;
      handle->installEventFilter(this);
    }
  }

  QWidget& window_;
  QPointer<QWindow> watched_;
  Placement where_;
  std::optional<QMargins> oldFrame_;
  bool done_ = false;
};

}  // namespace

namespace {

// A newer placement replaces one still waiting.
void DropPending(QWidget& window) {
  for (QObject* child : window.children())
    if (auto* pending = dynamic_cast<Pending*>(child)) delete pending;  // its filters go with it
}

}  // namespace

QRect OuterGeometry(const QWidget& window) {
  return window.geometry().marginsAdded(window_manager::FrameExtents(window).value_or(QMargins()));
}

void PlaceAcross(QWidget& window, const std::function<void()>& change, Placement where) {
  const std::optional<QMargins> frame = window_manager::FrameExtents(window);
  DropPending(window);
  change();
  if (!window_manager::Running() || !frame) {
    // No frame to wait for: none at all, or one still to come, which Place
    // waits for.
    Place(window, std::move(where));
    return;
  }
  new Pending(window, std::move(where), frame);
}

void Place(QWidget& window, Placement where) {
  DropPending(window);
  const std::optional<QMargins> frame = window_manager::FrameExtents(window);
  if (window_manager::InNormalState(window)) Apply(window, where, frame.value_or(QMargins()));
  if (!frame || !window_manager::InNormalState(window)) new Pending(window, std::move(where));
}

Placement At(QPoint topLeft) {
  return [topLeft](QSize outerSize) { return QRect(topLeft, outerSize); };
}

Placement On(QRect outer) {
  return [outer](QSize) { return outer; };
}

Placement BottomRightOf(QRect screen) {
  return [screen](QSize outerSize) {
    return QRect(QPoint(screen.right() + 1 - outerSize.width(), screen.bottom() + 1 - outerSize.height()), outerSize);
  };
}

Placement CentredOnClearOf(QRect on, QRect clear, QRect screen) {
  return [on, clear, screen](QSize outerSize) {
    auto inside = [&](QRect r) {
      r.moveLeft(std::clamp(r.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - r.width())));
      r.moveTop(std::clamp(r.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - r.height())));
      return r;
    };
    QRect centred(QPoint(), outerSize);
    centred.moveCenter(on.center());
    centred = inside(centred);
    if (!centred.intersects(clear)) return centred;
    // Beside the window to keep clear of, on each of its four sides.
    QRect best = centred;
    int bestDistance = -1;
    for (QRect beside : {centred.translated(clear.left() - 1 - centred.right(), 0),
                         centred.translated(clear.right() + 1 - centred.left(), 0),
                         centred.translated(0, clear.top() - 1 - centred.bottom()),
                         centred.translated(0, clear.bottom() + 1 - centred.top())}) {
      beside = inside(beside);
      const int distance = (beside.center() - centred.center()).manhattanLength();
      if (!beside.intersects(clear) && (bestDistance < 0 || distance < bestDistance)) {
        best = beside;
        bestDistance = distance;
      }
    }
    return best;
  };
}

namespace {

class OnShow : public QObject {
 public:
  OnShow(QWidget& window, std::function<Placement()> where) : QObject(&window), where_(std::move(where)) {
    window.installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto& window = *static_cast<QWidget*>(watched);
    // At its size: a layout not yet run would leave it to grow from the
    // corner it was placed by.
    if (QLayout* layout = window.layout()) layout->activate();
    Place(window, where_());
    return false;
  }

 private:
  std::function<Placement()> where_;
};

}  // namespace

void PlaceWhenShown(QWidget& window, std::function<Placement()> where) { new OnShow(window, std::move(where)); }

Placement CentredIn(QRect screen) {
  return [screen](QSize outerSize) {
    const QSize free = screen.size() - outerSize;
    return QRect(screen.topLeft() + QPoint(free.width() / 2, free.height() / 2), outerSize);
  };
}

}  // namespace frame_placement
