/*
 * Opens a list of shared libraries with dlopen and finds functions by name across them, keeping
 * the first error as a message for the user.
 */
#include "system/shared_library.h"

#include <dlfcn.h>

#include <QCoreApplication>

bool SharedLibrary::Open(std::span<const char* const> files, const QString& what) {
  what_ = what;
  for (const char* file : files) {
    // RTLD_NOW resolves every symbol now, so a missing dependency fails here and not at a first
    // call.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      error_ =
          QCoreApplication::translate("SharedLibrary", "%1无法加载：%2").arg(what, QString::fromLocal8Bit(dlerror()));
      return false;
    }
    handles_.push_back(handle);
  }
  return true;
}

void* SharedLibrary::Symbol(const char* name) {
  for (void* handle : handles_)
    if (void* found = dlsym(handle, name)) return found;
  // The first error is kept, so an earlier failure is not overwritten.
  if (error_.isEmpty())
    error_ = QCoreApplication::translate("SharedLibrary", "%1缺少 %2").arg(what_, QLatin1String(name));
  return nullptr;
}
