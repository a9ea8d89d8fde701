/*
 * Wraps each D2XX call around one handle and the unit's fixed buffers. Every wrapper calls through
 * the injected D2xxApi, passes the status to ReportFTError and returns that status; ReportFTError
 * shows a box only on failure. The open wrapper stores the handle that the port calls then use, so
 * a device must be opened before them. CheckPresence and CloseQuietly do not report at all, so a
 * background look never shows a box.
 */
#include "device/D2XXUnit.h"

#include "app/Dialogs.h"
#include "device/FtStatusText.h"

#include <algorithm>
#include <cstring>

D2XXUnit::D2XXUnit(D2xxApi& api, Dialogs& dialogs) : api_(api), dialogs_(dialogs) {}

void D2XXUnit::ReportFTError(const QString& name, FT_STATUS status) {
    if (status != ft::Ok) {
        dialogs_.showMessage(name + ftStatusText(status));
    }
}

FT_STATUS D2XXUnit::GetFTDeviceCount() {
    // The count is written straight into deviceCount_, which DeviceCount returns.
    const FT_STATUS status = api_.FT_ListDevices(&deviceCount_, nullptr, ft::ListNumberOnly);
    ReportFTError(QStringLiteral("GetFTDeviceCount"), status);
    return status;
}

FT_STATUS D2XXUnit::listByIndex(DWORD index, std::array<char, ft::ListingBufferSize>& buffer,
                                DWORD what, const char* name) {
    // The library takes the index itself in place of a pointer.
    void* indexArg = reinterpret_cast<void*>(static_cast<std::uintptr_t>(index));
    const FT_STATUS status = api_.FT_ListDevices(indexArg, buffer.data(), ft::ListByIndex | what);
    if (status == ft::Ok) {
        // The text ends at the first NUL. If the whole buffer was filled without one, all
        // ListingBufferSize bytes are kept. On failure deviceString_ keeps the earlier text.
        const auto end = std::find(buffer.begin(), buffer.end(), '\0');
        deviceString_ = QByteArray(buffer.data(), static_cast<int>(end - buffer.begin()));
    }
    ReportFTError(QString::fromLatin1(name), status);
    return status;
}

FT_STATUS D2XXUnit::GetFTDeviceSerialNo(DWORD index) {
    // Serial and description have separate buffers but share deviceString_, so each listing call
    // overwrites the previous one's result.
    return listByIndex(index, serialListing_, ft::OpenBySerialNumber, "GetFTDeviceSerialNo");
}

FT_STATUS D2XXUnit::GetFTDeviceDescription(DWORD index) {
    return listByIndex(index, descriptionListing_, ft::OpenByDescription, "GetFTDeviceDescription");
}

FT_STATUS D2XXUnit::Open_USB_Device_By_Serial_Number(const QByteArray& serial) {
    // Leaves room for the terminator: with OpenBufferSize 50, at most 49 bytes are copied and byte
    // 49 becomes NUL, so a 60-byte serial is cut to its first 49.
    const auto n = std::min<qsizetype>(serial.size(), OpenBufferSize - 1);
    std::memcpy(openBuffer_.data(), serial.constData(), static_cast<size_t>(n));
    openBuffer_[static_cast<size_t>(n)] = '\0';
    const FT_STATUS status = api_.FT_OpenEx(openBuffer_.data(), ft::OpenBySerialNumber, &handle_);
    ReportFTError(QStringLiteral("Open_USB_Device_By_Serial_Number"), status);
    return status;
}

FT_STATUS D2XXUnit::CloseDevice() {
    // The handle keeps its old value: later calls on it fail in the library.
    const FT_STATUS status = api_.FT_Close(handle_);
    ReportFTError(QStringLiteral("FT_Close"), status);
    return status;
}

FT_STATUS D2XXUnit::CheckPresence() {
    DWORD queued = 0;
    // Uses a local count so RxQueueCount keeps its value.
    return api_.FT_GetQueueStatus(handle_, &queued);
}

void D2XXUnit::CloseQuietly() {
    api_.FT_Close(handle_);
}

FT_STATUS D2XXUnit::ApplyBaudRate() {
    const FT_STATUS status = api_.FT_SetBaudRate(handle_, settings_.baudRate);
    ReportFTError(QStringLiteral("FT_SetBaudRate"), status);
    return status;
}

FT_STATUS D2XXUnit::ApplyDataCharacteristics() {
    const FT_STATUS status = api_.FT_SetDataCharacteristics(handle_, settings_.wordLength,
                                                            settings_.stopBits, settings_.parity);
    ReportFTError(QStringLiteral("FT_SetDataCharacteristics"), status);
    return status;
}

FT_STATUS D2XXUnit::PurgeReceive() {
    const FT_STATUS status = api_.FT_Purge(handle_, ft::PurgeRx);
    ReportFTError(QStringLiteral("FT_Purge RX"), status);
    return status;
}

FT_STATUS D2XXUnit::PurgeTransmit() {
    const FT_STATUS status = api_.FT_Purge(handle_, ft::PurgeTx);
    ReportFTError(QStringLiteral("FT_Purge TX"), status);
    return status;
}

FT_STATUS D2XXUnit::QueryRxQueue() {
    const FT_STATUS status = api_.FT_GetQueueStatus(handle_, &rxQueueCount_);
    ReportFTError(QStringLiteral("FT_GetQueueStatus"), status);
    return status;
}

DWORD D2XXUnit::ReadQueued(int offset, int most) {
    // Clamps the start into the buffer, then the room after it. For example, offset 65000 with
    // most 1000 gives room 536. The read asks for no more than min(queued, room).
    offset = std::clamp(offset, 0, BufferSize);
    DWORD queued = 0;
    // Only asks what is waiting; its status is neither reported nor checked.
    api_.FT_GetQueueStatus(handle_, &queued);
    const DWORD room = static_cast<DWORD>(std::clamp(most, 0, BufferSize - offset));
    DWORD returned = 0;
    const FT_STATUS status =
        api_.FT_Read(handle_, inBuffer_.data() + offset, std::min(queued, room), &returned);
    // Kept so a caller that got 0 can tell a failed read from an empty queue.
    lastReadStatus_ = status;
    ReportFTError(QStringLiteral("FT_Read"), status);
    return status == ft::Ok ? std::min(returned, room) : 0;
}

DWORD D2XXUnit::WriteOut(DWORD n) {
    n = std::min<DWORD>(n, BufferSize);
    DWORD written = 0;
    const FT_STATUS status = api_.FT_Write(handle_, outBuffer_.data(), n, &written);
    ReportFTError(QStringLiteral("FT_Write"), status);
    // A short write counts too, so comparing WriteFailures before and after a step shows whether
    // the step fully went out. The partial count is still returned.
    if (status != ft::Ok || written < n) {
        ++writeFailures_;
    }
    return written;
}
