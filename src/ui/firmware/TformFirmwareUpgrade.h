#pragma once

#include <QWidget>

class ErrorReport;
class FirmwareUpgrade;
class PedalLink;
class ReadBackChoice;
class Snapshots;
struct SessionState;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

// What the firmware window works with.
struct FirmwareWindowParts {
    PedalLink& link;
    FirmwareUpgrade& upgrade;
    const ErrorReport& report;
    const Snapshots& snapshots;
    const SessionState& state;
    const ReadBackChoice& readBack;
};

// The window in which the user picks a built-in firmware image and starts
// the upgrade; it shows the progress and the result.
class TformFirmwareUpgrade : public QWidget {
    Q_OBJECT
public:
    explicit TformFirmwareUpgrade(const FirmwareWindowParts& parts);

    QComboBox* cmbFirmwareChoose = nullptr;
    QPushButton* btnUpgradeFirmware = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    // The user's choice to read the flash back before Go; kept between runs.
    QCheckBox* chkReadBack = nullptr;
    // The newest snapshot of the pedal being upgraded, or how to keep one.
    QLabel* lblSnapshot = nullptr;

    void FirmwareSelect();
    void btnUpgradeFirmwareClick();
    void chkReadBackClick();

signals:
    // Every step was acknowledged and the new firmware started.
    void upgradeCompleted();

protected:
    // FormShow: every opening chooses the newest image.
    void showEvent(QShowEvent* event) override;

private:
    FirmwareWindowParts parts_;
};
