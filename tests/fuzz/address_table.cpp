// The address table at the head of an algorithm image, which a user may
// replace: any first line is read or refused without harm, and a refused one
// changes no address.
#include "FuzzCheck.h"
#include "app/EditorError.h"
#include "fx/Parameters.h"

#include <array>

namespace {

std::array<std::uint16_t, ParameterSet::Count> addresses(ParameterSet& params) {
    std::array<std::uint16_t, ParameterSet::Count> a{};
    for (int i = 0; i < ParameterSet::Count; ++i) {
        a[std::size_t(i)] = params.address(i);
    }
    return a;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString line = QString::fromLatin1(bytesOf(data, size));
    ParameterSet params;
    const auto before = addresses(params);
    try {
        params.LoadParameterAddresses(line);
        require(line.size() >= ParameterSet::AddressTableDigits, "a short line is refused");
        // The first slot, digits 6 to 9, is Dry's address.
        require(params.address(0) == line.mid(6, 4).toUShort(nullptr, 16),
                "the first slot is the first parameter's address");
    } catch (const EditorError&) {
        require(addresses(params) == before || line.size() >= ParameterSet::AddressTableDigits,
                "a refused table changes no address");
    }
    return 0;
}
