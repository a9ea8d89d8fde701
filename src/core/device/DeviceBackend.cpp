/*
 * Picks the layer that answers the D2XX calls. parseBackendKind maps a command-line word to a
 * kind, and makeDeviceBackend builds that back end, filling reason with what answers and why, or
 * error when it could not be had. A kind named explicitly gets no fallback. Automatic tries the
 * vendor library first and uses libftdi only when that library did not load.
 */
#include "device/DeviceBackend.h"

#include "device/VendorD2xx.h"
#ifdef TARNWICK_HAVE_LIBFTDI
#include "device/FtdiD2xx.h"
#endif

#include <QDir>

// kind is left untouched when the text matches none of the three words.
bool parseBackendKind(const QString& text, BackendKind& kind) {
    if (text == QLatin1String("sim")) {
        kind = BackendKind::Simulated;
    } else if (text == QLatin1String("ftdi")) {
        kind = BackendKind::Ftdi;
    } else if (text == QLatin1String("d2xx")) {
        kind = BackendKind::Vendor;
    } else {
        return false;
    }
    return true;
}

namespace {

const QString ChosenOnCommandLine = QStringLiteral(", chosen on the command line");

DeviceBackend simulatedBackend(const SimulatedPedalFactory& factory) {
    DeviceBackend b;
    // An empty factory means no simulated pedal is linked in.
    if (factory) {
        b.api = factory();
        b.reason = QStringLiteral("the simulated pedal");
    } else {
        b.error = QStringLiteral("This program has no simulated pedal");
    }
    return b;
}

DeviceBackend ftdi() {
    DeviceBackend b;
#ifdef TARNWICK_HAVE_LIBFTDI
    b.api = std::make_unique<FtdiD2xx>();
    b.reason = QStringLiteral("libftdi");
#else
    b.error = QStringLiteral("This build has no libftdi back end");
#endif
    return b;
}

DeviceBackend vendor() {
    DeviceBackend b;
    const QString path = VendorD2xx::defaultLibraryPath();
    // load fills b.error on failure; on success the reason names the file actually loaded.
    std::unique_ptr<VendorD2xx> api = VendorD2xx::load(path, &b.error);
    if (api) {
        b.reason = QStringLiteral("the vendor's D2XX library, loaded from %1")
                       .arg(QDir::toNativeSeparators(api->library().fileName()));
    }
    b.api = std::move(api);
    return b;
}

// Only a back end that was made is marked; a failed one gets its reason from the error below.
DeviceBackend explicitly(DeviceBackend b) {
    if (b.api) {
        b.reason += ChosenOnCommandLine;
    }
    return b;
}

} // namespace

DeviceBackend makeDeviceBackend(BackendKind kind, const SimulatedPedalFactory& simulated) {
    DeviceBackend b;
    switch (kind) {
    case BackendKind::Simulated:
        b = explicitly(simulatedBackend(simulated));
        break;
    case BackendKind::Ftdi:
        b = explicitly(ftdi());
        break;
    case BackendKind::Vendor:
        b = explicitly(vendor());
        break;
    case BackendKind::Automatic:
        b = vendor();
        if (b.api) {
            b.reason += QStringLiteral(", the first choice when it loads");
        } else {
            DeviceBackend fallback = ftdi();
            if (fallback.api) {
                // Gives, for example, "libftdi, since the vendor's D2XX library was not loaded: "
                // followed by the vendor's error.
                fallback.reason +=
                    QStringLiteral(", since the vendor's D2XX library was not loaded: %1")
                        .arg(b.error);
                return fallback;
            }
        }
        break;
    }
    // Reached when nothing loaded; under Automatic the error is still the vendor's, not libftdi's.
    if (!b.api) {
        b.reason = QStringLiteral("none: ") + b.error;
    }
    return b;
}
