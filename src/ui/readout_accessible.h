#pragma once

#include <QString>

class TdxfTimer;

// What a screen reader finds of a read-out, which is drawn rather than made
// of text widgets: its name with the phase the turn is in, and its time as
// a value (the seconds it shows) read whenever asked. Only a change of phase
// is announced, never each second.
namespace readout_accessible {

// Makes read-outs known to Qt's accessibility; once per process is enough.
void Install();
// Names the read-out `name`, with the phase (none while the turn runs as
// usual) after it; a change is announced.
void ShowPhase(TdxfTimer& readout, const QString& name, const QString& phase);

}  // namespace readout_accessible
