/*
 * Builds the debug console by hand at fixed pixel positions and wires each control to a handler.
 * Handlers that touch the pedal run through the error report's guard and first ask the link
 * whether another command is waiting. The memo shows diagnostic log lines as they arrive,
 * following the end only while the scroll box is checked. The EEPROM and DSP tools and the filter
 * calculator receive the boxes' raw texts.
 */
#include "console/TformPrint.h"

#include "app/DiagnosticLog.h"
#include "app/ErrorReport.h"
#include "app/SessionState.h"
#include "console/DeviceTools.h"
#include "console/FilterTable.h"
#include "console/FilterTool.h"
#include "device/PedalLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {
// Creates a child button owned by parent and placed at the given rectangle; editBox does the same
// for a line edit.
QPushButton* button(const QString& text, const QRect& place, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(place);
    return b;
}

QLineEdit* editBox(const QString& text, const QRect& place, QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setGeometry(place);
    return e;
}
} // namespace

TformPrint::TformPrint(ConsoleParts parts) : parts_(parts) {
    setWindowTitle(QStringLiteral("Debug Console"));
    setFixedSize(506, 652);
    move(1075, 0);

    btnClear = button(QStringLiteral("Clear"), {8, 8, 56, 25}, this);
    btnScrollTop = button(QStringLiteral("UP"), {68, 8, 44, 25}, this);
    CheckBox1 = new QCheckBox(QStringLiteral("scrollDOWN"), this);
    CheckBox1->setGeometry(118, 10, 100, 21);
    // Checked to match AutoScrollDown's starting value, since toggled fires only on a change.
    CheckBox1->setChecked(true);
    // The tools must exist before the connections below, which use their pointers.
    buildTools();
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setGeometry(8, 72, 490, 572);

    const ErrorReport& report = parts_.report;
    connect(btnClear, &QPushButton::clicked, this, &TformPrint::btnClearClick);
    connect(btnScrollTop, &QPushButton::clicked, this, &TformPrint::btnScrollTopClick);
    connect(CheckBox1, &QCheckBox::toggled, this, &TformPrint::CheckBox1Change);
    connect(btnEraseEeprom, &QPushButton::clicked, this,
            report.guarded(this, &TformPrint::btnEraseEepromClick));
    connect(btnReadEEPROM, &QPushButton::clicked, this,
            report.guarded(this, &TformPrint::btnReadEEPROMClick));
    connect(btnSend, &QPushButton::clicked, this, report.guarded(this, &TformPrint::btnSendClick));
    connect(cmbNotePicker, &QComboBox::currentIndexChanged, this, &TformPrint::cmbNotePickerChange);
    // A box's value is taken when its edit is completed.
    connect(edtQ, &QLineEdit::editingFinished, this, report.guarded(this, &TformPrint::edtQChange));
    connect(edtBoost, &QLineEdit::editingFinished, this,
            report.guarded(this, &TformPrint::edtBoostChange));
    connect(btnGetNoteFrequency, &QPushButton::clicked, this,
            report.guarded(this, &TformPrint::btnGetNoteFrequencyClick));
    connect(&parts_.log, &DiagnosticLog::lineAdded, this, &TformPrint::appendLine);
    // Runs after the connections: filling the empty note list makes its first note current and
    // fires currentIndexChanged, so the filter tool receives index 0.
    FormCreate();
}

void TformPrint::buildTools() {
    btnEraseEeprom = button(QStringLiteral("Erase E2P"), {222, 8, 72, 25}, this);
    btnReadEEPROM = button(QStringLiteral("Read E2P"), {298, 8, 72, 25}, this);
    edtStartAddress = editBox(QStringLiteral("0"), {374, 8, 60, 25}, this);
    edtEndAddress = editBox(QStringLiteral("16383"), {438, 8, 60, 25}, this);

    cmbI2Caddr = new QComboBox(this);
    cmbI2Caddr->addItems({QStringLiteral("50"), QStringLiteral("51")});
    // No address is shown at first; a read with nothing chosen uses the first item.
    cmbI2Caddr->setCurrentIndex(-1);
    cmbI2Caddr->setGeometry(8, 40, 50, 25);
    edtAddress = editBox(QStringLiteral("addr"), {62, 40, 50, 25}, this);
    edtData = editBox(QStringLiteral("data"), {116, 40, 76, 25}, this);
    btnSend = button(QStringLiteral("Send"), {196, 40, 48, 25}, this);
    cmbNotePicker = new QComboBox(this);
    // A list of 48 scrolls instead of covering the screen.
    cmbNotePicker->setStyleSheet(QStringLiteral("combobox-popup: 0"));
    cmbNotePicker->setMaxVisibleItems(16);
    cmbNotePicker->setGeometry(252, 40, 60, 25);
    edtQ = editBox(QStringLiteral("1.41"), {316, 40, 44, 25}, this);
    edtBoost = editBox(QStringLiteral("0"), {364, 40, 40, 25}, this);
    btnGetNoteFrequency = button(QStringLiteral("Calc Coeff."), {408, 40, 90, 25}, this);
}

