// The editor's random walk for as long as asked: prints how many steps of
// each kind were taken and every fault found. Not a test: run it by hand.
//
//   soak_walk [STEPS] [SEED]   (default 100000 steps, seed 1)
#include "RandomWalk.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const quint32 seed = argc > 2 ? quint32(std::strtoul(argv[2], nullptr, 10)) : 1u;
    QElapsedTimer clock;
    clock.start();
    RandomWalk walk(seed);
    const RandomWalk::Figures figures = walk.run(steps);
    std::printf("seed %u: %d steps in %.1f s\n", seed, figures.steps, clock.elapsed() / 1000.0);
    for (const auto& [action, count] : figures.actions) {
        std::printf("  %-12s %d\n", qPrintable(action), count);
    }
    std::printf("faults: %lld\n", static_cast<long long>(figures.faults.size()));
    for (const QString& fault : figures.faults) {
        std::printf("  %s\n", qPrintable(fault));
    }
    return figures.faults.isEmpty() ? 0 : 1;
}
