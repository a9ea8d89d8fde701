/*
 * Writes and reads a plain-text snapshot of the device's settings: a heading with the format
 * version, six labelled lines (serial number, UTC time, firmware, algorithm, effect, values), then
 * an optional name and note. The firmware, algorithm and effect lines are hexadecimal renderings
 * of the first four values, written from the values and checked against them on read. read of
 * bytes splits the file into lines and strips carriage returns, and read of lines does the
 * parsing, its firstLine offsetting the line numbers in messages. Each failure returns with a
 * reason and the snapshot left unset.
 */
#include "library/SnapshotFile.h"

#include "device/HexText.h"

#include <QStringList>

namespace {

// Ends in a space; read matches it as a prefix and compares what follows with FormatVersion.
const QString Heading = QStringLiteral("Tarnwick ZQ7 settings snapshot, format ");
const QString SerialLabel = QStringLiteral("Serial number: ");
const QString TimeLabel = QStringLiteral("Time: ");
const QString FirmwareLabel = QStringLiteral("Firmware: ");
const QString AlgorithmLabel = QStringLiteral("Algorithm: ");
const QString EffectLabel = QStringLiteral("Effect: ");
const QString ValuesLabel = QStringLiteral("Values: ");
const QString NameLabel = QStringLiteral("Name: ");
const QString NoteLabel = QStringLiteral("Note: ");
// The heading and the six labelled lines; readNames starts at this index.
constexpr int Lines = 7;

// The lines after the values: a name, then perhaps a note, each at most
// once; blank lines (a file that ends with an empty line) are no field.
QString readNames(const QStringList& lines, int firstLine, Snapshot* s) {
    bool noted = false;
    for (int i = Lines; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const int number = firstLine + i;
        if (line.trimmed().isEmpty()) {
            continue;
        }
        // A second "Name:" line fails the test and falls through to the error below.
        if (line.startsWith(NameLabel) && !s->named()) {
            s->name = SnapshotFile::oneLine(line.mid(NameLabel.size()));
            // Checked after oneLine, so a name made only of spaces is refused.
            if (!s->named()) {
                return QStringLiteral("the name on line %1 is empty").arg(number);
            }
        } else if (line.startsWith(NoteLabel) && !noted) {
            noted = true;
            s->note = SnapshotFile::oneLine(line.mid(NoteLabel.size()));
        } else {
            return QStringLiteral("line %1 is not \"Name:...\" or \"Note:...\", or repeats one")
                .arg(number);
        }
    }
    // write only puts a note under a name, so a note alone cannot come from this code.
    if (noted && !s->named()) {
        return QStringLiteral("the file has a note but no name");
    }
    return QString();
}

} // namespace

QString Snapshot::firmwareText() const {
    return hexField(values.at(0), 2);
}

QString Snapshot::algorithmText() const {
    // Two values of two digits each, so the algorithm text is four hexadecimal digits.
    return hexField(values.at(1), 2) + hexField(values.at(2), 2);
}

QString Snapshot::effectText() const {
    return hexField(values.at(3), 2);
}

namespace SnapshotFile {

QByteArray write(const Snapshot& s) {
    QStringList numbers;
    for (const std::uint8_t v : s.values) {
        numbers << QString::number(v);
    }
    QStringList lines = {
        firstLine(),
        SerialLabel + s.serialNumber,
        TimeLabel + s.time.toUTC().toString(Qt::ISODateWithMs),
        FirmwareLabel + s.firmwareText(),
        AlgorithmLabel + s.algorithmText(),
        EffectLabel + s.effectText(),
        ValuesLabel + numbers.join(QLatin1Char(' ')),
    };
    // A note is written only under a name, and then only when it is not empty after oneLine.
    if (s.named()) {
        lines << NameLabel + oneLine(s.name);
        if (!oneLine(s.note).isEmpty()) {
            lines << NoteLabel + oneLine(s.note);
        }
    }
    // The closing newline leaves an empty last line when read, which readNames skips.
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

QString firstLine() {
    return Heading + QString::number(FormatVersion);
}

QString oneLine(const QString& text) {
    // simplified turns every run of white space, newlines included, into one space and trims the
    // ends, so "a\n  b" becomes "a b" and a name can never break the line layout.
    return text.simplified();
}

ReadResult read(const QByteArray& file) {
    ReadResult r;
    // A file of only white space is reported as empty, not as a file of another kind.
    if (file.trimmed().isEmpty()) {
        r.reason = QStringLiteral("the file is empty");
        return r;
    }
    QStringList lines = QString::fromUtf8(file).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            // Files with Windows line endings read the same as those written here.
            line.chop(1);
        }
    }
    return read(lines, 1);
}

// The lines are taken by value because the labels are stripped from them in place.
ReadResult read(QStringList lines, int firstLine) {
    ReadResult r;
    if (lines.isEmpty() || !lines.first().startsWith(Heading)) {
        r.reason = QStringLiteral("not a Tarnwick ZQ7 snapshot");
        return r;
    }
    const QString version = lines.first().mid(Heading.size());
    // The version text must match exactly: "format 2" is refused by an editor that reads format 1.
    if (version != QString::number(FormatVersion)) {
        r.reason = QStringLiteral("format %1 is not one this editor reads").arg(version);
        return r;
    }
    const QStringList labels = {Heading,        SerialLabel, TimeLabel,  FirmwareLabel,
                                AlgorithmLabel, EffectLabel, ValuesLabel};
    for (int i = 1; i < Lines; ++i) {
        if (i >= lines.size() || !lines.at(i).startsWith(labels.at(i))) {
            r.reason = QStringLiteral("the file ends early or line %1 is not \"%2...\"")
                           .arg(firstLine + i)
                           .arg(labels.at(i).trimmed());
            return r;
        }
        lines[i] = lines.at(i).mid(labels.at(i).size());
    }
    Snapshot s;
    s.serialNumber = lines.at(1);
    s.time = QDateTime::fromString(lines.at(2), Qt::ISODateWithMs);
    if (!s.time.isValid()) {
        r.reason = QStringLiteral("the time \"%1\" is not valid").arg(lines.at(2));
        return r;
    }
    // SkipEmptyParts lets doubled or trailing spaces pass between the values.
    const QStringList numbers = lines.at(6).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (numbers.size() != Snapshot::Values) {
        r.reason = QStringLiteral("%1 values found, %2 expected")
                       .arg(numbers.size())
                       .arg(Snapshot::Values);
        return r;
    }
    for (const QString& n : numbers) {
        bool ok = false;
        const uint v = n.toUInt(&ok, 10);
        // Base 10 only: "-1", "0x10" and "256" are each refused, and the value is numbered from 1
        // in the message.
        if (!ok || v > 255) {
            r.reason = QStringLiteral("value %1 (\"%2\") is not a number from 0 to 255")
                           .arg(s.values.size() + 1)
                           .arg(n);
            return r;
        }
        s.values.push_back(static_cast<std::uint8_t>(v));
    }
    // The version lines repeat the values for the reader; a hand edit of one
    // without the other makes the file doubtful.
    if (lines.at(3) != s.firmwareText() || lines.at(4) != s.algorithmText() ||
        lines.at(5) != s.effectText()) {
        r.reason = QStringLiteral("the version lines do not match the values");
        return r;
    }
    r.reason = readNames(lines, firstLine, &s);
    if (!r.reason.isEmpty()) {
        return r;
    }
    r.snapshot = s;
    return r;
}

} // namespace SnapshotFile
