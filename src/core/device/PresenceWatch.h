#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

class PedalLink;

// Notices that the connected pedal's bridge is gone and that it is back.
// While the pedal is connected it asks the driver once a second for the
// queue status, which sends nothing to the pedal; once that fails it lets go
// of the handle and lists the bridges once a second (no open, no traffic)
// until the same serial number is listed again. It never looks while a
// command waits, a sequence holds the pedal or a box is open.
class PresenceWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalMs = 1000;

    enum class Phase {
        Off,     // nothing connected by the user, or the watching ended
        Present, // the connected pedal is there
        Gone,    // it went; waiting for it to be listed again
    };

    explicit PresenceWatch(PedalLink& link);

    Phase phase() const { return phase_; }
    const QByteArray& serial() const { return serial_; }
    int intervalMs() const { return timer_.interval(); }
    // Tests look more often than once a second.
    void setIntervalMs(int ms) { timer_.setInterval(ms); }

    // The pedal of this serial number was connected: watch it.
    void watch(const QByteArray& serial);
    // Disconnected by the user, or not to be connected by itself: stop.
    void stop();

signals:
    // The bridge went; its handle has been let go.
    void gone();
    // The watched bridge is listed again; the watching has stopped, and
    // starts anew once it is connected.
    void returned(const QByteArray& serial);
    // Other bridges are listed while the watched one is not; told once for
    // each change of what is listed.
    void othersListed(const QList<QByteArray>& serials);
    // The listing failed: told once until a listing succeeds again.
    void listingFailed(const QString& text);

private:
    PedalLink& link_;
    QTimer timer_;
    Phase phase_ = Phase::Off;
    QByteArray serial_;
    QList<QByteArray> others_;
    bool listingFailing_ = false;
    // The depth of event loops the watching started in: the editor's own.
    int loopLevel_ = 0;

    bool mayLook() const;
    void look();
    void lookForGone();
    void lookForReturn();
};
