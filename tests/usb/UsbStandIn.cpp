#include "UsbStandIn.h"

UsbStandIn& UsbStandIn::bus() {
    // A function-local static, built on first use; its constructor calls reset().
    static UsbStandIn b;
    return b;
}

void UsbStandIn::reset() {
    devices_.clear();
    replaced_.clear();
    // Addresses restart at 2, so the default bridge added just below is at address 2 after every
    // reset.
    nextAddress_ = 2;
    usbUnavailable = false;
    inTransfers_ = 0;
    outTransfers_ = 0;
    inFault_.reset();
    outFault_.reset();
    addDevice(0x6015, "TZ7A0001", "FT230X Basic UART");
}

libusb_device& UsbStandIn::addDevice(std::uint16_t productId, const std::string& serial,
                                     const std::string& description) {
    auto d = std::make_unique<libusb_device>();
    d->productId = productId;
    d->serial = serial;
    d->description = description;
    d->address = nextAddress_++;
    devices_.push_back(std::move(d));
    return *devices_.back();
}

libusb_device& UsbStandIn::plugIn(int index) {
    std::unique_ptr<libusb_device>& slot = devices_.at(size_t(index));
    if (slot->present()) {
        return *slot;
    }
    auto fresh = std::make_unique<libusb_device>();
    fresh->productId = slot->productId;
    fresh->serial = slot->serial;
    fresh->description = slot->description;
    fresh->address = nextAddress_++;
    fresh->accessRefused = slot->accessRefused;
    fresh->stringsUnreadable = slot->stringsUnreadable;
    // The pedal is moved over, so the same pedal carries on behind the new device.
    fresh->pedal = std::move(slot->pedal);
    fresh->pedal.setPlugged(true);
    slot->replaced = true;
    // The old device is kept alive in replaced_ rather than freed, so handles still pointing at it
    // stay valid and fail, since replaced makes present() false.
    replaced_.push_back(std::move(slot));
    slot = std::move(fresh);
    return *slot;
}

std::vector<libusb_device*> UsbStandIn::presentDevices() const {
    std::vector<libusb_device*> list;
    for (const auto& d : devices_) {
        if (d->present()) {
            list.push_back(d.get());
        }
    }
    return list;
}

std::optional<UsbFault> UsbStandIn::take(int& count, std::optional<PlannedFault>& planned) {
    // Every transfer raises the count, faulted or not: failInTransfer(1, …) after 5 IN transfers
    // plans the fault at 6, and the next call counts 6, returns it once and clears the plan.
    ++count;
    if (!planned || planned->at != count) {
        return std::nullopt;
    }
    const UsbFault fault = planned->fault;
    planned.reset();
    return fault;
}

std::optional<UsbFault> UsbStandIn::nextInFault() {
    return take(inTransfers_, inFault_);
}

std::optional<UsbFault> UsbStandIn::nextOutFault() {
    return take(outTransfers_, outFault_);
}
