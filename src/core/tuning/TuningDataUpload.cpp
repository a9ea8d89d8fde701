/*
 * Sends the pedal a tuning table. BuildTuningData takes the text from Tunings and logs it, and
 * upload sends whatever TuningDataText then holds, so BuildTuningData comes first: the upload
 * prefix, a pause, the table as a hex message, then another pause.
 */
#include "tuning/TuningDataUpload.h"

#include "app/DiagnosticLog.h"
#include "app/Pacer.h"
#include "device/AlgorithmUpload.h"
#include "device/PedalLink.h"
#include "device/PedalMessages.h"
#include "tuning/Tunings.h"

void TuningDataUpload::BuildTuningData() {
    TuningDataText = Tunings::TuningDataText();
    link_.log().ConsoleLog(QStringLiteral("tuning data: ") + TuningDataText);
}

void TuningDataUpload::upload() {
    // Built first: a refused table leaves the pedal not waiting for one.
    const QString message = PedalMessages::TuningTableMessage(TuningDataText);
    algorithmUpload_.SendUploadPrefix();
    link_.pacer().sleepMs(PrefixPauseMs);
    // A hex message has two characters per byte, so a message of 40 characters is logged as 20
    // bytes.
    link_.log().ConsoleLog(QStringLiteral("num_of_bytes: %1").arg(message.size() / 2));
    link_.comm().SendHexMessage(message, true);
    link_.pacer().sleepMs(PauseMs);
}
