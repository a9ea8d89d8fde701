/*
 * Turns a settings answer of 82 bytes into what info and read print, either as text lines or as
 * indented JSON with the same content. info and infoJson carry only the serial and the version
 * texts, which a Snapshot built around the values supplies. settings and settingsJson add the
 * footswitch mode, one entry per assignable control named against the effect's addresses in
 * params, the tuning pair, and each parameter word with the level the window would show for it.
 * Both forms share footswitchMode, assignments and level, so a change to one of those changes both
 * outputs.
 */
#include "SettingsText.h"

#include "device/HexText.h"
#include "fx/DialConversion.h"
#include "fx/Parameters.h"
#include "library/SnapshotFile.h"
#include "library/SnapshotSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Values = std::vector<std::uint8_t>;

constexpr int FootswitchOffset = 4;
constexpr int FlagsOffset = 5;
constexpr int TargetsOffset = 10;
constexpr int TuningOffset = 20;
constexpr std::uint32_t WaveOn = 0x400000;
constexpr std::uint32_t WaveOff = 0x600000;

// How the window shows each of the fifteen values, in the answer's order.
enum class Kind { Level, Step, Wave, OnOff, Pitch };
// Indexed by parameter position, so it needs an entry for every position below ParameterSet::Count
// that the loops below pass to level().
constexpr Kind Kinds[15] = {Kind::Level, Kind::Level, Kind::Level, Kind::Level, Kind::Wave,
                            Kind::Step,  Kind::Step,  Kind::Level, Kind::OnOff, Kind::Step,
                            Kind::Level, Kind::Pitch, Kind::Level, Kind::OnOff, Kind::OnOff};

// The level as a number, the others as the window's switch or list shows
// them; null where the word shows nothing.
QJsonValue level(int i, std::uint32_t word) {
    // Only Pitch leaves the switch to reach the table search below; every other kind returns from
    // it.
    switch (Kinds[i]) {
    case Kind::Level:
        return wordLevel(word);
    case Kind::Step:
        return qint64(word);
    case Kind::Wave:
        return word == WaveOn    ? QJsonValue(QStringLiteral("on"))
               : word == WaveOff ? QJsonValue(QStringLiteral("off"))
                                 : QJsonValue();
    case Kind::OnOff:
        // Only the word 1 reads as 'on'; any other value, not just 0, reads 'off'.
        return word == 1 ? QStringLiteral("on") : QStringLiteral("off");
    case Kind::Pitch:
        break;
    }
    // The table position less twelve is the shift: position 14 gives '+2', 12 gives '0' and 9
    // gives '-3'; a word not in the table gives null.
    for (size_t p = 0; p < PitchTable.size(); ++p) {
        if (PitchTable[p] == word) {
            const int semitones = int(p) - 12;
            return semitones > 0 ? QStringLiteral("+%1").arg(semitones)
                                 : QString::number(semitones);
        }
    }
    return QJsonValue();
}

// Numbers are printed as integers, strings as they are, and null as '-', so the text lines show
// '-' where the JSON has null.
QString levelText(const QJsonValue& v) {
    if (v.isDouble()) {
        return QString::number(v.toInteger());
    }
    return v.isString() ? v.toString() : QStringLiteral("-");
}

// A Snapshot holding only the values, built so that its firmware, algorithm and effect texts can
// be reused.
Snapshot versions(const Values& values) {
    Snapshot s;
    s.values = values;
    return s;
}

QJsonObject infoObject(const QString& serial, const Values& values) {
    const Snapshot s = versions(values);
    return {{QStringLiteral("serial"), serial},
            {QStringLiteral("firmware"), s.firmwareText()},
            {QStringLiteral("algorithm"), s.algorithmText()},
            {QStringLiteral("effect"), s.effectText()}};
}

int footswitchMode(const Values& v) {
    return v.at(FootswitchOffset);
}
// mode = 2 x short code + long code.
QString shortPress(int mode) {
    // Bit 1 picks the short press: mode 3 gives Change Preset short and Bypass long, and mode 0
    // gives Bypass short and Change Preset long.
    return mode & 2 ? QStringLiteral("Change Preset") : QStringLiteral("Bypass");
}
QString longPress(int mode) {
    return mode & 1 ? QStringLiteral("Bypass") : QStringLiteral("Change Preset");
}

struct Assignment {
    QString control;
    bool assigned;
    int target;
    QJsonValue entry; // null: no list of the effect holds the target
};

