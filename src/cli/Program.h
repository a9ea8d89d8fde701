#pragma once

#include "CommandLine.h"
#include "TerminalDialogs.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class D2xxApi;
class Pacer;
class PedalSession;
class SimD2xx;
struct UpgradeResult;

// The exit statuses.
enum ExitStatus { Done = 0, Failed = 1, WrongUsage = 2, NoPedal = 3 };

// One run of tarnwick-cli: the back end, the boxes on the terminal, the
// session on the chosen pedal and the command.
class Program {
public:
    explicit Program(Invocation invocation);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    int run();

private:
    Invocation inv_;
    TerminalDialogs dialogs_;
    std::unique_ptr<D2xxApi> api_;
    SimD2xx* sim_ = nullptr; // the simulated pedals, with --backend simulate
    std::unique_ptr<Pacer> pacer_;
    std::unique_ptr<PedalSession> session_;
    QByteArray serial_;
    QString failure_; // what stopped the command, said last

    int runCommand();
    // Notes what failed, naming the step, for stderr at the end; returns
    // `status`.
    int fail(int status, const QString& text);
    // stdout, whole.
    void print(const QByteArray& text);
    void print(const QString& text) { print(text.toUtf8()); }

    // Chooses the pedal among those listed: --serial, or the only one.
    int choosePedal();
    // The pedal chosen and the effect's addresses loaded: nothing is opened.
    int prepare();
    // Connect to the prepared pedal.
    int connect(bool upgradeMode = false);
    // Both.
    int open();
    // The Request; 0 when the answer was read.
    int request();
    int close(int status);
    // Stops a command that would ask when nobody can answer.
    int needAnswer();
    bool writesFailed(int before) const;
    int writeFailures() const;

    int list();
    int info(bool settings);
    int backup();
    int restore();
    int preset();
    int set();
    int store();
    int upgrade();
    int eeprom();

    // The firmware upgrade itself, in one place.
    UpgradeResult runUpgrade(const QByteArray& image, int version);
};
