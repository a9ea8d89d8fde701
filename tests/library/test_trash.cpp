#include "EditorFixture.h"
#include "library/TformPresetLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>
#include <QUrl>

namespace {

const QByteArray Preset = "\xEF\xBB\xBF"
                          "00400000\r00000000\r007FE000\r00000000\r00400000\r0000000C\r"
                          "00000010\r00000000\r00000001\r00000016\r006A8000\r00500000\r"
                          "00002000\r00000000\r00000000";

// The environment a desktop session gives the editor: its home, its data
// folder (unset when empty) and the working folder, put back afterwards.
class Session {
public:
    Session(const QString& home, const QString& dataHome, const QString& working)
        : home_(qgetenv("HOME")), dataHome_(qgetenv("XDG_DATA_HOME")),
          hadDataHome_(qEnvironmentVariableIsSet("XDG_DATA_HOME")), working_(QDir::currentPath()) {
        qputenv("HOME", home.toLocal8Bit());
        if (dataHome.isEmpty()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
        }
        QDir::setCurrent(working);
    }
    ~Session() {
        qputenv("HOME", home_);
        if (hadDataHome_) {
            qputenv("XDG_DATA_HOME", dataHome_);
        } else {
            qunsetenv("XDG_DATA_HOME");
        }
        QDir::setCurrent(working_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    QByteArray home_;
    QByteArray dataHome_;
    bool hadDataHome_;
    QString working_;
};

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a preset into the editor's save folder and deletes it in the
// library; its path.
QString deleteThroughTheLibrary(EditorFixture& f) {
    const QDir root(f.documents.path());
    const QString folder = root.filePath("KORVA/tarnwick_zq7_folder/Preset");
    root.mkpath(folder);
    const QString gone = QDir(folder).filePath("Gone.txt");
    QFile file(gone);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(Preset);
    }
    file.close();
    TformPresetLibrary& library = f.editor->presetLibrary();
    library.open();
    library.lstPresets->setCurrentItem(library.itemOf(gone));
    f.click(library.btnDelete);
    return gone;
}

} // namespace

// Delete in the preset library, with no stand-in for the trash: the file
// goes to the desktop's trash of the user whose session runs the editor.
class TestTrash : public QObject {
    Q_OBJECT
private slots:
    void deleteMovesToTheUsersTrash_data() {
        QTest::addColumn<QStringList>("made"); // folders under the session's root
        QTest::addColumn<QString>("dataHome"); // under the root; empty: unset
        QTest::addColumn<QString>("trash");    // where the trash is, under the root
        QTest::newRow("a home of its own, never used")
            << QStringList{"home"} << QString() << "home/.local/share/Trash";
        QTest::newRow("a home with its data folder")
            << QStringList{"home/.local/share"} << QString() << "home/.local/share/Trash";
        QTest::newRow("a data folder named but not made") << QStringList{"home"} << "data/share"
                                                          << "data/share/Trash";
    }
    void deleteMovesToTheUsersTrash() {
        QFETCH(QStringList, made);
        QFETCH(QString, dataHome);
        QFETCH(QString, trash);
        EditorFixture f;
        f.connect();
        const QDir root(f.documents.path());
        for (const QString& folder : made) {
            QVERIFY(root.mkpath(folder));
        }
        // The editor started from the folder above the home.
        const Session session(root.filePath("home"),
                              dataHome.isEmpty() ? QString() : root.filePath(dataHome),
                              root.path());
        const QString gone = deleteThroughTheLibrary(f);
        QVERIFY(!QFile::exists(gone));
        QVERIFY(!f.editor->presetLibrary().itemOf(gone));
        const QDir trashDir(root.filePath(trash));
        QCOMPARE(readFile(trashDir.filePath("files/Gone.txt")), Preset);
        // What the desktop needs to put it back.
        const QByteArray info = readFile(trashDir.filePath("info/Gone.txt.trashinfo"));
        QVERIFY2(info.startsWith("[Trash Info]\n"), info.constData());
        QVERIFY2(info.contains("\nPath=" + QUrl::toPercentEncoding(gone, "/") + "\n"),
                 info.constData());
        // The trash is the user's alone.
        QCOMPARE(QFileInfo(trashDir.path()).permissions() &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                      QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        // Nothing landed in the working folder.
        QVERIFY(!QFileInfo::exists(root.filePath("files")));
        QVERIFY(!QFileInfo::exists(root.filePath("info")));
        QCOMPARE(f.dialogs.messages, QStringList());
    }

    // A trash that cannot be made is said, and the file stays where it was:
    // it never goes to the working folder instead.
    void trashThatCannotBeMade() {
        EditorFixture f;
        f.connect();
        const QDir root(f.documents.path());
        QVERIFY(root.mkpath("home"));
        QFile blocking(root.filePath("data"));
        QVERIFY(blocking.open(QIODevice::WriteOnly));
        blocking.close();
        const Session session(root.filePath("home"), root.filePath("data/share"), root.path());
        const QString gone = deleteThroughTheLibrary(f);
        QCOMPARE(readFile(gone), Preset);
        QVERIFY(f.editor->presetLibrary().itemOf(gone));
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Gone.txt was not moved to the trash: Not a directory"});
        QVERIFY(!QFileInfo::exists(root.filePath("files")));
        QVERIFY(!QFileInfo::exists(root.filePath("info")));
    }
};

QTEST_MAIN(TestTrash)
#include "test_trash.moc"
