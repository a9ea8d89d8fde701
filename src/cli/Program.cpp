/*
 * Runs one command-line command from start to end: chooses the back end, builds the pedal session,
 * dispatches on the command name and turns each step's outcome into the exit status. Most commands
 * open (choose the pedal, choose the effect, connect), request, print and then close. Closing also
 * turns failed writes or a port that would not close into a failure. Each step returns Done, which
 * the `if (const int s = ...)` tests treat as zero, or a failing status, and fail keeps the first
 * failure's text for run to print last. With the simulated back end the sim is seeded first and
 * its record is written at the end.
 */
#include "Program.h"

#include "PedalSession.h"
#include "SettingsText.h"
#include "SimD2xx.h"
#include "SimulationHooks.h"

#include "app/EditorError.h"
#include "app/Pacer.h"
#include "device/DeviceListing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <cstdio>
#include <unistd.h>

// dialogs_ learns --yes and whether stdin is a terminal, which decides whether a command's
// question can be asked at all.
Program::Program(Invocation invocation)
    : inv_(std::move(invocation)), dialogs_(inv_.yes, isatty(STDIN_FILENO) != 0) {}

Program::~Program() = default;

// Gives back the status unchanged, so callers can write `return fail(...)`. Only the first text is
// kept: when a request fails and an EditorError follows, the request's text is the one printed.
int Program::fail(int status, const QString& text) {
    // The first failure is the one that stopped the command.
    if (failure_.isEmpty()) {
        failure_ = text;
    }
    return status;
}

void Program::print(const QByteArray& text) {
    // Flushes after each write, so printed output is out before anything later written to stderr.
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

int Program::run() {
    // sim_ is set only when makeDeviceBackend calls this factory. It then points at the api that
    // api_ comes to own, and stays valid as long as api_ does.
    DeviceBackend backend = makeDeviceBackend(inv_.backend, [this] {
        auto sim = std::make_unique<SimD2xx>();
        sim_ = sim.get();
        return sim;
    });
    if (!backend.api) {
        std::fprintf(stderr, "tarnwick-cli: back end: %s\n", qPrintable(backend.error));
        return Failed;
    }
    api_ = std::move(backend.api);
    // The pace stays 1.0 unless the simulation hooks give another.
    double pacing = 1.0;
    if (sim_) {
        QString error;
        // A seed error comes first, then apply's error; either one stops the run before a session
        // exists, with no failure_ text.
        const QString seed = SimulationHooks::seedText(&error);
        if (error.isEmpty()) {
            error = SimulationHooks::apply(*sim_, seed);
        }
        if (!error.isEmpty()) {
            std::fprintf(stderr, "tarnwick-cli: %s\n", qPrintable(error));
            return Failed;
        }
        pacing = SimulationHooks::pacing();
    }
    pacer_ = std::make_unique<Pacer>(pacing);
    session_ = std::make_unique<PedalSession>(*api_, dialogs_, *pacer_);
    if (inv_.verbose) {
        QObject::connect(
            &session_->log(), &DiagnosticLog::lineAdded, &session_->log(),
            [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); });
    }
    int status = Done;
    try {
        // An EditorError ends the command: the port is closed if it is connected, and the error's
        // text becomes the failure unless an earlier fail set one already.
        status = runCommand();
    } catch (const EditorError& e) {
        if (session_->state().DeviceConnected) {
            session_->disconnect();
        }
        status = fail(Failed, e.text());
    }
    // The simulation's record is written whether the command succeeded or failed.
    if (sim_) {
        SimulationHooks::writeRecord(*sim_);
    }
    // Last, after the boxes of closing the port: the step that failed.
    if (!failure_.isEmpty()) {
        std::fprintf(stderr, "tarnwick-cli: %s\n", qPrintable(failure_));
    }
    return status;
}

// parseCommandLine has already accepted the command, so any name not matched here can only be
// eeprom.
int Program::runCommand() {
    const QString& c = inv_.command;
    if (c == QLatin1String("list")) {
        return list();
    }
    if (c == QLatin1String("info") || c == QLatin1String("read")) {
        return info(c == QLatin1String("read"));
    }
    if (c == QLatin1String("backup")) {
        return backup();
    }
    if (c == QLatin1String("restore")) {
        return restore();
    }
    if (c == QLatin1String("preset")) {
        return preset();
    }
    if (c == QLatin1String("set")) {
        return set();
    }
    if (c == QLatin1String("store")) {
        return store();
    }
    if (c == QLatin1String("upgrade")) {
        return upgrade();
    }
    return eeprom();
}

