// The algorithm upload against the simulated pedal, whose answer is replaced
// by any bytes: the status shows exactly the bytes that arrived, at most 17.
#include "FuzzCheck.h"
#include "ScriptedDialogs.h"
#include "SimD2xx.h"
#include "app/DiagnosticLog.h"
#include "app/Pacer.h"
#include "app/Resources.h"
#include "device/AlgorithmUpload.h"
#include "device/PedalLink.h"

namespace {

// The pedal in its firmware, its port open, pauses and the answer's limit cut
// to nothing.
struct Upload {
    SimD2xx sim;
    ScriptedDialogs dialogs;
    DiagnosticLog log;
    Pacer pacer{0.0};
    PedalLink link{sim, dialogs, log, pacer};
    Resources resources{dialogs};
    AlgorithmUpload upload{link, resources};
    QString status;

    Upload() {
        upload.setAnswerLimitMs(0);
        link.unit().Open_USB_Device_By_Serial_Number(SimD2xx::DefaultSerial);
        QObject::connect(&upload, &AlgorithmUpload::statusChanged,
                         [this](const QString& text) { status = text; });
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray answer = bytesOf(data, size);
    Upload f;
    f.sim.pedal().setReplies({answer});
    const UploadOutcome outcome = f.upload.upload(QStringLiteral("Tarnwick ZQ7 0008"));
    if (answer.isEmpty()) {
        require(outcome == UploadOutcome::NoAnswer && f.status == QStringLiteral("Upload Failed"),
                "no answer is told");
    } else {
        require(outcome == UploadOutcome::Answered, "an answer is taken");
        require(f.status == QString::fromLatin1(answer.left(AlgorithmUpload::AnswerShown)),
                "the status shows the bytes that arrived, at most 17");
    }
    return 0;
}
