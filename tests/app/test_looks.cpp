/*
 * Tests the editor's looks: the seven items of the Look menu, the chosen look written as a bare
 * number to KORVA/style.txt under the documents folder and read back at the next start, how odd
 * file contents are read, and that dials and switches stay legible in each look. A look is
 * recognised by the Window and Highlight palette colours of a polished widget, compared with the
 * Looks table. The init slot clears the application-wide style sheet before every test, since qApp
 * keeps it across fixtures and one test's look would otherwise leak into the next. Each
 * EditorFixture supplies the editor, a documents folder and scripted dialogs whose collected
 * messages show whether an error was reported.
 */
#include "EditorFixture.h"
#include "console/TformPrint.h"
#include "fx/TformFXsettings.h"
#include "widgets/AngleDial.h"
#include "widgets/OnOffSwitch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPainter>

namespace {

// What marks each look: the windows' background and the accent.
struct Look {
    // Compared with the palette's Window colour through background().
    QString window;
    QString accent;
};
// Indexed by look number 0 to 6, in the same order as the Look menu items; look 7 has no entry
// here and is checked only by its transparency.
const QList<Look> Looks{{"#252525", "#3d8ee0"}, {"#252525", "#e0962e"}, {"#272727", "#4db870"},
                        {"#252525", "#d9534f"}, {"#505050", "#5aa8f0"}, {"#505050", "#f0a040"},
                        {"#f0f0f0", "#0a64c8"}};

// Tests name the style file only through this path, relative to whichever documents folder the
// fixture was given.
QString styleFilePath(const QString& documents) {
    return QDir(documents).filePath("KORVA/style.txt");
}

// On a failed open QVERIFY records the failure and returns from this helper only; the calling test
// goes on without the file.
void writeStyleFile(const QString& documents, const QByteArray& text) {
    // mkpath also succeeds when KORVA already exists.
    QDir(documents).mkpath("KORVA");
    QFile file(styleFilePath(documents));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// ensurePolished applies the current style sheet first, so the palette read afterwards is the
// look's and not a stale one.
QColor background(QWidget& w) {
    w.ensurePolished();
    return w.palette().color(QPalette::Window);
}

QColor accent(QWidget& w) {
    w.ensurePolished();
    return w.palette().color(QPalette::Highlight);
}

// The colours a dial paints with, counted over its picture.
QSet<QRgb> dialColours(AngleDial& dial) {
    // Pixels are masked to 0xFFFFFF so alpha does not split one colour into several entries;
    // colours tested against this set are masked the same way.
    const QImage picture = dial.grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            colours.insert(picture.pixel(x, y) & 0xFFFFFF);
        }
    }
    return colours;
}

} // namespace

class TestLooks : public QObject {
    Q_OBJECT
private slots:
    // The look is the application's; every test starts from the platform's.
    void init() { qApp->setStyleSheet(QString()); }

    // The items are bare numbers and not checkable, so none marks the current look; LookMenuItems
    // must hold the same actions in the same order, because the other tests index it by look
    // number.
    void lookMenu() {
        EditorFixture f;
        QStringList texts;
        for (QAction* item : f.main().menuLook->actions()) {
            texts << item->text();
            QVERIFY(!item->isCheckable());
        }
        QCOMPARE(texts, (QStringList{"0", "1", "2", "3", "4", "5", "6"}));
        QCOMPARE(f.main().LookMenuItems, f.main().menuLook->actions());
    }

    // With no style file the start shows look 0, and only a menu choice creates the file.
    void firstStartTakesLookZeroAndWritesNothing() {
        EditorFixture f;
        QCOMPARE(background(f.main()), QColor("#252525"));
        QCOMPARE(accent(f.main()), QColor(Looks[0].accent));
        QVERIFY(!QFile::exists(styleFilePath(f.documents.path())));
    }

