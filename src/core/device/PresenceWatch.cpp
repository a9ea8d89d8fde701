#include "device/PresenceWatch.h"

#include "device/DeviceListing.h"
#include "device/FtStatusText.h"
#include "device/PedalLink.h"

#include <QThread>

PresenceWatch::PresenceWatch(PedalLink& link) : link_(link) {
    timer_.setInterval(IntervalMs);
    // A coarse timer: the look may come a little late, and the system can
    // wake the thread for it together with others.
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &PresenceWatch::look);
}

void PresenceWatch::watch(const QByteArray& serial) {
    loopLevel_ = QThread::currentThread()->loopLevel();
    serial_ = serial;
    phase_ = Phase::Present;
    timer_.start();
}

void PresenceWatch::stop() {
    phase_ = Phase::Off;
    timer_.stop();
}

bool PresenceWatch::mayLook() const {
    // A box or a wait runs an event loop of its own, deeper than the one
    // the pedal was connected from.
    return !link_.busy() && QThread::currentThread()->loopLevel() <= loopLevel_;
}

void PresenceWatch::look() {
    if (!mayLook()) {
        return;
    }
    if (phase_ == Phase::Present) {
        lookForGone();
    } else if (phase_ == Phase::Gone) {
        lookForReturn();
    }
}

void PresenceWatch::lookForGone() {
    if (link_.unit().CheckPresence() == ft::Ok) {
        return;
    }
    link_.unit().CloseQuietly();
    phase_ = Phase::Gone;
    others_.clear();
    listingFailing_ = false;
    emit gone();
}

void PresenceWatch::lookForReturn() {
    const DeviceListing listing = listDevicesQuietly(link_.unit().api());
    if (!listing.ok()) {
        if (!listingFailing_) {
            listingFailing_ = true;
            emit listingFailed(listing.failedCall + ftStatusText(listing.status));
        }
        return;
    }
    listingFailing_ = false;
    if (listing.lists(serial_)) {
        stop();
        emit returned(serial_);
        return;
    }
    QList<QByteArray> others;
    for (const ListedDevice& d : listing.devices) {
        others << d.serial;
    }
    if (others != others_) {
        others_ = others;
        emit othersListed(others);
    }
}