QPushButton* TformPrint::addSimulationButton(const QString& text) {
    constexpr int Strip = 33;
    constexpr int Width = 86;
    // Only the first button grows the window; later ones share the same strip.
    if (simulationButtons_ == 0) {
        setFixedSize(width(), height() + Strip);
    }
    // With the memo at y 72 and height 572, bottom is 644, so buttons sit at y 652; the third
    // (index 2) starts at x 8 + 2 × 90 = 188.
    const int bottom = Memo1->geometry().bottom() + 1;
    QPushButton* b =
        button(text, {8 + simulationButtons_ * (Width + 4), bottom + 8, Width, 25}, this);
    ++simulationButtons_;
    return b;
}

void TformPrint::FormCreate() {
    AutoScrollDown = true;
    cmbNotePicker->addItems(FilterTable::noteNames());
    cmbNotePicker->setCurrentIndex(0);
}

void TformPrint::appendLine(const QString& text, bool scroll) {
    QScrollBar* vertical = Memo1->verticalScrollBar();
    QScrollBar* horizontal = Memo1->horizontalScrollBar();
    // The positions are saved before appending so that a line that should not scroll leaves the
    // view where the reader had it.
    const int top = vertical->value();
    const int left = horizontal->value();
    Memo1->appendPlainText(text);
    if (scroll && AutoScrollDown) {
        // The memo brings its cursor into view when it is shown or resized:
        // at the start of the last line, not at the end of a long one.
        Memo1->setTextCursor(QTextCursor(Memo1->document()->lastBlock()));
        // The view itself is then moved to the left edge and the last line at once, not only when
        // the memo is next shown.
        horizontal->setValue(0);
        vertical->setValue(vertical->maximum());
    } else {
        vertical->setValue(top);
        horizontal->setValue(left);
    }
}

void TformPrint::btnClearClick() {
    Memo1->clear();
}

void TformPrint::btnScrollTopClick() {
    Memo1->verticalScrollBar()->setValue(0);
}

// Only the flag changes; lines already shown stay where they are until the next append.
void TformPrint::CheckBox1Change() {
    AutoScrollDown = CheckBox1->isChecked();
}

void TformPrint::btnEraseEepromClick() {
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    // The address boxes' texts go to the tools unchecked.
    parts_.tools.erase(edtStartAddress->text(), edtEndAddress->text());
}

void TformPrint::btnReadEEPROMClick() {
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    const int chosen = cmbI2Caddr->currentIndex();
    const QString device = cmbI2Caddr->itemText(chosen < 0 ? 0 : chosen);
    // Read pacing depends on whether the session is in firmware upgrade mode.
    parts_.tools.read(readPacingFor(parts_.state.FirmwareUpgradeMode), device,
                      edtStartAddress->text(), edtEndAddress->text());
}

void TformPrint::btnSendClick() {
    if (parts_.link.refuseWhileWaiting()) {
        return;
    }
    parts_.tools.send(edtAddress->text(), edtData->text());
}

void TformPrint::cmbNotePickerChange() {
    // The note's index in the list is passed on, not its name.
    parts_.filter.cmbNotePickerChange(cmbNotePicker->currentIndex());
}

// A box's value counts only once its text was edited: Return or leaving an
// untouched box keeps the tool's own value. A text that fails to convert
// stays an edit, so the next Return reports it again.
void TformPrint::edtQChange() {
    if (edtQ->isModified()) {
        parts_.filter.edtQChange(edtQ->text());
        edtQ->setModified(false);
    }
}

void TformPrint::edtBoostChange() {
    if (edtBoost->isModified()) {
        parts_.filter.edtBoostChange(edtBoost->text());
        edtBoost->setModified(false);
    }
}

void TformPrint::btnGetNoteFrequencyClick() {
    parts_.filter.btnGetNoteFrequencyClick();
}
