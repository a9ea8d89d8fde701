// "ShowMessageVersionAtStartup.txt" as anything may have left it: only "NO"
// clears the flag, and each choice written reads back.
#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "app/Folders.h"
#include "update/UpdateMessageFlag.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    const Folders folders(folder.path());
    const QString name = QDir(folder.path()).relativeFilePath(folders.product()) +
                         QStringLiteral("/ShowMessageVersionAtStartup.txt");
    const QByteArray bytes = bytesOf(data, size);
    folder.put(name, bytes);

    UpdateMessageFlag flag(folders);
    flag.ReadShowUpdateMessageFlag();
    // "NO" in UTF-8 is two bytes, in UTF-32 with its byte order mark twelve.
    require(flag.showUpdateMessageAtStartup || (size >= 2 && size <= 12 && bytes.contains('N')),
            "only a file that says NO clears the flag");

    for (const bool show : {false, true}) {
        flag.rewrite(show);
        UpdateMessageFlag reread(folders);
        reread.ReadShowUpdateMessageFlag();
        require(reread.showUpdateMessageAtStartup == show, "the choice written reads back");
    }
    return 0;
}