    // One row per menu look, 0 to 6; the dial and switch tests reuse these rows.
    void chosenLookAppliesAndLasts_data() {
        QTest::addColumn<int>("look");
        for (int i = 0; i < 7; ++i) {
            QTest::newRow(qPrintable(QString::number(i))) << i;
        }
    }
    void chosenLookAppliesAndLasts() {
        QFETCH(int, look);
        QTemporaryDir documents;
        {
            // The inner scope destroys this editor before the second start, so the second one
            // learns the look only from the file.
            EditorFixture f({}, documents.path());
            f.trigger(f.main().LookMenuItems.at(look));
            // The console and the effect settings window must follow the look as well as the main
            // window.
            for (QWidget* w :
                 QList<QWidget*>{&f.main(), &f.editor->console(), &f.editor->fxSettings()}) {
                QCOMPARE(background(*w), QColor(Looks[look].window));
                QCOMPARE(accent(*w), QColor(Looks[look].accent));
            }
            QFile file(styleFilePath(documents.path()));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The file holds only the number's digits, with no newline.
            QCOMPARE(file.readAll(), QByteArray::number(look));
            QVERIFY(f.dialogs.messages.isEmpty());
        }
        // Without this the second editor would start under the first one's style sheet and prove
        // nothing about reading the file.
        qApp->setStyleSheet(QString());
        EditorFixture next({}, documents.path());
        QCOMPARE(background(next.main()), QColor(Looks[look].window));
        QCOMPARE(accent(next.main()), QColor(Looks[look].accent));
    }

