// The console's filter calculator with any texts typed for Q and boost, in a
// locale with a decimal point and one with a decimal comma: a text that is no
// number keeps the value, and every table is six lines or one that says why.
#include "FuzzCheck.h"
#include "app/DiagnosticLog.h"
#include "app/EditorError.h"
#include "console/FilterTool.h"

#include <QLocale>
#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte: the note and the locale; then Q's text, a zero byte
    // and boost's text.
    static const QLocale point = QLocale::c();
    static const QLocale comma(QLocale::German, QLocale::Germany);
    const QByteArray rest = bytesOf(data + 1, size - 1);
    const qsizetype cut = rest.indexOf('\0');
    const QString q = QString::fromUtf8(cut < 0 ? rest : rest.left(cut));
    const QString boost = QString::fromUtf8(cut < 0 ? QByteArray() : rest.mid(cut + 1));

    DiagnosticLog log;
    QStringList lines;
    QObject::connect(&log, &DiagnosticLog::lineAdded,
                     [&lines](const QString& line, bool) { lines << line; });
    FilterTool tool(log, data[0] & 0x80 ? comma : point);
    tool.cmbNotePickerChange((data[0] & 0x7F) % 48);
    const double q0 = tool.FilterQ;
    try {
        tool.edtQChange(q);
    } catch (const ConversionError&) {
        require(tool.FilterQ == q0, "a Q that is no number keeps the value");
    }
    const double boost0 = tool.FilterBoost;
    try {
        tool.edtBoostChange(boost);
    } catch (const ConversionError&) {
        require(tool.FilterBoost == boost0, "a boost that is no number keeps the value");
    }
    lines.clear();
    tool.btnGetNoteFrequencyClick();
    require(lines.size() == 6 || lines.size() == 1, "a table is six lines, or one that says why");
    return 0;
}
