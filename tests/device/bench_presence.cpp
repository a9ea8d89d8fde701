// Leaves a connected editor idle and prints what its presence checks cost
// of a core, with the checks counted. The editor promises at most 0.1 % of a
// core for them. Not a test: run it by hand, on an idle machine.
//
//   bench_presence [SECONDS]   (default 60)
#include "EditorFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

namespace {

qint64 processCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;

    EditorFixture f;
    qint64 wallStart = 0;
    qint64 cpuStart = 0;
    int checksBefore = 0;
    QElapsedTimer wall;
    // Connected from the running event loop, as the user connects.
    QTimer::singleShot(0, [&] {
        f.connect();
        f.request();
        // The windows' first painting is not part of the idle time.
        QTimer::singleShot(500, [&] {
            wall.start();
            wallStart = wall.elapsed();
            cpuStart = processCpuNs();
            checksBefore = f.sim->queueStatusCalls();
            QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
        });
    });
    app.exec();

    const double wallMs = double(wall.elapsed() - wallStart);
    const double cpuMs = double(processCpuNs() - cpuStart) / 1e6;
    const int checks = f.sim->queueStatusCalls() - checksBefore;
    std::printf("idle %.1f s, %d presence checks, %.3f ms of CPU, %.4f %% of a core "
                "(promised: at most 0.1 %%)\n",
                wallMs / 1000, checks, cpuMs, 100.0 * cpuMs / wallMs);
    return f.editor->state().DeviceConnected && checks > 0 ? 0 : 1;
}
