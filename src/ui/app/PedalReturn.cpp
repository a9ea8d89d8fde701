/*
 * Brings the pedal back after it is unplugged and plugged in again, driven by the presence watch's
 * signals. The link's connection and settings answers record which pedal is followed and whether
 * its values were ever read, and the main window's Disconnect marks a removal the user meant. On
 * return the pedal is reconnected and asked for its settings through the main window's own Connect
 * and Request handlers. If the window had shown this pedal's values and they now differ, the user
 * chooses which side wins.
 */
#include "app/PedalReturn.h"

#include "app/DiagnosticLog.h"
#include "app/Dialogs.h"
#include "app/ErrorReport.h"
#include "app/SessionState.h"
#include "app/TformMain.h"
#include "device/PedalLink.h"
#include "device/PresenceWatch.h"
#include "fx/Parameters.h"
#include "library/PresetDifferences.h"
#include "library/StoredValues.h"

namespace {

QString serialText(const QByteArray& serial) {
    return QString::fromLatin1(serial);
}

} // namespace

PedalReturn::PedalReturn(const Parts& parts) : parts_(parts) {
    PresenceWatch* watch = &parts_.watch;
    connect(watch, &PresenceWatch::gone, this, &PedalReturn::gone);
    connect(watch, &PresenceWatch::returned, this, &PedalReturn::returned);
    connect(watch, &PresenceWatch::othersListed, this, &PedalReturn::othersListed);
    connect(watch, &PresenceWatch::listingFailed, this, &PedalReturn::listingFailed);
    // Each new connection clears a pending Disconnect and starts following the serial that
    // connection filled in.
    connect(&parts_.link, &PedalLink::connectionChanged, this, [this](bool connected) {
        if (connected) {
            disconnectChosen_ = false;
            parts_.watch.watch(parts_.state.DeviceSerialNumber);
        }
    });
    // Remembers which pedal last answered a Request, so that gone() can tell whether the window
    // showed that pedal's values.
    connect(&parts_.link, &PedalLink::settingsAnswered, this,
            [this] { readSerial_ = parts_.state.DeviceSerialNumber; });
    connect(&parts_.main, &TformMain::disconnectChosen, this, [this] { disconnectChosen_ = true; });
    connect(&parts_.main, &TformMain::disconnectedByUser, watch, &PresenceWatch::stop);
}

// The console always gets the full text; a non-empty shown puts a shorter line in the status bar,
// with the full text passed along.
void PedalReturn::say(const QString& text, const QString& shown) {
    parts_.link.log().ConsoleLog(text);
    if (shown.isEmpty()) {
        parts_.main.showStatus(text);
    } else {
        parts_.main.showStatus(shown, text);
    }
}

void PedalReturn::gone() {
    parts_.main.pedalGone();
    if (disconnectChosen_) {
        // The user's Disconnect met the pedal already gone: it is let go.
        parts_.watch.stop();
        say(QStringLiteral("Disconnected"));
        return;
    }
    // False when no Request was answered, or when it was answered by a pedal other than the one
    // now gone.
    readBeforeGone_ = !readSerial_.isEmpty() && readSerial_ == parts_.watch.serial();
    say(QStringLiteral(
            "The pedal was disconnected. It will be reconnected when it is plugged in again."),
        QStringLiteral("Pedal unplugged: it reconnects when plugged in"));
}

void PedalReturn::othersListed(const QList<QByteArray>& serials) {
    // An empty list carries nothing to report, so nothing is logged or shown.
    if (serials.isEmpty()) {
        return;
    }
    QStringList names;
    for (const QByteArray& s : serials) {
        names << serialText(s);
    }
    say(QStringLiteral("Another pedal is attached (%1); only %2 is connected by itself.")
            .arg(names.join(QStringLiteral(", ")), serialText(parts_.watch.serial())),
        QStringLiteral("Another pedal (%1) is attached, not connected")
            .arg(names.join(QStringLiteral(", "))));
}

void PedalReturn::listingFailed(const QString& text) {
    parts_.link.log().ConsoleLog(
        QStringLiteral("Listing the devices failed (%1); trying again every second.").arg(text));
}

