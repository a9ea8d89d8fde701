#include "EditorFixture.h"
#include "firmware/TformFirmwareUpgrade.h"

#include <QLabel>

namespace {

const QString Serial = QStringLiteral("TZ7A0001");
const QString Offer = QStringLiteral(
    "The pedal's settings differ from those kept before the firmware upgrade, on %1. Restore "
    "them?");

// A pedal started in its bootloader, connected in upgrade mode, with the
// upgrade window open; `kept` is the snapshot kept of it before, if any.
struct OfferFixture : EditorFixture {
    TformFirmwareUpgrade& window;
    std::optional<Snapshot> kept;

    explicit OfferFixture(bool keepOne)
        : EditorFixture([](SimD2xx& sim) { sim.startPedalIn(SimulatedPedal::Mode::Bootloader); }),
          window(editor->firmwareUpgrade()) {
        if (keepOne) {
            // The pedal's settings as an earlier Request read them: tuning 3.
            QByteArray values = pedal().firmware().deviceInfoValues();
            values[20] = 3;
            editor->snapshots().keep(Serial, {values.begin(), values.end()});
            kept = editor->snapshots().newest(Serial);
        }
        trigger(main().menuFirmwareUpgradeMode);
        connect();
        trigger(main().menuStartFirmwareUpgrade);
    }
    void upgradeAndRequest() {
        click(window.btnUpgradeFirmware);
        QVERIFY(dialogs.messages.contains("Firmware Upgrade Complete, device will now restart"));
        sim->clearWire();
        request();
        QCoreApplication::processEvents();
    }
    QString offer() const {
        return Offer.arg(kept->time.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"));
    }
};

} // namespace

class TestUpgradeOffer : public QObject {
    Q_OBJECT
private slots:
    void windowNamesTheNewestSnapshot() {
        OfferFixture f(true);
        QCOMPARE(f.window.lblSnapshot->text(),
                 "Settings of TZ7A0001 kept on " +
                     f.kept->time.toLocalTime().toString("yyyy-MM-dd HH:mm") + ".");
    }

    void windowSaysHowToKeepOne() {
        OfferFixture f(false);
        QCOMPARE(f.window.lblSnapshot->text(),
                 QStringLiteral("No settings of TZ7A0001 kept: connect without Upgrade Mode and "
                                "press Request to keep them."));
    }

    // The first Request after the upgrade reads other settings than were
    // kept: it offers once. No leaves the pedal as it is.
    void offeredOnceAfterTheUpgrade() {
        OfferFixture f(true);
        f.dialogs.answers.enqueue(false);
        f.upgradeAndRequest();
        QCOMPARE(f.dialogs.confirmations.filter("firmware upgrade"), QStringList{f.offer()});
        QCOMPARE(f.sim->wire().filter(QRegularExpression("^write 0[3489]")), QStringList{});
        f.request();
        QCoreApplication::processEvents();
        QCOMPARE(f.dialogs.confirmations.filter("firmware upgrade").size(), 1);
    }

    // Yes restores the kept snapshot, its tuning included.
    void yesRestores() {
        OfferFixture f(true);
        f.upgradeAndRequest();
        QCOMPARE(f.dialogs.confirmations.filter("firmware upgrade"), QStringList{f.offer()});
        QVERIFY(f.sim->wire().contains("write 090300"));
        QCOMPARE(f.pedal().firmware().settings().tuning, std::uint8_t(3));
        QCOMPARE(f.dialogs.messages.last(),
                 QStringLiteral("Restored: the pedal reports the snapshot's settings."));
    }

    // Nothing kept before the upgrade: nothing to offer.
    void noOfferWithoutSnapshot() {
        OfferFixture none(false);
        none.upgradeAndRequest();
        QVERIFY(none.dialogs.confirmations.filter("firmware upgrade").isEmpty());
    }
};

QTEST_MAIN(TestUpgradeOffer)
#include "test_upgrade_offer.moc"
