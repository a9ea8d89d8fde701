#include "firmware/TformFirmwareUpgrade.h"

#include "app/ErrorReport.h"
#include "app/ScopeExit.h"
#include "app/SessionState.h"
#include "device/PedalLink.h"
#include "firmware/FirmwareUpgrade.h"
#include "firmware/ReadBackChoice.h"
#include "library/Snapshots.h"
#include "widgets/DesignFont.h"

#include <QCheckBox>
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
    // In the room between the button and the bar, so that every element of
    // the window stays where it was.
    chkReadBack = new QCheckBox(QStringLiteral("Read back and compare before starting"), this);
    chkReadBack->setGeometry(4, 84, 188, 16);
    // The narrower design face lets the whole text fit the window's width.
    chkReadBack->setFont(designFont(9.0));
    chkReadBack->setChecked(parts_.readBack.read());

    connect(cmbFirmwareChoose, &QComboBox::currentIndexChanged, this,
            parts_.report.guarded(this, &TformFirmwareUpgrade::FirmwareSelect));
    connect(btnUpgradeFirmware, &QPushButton::clicked, this,
            parts_.report.guarded(this, &TformFirmwareUpgrade::btnUpgradeFirmwareClick));
    connect(chkReadBack, &QCheckBox::clicked, this,
            parts_.report.guarded(this, &TformFirmwareUpgrade::chkReadBackClick));
    // The bar runs through the chunks as they are written, and again as
    // they are read back.
    const auto showProgress = [this](int position, int maximum) {
        ProgressBar1->setMaximum(maximum);
        ProgressBar1->setValue(position);
    };
    connect(&parts_.upgrade, &FirmwareUpgrade::progressChanged, ProgressBar1, showProgress);
    connect(&parts_.upgrade, &FirmwareUpgrade::readBackProgressChanged, ProgressBar1, showProgress);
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
    chkReadBack->setEnabled(false);
    const ScopeExit restore([this, &completed] {
        cmbFirmwareChoose->setEnabled(true);
        chkReadBack->setEnabled(true);
        btnUpgradeFirmware->setEnabled(!completed);
    });
    parts_.upgrade.setVerify(chkReadBack->isChecked());
    completed = parts_.upgrade.upgradeSelected().completed();
    if (completed) {
        hide();
        emit upgradeCompleted();
    }
}

void TformFirmwareUpgrade::chkReadBackClick() {
    // The mark shows what is kept: a choice that cannot be written is undone.
    const bool readBack = chkReadBack->isChecked();
    chkReadBack->setChecked(!readBack);
    parts_.readBack.write(readBack);
    chkReadBack->setChecked(readBack);
}
