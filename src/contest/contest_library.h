#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "contest/contest_format.h"

// The formats the program ships and those in the user's formats folder.
namespace contest {

struct LoadedFormat {
  QString file;  // the path it was read from (":/formats/…" for a shipped one)
  Format format;
  bool shipped = false;
};

struct Library {
  std::vector<LoadedFormat> formats;  // the shipped ones first, then the user's by file name
  QStringList errors;                 // one for each file that could not be read
};

// Every format that loads; a damaged file is left out with its message.
Library LoadLibrary(const QString& userFolder);

// Reads a format file, or says why not.
ReadResult ReadFormatFile(const QString& path);

// Writes `format` to `path` in one save: the file is whole or as it was.
bool SaveFormatFile(const QString& path, const Format& format, QString& error);

// Copies a format file into the user's folder under a name of its own
// (never over another); the path it got, or an error. A format the same as
// one of `existing` is not added again: the error names that one.
bool ImportFormatFile(const QString& source, const QString& userFolder, QString& path, QString& error,
                      const std::vector<LoadedFormat>& existing = {});

// A free path in `userFolder` named from the format's name.
QString NewFormatPath(const QString& userFolder, const QString& name);

// Deletes the user's format file; a shipped format is refused (it can
// only be copied).
bool DeleteFormat(const LoadedFormat& format, QString& error);

}  // namespace contest
