// The yardstick the editor's start is measured against: a Qt Widgets hello
// world of the main window's size. Built with HELLO_HTTPS, it also asks the
// address given on its command line once over HTTPS, a second after start,
// as the editor's version check does.
#include <QApplication>
#include <QLabel>
#include <cstdio>
#ifdef HELLO_HTTPS
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Hello, world"));
    label.setWindowTitle(QStringLiteral("Hello"));
    label.setFixedSize(354, 217);
    label.show();
#ifdef HELLO_HTTPS
    if (argc < 2) {
        std::fprintf(stderr, "usage: hello_https ADDRESS\n");
        return 2;
    }
    QNetworkAccessManager web;
    const QUrl address(QString::fromLocal8Bit(argv[1]));
    QTimer::singleShot(1000, &app, [&web, address] {
        QNetworkReply* reply = web.get(QNetworkRequest(address));
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply] {
            std::fprintf(stderr, "hello_https: %s\n",
                         reply->error() ? qPrintable(reply->errorString()) : "answered");
            reply->deleteLater();
        });
    });
#endif
    return app.exec();
}
