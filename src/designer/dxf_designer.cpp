/*
 * Lets the user move and resize the controls of a form at run time, and saves or restores the
 * result in an INI file. TdxfDsCount registers every form that has a designer, together with an
 * active flag. One application-wide DesignerFilter forwards left-button presses, releases, mouse
 * moves and key presses to the newest designer while its registered form is the active window.
 * Press picks the control and resize zone under the mouse, Drag applies the offset to the geometry
 * recorded at the press, and Release puts the control back in its stacking place. Key moves the
 * picked control with the arrow keys and picks another with Tab; SaveLayout and LoadLayout store
 * geometry, alignment and stacking order per control name.
 */
#include "designer/dxf_designer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "designer/alignment.h"
#include "designer/design_outline.h"
#include "settings/ini_file.h"
#include "settings/window_limits.h"

using namespace Qt::StringLiterals;

namespace {

QList<QWidget*> ChildControls(const QWidget* parent) {
  QList<QWidget*> controls;
  // The outline overlay, separate windows and widgets marked kNotDesigned are never picked or
  // saved.
  for (QObject* child : parent->children())
    if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow() && !dynamic_cast<DesignOutline*>(child) &&
        !child->property(kNotDesigned).toBool())
      controls << static_cast<QWidget*>(child);
  return controls;
}

// The controls the keyboard moves, in the order Tab visits them: depth first,
// as the form holds them.
void MovableControls(const QWidget* parent, QList<QWidget*>& found) {
  for (QWidget* child : ChildControls(parent)) {
    // A hidden control is skipped together with everything inside it. An aligned control is left
    // out, but its children are still visited.
    if (child->isHidden()) continue;
    if (alignment::Align(child) == alNone) found << child;
    MovableControls(child, found);
  }
}

// The designers alive, newest last. The application-wide filter serves the
// newest, so it never reaches one that has been destroyed.
std::vector<TdxfDesigner*>& LiveDesigners() {
  static std::vector<TdxfDesigner*> designers;
  return designers;
}

// Sees each mouse event once, as it reaches a window from the system, and
// hands it to the newest designer while a designed form is active.
class DesignerFilter : public QObject {
 public:
  static DesignerFilter*& Installed() {
    static DesignerFilter* filter = nullptr;
    return filter;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) return Key(watched, static_cast<QKeyEvent*>(event));
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
      return false;
    if (!watched->isWindowType() || LiveDesigners().empty()) return false;
    QWidget* form = TdxfDsCount::Instance().FindActiveForm();
    // Nothing happens unless the active window is a registered form whose designer is switched on.
    if (!form || !TdxfDsCount::Instance().IsFormActive(form)) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint p = mouse->globalPosition().toPoint();
    TdxfDesigner* designer = LiveDesigners().back();
    // Only the left button picks and drops; other buttons pass through untouched. A move goes to
    // Drag only while a control is held.
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
      designer->Press(p);
    else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
      designer->Release();
    else if (type == QEvent::MouseMove)
      designer->DragControl() ? designer->Drag(p) : designer->Hover(p);
    return false;  // never consumed
  }

 private:
  // Keys reach the focused widget, or the window itself: either way once in
  // the active designed form.
  static bool Key(QObject* watched, QKeyEvent* key) {
    if (!watched->isWidgetType() || LiveDesigners().empty()) return false;
    QWidget* form = TdxfDsCount::Instance().FindActiveForm();
    if (!form || !TdxfDsCount::Instance().IsFormActive(form)) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget != form && !form->isAncestorOf(widget)) return false;
    if (widget != form && widget != QApplication::focusWidget()) return false;
    // Returning the designer's answer consumes the keys it used, so arrows and Tab do not also
    // reach the focused control.
    return LiveDesigners().back()->Key(key->key(), key->modifiers());
  }
};

}  // namespace

TdxfDsCount& TdxfDsCount::Instance() {
  static TdxfDsCount list;
  return list;
}

// Each form starts inactive until its designer calls SetActive(true).
void TdxfDsCount::AddForm(QWidget* form) { entries_.push_back({form, false}); }

void TdxfDsCount::RemoveForm(QWidget* form) {
  // Removes every entry for the form.
  std::erase_if(entries_, [form](const Entry& e) { return e.form == form; });
}

