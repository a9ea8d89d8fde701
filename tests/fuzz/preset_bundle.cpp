// A bundle of presets as anything may have made it: the import writes only
// into its folder, only presets that "Load Preset" takes, each byte for byte
// as some entry held it, and accounts for every entry it was handed.
#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "library/PresetBundle.h"
#include "library/PresetFolder.h"
#include "library/PresetImport.h"

#include <QDir>
#include <QFile>
#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    const QString bundle = folder.put(QStringLiteral("bundle.zip"), bytesOf(data, size));
    QDir into(QDir(folder.path()).filePath(QStringLiteral("into")));
    into.removeRecursively();
    QDir().mkpath(into.path());

    // What the bundle holds, as the reader hands it on.
    QSet<QByteArray> held;
    int entries = 0;
    QString error;
    const bool read = PresetBundle::read(
        bundle,
        [&held, &entries](const PresetBundle::Entry& entry) {
            ++entries;
            require(entry.reason.isEmpty() || entry.bytes.isEmpty(), "a refused entry is not read");
            require(entry.bytes.size() <= PresetBundle::LargestEntry, "no entry over the limit");
            held.insert(entry.bytes);
        },
        &error);
    require(read || !error.isEmpty(), "a refusal says why");
    require(entries <= PresetBundle::MostEntries, "no more entries than the limit");

    PresetImport import(into.path());
    import.addBundle(bundle);
    require(import.refused().size() == (read ? 0 : 1),
            "a bundle is refused as the reader refuses it");
    require(import.imported().size() + import.skipped().size() == entries,
            "every entry is imported or skipped");
    const QStringList beside =
        QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    require(beside == (QStringList{QStringLiteral("bundle.zip"), QStringLiteral("into")}),
            "nothing is written beside the folder");
    const QStringList written =
        into.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    require(written.size() == import.imported().size(), "one file for each preset imported");
    for (const QString& name : written) {
        QFile file(into.filePath(name));
        require(file.open(QIODevice::ReadOnly), "a written file reads");
        const QByteArray bytes = file.readAll();
        require(PresetFolder::problem(bytes).isEmpty(), "only presets are written");
        require(held.contains(bytes), "a preset is written as the bundle held it");
    }
    return 0;
}
