#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <functional>

// A file replaced whole or not at all: written to a temporary file beside it,
// synced, renamed over it, the folder synced. A full disk or a failed write
// leaves the old file as it was (a save through QSaveFile can report success
// with an empty file when the disk is full).
namespace whole_file {

// The temporary files of a save are named <file><kTemporaryInfix><random>.
inline constexpr const char* kTemporaryInfix = ".jsq-save-";

// The steps of a save, in order.
enum class Step { TemporaryWritten, TemporarySynced, Renamed, FolderSynced };

struct Outcome {
  bool done = false;
  QString error;  // why not; empty when `proceed` stopped it
};

// Replaces `target` with `data`, the new file with `permissions`. `proceed`
// is asked after each step: false stands for the program being killed there
// (tests use it), and the save stops with nothing cleaned up.
Outcome Replace(const QString& target, const QByteArray& data, QFileDevice::Permissions permissions,
                const std::function<bool(Step)>& proceed = {});

}  // namespace whole_file