bool TdxfDsCount::HasForm(QWidget* form) const {
  return std::any_of(entries_.begin(), entries_.end(), [form](const Entry& e) { return e.form == form; });
}

void TdxfDsCount::SetFormActive(QWidget* form, bool value) {
  for (Entry& e : entries_)
    if (e.form == form) {
      e.active = value;
      return;
    }
}

bool TdxfDsCount::IsFormActive(QWidget* form) const {
  if (!form) return false;
  for (const Entry& e : entries_)
    if (e.form == form) return e.active;
  return false;
}

QWidget* TdxfDsCount::FindActiveForm() const {
  // Gives a form only when the active window is itself registered; any other active window gives
  // null.
  const QWidget* active = QApplication::activeWindow();
  for (const Entry& e : entries_)
    if (e.form == active) return e.form;
  return nullptr;
}

TdxfDesigner::TdxfDesigner(QWidget* owner) : QObject(owner), FForm(owner) {
  // The owner must be a top-level window with no designer yet; otherwise the constructor throws
  // before anything is registered.
  if (!owner || !owner->isWindow()) throw std::logic_error("TdxfDesigner must be placed onto a TForm instance");
  TdxfDsCount& forms = TdxfDsCount::Instance();
  if (forms.HasForm(owner)) throw std::logic_error("Form should have only a single TdxfDesigner");
  FOutline = new DesignOutline(owner);
  forms.AddForm(owner);
  LiveDesigners().push_back(this);
  // The filter is created with the first designer and shared by all later ones.
  if (!DesignerFilter::Installed()) {
    DesignerFilter::Installed() = new DesignerFilter;
    QCoreApplication::instance()->installEventFilter(DesignerFilter::Installed());
  }
}

TdxfDesigner::~TdxfDesigner() {
  TdxfDsCount::Instance().RemoveForm(FForm);
  std::erase(LiveDesigners(), this);
  // When the last form is unregistered the filter goes too, and the next designer installs a new
  // one.
  if (TdxfDsCount::Instance().Empty() && DesignerFilter::Installed()) {
    delete DesignerFilter::Installed();  // removes itself from the application
    DesignerFilter::Installed() = nullptr;
  }
}

void TdxfDesigner::SetActive(bool value) {
  FActive = value;
  if (!value) {
    // Switching off ends any drag in progress and clears the pick and the outline, so nothing
    // stays selected.
    Release();
    FPicked = nullptr;
    FOutline->Show(nullptr, false);
  }
  TdxfDsCount::Instance().SetFormActive(FForm, value);
}

bool TdxfDesigner::Editable(const QWidget* control) const {
  // An empty list allows every control; otherwise object names are matched case-insensitively.
  return FEditingControls.isEmpty() || FEditingControls.contains(control->objectName(), Qt::CaseInsensitive);
}

TdxfDesigner::Target TdxfDesigner::FindTarget(QPoint p) const {
  // widgetAt gives the deepest widget under the point. A direct child of it that contains the
  // point is preferred; if none does, that widget itself is the target.
  QWidget* win = QApplication::widgetAt(p);
  if (!win) return {};
  Target t{win, dzMove};
  const QPoint inWin = win->mapFromGlobal(p);
  for (QWidget* child : ChildControls(win)) {
    if (child->geometry().contains(inWin)) {
      t.control = child;
      break;
    }
  }
  const QPoint q = t.control->mapFromGlobal(p);
  const int w = t.control->width(), h = t.control->height();
  struct Edge {
    TDragZone zone;
    int left, top, right, bottom;
  };
  // Five-pixel strips along the border choose a resize zone. For a 100×40 control, the point (97,
  // 20) falls in dzRight and (50, 20) stays dzMove.
  const Edge edges[] = {
      {dzTopLeft, 0, 0, 5, 5},
      {dzTop, 5, 0, w - 5, 5},
      {dzTopRight, w - 5, 0, w, 5},
      {dzRight, w - 5, 5, w, h - 5},
      {dzBottomRight, w - 5, h - 5, w, h},
      {dzBottom, 5, h - 5, w - 5, h},
      {dzBottomLeft, 0, h - 5, 5, h},
      {dzLeft, 0, 5, 5, h - 5},
  };
  for (const Edge& e : edges)
    if (e.left <= q.x() && q.x() < e.right && e.top <= q.y() && q.y() < e.bottom) t.zone = e.zone;
  const TAnchors all = TAnchors(akLeft) | akTop | akRight | akBottom;
  // Client-aligned and fully anchored controls can only be moved, never resized from an edge.
  if (alignment::Align(t.control) == alClient || alignment::Anchors(t.control) == all) t.zone = dzMove;
  return t;
}

