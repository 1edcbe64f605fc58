#pragma once

#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

// Alignment and anchors of a control, as the layout file stores them, and
// the helper that keeps them when the parent is resized: aligned controls
// take the edges of what is left of the parent's client area, in child
// order; anchored controls keep their distances to the anchored edges.
enum TAlign { alNone = 0, alTop = 1, alBottom = 2, alLeft = 3, alRight = 4, alClient = 5, alCustom = 6 };

enum TAnchorKind { akLeft = 0x1, akTop = 0x2, akRight = 0x4, akBottom = 0x8 };
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnchors)

namespace alignment {

inline constexpr TAnchors kDefaultAnchors = TAnchors(akLeft) | akTop;

TAlign Align(const QWidget* control);
void SetAlign(QWidget* control, TAlign align);
TAnchors Anchors(const QWidget* control);
void SetAnchors(QWidget* control, TAnchors anchors);

// Lays out the children of `parent` by their alignment and anchors now, if
// any of them has an alignment or anchors set.
void Realign(QWidget* parent);

}  // namespace alignment
