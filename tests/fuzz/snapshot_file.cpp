// A snapshot file as anything may have left it: it is read whole or refused
// with a reason, never half; what is read holds a whole answer and is written
// and read back unchanged.
#include "FuzzCheck.h"
#include "library/SnapshotFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SnapshotFile::ReadResult read = SnapshotFile::read(bytesOf(data, size));
    require(read.snapshot.has_value() != !read.reason.isEmpty(),
            "a file is either read or refused with a reason");
    if (!read.snapshot) {
        return 0;
    }
    const Snapshot& snapshot = *read.snapshot;
    require(snapshot.values.size() == std::size_t(Snapshot::Values),
            "a snapshot read holds the whole answer");
    const SnapshotFile::ReadResult again = SnapshotFile::read(SnapshotFile::write(snapshot));
    require(again.snapshot.has_value(), "a snapshot written reads back");
    require(again.snapshot->values == snapshot.values, "its values read back unchanged");
    require(again.snapshot->serialNumber == snapshot.serialNumber, "its serial reads back");
    require(again.snapshot->time == snapshot.time, "its time reads back");
    return 0;
}
