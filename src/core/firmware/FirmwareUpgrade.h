#pragma once

#include "firmware/BootloaderExchange.h"
#include "firmware/UpgradeResult.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <vector>

class PedalLink;

// The firmware upgrade: the chosen built-in image, and the sequence that
// erases the pedal's flash, writes the image and its version marker and
// starts the new firmware. It stops at the first step that fails, names
// that step in a box, and keeps the pedal to itself while it runs. On
// request it reads every written block back before Go.
class FirmwareUpgrade : public QObject {
    Q_OBJECT
public:
    static constexpr int RestartPauseMs = 2000;

    explicit FirmwareUpgrade(PedalLink& link) : link_(link), exchange_(link) {}

    // The greeting after Connect in upgrade mode.
    UpgradeResult ConnectBootloader();

    // Records the chosen entry: its caption is the image's resource name and
    // ends in the image's version.
    void FirmwareSelect(const QString& caption);

    // Loads the selected image and upgrades the pedal with it.
    UpgradeResult upgradeSelected();
    // Checks the image's size before anything is sent, then splits it,
    // erases, writes the chunks and the version marker, reads them back when
    // asked, pauses with the windows live, shows the closing message and
    // sends Go.
    UpgradeResult upgrade(const QByteArray& image, int version);

    // Whether the upgrade reads every written block back and compares it
    // before Go; off unless set. A bootloader that refuses to read is
    // logged, and the upgrade goes on unchecked.
    void setVerify(bool on) { verify_ = on; }
    bool verify() const { return verify_; }

    BootloaderExchange& exchange() { return exchange_; }

    QString SelectedImageName;
    int SelectedImageVersion = 0;

signals:
    // Chunk `position` of `maximum` is being written.
    void progressChanged(int position, int maximum);
    // Block `position` of `maximum` (the chunks, then the marker) is being
    // read back.
    void readBackProgressChanged(int position, int maximum);
    // The bootloader refused to read the flash back; the upgrade goes on
    // unchecked. `text` says so, as the log does.
    void readBackRefused(const QString& text);

private:
    PedalLink& link_;
    BootloaderExchange exchange_;
    bool verify_ = false;

    UpgradeResult runSteps(const QByteArray& image, int version);
    UpgradeResult WriteImage(const std::vector<QByteArray>& chunks);
    UpgradeResult ReadBack(const std::vector<QByteArray>& chunks, const QByteArray& marker);
};