// With --serial the pedal must be in the listing; otherwise the one pedal found is used. Example:
// two bridges and no --serial give WrongUsage naming both as "SERIAL (DESCRIPTION)", and none
// gives NoPedal.
int Program::choosePedal() {
    const DeviceListing listing = listDevicesQuietly(*api_);
    if (!listing.ok()) {
        return fail(Failed, QStringLiteral("list: %1 failed").arg(listing.failedCall));
    }
    QStringList found;
    for (const ListedDevice& d : listing.devices) {
        found << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(d.serial),
                                               QString::fromLatin1(d.description));
    }
    if (!inv_.serial.isEmpty()) {
        if (!listing.lists(inv_.serial.toLatin1())) {
            return fail(NoPedal, QStringLiteral("no pedal with serial %1 found%2")
                                     .arg(inv_.serial, found.isEmpty()
                                                           ? QString()
                                                           : QStringLiteral("; found: ") +
                                                                 found.join(QStringLiteral(", "))));
        }
        serial_ = inv_.serial.toLatin1();
        return Done;
    }
    if (listing.devices.empty()) {
        return fail(NoPedal, QStringLiteral("no pedal found"));
    }
    if (listing.devices.size() > 1) {
        return fail(WrongUsage,
                    QStringLiteral("several pedals found: %1; choose one with --serial S")
                        .arg(found.join(QStringLiteral(", "))));
    }
    serial_ = listing.devices.front().serial;
    return Done;
}

int Program::prepare() {
    // The effect is chosen only after a pedal was found; nothing is sent to the pedal in either
    // step.
    if (const int s = choosePedal()) {
        return s;
    }
    session_->chooseEffect();
    return Done;
}

int Program::connect(bool upgradeMode) {
    if (session_->connect(serial_, upgradeMode)) {
        return Done;
    }
    if (!session_->state().DeviceConnected) {
        return fail(Failed, QStringLiteral("connect: the port of %1 did not open")
                                .arg(QString::fromLatin1(serial_)));
    }
    // fail runs before close, so close gets a failing status: it only disconnects and returns that
    // status, and the bootloader's text stays the one printed.
    return close(fail(Failed, QStringLiteral("connect: the bootloader did not answer the "
                                             "greeting; start the pedal in its bootloader")));
}

int Program::open() {
    if (const int s = prepare()) {
        return s;
    }
    return connect();
}

// DeviceError breaks out of the switch to the driver's message after it, as does any other
// outcome.
int Program::request() {
    switch (session_->request().outcome) {
    case RequestOutcome::Read:
        return Done;
    case RequestOutcome::NoAnswer:
        return fail(Failed, QStringLiteral("request: the pedal did not answer"));
    case RequestOutcome::Incomplete:
        return fail(Failed, QStringLiteral("request: the pedal's answer was incomplete"));
    case RequestOutcome::DeviceError:
        break;
    }
    return fail(Failed, QStringLiteral("request: the driver failed"));
}

int Program::writeFailures() const {
    return session_->link().unit().WriteFailures();
}

// The write failures are counted before the port is closed. The port is closed every time. A
// failing status passes through unchanged, and on Done the write failures come before a failed
// close. Example: two lost writes give "write: 2 message(s) did not reach the pedal".
int Program::close(int status) {
    const int failures = writeFailures();
    const bool closed = session_->disconnect();
    if (status != Done) {
        return status;
    }
    if (failures > 0) {
        return fail(Failed,
                    QStringLiteral("write: %1 message(s) did not reach the pedal").arg(failures));
    }
    return closed ? Done : fail(Failed, QStringLiteral("disconnect: the port did not close"));
}

// WrongUsage, because the missing terminal stops the command before the pedal is opened or
// anything is sent.
int Program::needAnswer() {
    return fail(WrongUsage, QStringLiteral("%1 asks before it changes the pedal, and there is no "
                                           "terminal to ask on: pass --yes to answer yes. "
                                           "Nothing was sent.")
                                .arg(inv_.command));
}

int Program::list() {
    const DeviceListing listing = listDevicesQuietly(*api_);
    if (!listing.ok()) {
        return fail(Failed, QStringLiteral("list: %1 failed").arg(listing.failedCall));
    }
    if (inv_.json) {
        QJsonArray devices;
        for (const ListedDevice& d : listing.devices) {
            devices.append(
                QJsonObject{{QStringLiteral("serial"), QString::fromLatin1(d.serial)},
                            {QStringLiteral("description"), QString::fromLatin1(d.description)}});
        }
        print(QJsonDocument(devices).toJson(QJsonDocument::Indented));
    } else {
        for (const ListedDevice& d : listing.devices) {
            print(d.serial + '\t' + d.description + '\n');
        }
    }
    // The listing is printed even when it is empty; the status is NoPedal then.
    return listing.devices.empty() ? fail(NoPedal, QStringLiteral("no pedal found")) : Done;
}