void TdxfDesigner::SetZoneCursor(QWidget* control, TDragZone zone) {
  if (!control) return;
  switch (zone) {
    case dzTopLeft:
    case dzBottomRight:
      control->setCursor(Qt::SizeFDiagCursor);
      break;
    case dzTop:
    case dzBottom:
      control->setCursor(Qt::SizeVerCursor);
      break;
    case dzTopRight:
    case dzBottomLeft:
      control->setCursor(Qt::SizeBDiagCursor);
      break;
    case dzRight:
    case dzLeft:
      control->setCursor(Qt::SizeHorCursor);
      break;
    case dzMove:
    case dzNone:
      control->unsetCursor();
      break;
  }
}

void TdxfDesigner::Press(QPoint p) {
  FZone = dzMove;
  const Target t = FindTarget(p);
  FDragControl = t.control;
  FZone = t.zone;
  if (!t.control) return;
  if (!Editable(t.control)) {
    // A control outside the editing list is not held, so the mouse moves that follow only hover.
    FDragControl = nullptr;
    return;
  }
  FDragStart = p;
  FStart = t.control->geometry();
  // Only unaligned controls become the keyboard's pick.
  if (alignment::Align(t.control) == alNone) FPicked = t.control;
  // Drawn above the others while it moves; its place in the stacking, which
  // the layout file keeps, comes back at the release. Aligned controls are
  // laid out in that order, so they stay where they are in it.
  if (alignment::Align(t.control) == alNone) {
    const QList<QWidget*> siblings = ChildControls(t.control->parentWidget());
    const qsizetype at = siblings.indexOf(t.control);
    // Remembers the sibling just above the control. With children stacked bottom to top as A, B,
    // C, pressing A records B; raise puts A on top, and Release's stackUnder(B) restores A, B, C.
    FStackedUnder = at + 1 < siblings.size() ? siblings[at + 1] : nullptr;
    t.control->raise();
  }
  ShowOutline(t);
}

void TdxfDesigner::Drag(QPoint p) {
  QWidget* c = FDragControl;
  if (!c) return;
  // Offsets are taken from the press point and applied to the geometry saved then, so each move is
  // computed afresh from the start rather than added up.
  const int dx = p.x() - FDragStart.x(), dy = p.y() - FDragStart.y();
  const int L0 = FStart.x(), T0 = FStart.y(), W0 = FStart.width(), H0 = FStart.height();
  int left = c->x(), top = c->y(), width = c->width(), height = c->height();
  switch (FZone) {
    case dzMove:
      // Aligned controls keep their position, which their alignment sets.
      if (alignment::Align(c) == alNone) left = L0 + dx, top = T0 + dy;
      break;
    case dzTopLeft:
      // Dragging a left or top edge moves that edge and changes the size by the opposite amount,
      // keeping the right or bottom edge fixed: dx = 7 on dzLeft gives left L0 + 7 and width W0 -
      // 7.
      left = L0 + dx, top = T0 + dy, width = W0 - dx, height = H0 - dy;
      break;
    case dzTop:
      top = T0 + dy, height = H0 - dy;
      break;
    case dzTopRight:
      top = T0 + dy, width = W0 + dx, height = H0 - dy;
      break;
    case dzRight:
      width = W0 + dx;
      break;
    case dzBottomRight:
      width = W0 + dx, height = H0 + dy;
      break;
    case dzBottom:
      height = H0 + dy;
      break;
    case dzBottomLeft:
      left = L0 + dx, width = W0 - dx, height = H0 + dy;
      break;
    case dzLeft:
      left = L0 + dx, width = W0 - dx;
      break;
    case dzNone:
      break;
  }
  const int s = FStepToGrid;
  // Moves snap the position, and resizes snap the size, to a multiple of the grid step by integer
  // division: with a step of 8, 21 becomes 16.
  if (FZone == dzMove) {
    left = left / s * s;
    top = top / s * s;
  } else {
    width = width / s * s;
    height = height / s * s;
  }
  // No drag makes a control smaller than 10 by 10 pixels.
  width = std::max(width, 10);
  height = std::max(height, 10);
  // Left, top, width, height, each on its own.
  c->move(left, c->y());
  c->move(c->x(), top);
  c->resize(width, c->height());
  c->resize(c->width(), height);
  FOutline->update();
}

