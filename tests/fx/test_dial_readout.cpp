#include "widgets/AngleDial.h"
#include "widgets/DesignFont.h"

#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QVector2D>
#include <cmath>

namespace {

// Only the pointer and the readout carry red: the rest of the dial is drawn
// in colours without it, on black.
void colourForTheTest(AngleDial& dial) {
    dial.setProperty("pointerColor", QColor(255, 0, 0));
    dial.setProperty("trackColor", QColor(0, 0, 255));
    dial.setProperty("valueColor", QColor(0, 255, 0));
    dial.setProperty("knobColor", QColor(0, 0, 64));
}

// The pixels the pointer's colour covers clearly; a faint edge of smoothing
// between two shapes does not join them.
QList<QPoint> redPixels(const QImage& image) {
    QList<QPoint> out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(image.pixel(x, y)) > 64) {
                out << QPoint(x, y);
            }
        }
    }
    return out;
}

// The red pixels joined to `start`, a neighbour at a corner included: a
// glyph that touches the tick anywhere, even diagonally, joins it.
QSet<QPoint> joined(const QList<QPoint>& red, QPoint start) {
    const QSet<QPoint> all(red.begin(), red.end());
    QSet<QPoint> seen{start};
    QList<QPoint> todo{start};
    while (!todo.isEmpty()) {
        const QPoint p = todo.takeLast();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (all.contains(q) && !seen.contains(q)) {
                    seen << q;
                    todo << q;
                }
            }
        }
    }
    return seen;
}

} // namespace

class TestDialReadout : public QObject {
    Q_OBJECT
private slots:
    // The widest readouts the dials show, and one without its second line.
    void readoutNeverTouchesThePointer_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("detail");
        QTest::newRow("full level") << "1023"
                                    << "100%";
        QTest::newRow("852") << "852"
                             << "83%";
        QTest::newRow("167") << "167"
                             << "16%";
        QTest::newRow("nothing") << "0"
                                 << "0%";
        QTest::newRow("full step") << "24"
                                   << "100%";
        QTest::newRow("one line") << "1023"
                                  << "";
    }
    // At every angle the pointer, a tick at the rim while the value shows, is
    // a shape of its own along its angle, apart from every glyph.
    void readoutNeverTouchesThePointer() {
        QFETCH(QString, value);
        QFETCH(QString, detail);
        QWidget window;
        // The effect settings window's font.
        window.setFont(designFont(11));
        auto* dial = new AngleDial(&window);
        colourForTheTest(*dial);
        dial->setValueSource([value] { return value; }, [detail] { return detail; });
        QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
        QCoreApplication::sendEvent(dial, &enter);
        QVERIFY(dial->showsValue());
        const QPointF centre(dial->width() / 2.0, dial->height() / 2.0);
        for (int angle = -179; angle <= 180; ++angle) {
            dial->setAngle(angle);
            QImage image(dial->size(), QImage::Format_ARGB32);
            image.fill(Qt::black);
            dial->render(&image, {}, {}, QWidget::DrawChildren);
            const QList<QPoint> red = redPixels(image);
            QVERIFY(!red.isEmpty());
            // The pointer reaches farthest along its own angle.
            const double radians = qDegreesToRadians(double(angle));
            const QVector2D along(float(std::cos(radians)), float(-std::sin(radians)));
            const auto reach = [&](QPoint p) {
                return QVector2D::dotProduct(QVector2D(QPointF(p) + QPointF(0.5, 0.5) - centre),
                                             along);
            };
            const QPoint tip = *std::max_element(
                red.begin(), red.end(), [&](QPoint a, QPoint b) { return reach(a) < reach(b); });
            // It is a tick at the rim: it reaches the track, 18 px from the
            // centre of the 40 px dial, where no glyph reaches.
            QVERIFY2(
                reach(tip) >= 18,
                qPrintable(
                    QStringLiteral("angle %1: the pointer reaches %2").arg(angle).arg(reach(tip))));
            const QSet<QPoint> tick = joined(red, tip);
            // The tick alone: every pixel of it near the line of its angle.
            for (const QPoint p : tick) {
                const QVector2D offset(QPointF(p) + QPointF(0.5, 0.5) - centre);
                const float across = std::abs(offset.x() * along.y() - offset.y() * along.x());
                QVERIFY2(across <= 2.5f && reach(p) > 0,
                         qPrintable(QStringLiteral("angle %1: the pointer touches the readout "
                                                   "at (%2, %3)")
                                        .arg(angle)
                                        .arg(p.x())
                                        .arg(p.y())));
            }
            QVERIFY2(tick.size() >= 4, qPrintable(QString::number(angle)));
            // And the readout is there beside it.
            QVERIFY2(red.size() > tick.size() + 10, qPrintable(QString::number(angle)));
        }
    }
};

QTEST_MAIN(TestDialReadout)
#include "test_dial_readout.moc"
