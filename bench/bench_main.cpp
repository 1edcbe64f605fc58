/*
 * Runs the selected benchmarks inside an offscreen Qt application with the program's font
 * substitutions installed.
 */
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/fonts.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallFontSubstitutions();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