void TdxfDesigner::ShowOutline(const Target& t) {
  // The background and other elements that fill their parent neither move
  // nor resize: they get no outline.
  const bool shown = t.control && Editable(t.control) && alignment::Align(t.control) != alClient;
  const TAnchors all = TAnchors(akLeft) | akTop | akRight | akBottom;
  // Handles appear only on unaligned controls that are not anchored on all four sides; other
  // editable controls get just the frame.
  FOutline->Show(shown ? t.control : nullptr,
                 shown && alignment::Align(t.control) == alNone && alignment::Anchors(t.control) != all);
}

void TdxfDesigner::Hover(QPoint p) {
  const Target t = FindTarget(p);
  ShowOutline(t);
  // Cursor changes apply only to editable controls. The previously hovered control gets its cursor
  // back when another control takes its place.
  if (!t.control || !Editable(t.control)) return;
  SetZoneCursor(t.control, t.zone);
  if (FHoverControl != t.control) {
    SetZoneCursor(FHoverControl, dzNone);
    FHoverControl = t.control;
  }
}

bool TdxfDesigner::Key(int key, Qt::KeyboardModifiers modifiers) {
  // Keys are left alone while designing is off or a mouse drag is in progress.
  if (!FActive || FDragControl) return false;
  QList<QWidget*> movable;
  MovableControls(FForm, movable);
  movable.removeIf([this](const QWidget* c) { return !Editable(c); });
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    // Tab is consumed even with nothing to pick, so focus does not move between controls while
    // designing.
    if (movable.isEmpty()) return true;
    const qsizetype at = movable.indexOf(FPicked);
    const bool back = key == Qt::Key_Backtab || modifiers.testFlag(Qt::ShiftModifier);
    const qsizetype count = movable.size();
    // With no pick, Tab starts at the first control and Backtab at the last. Otherwise the index
    // wraps: with 4 controls, going back from index 0 gives (0 + 3) % 4 = 3.
    const qsizetype next = at < 0 ? (back ? count - 1 : 0) : (at + (back ? count - 1 : 1)) % count;
    FPicked = movable[next];
    ShowOutline({FPicked, dzMove});
    return true;
  }
  // Shift makes each arrow press move by 10 pixels instead of 1.
  const int step = modifiers.testFlag(Qt::ShiftModifier) ? 10 : 1;
  QPoint by;
  switch (key) {
    case Qt::Key_Left:
      by = {-step, 0};
      break;
    case Qt::Key_Right:
      by = {step, 0};
      break;
    case Qt::Key_Up:
      by = {0, -step};
      break;
    case Qt::Key_Down:
      by = {0, step};
      break;
    default:
      // Any other key passes through to the form.
      return false;
  }
  // An arrow is still consumed when the pick is not movable, for example when the picked control
  // has since been hidden.
  if (!FPicked || !movable.contains(FPicked)) return true;
  FPicked->move(FPicked->pos() + by);
  FOutline->update();
  return true;
}

void TdxfDesigner::Release() {
  SetZoneCursor(FDragControl, dzNone);
  // The stacking is restored only if the remembered sibling still shares the control's parent.
  if (FDragControl && FStackedUnder && FStackedUnder->parentWidget() == FDragControl->parentWidget())
    FDragControl->stackUnder(FStackedUnder);
  FOutline->update();
  FDragControl = nullptr;
  FStackedUnder = nullptr;
}

