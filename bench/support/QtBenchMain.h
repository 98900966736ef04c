#pragma once

// Widgets, fonts and layout need a Qt application, which benchmark_main's own main does not make:
// a benchmark program that needs one calls this from its main with QApplication or
// QGuiApplication.
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace vesk::sample {

template <typename Application>
int RunWithApplication(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace vesk::sample
