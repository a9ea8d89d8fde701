#pragma once

#include "library/SnapshotFile.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class ControlAssignments;
class DeviceInfoRequest;
class ParameterSet;
class PedalLink;
class SettingsStore;
struct SessionState;
class TuningSelection;

// The steps of a restore, in their order.
enum class RestoreStep { Footswitch, Assign, Tuning, Values, Store, Check };

struct RestoreResult {
    enum class Outcome {
        Restored,   // the pedal reports every setting that was sent
        Differs,    // it reports others: `differing` names them
        NotChecked, // everything was sent, the checking Request failed
        Stopped,    // a write failed at `step`; nothing after it was sent
        Refused,    // nothing was sent
    };
    Outcome outcome = Outcome::Refused;
    RestoreStep step = RestoreStep::Footswitch;
    QStringList differing;
    // NotChecked: the checking Request got an answer, but not all of it.
    bool incomplete = false;
    // What the user is told.
    QString message() const;
};

// Restoring a snapshot: the footswitch, assign and tuning messages, the
// fifteen values through the window as a preset load sends them, the store
// message, then a Request that checks what the pedal reports. It holds the
// pedal for its whole run: no other command interleaves.
class SnapshotRestore : public QObject {
    Q_OBJECT
public:
    SnapshotRestore(PedalLink& link, SessionState& state, ParameterSet& params,
                    ControlAssignments& assignments, TuningSelection& tuning, SettingsStore& store,
                    DeviceInfoRequest& request);

    RestoreResult restore(const Snapshot& snapshot);
    // What the question before a restore adds: the controls whose target no
    // list holds (another algorithm's address, say), restored as "Not
    // Assigned". Empty when every target is listed.
    QString unlistedNote(const Snapshot& snapshot) const;
    // True from the first message to the end of the checking Request.
    bool running() const { return running_; }

signals:
    // A restore is about to send its first message.
    void starting();
    // The window shows these values as it shows a readback; each control
    // that changes sends its value.
    void valuesToShow(const std::vector<std::uint8_t>& values);
    // The store message went out whole: the pedal keeps the records' values.
    void valuesStored();
    // The checking Request's firmware line, for the main window's label.
    void firmwareShown(const QString& line);

private:
    PedalLink& link_;
    SessionState& state_;
    ParameterSet& params_;
    ControlAssignments& assignments_;
    TuningSelection& tuning_;
    SettingsStore& store_;
    DeviceInfoRequest& request_;
    bool running_ = false;

    RestoreResult run(const Snapshot& snapshot);
    // True when a write of the step failed.
    template <typename F> bool failed(F step);
};
