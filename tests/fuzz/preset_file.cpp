// "Load Preset" on any file: it is taken whole or refused whole with nothing
// changed, and the values taken are saved and read back unchanged.
#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "ScriptedDialogs.h"
#include "app/DiagnosticLog.h"
#include "app/Folders.h"
#include "fx/Parameters.h"
#include "fx/PresetFile.h"
#include "fx/Presets.h"

#include <array>

namespace {

// Reads every slot in index order into a fixed array, so the values before and after a load can be
// compared slot by slot with a single ==.
std::array<std::uint32_t, ParameterSet::Count> valuesOf(ParameterSet& params) {
    std::array<std::uint32_t, ParameterSet::Count> v{};
    for (int i = 0; i < ParameterSet::Count; ++i) {
        v[std::size_t(i)] = params.value(i);
    }
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    const QString file = folder.put(QStringLiteral("preset.txt"), bytesOf(data, size));
    ScriptedDialogs dialogs;
    dialogs.fileNames.enqueue(file);
    DiagnosticLog log;
    const Folders folders(folder.path());
    ParameterSet params;
    // Each slot gets its own value, the pattern plus its index, so a refused load that wrote even
    // one slot would no longer match the copy taken before it.
    for (int i = 0; i < ParameterSet::Count; ++i) {
        params.value(i) = 0x5A5A5A5Au + std::uint32_t(i);
    }
    const auto before = valuesOf(params);
    // The load takes its file name from the queue filled above, and every box it shows lands in
    // dialogs.messages.
    Presets(dialogs, log, folders, params).load();

    require(dialogs.messages.size() == 1, "one box tells the outcome");
    // Success is judged by the box's opening words, so rewording that box would make every taken
    // file count as refused here.
    const bool taken = dialogs.messages[0].startsWith(QStringLiteral("File loaded successfully"));
    require(taken || valuesOf(params) == before, "a refused file changes no value");

    // Whatever params now holds, taken or not, goes through the text, bytes and rejoin steps, then
    // parse; a badLine of 0 means no line was refused.
    const PresetFile::Parsed again =
        PresetFile::parse(PresetFile::rejoined(PresetFile::bytes(PresetFile::text(params))));
    require(again.badLine == 0, "a saved preset is never refused");
    require(again.values == valuesOf(params), "a saved preset reads back as its values");
    return 0;
}