bool TdxfDesigner::SaveLayout() {
  ::IniFile ini(FIniFile);
  const QString section = FForm->objectName();
  // Keys are the control's object name plus a suffix, all in the section named after the form.
  // TabOrder is the index among siblings plus a base that grows by 1000 per level: a top-level
  // child at index 2 stores 2, and the first child of any top-level control stores 1000.
  std::function<bool(QWidget*, int)> writeControls = [&](QWidget* parent, int base) {
    const QList<QWidget*> children = ChildControls(parent);
    for (int i = 0; i < children.size(); ++i) {
      QWidget* c = children[i];
      const QString name = c->objectName();
      const std::pair<const char16_t*, int> values[] = {
          {u".Left", c->x()},
          {u".Top", c->y()},
          {u".Width", c->width()},
          {u".Height", c->height()},
          {u".Align", alignment::Align(c)},
          {u".TabOrder", base + i},
      };
      for (auto [suffix, value] : values)
        if (!ini.WriteInteger(section, name + QString::fromUtf16(suffix), value)) {
          FError = ini.Error();
          return false;
        }
      if (!writeControls(c, base + 1000)) return false;
    }
    return true;
  };
  if (!writeControls(FForm, 0)) return false;
  // FAlsoWrite, when set, adds its own values to the same file before it is saved. Its failure
  // also aborts the save.
  if (FAlsoWrite && !FAlsoWrite(ini)) {
    FError = ini.Error();
    return false;
  }
  if (ini.Save()) return true;
  FError = ini.Error();
  return false;
}

bool TdxfDesigner::LoadLayout() { return LoadLayout(::IniFile(FIniFile)); }

bool TdxfDesigner::LoadLayout(const ::IniFile& ini) {
  // A file that could not be read leaves every control as it is.
  if (!ini.ReadError().isEmpty()) {
    FError = ini.ReadError();
    return false;
  }
  const QString section = FForm->objectName();
  std::vector<TOrderInfo> order;
  // Coordinates beyond kCoordinateLimit in either direction are ignored, and sizes must also be
  // non-negative.
  auto inRange = [](int v) { return v >= -kCoordinateLimit && v <= kCoordinateLimit; };
  std::function<void(QWidget*)> readControls = [&](QWidget* parent) {
    for (QWidget* c : ChildControls(parent)) {
      if (Editable(c)) {
        const QString name = c->objectName();
        // Each missing key reads as the control's current value, so a partial file changes only
        // what it names.
        auto read = [&](const char16_t* suffix, int current) {
          return ini.ReadInteger(section, name + QString::fromUtf16(suffix), current);
        };
        // Values a window system cannot take are ignored, not applied.
        const int align = read(u".Align", alignment::Align(c));
        // Only a valid alignment that differs from the current one is set, because SetAlign also
        // tracks the control and realigns its parent.
        if (align >= alNone && align <= alCustom && align != alignment::Align(c))
          alignment::SetAlign(c, static_cast<TAlign>(align));
        const int left = read(u".Left", c->x());
        if (inRange(left)) c->move(left, c->y());
        const int top = read(u".Top", c->y());
        if (inRange(top)) c->move(c->x(), top);
        const int width = read(u".Width", c->width());
        if (width >= 0 && width <= kCoordinateLimit) c->resize(width, c->height());
        const int height = read(u".Height", c->height());
        if (height >= 0 && height <= kCoordinateLimit) c->resize(c->width(), height);
        // Controls outside the editing list keep their geometry and are left out of the ordering,
        // but their children are still read.
        order.push_back({c, read(u".TabOrder", 0)});
      }
      readControls(c);
    }
    // Once a parent's children are placed, its aligned and anchored children are laid out again
    // for the sizes just read.
    alignment::Realign(parent);
  };
  readControls(FForm);
  // Raised from the lowest order up; equal orders keep the order they were read in.
  std::stable_sort(order.begin(), order.end(),
                   [](const TOrderInfo& a, const TOrderInfo& b) { return a.Order < b.Order; });
  // Each raise puts a control on top of its siblings, so the highest stored order ends up topmost.
  // Controls under different parents do not affect each other, since raise only reorders within
  // one parent.
  for (const TOrderInfo& info : order)
    if (info.Control) info.Control->raise();
  // Returns true even when the file holds no keys for this form.
  return true;
}
