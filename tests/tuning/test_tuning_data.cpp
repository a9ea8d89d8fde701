/*
 * Checks the editor's built-in tuning table against a fixed 32-row reference, both as filter words
 * and as the text that gets uploaded, then drives "Upload Tuning Data" on a simulated pedal. The
 * fixture connects and reads first, then empties the wire and the log, so each test compares only
 * what the upload itself produces. An upload asks for confirmation, logs the whole table, and on
 * Yes sends a short prefix, pauses, purges, and writes the table in one block.
 */
#include "EditorFixture.h"
#include "fx/TformFXsettings.h"
#include "tuning/Tunings.h"

#include <QComboBox>

namespace {

// Connected and read, so "Upload Tuning Data" is enabled.
struct TuningDataFixture : EditorFixture {
    TuningDataFixture() {
        connect();
        request();
        // Cleared after connect() and request(), so the traffic from connecting and reading is not
        // in the wire the tests compare.
        sim->clearWire();
        log->lines.clear();
    }
    void uploadTuningData() { main().menuUploadTuningsData->trigger(); }
};

// The 32 sections, row 0 first: b0, b1, b2, a1, a2 as eight digits each.
const char* const Rows[32] = {
    "007FF5ECFF002B70007FE1AB00FFD490FF80286A", // 0
    "007FF552FF002E35007FDFDD00FFD1CBFF802AD0", // 1
    "007FF4B0FF00312B007FDDF400FFCED5FF802D5C", // 2
    "007FF404FF003454007FDBEF00FFCBACFF80300D", // 3
    "007FF34EFF0037B5007FD9CA00FFC84BFF8032E8", // 4
    "007FF28DFF003B52007FD78500FFC4AEFF8035EF", // 5
    "007FF1C0FF003F2F007FD51D00FFC0D1FF803923", // 6
    "007FF0E7FF004351007FD29100FFBCAFFF803C88", // 7
    "007FF002FF0047BE007FCFDE00FFB842FF804020", // 8
    "007FEF0FFF004C7C007FCD0200FFB384FF8043EF", // 9
    "007FEE0DFF005191007FC9FB00FFAE6FFF8047F8", // 10
    "007FECFCFF005704007FC6C600FFA8FCFF804C3E", // 11
    "007FEBDBFF005CDC007FC36000FFA324FF8050C5", // 12
    "007FEAA9FF006323007FBFC600FF9CDDFF805591", // 13
    "007FE964FF0069E1007FBBF600FF961FFF805AA6", // 14
    "007FE80DFF00711F007FB7EC00FF8EE1FF806007", // 15
    "007FE6A1FF0078EA007FB3A500FF8716FF8065BB", // 16
    "007FE51FFF00814D007FAF1C00FF7EB3FF806BC4", // 17
    "007FBD9DFF009D1C007FAEDD00FF62E4FF809386", // 18
    "007FB9ADFF00A708007FAA0D00FF58F8FF809C46", // 19
    "007FB582FF00B19D007FA4F400FF4E63FF80A58A", // 20
    "007FB117FF00BCE8007F9F8E00FF4318FF80AF5B", // 21
    "007FAC69FF00C8F6007F99D600FF370AFF80B9C1", // 22
    "007FA775FF00D5D4007F93C800FF2A2CFF80C4C3", // 23
    "007FA236FF00E394007F8D5E00FF1C6CFF80D06C", // 24
    "007F9CA7FF00F245007F869300FF0DBBFF80DCC6", // 25
    "007F96C4FF0101F9007F7F6200FEFE07FF80E9DA", // 26
    "007F9089FF0112C5007F77C400FEED3BFF80F7B3", // 27
    "007F89F0FF0124BE007F6FB300FEDB42FF81065E", // 28
    "007F82F3FF0137FC007F672800FEC804FF8115E5", // 29
    "007F7B8CFF014C98007F5E1D00FEB368FF812657", // 30
    "007F73B6FF0162AE007F548A00FE9D52FF8137C0", // 31
};

// Joins the 32 rows of 40 hex digits each into 1280 characters. With the 0E prefix byte in front,
// the upload is 1 + 1280 / 2 = 641 bytes.
QString tableText() {
    QString text;
    for (const char* row : Rows) {
        text += QLatin1String(row);
    }
    return text;
}

// Writes each word as eight zero-padded uppercase hex digits, so 0x7FF5EC becomes "007FF5EC". The
// five words of a row give the 40-character form used in Rows.
QString rowText(const Tunings::Row& row) {
    QString text;
    for (const quint32 w : row) {
        text += QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

} // namespace

class TestTuningData : public QObject {
    Q_OBJECT
private slots:
    void referenceRows_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("words");
        QTest::newRow("0, D2") << 0 << "007FF5ECFF002B70007FE1AB00FFD490FF80286A";
        QTest::newRow("17, G3") << 17 << "007FE51FFF00814D007FAF1C00FF7EB3FF806BC4";
        QTest::newRow("18, C3") << 18 << "007FBD9DFF009D1C007FAEDD00FF62E4FF809386";
        QTest::newRow("31, C#4") << 31 << "007F73B6FF0162AE007F548A00FE9D52FF8137C0";
    }
    // Each row is checked twice: as words from TuningFilters() and as its 40-character slice of
    // TuningDataText(). For row 17 that slice starts at 40 * 17 = 680.
    void referenceRows() {
        QFETCH(int, row);
        QFETCH(QString, words);
        QCOMPARE(rowText(Tunings::TuningFilters().at(size_t(row))), words);
        QCOMPARE(Tunings::TuningDataText().mid(40 * row, 40), words);
    }

    void wholeTable() {
        const auto filters = Tunings::TuningFilters();
        for (int row = 0; row < 32; ++row) {
            QCOMPARE(rowText(filters.at(size_t(row))), QLatin1String(Rows[row]));
        }
        QCOMPARE(tableText().size(), 1280);
        QCOMPARE(Tunings::TuningDataText(), tableText());
    }

    // The same 641 bytes whatever tuning is chosen, after the prefix and its
    // pause, in one write after a purge.
    void uploadOnYes_data() {
        // Two different choices in the tuning box, with the same expected bytes for both.
        QTest::addColumn<int>("tuning");
        QTest::newRow("no tuning") << 0;
        QTest::newRow("Drop D") << 2;
    }
    void uploadOnYes() {
        QFETCH(int, tuning);
        TuningDataFixture f;
        f.editor->fxSettings().cmbGuitarTuning->setCurrentIndex(tuning);
        f.uploadTuningData();
        const QString table = tableText();
        QCOMPARE(f.dialogs.confirmations, QStringList{"Upload Tuning Data?"});
        QCOMPARE(f.log->lines, (QStringList{"tuning data: " + table, "num_of_bytes: 641"}));
        // The order matters: the 0D00 prefix, its 400 ms pause and the purge come before the
        // single table write, which is then followed by a 100 ms pause.
        QCOMPARE(f.sim->wire(), (QStringList{"write 0D00", "pause 400", "purge 2",
                                             "write 0E" + table, "pause 100"}));
        QCOMPARE(f.pedal().writes().last().size(), 641);
        // The pedal keeps exactly the decoded text it was sent, so the simulated device saw the
        // same 641 bytes that were logged.
        QCOMPARE(f.pedal().settings().tuningTable, QByteArray::fromHex("0E" + table.toLatin1()));
    }

    // The table is built afresh for each upload: a second one logs and sends
    // the same 641 bytes, nothing appended.
    void secondUploadSendsTheSameBytes() {
        TuningDataFixture f;
        f.uploadTuningData();
        // Cleared between the two uploads, so any table left over from the first would show up as
        // a longer log line or a write of more than 641 bytes.
        f.sim->clearWire();
        f.log->lines.clear();
        f.uploadTuningData();
        const QString table = tableText();
        QCOMPARE(f.log->lines, (QStringList{"tuning data: " + table, "num_of_bytes: 641"}));
        QCOMPARE(f.sim->wire(), (QStringList{"write 0D00", "pause 400", "purge 2",
                                             "write 0E" + table, "pause 100"}));
        QCOMPARE(f.pedal().writes().last().size(), 641);
    }

    void noSendsNothingButLogsTheTable() {
        TuningDataFixture f;
        // No is scripted for the one confirmation. The table line is still logged, but there is no
        // byte count and nothing at all goes on the wire, not even the prefix.
        f.dialogs.answers.enqueue(false);
        f.uploadTuningData();
        QCOMPARE(f.log->lines.size(), 1);
        QVERIFY(f.log->lines[0].startsWith("tuning data: 007FF5EC"));
        QVERIFY(f.sim->wire().isEmpty());
    }
};

QTEST_MAIN(TestTuningData)
#include "test_tuning_data.moc"
