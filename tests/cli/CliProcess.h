#pragma once

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

// tarnwick-cli started as a process against its simulated pedal, with no
// display, a home folder of its own, the pedal set up by a seed and what
// crossed the bridge read back from the record it leaves.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
    // Every entry but the reads, which depend on how the answer arrived.
    QStringList record;
    QStringList writes() const { return record.filter(QRegularExpression("^write ")); }
};

struct CliHome {
    QTemporaryDir home;

public:
    QString documents() const { return home.path() + QStringLiteral("/Documents"); }
    QString path(const QString& name) const { return home.filePath(name); }
    QString snapshotFolder(const QString& serial = QStringLiteral("TZ7A0001")) const {
        return documents() + QStringLiteral("/KORVA/Tarnwick ZQ7/Snapshots/") + serial;
    }

    // `seed` sets up the simulated pedal; `backend` empty leaves the option out.
    CliRun run(const QStringList& arguments, const QString& seed = QString(),
               const QString& backend = QStringLiteral("simulate")) const {
        return start(arguments, seed, backend, QString(), QByteArray());
    }

    // The same on a terminal of its own (through `script`), with `typed`
    // for the keys pressed; stdout and stderr both arrive as `out`.
    CliRun runOnTerminal(const QString& script, const QStringList& arguments,
                         const QByteArray& typed) const {
        return start(arguments, QString(), QStringLiteral("simulate"), script, typed);
    }

private:
    CliRun start(const QStringList& arguments, const QString& seed, const QString& backend,
                 const QString& script, const QByteArray& typed) const {
        const QString seedFile = home.filePath(QStringLiteral("seed.txt"));
        const QString recordFile = home.filePath(QStringLiteral("record.txt"));
        QFile::remove(recordFile);
        QFile s(seedFile);
        if (s.open(QIODevice::WriteOnly)) {
            s.write(seed.toUtf8());
        }
        s.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("TARNWICK_SIM_SEED"), seedFile);
        env.insert(QStringLiteral("TARNWICK_SIM_RECORD"), recordFile);
        env.insert(QStringLiteral("TARNWICK_SIM_PACING"), QStringLiteral("0"));
        QProcess p;
        p.setProcessEnvironment(env);
        QStringList args = arguments;
        if (!backend.isEmpty()) {
            args.prepend(backend);
            args.prepend(QStringLiteral("--backend"));
        }
        if (script.isEmpty()) {
            p.start(QStringLiteral(CLI_PROGRAM), args);
        } else {
            QStringList quoted{QStringLiteral(CLI_PROGRAM)};
            for (const QString& a : args) {
                quoted << QLatin1Char('\'') + a + QLatin1Char('\'');
            }
            p.start(script, {QStringLiteral("-qec"), quoted.join(QLatin1Char(' ')),
                             QStringLiteral("/dev/null")});
            p.waitForStarted();
            p.write(typed);
        }
        p.closeWriteChannel();
        CliRun r;
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            r.err = QStringLiteral("did not finish");
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        QFile record(recordFile);
        if (record.open(QIODevice::ReadOnly)) {
            for (const QString& line :
                 QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (!line.startsWith(QStringLiteral("read "))) {
                    r.record << line;
                }
            }
        }
        return r;
    }
};
