/*
 * Data-driven QtTest cases pin the update checker's helpers: reading a version from server text,
 * comparing it with the program's own, wording the error for unreadable text, reading a program
 * file's version record, quoting the updater's command line and building the maker's support
 * address. Each *_data slot fills rows that QTest feeds one at a time to the slot of the same
 * name, which fetches the columns by name and type. Only siteBase changes process state, an
 * environment variable, and it unsets that variable after the check.
 */
#include "app/ShellParameters.h"
#include "update/AppVersion.h"
#include "update/MakerSite.h"
#include "update/Version.h"

#include <QTemporaryDir>
#include <QTest>

// Versions compare as versions, program files give theirs from the version
// record, and the updater's command line on Windows quotes each path.
class TestVersions : public QObject {
    Q_OBJECT
private slots:
    // The rows fix how versions compare: part by part as numbers, so 1.10 is after 1.9, and a
    // missing part counts as zero, so 1.7.0 and 1.7 are equal either way round and neither is
    // newer.
    void comparison_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("newer");
        QTest::newRow("1.8 after 1.7") << "1.8"
                                       << "1.7" << true;
        QTest::newRow("1.7 is 1.7") << "1.7"
                                    << "1.7" << false;
        QTest::newRow("1.10 after 1.9") << "1.10"
                                        << "1.9" << true;
        QTest::newRow("1.7.1 after 1.7") << "1.7.1"
                                         << "1.7" << true;
        QTest::newRow("2.0 after 1.65") << "2.0"
                                        << "1.65" << true;
        QTest::newRow("1.65 before 2.0") << "1.65"
                                         << "2.0" << false;
        QTest::newRow("1.6 before 1.7") << "1.6"
                                        << "1.7" << false;
        QTest::newRow("1.7 after 1.6.9") << "1.7"
                                         << "1.6.9" << true;
        QTest::newRow("1.7.0 is 1.7") << "1.7.0"
                                      << "1.7" << false;
        QTest::newRow("1.7 is 1.7.0") << "1.7"
                                      << "1.7.0" << false;
        QTest::newRow("1.7 before 1.7.1") << "1.7"
                                          << "1.7.1" << false;
        QTest::newRow("line end after the version") << "1.8\r\n"
                                                    << "1.7" << true;
        QTest::newRow("blanks around") << "  1.8 \t"
                                       << "1.7" << true;
        QTest::newRow("a major number alone") << "2"
                                              << "1.9" << true;
        // With the point dropped the digits read 2147483647, the largest 32-bit signed value, so
        // this is the biggest text still accepted.
        QTest::newRow("the largest 32-bit number") << "21474.83647"
                                                   << "1.7" << true;
    }
    void comparison() {
        QFETCH(QString, server);
        QFETCH(QString, own);
        QFETCH(bool, newer);
        const auto a = parseVersion(server);
        const auto b = parseVersion(own);
        // Both texts must parse, or the row stops here instead of comparing.
        QVERIFY(a && b);
        QCOMPARE(isNewerVersion(*a, *b), newer);
    }

    // Rows that must give no version at all: any character but ASCII digits and single points
    // between them, more than one line, or too many digits.
    void notVersions_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks only") << "   ";
        QTest::newRow("html page") << "<html><body>Not here</body></html>";
        QTest::newRow("a word") << "v1.8";
        QTest::newRow("an empty part") << "1..8";
        QTest::newRow("a trailing point") << "1.8.";
        QTest::newRow("a leading point") << ".8";
        QTest::newRow("a sign") << "-1.8";
        QTest::newRow("a blank inside") << "1. 8";
        QTest::newRow("two lines") << "1.8\n1.9";
        QTest::newRow("ten digits") << "1234567890.0";
        // The digits together do not fit in 32 bits: an unreadable program
        // file's version, and the largest 32-bit number plus one.
        QTest::newRow("65535.65535") << "65535.65535";
        // 2147483648 as one part and 21474.83648 split by a point are both one past the largest
        // 32-bit value, so the limit applies to the joined digits, not to each part.
        QTest::newRow("2147483648") << "2147483648";
        QTest::newRow("21474.83648") << "21474.83648";
        QTest::newRow("other digits") << QString::fromUtf8("\xd9\xa1.8"); // Arabic-Indic one
    }
    void notVersions() {
        QFETCH(QString, text);
        QVERIFY(!parseVersion(text));
    }

    void numbersParsed() {
        // Leading zeros go as the numbers are read, so 034 gives 34, and the blanks and line end
        // around the text are trimmed.
        QCOMPARE(parseVersion(QStringLiteral(" 12.034.5\n")), (QList<int>{12, 34, 5}));
        QCOMPARE(parseVersion(QStringLiteral("999999999")), (QList<int>{999999999}));
    }

    // The message quotes the text with its points removed, the same joined digits the integer
    // check saw, so 65535.65535 reports 6553565535.
    void notAVersionMessage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("a letter") << "1.8x"
                                  << "'18x' is not a valid integer value";
        QTest::newRow("unreadable program file") << "65535.65535"
                                                 << "'6553565535' is not a valid integer value";
        // Only the points go; blanks and line ends stay, and a page is
        // shown whole.
        QTest::newRow("a line end") << " 1.8.\n"
                                    << "' 18\n' is not a valid integer value";
        QTest::newRow("a page") << "<html>\n<body>Moved to www.example.org</body></html>"
                                << "'<html>\n<body>Moved to wwwexampleorg</body></html>' is not a "
                                   "valid integer value";
        // Empty text still gives a message, with nothing between the quotes.
        QTest::newRow("empty") << ""
                               << "'' is not a valid integer value";
    }
    void notAVersionMessage() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(notAVersionText(text), message);
    }

    void ownVersionIsTheProjects() {
        // Major and minor of the project's version, release ignored.
        QCOMPARE(GetAppVersion(), QStringLiteral("1.0"));
    }

    // The argument is the upper 32 bits of a file version: the high 16 bits give the major and the
    // low 16 the minor, so 0x00010041 is 1 and 0x41, that is 1.65, and all bits set give
    // 65535.65535.
    void versionText_data() {
        QTest::addColumn<quint32>("mostSignificant");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.7") << 0x00010007u << "1.7";
        QTest::newRow("1.65") << 0x00010041u << "1.65";
        QTest::newRow("unreadable") << 0xFFFFFFFFu << "65535.65535";
        QTest::newRow("12.0") << 0x000C0000u << "12.0";
    }
    void versionText() {
        QFETCH(quint32, mostSignificant);
        QFETCH(QString, text);
        QCOMPARE(::versionText(mostSignificant), text);
    }

    // Each row writes a small file of a header and 300 zero bytes, then optionally the record's
    // signature, its structure version and the little-endian version words; the expected value is
    // the upper word.
    void fileVersion_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("version"); // -1: none
        const QByteArray signature("\xBD\x04\xEF\xFE", 4);
        const QByteArray structVersion("\x00\x00\x01\x00", 4);
        // File version 1.2.3.4: the upper half 1.2, the lower 3.4.
        const QByteArray v1234("\x02\x00\x01\x00\x04\x00\x03\x00", 8);
        const QByteArray program = QByteArray("MZ\x90\x00", 4) + QByteArray(300, '\0');
        QTest::newRow("record inside a program")
            << program + signature + structVersion + v1234 + QByteArray(40, '\0')
            << qint64(0x00010002);
        // After the structure version only the four bytes of the upper word are needed; three are
        // too few, so the cut-short row gives none.
        QTest::newRow("record at the very end")
            << program + signature + structVersion + v1234.left(4) << qint64(0x00010002);
        QTest::newRow("record cut short")
            << program + signature + structVersion + v1234.left(3) << qint64(-1);
        // Every byte of the version counts: 258.772 is 0x0102 and 0x0304.
        QTest::newRow("every byte set")
            << program + signature + structVersion + QByteArray("\x04\x03\x02\x01", 4)
            << qint64(0x01020304);
        QTest::newRow("no record") << program << qint64(-1);
        QTest::newRow("empty file") << QByteArray() << qint64(-1);
    }
    void fileVersion() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, version);
        // The temporary directory and the file in it are removed when dir goes out of scope at the
        // end of the row.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Tarnwick_Win_Updater.exe"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const auto read = readFileVersion(path);
        // An empty result is mapped to -1 so it compares with the row's column in one QCOMPARE.
        QCOMPARE(read ? qint64(*read) : -1, version);
    }
    // A path that cannot be opened gives no version, not an error.
    void missingFileHasNoVersion() {
        QVERIFY(!readFileVersion(QStringLiteral("/nonexistent/Tarnwick_Win_Updater.exe")));
    }

    void windowsParameters() {
        // Each path in double quotes, one blank between them.
        QCOMPARE(quotedParameters({QStringLiteral("C:\\Users\\Ann Lee\\AppData\\Local\\Temp\\"
                                                  "Tarnwick_Editor_Update.exe"),
                                   QStringLiteral("C:\\Program Files\\Tarnwick\\Editor.exe")}),
                 QStringLiteral("\"C:\\Users\\Ann Lee\\AppData\\Local\\Temp\\"
                                "Tarnwick_Editor_Update.exe\" \"C:\\Program "
                                "Files\\Tarnwick\\Editor.exe\""));
        // An empty list gives an empty string, with no quotes or blanks.
        QCOMPARE(quotedParameters({}), QString());
    }

    void siteBase_data() {
        QTest::addColumn<QByteArray>("environment");
        QTest::addColumn<QString>("address");
        // The build names the maker's server.
        QTest::newRow("built in") << QByteArray() << CONFIGURED_WEB_BASE "/contact-us/";
        QTest::newRow("local http")
            << QByteArray("http://127.0.0.1:8080") << "http://127.0.0.1:8080/contact-us/";
        // A base ending in a slash gets no second slash before the path.
        QTest::newRow("trailing slash")
            << QByteArray("https://localhost:4443/") << "https://localhost:4443/contact-us/";
    }
    void siteBase() {
        QFETCH(QByteArray, environment);
        QFETCH(QString, address);
        // An empty column stands for an absent variable, so it is unset rather than set to an
        // empty value.
        if (environment.isEmpty()) {
            qunsetenv("TARNWICK_WEB_BASE");
        } else {
            qputenv("TARNWICK_WEB_BASE", environment);
        }
        QCOMPARE(MakerSite().address(site::Support), address);
        qunsetenv("TARNWICK_WEB_BASE");
    }
};

QTEST_GUILESS_MAIN(TestVersions)
#include "test_versions.moc"