namespace {
std::vector<std::uint8_t> answerValues(PedalSession& session) {
    const auto& received = session.link().comm().received_bytes_array;
    // The first Snapshot::Values bytes of the last answer the link received, read just after a
    // request has come back Read.
    return {received.begin(), received.begin() + Snapshot::Values};
}
} // namespace

int Program::info(bool settings) {
    if (const int s = open()) {
        return s;
    }
    if (const int s = request()) {
        // A request that fails still closes the port; close returns the request's status
        // unchanged.
        return close(s);
    }
    const auto values = answerValues(*session_);
    const QString serial = QString::fromLatin1(serial_);
    if (settings) {
        print(inv_.json ? SettingsText::settingsJson(serial, values, session_->parameters())
                        : SettingsText::settings(serial, values, session_->parameters()).toUtf8());
    } else {
        print(inv_.json ? SettingsText::infoJson(serial, values)
                        : SettingsText::info(serial, values).toUtf8());
    }
    return close(Done);
}

int Program::backup() {
    if (const int s = open()) {
        return s;
    }
    if (const int s = request()) {
        return close(s);
    }
    const QString serial = QString::fromLatin1(serial_);
    // The snapshot is stamped with the current UTC time and the answer's values.
    Snapshot snapshot{serial, QDateTime::currentDateTimeUtc(), answerValues(*session_)};
    const QString file = inv_.arguments.value(0);
    if (!file.isEmpty()) {
        // QSaveFile puts the file in place only on commit, so a failed write leaves any earlier
        // FILE as it was.
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(SnapshotFile::write(snapshot)) < 0 ||
            !out.commit()) {
            return close(
                fail(Failed,
                     QStringLiteral("backup: cannot write %1: %2").arg(file, out.errorString())));
        }
        print(file + QLatin1Char('\n'));
        return close(Done);
    }
    // The session kept the answer in the snapshot folder, unless the newest
    // snapshot there already holds the same values.
    const auto entries = session_->snapshots().list(serial);
    // The check compares with the newest snapshot in the serial's folder, which the session's
    // settingsAnswered handler fills during the request.
    if (entries.empty() || !entries.front().snapshot ||
        entries.front().snapshot->values != snapshot.values) {
        return close(fail(Failed, QStringLiteral("backup: the snapshot could not be kept in %1")
                                      .arg(session_->snapshots().folder(serial))));
    }
    print(session_->snapshots().folder(serial) + QLatin1Char('/') + entries.front().fileName +
          QLatin1Char('\n'));
    return close(Done);
}

int Program::eeprom() {
    const QString start = inv_.arguments.value(1, QStringLiteral("0"));
    const QString end = inv_.arguments.value(2, QStringLiteral("16383"));
    try {
        // Both addresses are checked before the pedal is opened, so a bad address is a usage error
        // and nothing is sent.
        DeviceTools::addressFromText(start);
        DeviceTools::addressFromText(end);
    } catch (const ConversionError& e) {
        return fail(WrongUsage, QStringLiteral("eeprom read: ") + e.text());
    }
    if (const int s = open()) {
        return s;
    }
    // Takes only the console lines made of a decimal address, four blanks and two hexadecimal
    // digits; the log's other lines are left out.
    static const QRegularExpression listed(QStringLiteral("^\\d+:    [0-9A-F]{2}$"));
    QByteArray listing;
    const QMetaObject::Connection watch =
        QObject::connect(&session_->log(), &DiagnosticLog::lineAdded, &session_->log(),
                         [&listing](const QString& line) {
                             if (listed.match(line).hasMatch()) {
                                 listing += line.toUtf8() + '\n';
                             }
                         });
    // A read that fails shows up as a new dialog message; the message count before the read tells
    // which messages are new.
    const qsizetype shown = dialogs_.messages().size();
    // The console reads from the first I2C address when none is chosen.
    session_->tools().read(readPacingFor(false), QStringLiteral("50"), start, end);
    // The watch is dropped before printing, so later log lines do not land in the listing.
    QObject::disconnect(watch);
    print(listing);
    if (dialogs_.messages().size() != shown) {
        return close(fail(Failed, QStringLiteral("eeprom read: ") + dialogs_.messages().last()));
    }
    return close(Done);
}
