// Feeds arbitrary layout files to LoadLayout on a small form. Beyond crashes
// and sanitizer reports it checks that no control ends up with a size or a
// place a window system cannot take, and that the layout saves again.
#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "designer/alignment.h"
#include "designer/dxf_designer.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "layout_fuzzer";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

bool Sane(const QWidget* w) {
  const QRect g = w->geometry();
  return g.width() >= 0 && g.height() >= 0 && std::abs(g.x()) <= 32767 && std::abs(g.y()) <= 32767 &&
         g.width() <= 32767 && g.height() <= 32767;
}

}  // namespace

// The form is made once and put back to its first layout before each input:
// making widgets costs more than the layout code under test.
struct Form {
  Form() {
    form.setObjectName(QStringLiteral("Ftimer"));
    panel = new QWidget(&form);
    panel->setObjectName(QStringLiteral("dxDockPanel1"));
    for (const char* name : {"dxfClock1", "dxfTimer1", "AALabel1", "", "cxGroupBox1"}) {
      auto* w = new QWidget(panel);
      w->setObjectName(QString::fromLatin1(name));
      controls.push_back(w);
    }
  }
  void Reset() {
    alignment::SetAlign(panel, alNone);
    form.resize(165, 339);
    panel->setGeometry(0, 0, 165, 339);
    alignment::SetAlign(panel, alClient);
    for (QWidget* w : controls) {
      alignment::SetAlign(w, alNone);
      w->setGeometry(8, 8, 145, 33);
    }
  }
  QWidget form;
  QWidget* panel;
  std::vector<QWidget*> controls;
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  App();
  // In memory: a save syncs its file, which on a disk takes milliseconds.
  static QTemporaryDir dir(QStringLiteral("/dev/shm/jsq-layout-fuzz-XXXXXX"));
  const QString path = dir.filePath(QStringLiteral("postini.ini"));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) abort();
    f.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  }
  static Form form;
  form.Reset();
  static TdxfDesigner designer(&form.form);
  designer.SetIniFile(path);
  (void)designer.LoadLayout();
  for (QWidget* w : form.form.findChildren<QWidget*>())
    if (!Sane(w) || alignment::Align(w) < alNone || alignment::Align(w) > alCustom) abort();
  if (!designer.SaveLayout()) abort();
  return 0;
}
