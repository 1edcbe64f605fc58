// Feeds arbitrary layout files to LoadLayout on a small form. Beyond crashes
// and sanitizer reports it checks that no control ends up with a size or a
// place a window system cannot take, and that the layout saves again.
#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdint>
#include <cstdlib>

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  App();
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("postini.ini"));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) abort();
    f.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  }
  QWidget form;
  form.setObjectName(QStringLiteral("Ftimer"));
  form.resize(165, 339);
  auto* panel = new QWidget(&form);
  panel->setObjectName(QStringLiteral("dxDockPanel1"));
  alignment::SetAlign(panel, alClient);
  for (const char* name : {"dxfClock1", "dxfTimer1", "AALabel1", "", "cxGroupBox1"}) {
    auto* w = new QWidget(panel);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(8, 8, 145, 33);
  }
  TdxfDesigner designer(&form);
  designer.SetIniFile(path);
  designer.LoadLayout();
  for (QWidget* w : form.findChildren<QWidget*>())
    if (!Sane(w) || alignment::Align(w) < alNone || alignment::Align(w) > alCustom) abort();
  if (!designer.SaveLayout()) abort();
  return 0;
}
