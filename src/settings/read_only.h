#pragma once

#include <QFileInfo>

// A file or folder that nobody may write to is read-only even to the
// superuser, as the read-only attribute is on the system the settings format
// comes from: the mode bits decide, not the system's "may I write", which
// says yes to root.
inline bool MarkedReadOnly(const QFileInfo& info) {
  const auto writable = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  return !(info.permissions() & writable);
}