// The target is the big-endian pair at TargetsOffset + 2c, so bytes 0x01, 0x2C give 300. The entry
// is null only for an assigned control whose entry is 0 while its target is not NotAssignedTarget;
// an unassigned control takes the name of entry 0.
std::vector<Assignment> assignments(const Values& v, const ParameterSet& params) {
    const SnapshotSettings::AssignEntries entries = SnapshotSettings::assignEntries(v, params);
    std::vector<Assignment> list;
    for (int c = 0; c < AssignableControls; ++c) {
        const bool assigned = v.at(size_t(FlagsOffset + c)) != 0;
        const int target =
            v.at(size_t(TargetsOffset + 2 * c)) * 256 + v.at(size_t(TargetsOffset + 2 * c + 1));
        const int entry = entries.entries.at(size_t(c));
        const QJsonValue name = assigned && entry == 0 && target != NotAssignedTarget
                                    ? QJsonValue()
                                    : QJsonValue(assignmentEntries(c).value(assigned ? entry : 0));
        list.push_back({assignmentLabel(c), assigned, target, name});
    }
    return list;
}

} // namespace

namespace SettingsText {

QString info(const QString& serial, const Values& values) {
    const Snapshot s = versions(values);
    return QStringLiteral("serial: %1\nfirmware: %2\nalgorithm: %3\neffect: %4\n")
        .arg(serial, s.firmwareText(), s.algorithmText(), s.effectText());
}

QByteArray infoJson(const QString& serial, const Values& values) {
    return QJsonDocument(infoObject(serial, values)).toJson(QJsonDocument::Indented);
}

QString settings(const QString& serial, const Values& values, const ParameterSet& params) {
    QString text = info(serial, values);
    const int mode = footswitchMode(values);
    text += QStringLiteral("footswitch: %1 (short press %2, long press %3)\n")
                .arg(mode)
                .arg(shortPress(mode), longPress(mode));
    for (const Assignment& a : assignments(values, params)) {
        text += QStringLiteral("%1: %2 (target 0x%3)\n")
                    .arg(a.control,
                         a.entry.isNull() ? QStringLiteral("not listed") : a.entry.toString(),
                         hexField(std::uint32_t(a.target), 4));
    }
    // The semitone byte is read as signed, so 0xFE prints as -2.
    text += QStringLiteral("tuning: %1, semitones %2\n")
                .arg(values.at(TuningOffset))
                .arg(int(std::int8_t(values.at(TuningOffset + 1))));
    // The parameter names come from a default ParameterSet rather than from params.
    ParameterSet names;
    const auto words = SnapshotSettings::parameterValues(values);
    for (int i = 0; i < ParameterSet::Count; ++i) {
        text += QStringLiteral("%1: 0x%2 %3\n")
                    .arg(names.name(i), hexField(words.at(size_t(i)), 8),
                         levelText(level(i, words.at(size_t(i)))));
    }
    return text;
}

QByteArray settingsJson(const QString& serial, const Values& values, const ParameterSet& params) {
    QJsonObject root = infoObject(serial, values);
    const int mode = footswitchMode(values);
    // These keys are the ones the manual page documents, so renaming one changes the published
    // output.
    root.insert(QStringLiteral("footswitch"),
                QJsonObject{{QStringLiteral("mode"), mode},
                            {QStringLiteral("short_press"), shortPress(mode)},
                            {QStringLiteral("long_press"), longPress(mode)}});
    QJsonArray list;
    for (const Assignment& a : assignments(values, params)) {
        list.append(QJsonObject{{QStringLiteral("control"), a.control},
                                {QStringLiteral("assigned"), a.assigned},
                                {QStringLiteral("target"), a.target},
                                {QStringLiteral("entry"), a.entry}});
    }
    root.insert(QStringLiteral("assignments"), list);
    root.insert(
        QStringLiteral("tuning"),
        QJsonObject{{QStringLiteral("entry"), values.at(TuningOffset)},
                    {QStringLiteral("semitones"), int(std::int8_t(values.at(TuningOffset + 1)))}});
    ParameterSet names;
    const auto words = SnapshotSettings::parameterValues(values);
    QJsonArray shown;
    for (int i = 0; i < ParameterSet::Count; ++i) {
        shown.append(QJsonObject{{QStringLiteral("name"), names.name(i)},
                                 {QStringLiteral("word"), qint64(words.at(size_t(i)))},
                                 {QStringLiteral("level"), level(i, words.at(size_t(i)))}});
    }
    root.insert(QStringLiteral("values"), shown);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace SettingsText