    // The style file as a user might leave it: what the next start shows.
    void savedFileAtStart_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("look"); // -1: the platform's look
        // These rows show leading zeros, blanks, a plus sign and a $ or 0x prefix are all read as
        // the number that follows.
        QTest::newRow("4") << QByteArray("4") << 4;
        QTest::newRow("03") << QByteArray("03") << 3;
        QTest::newRow("blanks and a sign") << QByteArray("  +5") << 5;
        QTest::newRow("$6") << QByteArray("$6") << 6;
        QTest::newRow("0x2") << QByteArray("0x2") << 2;
        // Numbers past 7 and negative ones fall back to the platform's look; 7 itself is accepted,
        // as lookSevenThroughTheFile shows.
        QTest::newRow("12") << QByteArray("12") << -1;
        QTest::newRow("8") << QByteArray("8") << -1;
        QTest::newRow("-1") << QByteArray("-1") << -1;
        QTest::newRow("garbage") << QByteArray("dark please") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
        QTest::newRow("binary") << QByteArray("\x00\xff\x01", 3) << -1;
    }
    // Reading never rewrites the file: its bytes stay as written even when rejected, and no
    // message is shown.
    void savedFileAtStart() {
        QFETCH(QByteArray, text);
        QFETCH(int, look);
        QTemporaryDir documents;
        writeStyleFile(documents.path(), text);
        EditorFixture f({}, documents.path());
        // For a rejected file the check is that no style sheet was set, not a particular colour.
        if (look < 0) {
            QCOMPARE(qApp->styleSheet(), QString());
        } else {
            QCOMPARE(background(f.main()), QColor(Looks[look].window));
            QCOMPARE(accent(f.main()), QColor(Looks[look].accent));
        }
        QVERIFY(f.dialogs.messages.isEmpty());
        QFile file(styleFilePath(documents.path()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), text);
    }

    // Look 7 is on no menu; the file reaches it, and its surfaces are
    // see-through.
    void lookSevenThroughTheFile() {
        QTemporaryDir documents;
        writeStyleFile(documents.path(), "7");
        EditorFixture f({}, documents.path());
        QVERIFY(!qApp->styleSheet().isEmpty());
        const QColor window = background(f.main());
        // Alpha strictly between 0 and 255: partly see-through, neither opaque nor invisible.
        QVERIFY(window.alpha() < 255);
        QVERIFY(window.alpha() > 0);
    }

    void unwritableFileKeepsTheLook() {
        EditorFixture f;
        // Replacing the KORVA folder with a plain file of the same name makes writing style.txt
        // fail.
        const QString maker = QDir(f.documents.path()).filePath("KORVA");
        QVERIFY(QDir(maker).removeRecursively());
        QFile blocker(maker);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.trigger(f.main().LookMenuItems.at(6));
        // Exactly one message, naming the full path of style.txt followed by a colon and a reason.
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY(f.dialogs.messages.first().startsWith("Cannot write " +
                                                      QDir(maker).filePath("style.txt") + ": "));
        // The look is applied although it could not be saved: #f0f0f0 is Looks[6].window.
        QCOMPARE(background(f.main()), QColor("#f0f0f0"));
    }

    // Every look paints the dials in colours of its own, set apart from the
    // window behind them: knob, track and pointer can be told apart.
    void dialsShowInEveryLook_data() { chosenLookAppliesAndLasts_data(); }
    void dialsShowInEveryLook() {
        QFETCH(int, look);
        EditorFixture f;
        f.trigger(f.main().LookMenuItems.at(look));
        AngleDial& dial = *f.editor->fxSettings().dialDry;
        // The dials show values, disabled: they must read as well as when
        // enabled.
        QVERIFY(!dial.isEnabled());
        // A fixed size gives the grab a definite area to paint.
        dial.resize(40, 40);
        dial.ensurePolished();
        // The look sets these through the dial's colour properties, readable once polished.
        const QColor knob = dial.property("knobColor").value<QColor>();
        const QColor pointer = dial.property("pointerColor").value<QColor>();
        const QColor track = dial.property("trackColor").value<QColor>();
        QVERIFY(knob.isValid() && pointer.isValid() && track.isValid());
        const QSet<QRgb> colours = dialColours(dial);
        // Knob and pointer must really appear in the picture; the track colour is only compared
        // with the window.
        QVERIFY(colours.contains(knob.rgb() & 0xFFFFFF));
        QVERIFY(colours.contains(pointer.rgb() & 0xFFFFFF));
        const QColor window(Looks[look].window);
        auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue());
        };
        // distance sums the three channel differences, 0 to 765; for example #ffffff against
        // #404040 gives 3 × 191 = 573, above the bound of 200.
        QVERIFY(distance(pointer, knob) > 200);
        QVERIFY(distance(track, window) > 30);
    }

    // A switch only the pedal sets is drawn dimmed beside one the user sets,
    // and in every look a switch's knob stands lighter than its track, as a
    // raised knob reads, dimmed or not.
    void switchesShowInEveryLook_data() { chosenLookAppliesAndLasts_data(); }
    void switchesShowInEveryLook() {
        QFETCH(int, look);
        EditorFixture f;
        f.trigger(f.main().LookMenuItems.at(look));
        // swtWave is set only by the pedal: it carries the read-only look and is disabled.
        OnOffSwitch& readOnly = *f.editor->fxSettings().swtWave;
        QVERIFY(readOnly.hasReadOnlyLook());
        QVERIFY(!readOnly.isEnabled());
        // A user's switch beside it, in the same window and look.
        OnOffSwitch live(readOnly.parentWidget());
        for (OnOffSwitch* s : {&readOnly, &live}) {
            // Off puts the knob on the left, where the sample points below expect it.
            s->setChecked(false);
            s->resize(41, 21);
            s->ensurePolished();
        }
        const QColor window(Looks[look].window);
        // As seen on the window: the switch paints over its background.
        const auto seen = [&window](OnOffSwitch& s) {
            // Filling with the window colour and drawing the grab over it flattens the switch's
            // transparency into what a user would see; RGB32 keeps no alpha.
            QImage picture(s.size(), QImage::Format_RGB32);
            picture.fill(window);
            QPainter(&picture).drawPixmap(0, 0, s.grab());
            return picture;
        };
        const QImage dimmed = seen(readOnly);
        const QImage shown = seen(live);
        // The knob sits left when off; the track shows on the right.
        const QPoint track(30, 10);
        const QPoint knob(10, 10);
        auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue());
        };
        const QColor shownTrack = shown.pixelColor(track);
        const QColor dimmedTrack = dimmed.pixelColor(track);
        // The dimmed track must lie nearer the window colour than the live one.
        QVERIFY2(distance(dimmedTrack, window) < distance(shownTrack, window),
                 qPrintable(dimmedTrack.name() + " " + shownTrack.name()));
        QVERIFY2(distance(shownTrack, window) > 30, qPrintable(shownTrack.name()));
        // Lightness runs 0 to 255; the live knob must beat its track by more than 40, the dimmed
        // one by more than 20.
        QVERIFY2(shown.pixelColor(knob).lightness() > shownTrack.lightness() + 40,
                 qPrintable(shown.pixelColor(knob).name() + " " + shownTrack.name()));
        QVERIFY2(dimmed.pixelColor(knob).lightness() > dimmedTrack.lightness() + 20,
                 qPrintable(dimmed.pixelColor(knob).name() + " " + dimmedTrack.name()));
    }
};

QTEST_MAIN(TestLooks)
#include "test_looks.moc"
