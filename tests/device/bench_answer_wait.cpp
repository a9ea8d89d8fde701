// Waits for a silent pedal several times and prints what the editor's thread
// spent of a core meanwhile. The simulated pedal runs inside the editor's
// calls to it; the time spent in those calls is the pedal's own work and is
// measured and taken out of the editor's figure. The editor promises at most
// 1 % of a core. Not a test: run it by hand, on an idle machine.
#include "EditorFixture.h"
#include "device/PedalLink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

namespace {

qint64 threadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The simulated pedal, with the thread's time spent inside each call kept
// apart.
class TimedPedal : public SimD2xx {
public:
    qint64 insideNs = 0;
    int calls = 0;

    FT_STATUS FT_Purge(FT_HANDLE handle, ULONG mask) override {
        return timed([&] { return SimD2xx::FT_Purge(handle, mask); });
    }
    FT_STATUS FT_GetQueueStatus(FT_HANDLE handle, DWORD* rxBytes) override {
        return timed([&] { return SimD2xx::FT_GetQueueStatus(handle, rxBytes); });
    }
    FT_STATUS FT_Read(FT_HANDLE handle, void* buffer, DWORD toRead, DWORD* returned) override {
        return timed([&] { return SimD2xx::FT_Read(handle, buffer, toRead, returned); });
    }
    FT_STATUS FT_Write(FT_HANDLE handle, const void* buffer, DWORD toWrite,
                       DWORD* written) override {
        return timed([&] { return SimD2xx::FT_Write(handle, buffer, toWrite, written); });
    }

private:
    template <typename Call> FT_STATUS timed(Call call) {
        const qint64 start = threadCpuNs();
        const FT_STATUS status = call();
        insideNs += threadCpuNs() - start;
        ++calls;
        return status;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    constexpr int Waits = 5;
    constexpr int WaitMs = 2000;

    auto owned = std::make_unique<TimedPedal>();
    TimedPedal& pedal = *owned;
    EditorFixture f(std::move(owned));
    f.connect();
    pedal.pedal().setSilent(true);
    f.editor->link().comm().setAnswerTimeout(WaitMs);
    // The windows' first painting is not part of the wait.
    QTest::qWait(200);

    std::printf("wait   wall ms   editor ms   pedal ms   calls   editor share\n");
    double worst = 0;
    for (int i = 1; i <= Waits; ++i) {
        pedal.insideNs = 0;
        pedal.calls = 0;
        QElapsedTimer wall;
        wall.start();
        const qint64 start = threadCpuNs();
        f.request();
        const qint64 cpuNs = threadCpuNs() - start;
        const double wallMs = wall.nsecsElapsed() / 1e6;
        const double editorMs = (cpuNs - pedal.insideNs) / 1e6;
        const double share = 100.0 * editorMs / wallMs;
        worst = std::max(worst, share);
        std::printf("%4d %9.1f %11.3f %10.3f %7d %12.3f %%\n", i, wallMs, editorMs,
                    pedal.insideNs / 1e6, pedal.calls, share);
    }
    const bool timedOut =
        f.dialogs.messages.count(QStringLiteral("The pedal did not answer.")) == Waits;
    std::printf("every wait ended on its time limit: %s\n", timedOut ? "yes" : "NO");
    std::printf("the editor's thread, at most: %.3f %% of a core (promised: 1 %%)\n", worst);
    return timedOut ? 0 : 1;
}
