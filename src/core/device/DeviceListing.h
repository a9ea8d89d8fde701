#pragma once

#include "device/D2xxApi.h"

#include <QByteArray>
#include <QString>
#include <vector>

// One bridge as the listing calls name it.
struct ListedDevice {
    QByteArray serial;
    QByteArray description;
};

// The attached bridges, or the listing call that failed and its status.
struct DeviceListing {
    std::vector<ListedDevice> devices;
    FT_STATUS status = 0;
    QString failedCall; // empty when every call succeeded

    bool ok() const { return failedCall.isEmpty(); }
    bool lists(const QByteArray& serial) const;
};

// Lists the bridges with the same calls as the Scan command, but silently:
// no box, no log line, and nothing of the wrapper's shared state (the device
// count, FT_Device_String) changes. Opens nothing and sends nothing.
DeviceListing listDevicesQuietly(D2xxApi& api);
