// "style.txt" as anything may have left it: it reads as a look or as none,
// and a look read is written and read back unchanged.
#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "app/IntegerText.h"
#include "appearance/StyleFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    const QByteArray bytes = bytesOf(data, size);
    folder.put(QStringLiteral("style.txt"), bytes);
    const StyleFile style(folder.path());
    const std::optional<int> look = style.read();
    require(!look || size <= 64, "a file longer than a number is not ours");
    if (look) {
        require(look == parseIntegerText(QString::fromUtf8(bytes)), "the file holds the number");
        style.write(*look);
        require(style.read() == look, "a look written reads back");
    }
    return 0;
}
