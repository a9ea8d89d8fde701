/*
 * Tracks the parameter words the pedal holds as stored, taken either from a settings answer or
 * from the records, and compares them with the current values of the same parameters in params_.
 * check emits unstoredChanged with the names that differ, but only when that list changes.
 */
#include "library/StoredValues.h"

#include "fx/Parameters.h"
#include "library/SnapshotSettings.h"

StoredWords storedWordsOf(ParameterSet& params) {
    StoredWords words{};
    for (int i = 0; i < StoredParameters; ++i) {
        words.at(size_t(i)) = params.value(FirstStoredParameter + i);
    }
    return words;
}

StoredWords storedWordsOf(const std::vector<std::uint8_t>& answer) {
    StoredWords words{};
    for (int i = 0; i < StoredParameters; ++i) {
        words.at(size_t(i)) = SnapshotSettings::parameterWord(answer, FirstStoredParameter + i);
    }
    return words;
}

void StoredValues::knownFromAnswer(const QByteArray& serial,
                                   const std::vector<std::uint8_t>& values) {
    // The answer sets the stored words only when none are known yet or when it comes from another
    // pedal. A later answer from the same pedal leaves them as they are.
    if (!stored_ || serial != serial_) {
        serial_ = serial;
        stored_ = storedWordsOf(values);
    }
    check();
}

void StoredValues::keptFromAnswer(const std::vector<std::uint8_t>& values) {
    // Unlike knownFromAnswer, this always replaces the stored words.
    stored_ = storedWordsOf(values);
    check();
}

void StoredValues::knownFromRecords() {
    stored_ = storedWordsOf(params_);
    check();
}

QStringList StoredValues::unstored() const {
    QStringList names;
    // Nothing is reported until stored words are known.
    if (!stored_) {
        return names;
    }
    for (int i = 0; i < StoredParameters; ++i) {
        const int index = FirstStoredParameter + i;
        if (stored_->at(size_t(i)) != params_.value(index)) {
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
