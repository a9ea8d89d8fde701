#pragma once

#include "library/StoredValues.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <cstdint>
#include <vector>

class DiagnosticLog;
class Dialogs;
class ErrorReport;
class ParameterSet;
class PedalLink;
class PresenceWatch;
class TformMain;
struct SessionState;

// What the editor does when the connected pedal goes and comes back: the
// window returns to its disconnected state once; when the same pedal is
// listed again it is connected and read as Connect and Request do, and the
// values "Save Parameters" stores that came back other than the window
// showed are offered to be sent again.
class PedalReturn : public QObject {
    Q_OBJECT
public:
    struct Parts {
        TformMain& main;
        PresenceWatch& watch;
        PedalLink& link;
        SessionState& state;
        ParameterSet& params;
        const ErrorReport& report;
    };
    explicit PedalReturn(const Parts& parts);

signals:
    // The records are to hold the window's values again, and the controls
    // to show them, each sending its word, as after loading a preset.
    void windowValuesToSend(const StoredWords& window);
    // The user keeps the values the pedal came back with: it stores those.
    void pedalValuesKept(const std::vector<std::uint8_t>& answer);

private:
    Parts parts_;
    // The pedal whose settings answer the window last showed: only that
    // pedal's lost values are offered again, also after a Disconnect and
    // Connect without a Request in between.
    QByteArray readSerial_;
    bool readBeforeGone_ = false;
    // Disconnect was chosen (its close may have failed on a pedal already
    // gone): the pedal is not to come back by itself.
    bool disconnectChosen_ = false;

    void gone();
    void returned(const QByteArray& serial);
    void othersListed(const QList<QByteArray>& serials);
    void listingFailed(const QString& text);
    // Logs `text` and shows it, or `shown` where that is a shorter form
    // that fits the status line.
    void say(const QString& text, const QString& shown = QString());
    // After the automatic Request: asks whether to send the window's values
    // where the pedal came back with others.
    void offerWindowValues(const StoredWords& window, const std::vector<std::uint8_t>& answer);
};
