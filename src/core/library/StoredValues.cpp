#include "library/StoredValues.h"

#include "fx/Parameters.h"
#include "fx/SettingsReadback.h"
#include "library/SnapshotSettings.h"

namespace {
// The five stored values in the settings answer's order: Input Level to
// High Notes Cut.
constexpr int FirstStored = 10;
constexpr int Stored = 5;
} // namespace

void StoredValues::knownFromAnswer(const std::vector<std::uint8_t>& values) {
    std::array<std::uint32_t, Stored> words{};
    for (int i = 0; i < Stored; ++i) {
        const size_t at = size_t(SettingsReadback::ValuesOffset + 4 * (FirstStored + i));
        words.at(size_t(i)) = (std::uint32_t(values.at(at)) << 24) |
                              (std::uint32_t(values.at(at + 1)) << 16) |
                              (std::uint32_t(values.at(at + 2)) << 8) | values.at(at + 3);
    }
    stored_ = words;
    check();
}

void StoredValues::knownFromRecords() {
    std::array<std::uint32_t, Stored> words{};
    for (int i = 0; i < Stored; ++i) {
        words.at(size_t(i)) = params_.value(FirstStored + i);
    }
    stored_ = words;
    check();
}

void StoredValues::forget() {
    stored_.reset();
    check();
}

QStringList StoredValues::unstored() const {
    QStringList names;
    if (!stored_) {
        return names;
    }
    for (int i = 0; i < Stored; ++i) {
        const int index = FirstStored + i;
        if (!SnapshotSettings::sameValue(index, stored_->at(size_t(i)), params_.value(index))) {
            names << params_.name(index);
        }
    }
    return names;
}

void StoredValues::check() {
    const QStringList now = unstored();
    if (now != last_) {
        last_ = now;
        emit unstoredChanged(now);
    }
}
