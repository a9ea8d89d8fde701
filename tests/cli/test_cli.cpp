#include "CliProcess.h"

#include <QTest>

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void version() {
        CliHome cli;
        const CliRun r = cli.run({"--version"}, {}, {});
        QCOMPARE(r.out, QStringLiteral("tarnwick-cli 1.0.0\n"));
    }
};

QTEST_MAIN(TestCli)
#include "test_cli.moc"
