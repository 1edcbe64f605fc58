#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "settings/ini_file.h"

namespace {

// A layout file as the program writes it: one section, 108 keys.
QByteArray LayoutFile() {
  QByteArray data = "[Ftimer]\r\n";
  for (int control = 0; control < 18; ++control)
    for (const char* suffix : {".Left", ".Top", ".Width", ".Height", ".Align", ".TabOrder"})
      data += "control" + QByteArray::number(control) + suffix + '=' + QByteArray::number(control * 7) + "\r\n";
  return data;
}

// The start-up's reads of every layout key from the file in memory.
void BM_ReadEveryLayoutKey(benchmark::State& state) {
  const IniFile ini(QStringLiteral("postini.ini"), LayoutFile());
  for (auto _ : state)
    for (int control = 0; control < 18; ++control)
      benchmark::DoNotOptimize(
          ini.ReadInteger(QStringLiteral("Ftimer"), QStringLiteral("control%1.Width").arg(control), 0));
}
BENCHMARK(BM_ReadEveryLayoutKey);

// The shutdown save of the layout: every key written in memory, one save.
// Where the file lives decides most of it: the sync waits for the disk.
void BM_SaveLayout(benchmark::State& state) {
  QTemporaryDir dir(state.range(0) ? QStringLiteral("/dev/shm/jsq-bench-XXXXXX") : QString());
  const QString path = dir.filePath(QStringLiteral("postini.ini"));
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(LayoutFile());
  f.close();
  for (auto _ : state) {
    IniFile ini(path);
    for (int control = 0; control < 18; ++control)
      (void)ini.WriteInteger(QStringLiteral("Ftimer"), QStringLiteral("control%1.Left").arg(control), control);
    (void)ini.WriteInteger(QStringLiteral("Ftimer"), QStringLiteral("changed"), static_cast<int>(state.iterations()));
    if (!ini.Save()) state.SkipWithError("the save failed");
  }
}
BENCHMARK(BM_SaveLayout)->Arg(0)->Arg(1)->ArgName("in_memory");

}  // namespace
