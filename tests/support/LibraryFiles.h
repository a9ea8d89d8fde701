#pragma once

// Files of the preset library as the tests write them: preset files and
// snapshots of the simulated pedal.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

inline QByteArray presetBytes(const QList<quint32>& words) {
    QStringList lines;
    for (const quint32 w : words) {
        lines << QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0')).toUpper();
    }
    return "\xEF\xBB\xBF" + lines.join('\r').toLatin1();
}

// Dry, Sub Mix, -1 Oct, -2 Oct, Wave, Low Pass, High Pass, 1st Harmonic,
// Split, Range, Input Level, 1st Harmonic Pitch, Wave Clip, Dominant Note
// Cut, High Notes Cut.
inline const QList<quint32> Warm = {0x400000, 0,  0x7FE000, 0,        0x400000, 12, 16, 0,
                                    1,        22, 0x6A8000, 0x500000, 0x2000,   0,  0};

// A snapshot file of the simulated pedal (serial TZ7A0001, firmware 7,
// algorithm 8, effect 1) kept at `time` (UTC), its fifteen values `words`
// in the answer's order, big-endian from byte 22.
inline QByteArray snapshotBytes(const QString& time, const QList<quint32>& words) {
    QList<int> values = {7,   0,   8,   1,   0,   0,   0,   0,   0,   0, 255,
                         255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0};
    for (const quint32 w : words) {
        values << int(w >> 24) << int((w >> 16) & 0xFF) << int((w >> 8) & 0xFF) << int(w & 0xFF);
    }
    QStringList numbers;
    for (const int v : values) {
        numbers << QString::number(v);
    }
    return "Tarnwick ZQ7 settings snapshot, format 1\n"
           "Serial number: TZ7A0001\n"
           "Time: " +
           time.toLatin1() +
           "\n"
           "Firmware: 07\n"
           "Algorithm: 0008\n"
           "Effect: 01\n"
           "Values: " +
           numbers.join(' ').toLatin1() + "\n";
}
