#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// The settings of a pedal's answer that the editor can set: the footswitch
// mode, the five assignments, the tuning and its pitch offset, and the nine
// values the window sends. Each is compared by its exact word.
class ParameterSet;

namespace SnapshotSettings {

// The names of the settings that differ between two answers of 82 values.
QStringList differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

// The word of parameter `index` (in the settings answer's order) in an
// answer of 82 values.
std::uint32_t parameterWord(const std::vector<std::uint8_t>& values, int index);
// The fifteen value words of an answer of 82 values, in the preset file's
// order (which is the answer's).
std::array<std::uint32_t, 15> parameterValues(const std::vector<std::uint8_t>& values);

// What a restore sends, built as the described commands build theirs: the
// footswitch mode (2 x short code + long code), the entry each control's
// list takes for its target (0 "Not Assigned"; a target that no list holds
// is named in `unlisted` and becomes "Not Assigned"), and the tuning
// message.
int footswitchMode(const std::vector<std::uint8_t>& values);
struct AssignEntries {
    std::array<int, 5> entries{};
    QStringList unlisted;
};
AssignEntries assignEntries(const std::vector<std::uint8_t>& values, const ParameterSet& params);
QString tuningMessage(const std::vector<std::uint8_t>& values);
// A footswitch mode byte the footswitch message cannot carry.
bool footswitchSendable(const std::vector<std::uint8_t>& values);

} // namespace SnapshotSettings