void PedalReturn::returned(const QByteArray& serial) {
    SessionState& state = parts_.state;
    if (state.FirmwareUpgradeMode) {
        // A pedal being upgraded is greeted by hand.
        say(QStringLiteral("The pedal %1 is back. Choose Connect to go on.")
                .arg(serialText(serial)));
        return;
    }
    parts_.link.log().ConsoleLog(
        QStringLiteral("The pedal %1 is back: reconnecting.").arg(serialText(serial)));
    // Taken before Connect and Request run, because they may replace the window's values with the
    // pedal's.
    const StoredWords window = storedWordsOf(parts_.params);
    state.DeviceSerialNumber = serial;
    // Runs the same handler as the Connect button, inside the error report; whether it worked is
    // read back from the session state.
    parts_.report.run([this] { parts_.main.ConnectOnClick(); });
    if (!state.DeviceConnected) {
        // Watching stops here, so a failed reconnect is left to the user's Connect.
        parts_.watch.stop();
        say(QStringLiteral("The pedal is back but could not be connected. Choose Connect to try "
                           "again."),
            QStringLiteral("Pedal back, but not connected: choose Connect"));
        return;
    }
    std::vector<std::uint8_t> answer;
    {
        // Listens to this Request's answer only: the listener goes with it.
        QObject request;
        // The lambda holds a reference to the local answer; tying it to request, which is
        // destroyed at the end of this block, ends the connection before answer goes out of scope.
        connect(&parts_.link, &PedalLink::settingsAnswered, &request,
                [&answer](const std::vector<std::uint8_t>& values) { answer = values; });
        parts_.report.run([this] { parts_.main.btnRequestClick(); });
    }
    // The unplug may have struck while Request was running, and gone() has already reported it.
    if (parts_.watch.phase() != PresenceWatch::Phase::Present) {
        return; // gone again during the Request, and said so
    }
    if (answer.empty()) {
        say(QStringLiteral("Reconnected; the settings could not be read"));
        return;
    }
    say(QStringLiteral("Reconnected"));
    // A window that never showed the pedal's values has none to offer.
    if (readBeforeGone_) {
        offerWindowValues(window, answer);
    }
}

void PedalReturn::offerWindowValues(const StoredWords& window,
                                    const std::vector<std::uint8_t>& answer) {
    ParameterSet& params = parts_.params;
    QStringList lines;
    const StoredWords pedalWords = storedWordsOf(answer);
    // Each stored parameter is compared as a word. For example, i = 0 is FirstStoredParameter and
    // compares window[0] with pedalWords[0]; a mismatch adds one line naming the parameter and
    // both values as text.
    for (int i = 0; i < StoredParameters; ++i) {
        const int parameter = FirstStoredParameter + i;
        const std::uint32_t pedal = pedalWords[size_t(i)];
        if (window[size_t(i)] != pedal) {
            lines << QStringLiteral("%1: window %2, pedal %3")
                         .arg(params.name(parameter),
                              PresetDifferences::valueText(parameter, window[size_t(i)]),
                              PresetDifferences::valueText(parameter, pedal));
        }
    }
    // When nothing differs, no question is asked.
    if (lines.isEmpty()) {
        return;
    }
    enum { SendWindow, KeepPedal };
    const int choice = parts_.link.dialogs().choose(
        QStringLiteral("The pedal came back with other values than the window showed:\n%1\n"
                       "Send the window's values to the pedal again, or keep the pedal's?")
            .arg(lines.join(QLatin1Char('\n'))),
        {QStringLiteral("Send the Window's Values"), QStringLiteral("Keep the Pedal's Values")});
    // Any choice other than the first button keeps the pedal's values.
    if (choice != SendWindow) {
        emit pedalValuesKept(answer);
        say(QStringLiteral("Reconnected; the pedal's values kept"));
        return;
    }
    // The failure count is read before and after the emit, so a rise means some write done by the
    // connected slots failed.
    const int failures = parts_.link.unit().WriteFailures();
    emit windowValuesToSend(window);
    say(parts_.link.unit().WriteFailures() == failures
            ? QStringLiteral("Reconnected; the window's values sent again")
            : QStringLiteral("Reconnected; the window's values not all sent"));
}
