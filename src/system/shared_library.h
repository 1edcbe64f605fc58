#pragma once

#include <QString>
#include <atomic>
#include <span>
#include <vector>

// A shared library opened when it is first needed rather than linked: a
// linked library is loaded, with every library it brings, before the first
// window can show, though most are needed minutes later or never.
class SharedLibrary {
 public:
  // Opens `files` in turn, each kept open for the program's life. False,
  // with Error() saying why in the user's words, when one cannot be opened.
  bool Open(std::span<const char* const> files, const QString& what);

  // Sets `function` to the function `name` of the opened files. False, with
  // Error() naming it, when none has it.
  template <typename Function>
  bool Find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(Symbol(name));
    return function != nullptr;
  }

  const QString& Error() const { return error_; }

 private:
  void* Symbol(const char* name);

  std::vector<void*> handles_;
  QString what_;
  QString error_;
};

// For a list of functions given as an X macro: `true LIST(JSQ_FIND_IN)`
// finds each in `library`, stopping at the first missing.
#define JSQ_FIND_IN(name) &&library.Find(name, #name)

// The base of a set of functions from a library opened on first use (the
// derived set gives kFiles, What() and FindIn(SharedLibrary&)): Open() opens
// the files the first time and gives the same answer every time after;
// IfOpen() gives the functions only once Open() has opened them, and opens
// nothing (what was never opened needs no release).
template <typename Functions>
class OpenedOnUse {
 public:
  static const Functions* Open(QString& error) {
    struct Opening {
      Functions functions;
      bool open = false;
      QString error;
    };
    static const Opening opening = [] {
      Opening o;
      SharedLibrary library;
      o.open = library.Open(Functions::kFiles, Functions::What()) && o.functions.FindIn(library);
      o.error = library.Error();
      return o;
    }();
    if (!opening.open) error = opening.error;
    if (opening.open) opened_ = &opening.functions;
    return opened_;
  }
  static const Functions* IfOpen() { return opened_; }

 private:
  // Read from the sound's closing thread too.
  static inline std::atomic<const Functions*> opened_ = nullptr;
};
