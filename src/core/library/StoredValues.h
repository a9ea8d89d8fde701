#pragma once

#include <QObject>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class ParameterSet;

// The five values "Save Parameters" stores, Input Level to High Notes Cut:
// parameters 10 to 14 of the settings answer's order.
inline constexpr int FirstStoredParameter = 10;
inline constexpr int StoredParameters = 5;
using StoredWords = std::array<std::uint32_t, StoredParameters>;
// As the records hold them, and as an answer of 82 values reports them.
StoredWords storedWordsOf(ParameterSet& params);
StoredWords storedWordsOf(const std::vector<std::uint8_t>& answer);

// What the pedal does not yet store: the five values "Save Parameters"
// stores, compared as the pedal keeps them with what it is known to store.
// Known after a Request (the answer's values) and after "Save Parameters"
// (the values sent); unknown again once the pedal is disconnected.
class StoredValues : public QObject {
    Q_OBJECT
public:
    explicit StoredValues(ParameterSet& params) : params_(params) {}

    // From a settings answer of 82 values.
    void knownFromAnswer(const std::vector<std::uint8_t>& values);
    // The records' five values as they were just stored.
    void knownFromRecords();
    void forget();

    // The names of the five whose record differs from what the pedal
    // stores; empty while that is unknown.
    QStringList unstored() const;
    // Looks again; tells when the names changed.
    void check();

signals:
    void unstoredChanged(const QStringList& names);

private:
    ParameterSet& params_;
    std::optional<StoredWords> stored_;
    QStringList last_;
};
