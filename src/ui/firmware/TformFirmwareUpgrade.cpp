#include "firmware/TformFirmwareUpgrade.h"

#include "app/ErrorReport.h"
#include "app/ScopeExit.h"
#include "app/SessionState.h"
#include "device/PedalLink.h"
#include "firmware/FirmwareUpgrade.h"
#include "library/Snapshots.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TformFirmwareUpgrade::TformFirmwareUpgrade(const FirmwareWindowParts& parts) : parts_(parts) {
    setWindowTitle(QStringLiteral("Firmware Upgrade"));
    setFixedSize(196, 141);

    cmbFirmwareChoose = new QComboBox(this);
    cmbFirmwareChoose->setGeometry(24, 16, 148, 24);
    cmbFirmwareChoose->addItems(
        {QStringLiteral("Firmware_5"), QStringLiteral("Firmware_6"), QStringLiteral("Firmware_7")});
    // Nothing is chosen until the window is first shown.
    cmbFirmwareChoose->setCurrentIndex(-1);
    btnUpgradeFirmware = new QPushButton(QStringLiteral("Upgrade Firmware"), this);
    btnUpgradeFirmware->setGeometry(24, 52, 148, 32);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(24, 100, 148, 20);
    lblSnapshot = new QLabel(this);
    lblSnapshot->setGeometry(4, 121, 188, 20);
    lblSnapshot->setWordWrap(true);
    QFont small = lblSnapshot->font();
    small.setPointSizeF(6.5);
    lblSnapshot->setFont(small);

    connect(cmbFirmwareChoose, &QComboBox::currentIndexChanged, this,
            parts_.report.guarded(this, &TformFirmwareUpgrade::FirmwareSelect));
    connect(btnUpgradeFirmware, &QPushButton::clicked, this,
            parts_.report.guarded(this, &TformFirmwareUpgrade::btnUpgradeFirmwareClick));
    connect(&parts_.upgrade, &FirmwareUpgrade::progressChanged, ProgressBar1,
            [this](int position, int maximum) {
                ProgressBar1->setMaximum(maximum);
                ProgressBar1->setValue(position);
            });
}

void TformFirmwareUpgrade::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    cmbFirmwareChoose->setCurrentIndex(cmbFirmwareChoose->count() - 1);
    const QString serial = QString::fromLatin1(parts_.state.DeviceSerialNumber);
    const std::optional<Snapshot> newest = parts_.snapshots.newest(serial);
    lblSnapshot->setText(
        newest ? QStringLiteral("Settings of %1 kept on %2.")
                     .arg(serial,
                          newest->time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")))
               : QStringLiteral("No settings of %1 kept: connect without Upgrade Mode and "
                                "press Request to keep them.")
                     .arg(serial));
    lblSnapshot->setToolTip(lblSnapshot->text());
}

void TformFirmwareUpgrade::FirmwareSelect() {
    parts_.upgrade.FirmwareSelect(cmbFirmwareChoose->currentText());
}

void TformFirmwareUpgrade::btnUpgradeFirmwareClick() {
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    // The choice and the button rest while the upgrade runs; after a
    // completed one the button stays off for the rest of the run.
    bool completed = false;
    btnUpgradeFirmware->setEnabled(false);
    cmbFirmwareChoose->setEnabled(false);
    const ScopeExit restore([this, &completed] {
        cmbFirmwareChoose->setEnabled(true);
        btnUpgradeFirmware->setEnabled(!completed);
    });
    completed = parts_.upgrade.upgradeSelected().completed();
    if (completed) {
        hide();
        emit upgradeCompleted();
    }
}
