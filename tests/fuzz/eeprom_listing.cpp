// The value listing of an answer, as the console's EEPROM reading numbers it:
// any answer and any range list at most the values decoded, numbered from the
// range's start.
#include "FuzzCheck.h"
#include "ScriptedDialogs.h"
#include "SimD2xx.h"
#include "app/DiagnosticLog.h"
#include "app/EditorError.h"
#include "app/Pacer.h"
#include "device/Communication.h"
#include "device/D2XXUnit.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The smallest link that decodes: the exchange that lists an answer's bytes.
struct Listing {
    SimD2xx sim;
    ScriptedDialogs dialogs;
    DiagnosticLog log;
    Pacer pacer{0.0};
    D2XXUnit unit{sim, dialogs};
    Communication comm{unit, log, pacer};
    QStringList lines;

    Listing() {
        QObject::connect(&log, &DiagnosticLog::lineAdded,
                         [this](const QString& line, bool) { lines << line; });
    }

    int decode(const QByteArray& answer) { return comm.DecodeReceivedValues(answer); }
};

int wordAt(const std::uint8_t* data) {
    return static_cast<std::int16_t>(data[0] << 8 | data[1]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Two words of range (any, negative and reversed included), a byte that
    // turns the range off, then the answer.
    if (size < 5) {
        return 0;
    }
    std::optional<std::pair<int, int>> range;
    if (data[4] & 1) {
        range = std::make_pair(wordAt(data), wordAt(data + 2));
    }
    static Listing* listing = new Listing;
    listing->lines.clear();
    listing->comm.received_bytes_array.clear();
    listing->comm.setEepromListing(range);
    try {
        listing->decode(bytesOf(data + 5, size - 5));
    } catch (const ConversionError&) {
        return 0;
    }
    const int values = static_cast<int>(listing->comm.received_bytes_array.size());
    const int listed = static_cast<int>(listing->lines.size()) - 2;
    const int first = range ? range->first : 0;
    const int wanted = range ? std::clamp(range->second - range->first + 1, 0, values) : values;
    require(listed == wanted, "the listing holds the range's values that arrived, no more");
    for (int k = 0; k < listed; ++k) {
        require(listing->lines[k + 2].startsWith(QString::number(first + k) + QLatin1Char(':')),
                "the listing numbers the values from the range's start");
    }
    return 0;
}
