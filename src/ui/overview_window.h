#pragma once

#include <QWidget>
#include <functional>
#include <map>

class Director;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QGridLayout;
class QFrame;

// "赛事总览": a tile per hall from the director's model, the latest
// estimated end first, repainted once a second at most and only where a
// hall changed; the halls' list typed by hand; the tournament countdown and
// the message to every hall.
class OverviewWindow : public QWidget {
  Q_OBJECT

 public:
  // `now`: the wall clock, ms since the epoch; `listChanged`: the list typed
  // was applied (to be kept in the settings).
  OverviewWindow(Director& director, std::function<qint64()> now, std::function<void(const QString&)> listChanged,
                 QWidget* parent = nullptr);
  void SetList(const QString& list);
  // Said once, above the tiles: how halls are found.
  void SetDiscovery(const QString& text);
  // Shows what changed in the model.
  void Refresh();

 private:
  struct Tile {
    QFrame* frame;
    QLabel *name, *segment, *readout, *state, *end;
  };
  Tile& TileFor(const QString& key);
  void Fill(Tile& tile, const QString& key);
  void ApplyList();

  Director& director_;
  std::function<qint64()> now_;
  std::function<void(const QString&)> listChanged_;
  QLabel* summary_;
  QLabel* discovery_;
  QPlainTextEdit* list_;
  QLabel* listErrors_;
  QLineEdit* countdownText_;
  QSpinBox* minutes_;
  QLineEdit* message_;
  QLabel* keyNote_;
  QList<QPushButton*> sending_;
  QGridLayout* grid_;
  std::map<QString, Tile> tiles_;
  QStringList order_;
};
