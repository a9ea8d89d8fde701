/*
 * Applies the test seed to a simulated bridge, reads the seed file and the pacing from environment
 * variables, and writes what crossed the bridge back out. apply cuts the seed into lines of words
 * and hands each to applyLine, which matches the keyword and its word count and changes the
 * simulator or the pedal's settings. The first line that matches nothing stops the run with its
 * error, leaving earlier lines applied.
 */
#include "SimulationHooks.h"

#include "SimD2xx.h"

#include <QFile>
#include <QSaveFile>

namespace SimulationHooks {

namespace {

// Reads the text as base 16, so 'ff' gives 255; value is written even when parsing fails.
bool hexNumber(const QString& text, std::uint32_t& value) {
    bool ok = false;
    value = text.toUInt(&ok, 16);
    return ok;
}

QString applyLine(SimD2xx& sim, const QStringList& w, bool& firstDevice) {
    const QString& key = w.at(0);
    // firstDevice is shared across the whole seed: the first 'device' line empties the list of
    // devices, and every 'device' line adds one with the factory description.
    if (key == QLatin1String("device") && w.size() == 2) {
        if (firstDevice) {
            sim.removeAllDevices();
            firstDevice = false;
        }
        sim.addDevice(w.at(1).toLatin1(), SimD2xx::FactoryDescription);
        return {};
    }
    SimulatedPedal& pedal = sim.pedal();
    PedalSettings& s = pedal.settings();
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    if (key == QLatin1String("unplugged") && w.size() == 1) {
        sim.unplug();
    } else if (key == QLatin1String("bootloader") && w.size() == 1) {
        sim.startPedalIn(SimulatedPedal::Mode::Bootloader);
    } else if (key == QLatin1String("unplug-on") && w.size() == 2 && hexNumber(w.at(1), a)) {
        pedal.unplugOnMessage(std::uint8_t(a));
    } else if (key == QLatin1String("read-protected") && w.size() == 1) {
        pedal.bootloader().setReadProtected(true);
    } else if (key == QLatin1String("misread") && w.size() == 2 && hexNumber(w.at(1), a)) {
        pedal.bootloader().misreadOnceAt(a);
    } else if (key == QLatin1String("silent") && w.size() == 1) {
        pedal.setSilent(true);
    } else if (key == QLatin1String("firmware") && w.size() == 2 && hexNumber(w.at(1), a)) {
        s.firmwareVersion = std::uint8_t(a);
    } else if (key == QLatin1String("footswitch") && w.size() == 2 && hexNumber(w.at(1), a)) {
        s.footswitchMode = std::uint8_t(a);
    } else if (key == QLatin1String("assign") && w.size() == 4 && hexNumber(w.at(1), a) && a < 5 &&
               hexNumber(w.at(2), b) && hexNumber(w.at(3), b)) {
        s.assignFlags.at(a) = std::uint8_t(w.at(2).toUInt(nullptr, 16));
        s.assignTargets.at(a) = std::uint16_t(b);
    } else if (key == QLatin1String("tuning") && w.size() == 3 && hexNumber(w.at(1), a)) {
        s.tuning = std::uint8_t(a);
        s.semitones = std::int8_t(w.at(2).toInt());
    } else if (key == QLatin1String("dsp") && w.size() == 3 && hexNumber(w.at(1), a) &&
               hexNumber(w.at(2), b)) {
        s.dspWords[std::uint16_t(a)] = b;
    } else if (key == QLatin1String("eeprom") && w.size() == 3 && hexNumber(w.at(1), a) &&
               a < std::uint32_t(s.eeprom.size()) && hexNumber(w.at(2), b)) {
        s.eeprom[qsizetype(a)] = char(b);
    } else {
        return QStringLiteral("cannot read the seed line '%1'").arg(w.join(QLatin1Char(' ')));
    }
    return {};
}

} // namespace

QString apply(SimD2xx& sim, const QString& seed) {
    bool firstDevice = true;
    for (const QString& line : seed.split(QLatin1Char('\n'))) {
        // simplified() collapses runs of blanks, so '  dsp  1A   FF ' gives the three words dsp,
        // 1A and FF; blank lines are skipped.
        const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            continue;
        }
        if (const QString error = applyLine(sim, words, firstDevice); !error.isEmpty()) {
            return error;
        }
    }
    return {};
}

double pacing() {
    bool ok = false;
    const double scale = qEnvironmentVariable("TARNWICK_SIM_PACING").toDouble(&ok);
    // A missing, unreadable or negative value gives 1.0; '0' turns the pauses off and '0.5' halves
    // them.
    return ok && scale >= 0 ? scale : 1.0;
}

// error is set only when the named file cannot be opened; with no variable set the result is empty
// and error is left alone.
QString seedText(QString* error) {
    const QString path = qEnvironmentVariable("TARNWICK_SIM_SEED");
    if (path.isEmpty()) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the seed %1: %2").arg(path, file.errorString());
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

void writeRecord(const SimD2xx& sim) {
    const QString path = qEnvironmentVariable("TARNWICK_SIM_RECORD");
    if (path.isEmpty()) {
        return;
    }
    QSaveFile file(path);
    // If the file cannot be opened, nothing is written and no error is reported.
    if (file.open(QIODevice::WriteOnly)) {
        for (const QString& entry : sim.wire()) {
            file.write(entry.toUtf8() + '\n');
        }
        file.commit();
    }
}

} // namespace SimulationHooks
