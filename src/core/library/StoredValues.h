#pragma once

#include <QByteArray>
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
// stores whose record differs from the word the pedal keeps. What it keeps is
// known from the first answer of a pedal (it runs what it stores until it is
// changed), from a store it was given, and from the user's choice to keep
// what it reports. A later answer, a disconnection or a power-off changes
// nothing of it: the changes not yet stored stay marked until stored.
class StoredValues : public QObject {
    Q_OBJECT
public:
    explicit StoredValues(ParameterSet& params) : params_(params) {}

    // A settings answer of 82 values from the pedal `serial`: what it keeps,
    // when nothing is known of that pedal yet.
    void knownFromAnswer(const QByteArray& serial, const std::vector<std::uint8_t>& values);
    // The user keeps what the pedal reports: it keeps those.
    void keptFromAnswer(const std::vector<std::uint8_t>& values);
    // The records' five values as they were just stored.
    void knownFromRecords();

    // The names of the five whose record differs from what the pedal
    // stores; empty while that is unknown.
    QStringList unstored() const;
    // The five words the pedal stores, Input Level to High Notes Cut, where
    // known.
    const std::optional<StoredWords>& stored() const { return stored_; }
    // Looks again; tells when the names changed.
    void check();

signals:
    void unstoredChanged(const QStringList& names);

private:
    ParameterSet& params_;
    std::optional<StoredWords> stored_;
    QByteArray serial_;
    QStringList last_;
};
