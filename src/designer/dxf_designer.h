#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "settings/ini_file.h"

// The part of a control under the mouse.
enum TDragZone { dzMove, dzTopLeft, dzTop, dzTopRight, dzRight, dzBottomRight, dzBottom, dzBottomLeft, dzLeft, dzNone };

// The designed forms of the process, each with whether its designer is on.
class TdxfDsCount {
 public:
  static TdxfDsCount& Instance();

  void AddForm(QWidget* form);
  void RemoveForm(QWidget* form);
  bool HasForm(QWidget* form) const;
  void SetFormActive(QWidget* form, bool value);
  bool IsFormActive(QWidget* form) const;
  bool Empty() const { return entries_.empty(); }
  // The first designed form that is the application's active window.
  QWidget* FindActiveForm() const;

 private:
  struct Entry {
    QWidget* form;
    bool active;
  };
  std::vector<Entry> entries_;
};

// One pending stacking step of a load.
struct TOrderInfo {
  QPointer<QWidget> Control;
  int Order = 0;
};

class DesignOutline;

// Lets the user move and resize the controls of its form with the left mouse
// button while Active, and keeps their layout in an INI file. The control
// under the mouse is outlined with its resize handles, the cursor shows the
// zone, and a dragged control is drawn above the others. It watches
// the mouse through an application-wide event filter and never consumes an
// event, so the controls still get their own input.
// A widget over the form that is no part of its layout (the operator's
// banner): the designer neither keeps, places nor moves it.
inline constexpr char kNotDesigned[] = "jsqNotDesigned";

class TdxfDesigner : public QObject {
  Q_OBJECT

 public:
  // Fails with std::logic_error when the owner is not a window, or when the
  // window has a designer already.
  explicit TdxfDesigner(QWidget* owner);
  ~TdxfDesigner() override;

  bool Active() const { return FActive; }
  void SetActive(bool value);
  int StepToGrid() const { return FStepToGrid; }
  void SetStepToGrid(int value) { FStepToGrid = value <= 0 ? 1 : value; }
  QString IniFile() const { return FIniFile; }
  void SetIniFile(const QString& path) { FIniFile = path; }
  QStringList EditingControls() const { return FEditingControls; }
  void SetEditingControls(const QStringList& names) { FEditingControls = names; }

  // What else the layout file keeps, written by each save into the file
  // before it is saved; false when a write fails.
  void SetAlsoWrite(std::function<bool(::IniFile&)> write) { FAlsoWrite = std::move(write); }

  // Writes the bounds, alignment and stacking of every control of the form,
  // and what SetAlsoWrite gave, in one save of the file: false when it fails (Error() says why), and then
  // the file is as it was.
  [[nodiscard]] bool SaveLayout();
  // Applies what the file holds to the editable controls; bad data is ignored.
  // False when the file could not be read (Error() says why): nothing changes.
  bool LoadLayout();
  // The same from the file's content read already.
  bool LoadLayout(const ::IniFile& ini);
  const QString& Error() const { return FError; }

  QWidget* DragControl() const { return FDragControl; }
  const DesignOutline& Outline() const { return *FOutline; }

  // The mouse input the application-wide filter passes on.
  void Press(QPoint p);
  void Drag(QPoint p);
  void Hover(QPoint p);
  void Release();
  // The keyboard's way to the same: Tab and Shift+Tab pick the next or
  // previous movable control (outlined), the arrow keys move it by a pixel,
  // with Shift by ten. True when the key was the designer's.
  bool Key(int key, Qt::KeyboardModifiers modifiers);
  QWidget* Picked() const { return FPicked; }

 private:
  struct Target {
    QWidget* control = nullptr;
    TDragZone zone = dzMove;
  };
  Target FindTarget(QPoint p) const;
  bool Editable(const QWidget* control) const;
  static void SetZoneCursor(QWidget* control, TDragZone zone);
  void ShowOutline(const Target& t);

  bool FActive = false;
  QString FIniFile;
  QWidget* FForm;
  int FStepToGrid = 1;
  QPoint FDragStart;
  QRect FStart;
  QPointer<QWidget> FDragControl;
  QPointer<QWidget> FHoverControl;
  QPointer<QWidget> FStackedUnder;
  QPointer<QWidget>
      FPicked;  // the control the arrow keys move  // the dragged control's upper neighbour before the drag
  DesignOutline* FOutline;
  TDragZone FZone = dzMove;
  QStringList FEditingControls;
  QString FError;
  std::function<bool(::IniFile&)> FAlsoWrite;
};
