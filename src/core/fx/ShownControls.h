#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class LiveParameters;
class ParameterSet;
class PedalLink;
class SettingsReadback;
struct EffectSettings;
struct SessionState;

// The effect window's live controls as numbers: where each level dial
// stands, the pitch entry, the note cut boxes and the tuning entry. Showing
// values moves them as the window does, and every control that moves runs
// the window's change handling, which sends its record's word: the same
// messages, in the same order, as the window sends for a readback, a
// snapshot shown by a restore, a loaded preset or a typed level. A program
// without a window keeps one of these for its run.
class ShownControls {
public:
    using Values = std::vector<std::uint8_t>;
    // The dials that take a typed level, in the order the window shows them.
    static constexpr int LevelDials = 6;
    static constexpr int LevelMaximum = 1023;

    ShownControls(PedalLink& link, LiveParameters& live, SettingsReadback& readback,
                  ParameterSet& params, EffectSettings& settings, SessionState& state);

    // The pedal's answer: decoded, logged and shown; the pedal is known to
    // hold every word it reported.
    void readBack(const Values& values);
    // A snapshot's values, decoded without the readback's log lines and shown.
    void showSnapshot(const Values& values);
    // The records as they stand (after a preset load).
    void showRecords();
    // A level typed for dial `dial` (0 to LevelDials - 1): sent even where
    // the dial stays. False, with nothing sent, when its parameter is under a
    // CTRL button.
    bool typeLevel(int dial, int level);

    // The names the level dials' records carry, in dial order.
    static QStringList levelDialNames();
    // The dials the window lets a level be typed for (the others only show
    // their values), by their records' names.
    static QStringList typedLevelNames();
    // Finds such a dial by its record's name, ignoring case and blanks; -1
    // for none.
    static int typedLevelDial(const QString& name);

    // The parameters the last showing left unsent because a CTRL button
    // holds them.
    const QStringList& refusedByLock() const { return locked_; }

private:
    struct Dial {
        std::uint32_t* word;
        std::uint16_t* address;
        const bool* assigned; // null: never under a CTRL button
        const QString* name;
    };

    PedalLink& link_;
    LiveParameters& live_;
    SettingsReadback& readback_;
    ParameterSet& params_;
    EffectSettings& settings_;
    SessionState& state_;

    // What the window's controls show: dial angles, the pitch entry (-1:
    // none), the note cut boxes and the tuning entry.
    std::array<int, LevelDials> angles_;
    std::array<std::optional<std::uint32_t>, LevelDials> pedalWords_;
    int pitchEntry_ = -1;
    bool dominantChecked_ = false;
    bool highChecked_ = false;
    int tuningEntry_ = 0;
    bool showing_ = false;
    std::array<bool, LevelDials> handled_{};
    QStringList locked_;

    static std::array<Dial, LevelDials> dialsOf(ParameterSet& p);
    void decode(const Values& values, bool fromPedal);
    void show();
    // Runs a change of the shown values as one showing.
    void showing(const std::function<void()>& change);
    void moveDial(int i, std::uint32_t fullScaleWord);
    void dialChanged(int i);
    void pitchChanged(int position);
    void noteCutChanged(bool& checked, std::uint32_t& value, std::uint16_t address, bool assigned,
                        const QString& name);
    bool assignedLock(bool assigned, const QString& name);
};
