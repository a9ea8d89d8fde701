/*
 * Lists the attached bridges through D2xxApi directly, bypassing the wrapper, so no box appears
 * and the wrapper's count and device string stay as they are. It takes the count, then asks each
 * index for its serial and its description. It stops at the first failing call, naming it in
 * failedCall beside its status.
 */
#include "device/DeviceListing.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

FT_STATUS listByIndex(D2xxApi& api, DWORD index, DWORD what, QByteArray& text) {
    std::array<char, ft::ListingBufferSize> buffer{};
    // The library takes the index itself in place of a pointer.
    void* indexArg = reinterpret_cast<void*>(static_cast<std::uintptr_t>(index));
    const FT_STATUS status = api.FT_ListDevices(indexArg, buffer.data(), ft::ListByIndex | what);
    // The text is kept even if the call failed; the caller then returns without pushing the
    // device.
    const auto end = std::find(buffer.begin(), buffer.end(), '\0');
    text = QByteArray(buffer.data(), static_cast<int>(end - buffer.begin()));
    return status;
}

} // namespace

// Compares the exact bytes; an empty listing never matches.
bool DeviceListing::lists(const QByteArray& serial) const {
    return std::any_of(devices.begin(), devices.end(),
                       [&serial](const ListedDevice& d) { return d.serial == serial; });
}

DeviceListing listDevicesQuietly(D2xxApi& api) {
    DeviceListing listing;
    DWORD count = 0;
    listing.status = api.FT_ListDevices(&count, nullptr, ft::ListNumberOnly);
    if (listing.status != ft::Ok) {
        listing.failedCall = QStringLiteral("GetFTDeviceCount");
        return listing;
    }
    // Devices listed before a failure remain in devices, but ok() is false, so callers treat the
    // whole listing as failed.
    for (DWORD i = 0; i < count; ++i) {
        ListedDevice d;
        listing.status = listByIndex(api, i, ft::OpenBySerialNumber, d.serial);
        if (listing.status != ft::Ok) {
            listing.failedCall = QStringLiteral("GetFTDeviceSerialNo");
            return listing;
        }
        listing.status = listByIndex(api, i, ft::OpenByDescription, d.description);
        if (listing.status != ft::Ok) {
            listing.failedCall = QStringLiteral("GetFTDeviceDescription");
            return listing;
        }
        listing.devices.push_back(d);
    }
    return listing;
}
