/*
 * Runs the whole program in a test, inside a temporary program folder of its own. The constructor
 * copies the shipped sound files into that folder's sound subfolder, sends error boxes to the
 * errors list and sets the fake clock to 9:00:00. Start then creates and runs the Program on that
 * folder and clock. The timer, panel and setup accessors reach the program's windows, so they need
 * Start first.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "app/program.h"
#include "fakes.h"
#include "ui/error_box.h"

// The whole program, offscreen, on a fake clock, in a program folder of its
// own with the default sounds; errors are recorded instead of shown.
class ProgramFixture : public testing::Test {
 protected:
  ProgramFixture() {
    QDir().mkpath(dir.filePath(QStringLiteral("sound")));
    for (const QString& name : QDir(QStringLiteral(JSQ_PROGRAM_DIR "/sound")).entryList(QDir::Files))
      QFile::copy(QStringLiteral(JSQ_PROGRAM_DIR "/sound/") + name, dir.filePath(QStringLiteral("sound/") + name));
    error_box::SetHandler([this](const QString& text) { errors.push_back(text.toStdString()); });
    clock.Set(9, 0, 0);
  }
  // Clears the handler, so that a later test's errors are not pushed into the vector of this
  // destroyed fixture.
  ~ProgramFixture() override { error_box::SetHandler({}); }

  void Start(InterfaceLanguage language = InterfaceLanguage::Chinese) {
    program = std::make_unique<Program>(dir.path(), &clock, language);
    program->Run();
  }
  void Put(const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Get(const char* name) {
    QFile f(dir.filePath(QString::fromUtf8(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  TFtimer& timer() { return program->Ftimer(); }
  TFmain& panel() { return program->Fmain(); }
  TFsetup& setup() { return program->Fsetup(); }

  FakeClock clock;
  QTemporaryDir dir;
  // Declared after clock and dir, so the program is destroyed before the clock it points to and
  // before the folder it runs in.
  std::unique_ptr<Program> program;
  std::vector<std::string> errors;
};
