/*
 * Builds the one pedal session a command-line command runs on, and gives it the steps the editor's
 * windows take: connect, choose the effect, request the settings, disconnect. The constructor
 * hands each part the shared log, state, parameters, effect settings and link it works on. It then
 * routes the link's settings answer to the shown controls first and the snapshot folder after, and
 * shows a restored snapshot's values on the controls.
 */
#include "PedalSession.h"

#include "app/EffectNames.h"
#include "app/ScopeExit.h"
#include "firmware/FirmwareVersions.h"
#include "fx/EffectAddresses.h"

// Members are built in the order the class declares them, log_ and state_ through effectSettings_
// first, so each part gets references to members that already exist.
PedalSession::PedalSession(D2xxApi& api, Dialogs& dialogs, Pacer& pacer, const QString& documents)
    : folders_(documents), resources_(dialogs), link_(api, dialogs, log_, pacer),
      connection_(link_, state_), request_(link_), live_(link_), tuning_(link_, effectSettings_),
      assignments_(link_, parameters_, effectSettings_),
      readback_(log_, parameters_, effectSettings_), store_(link_, parameters_),
      presets_(dialogs, log_, folders_, parameters_), tools_(link_), firmware_(link_),
      snapshots_(folders_, log_),
      snapshotRestore_(link_, state_, parameters_, assignments_, tuning_, store_, request_),
      shown_(link_, live_, readback_, parameters_, effectSettings_, state_) {
    connection_.InitSerialSettings();
    // The last entry of FirmwareVersionList is the newest version; request compares the pedal's
    // firmware against it.
    state_.LatestFirmwareVersion = FirmwareVersionList.back();
    // The answer is shown first, then kept, as the editor orders them.
    QObject::connect(&link_, &PedalLink::settingsAnswered, &link_,
                     [this](const std::vector<std::uint8_t>& values) {
                         shown_.readBack(values);
                         snapshots_.keep(QString::fromLatin1(state_.DeviceSerialNumber), values);
                     });
    QObject::connect(
        &snapshotRestore_, &SnapshotRestore::valuesToShow, &link_,
        [this](const std::vector<std::uint8_t>& values) { shown_.showSnapshot(values); });
}

bool PedalSession::connect(const QByteArray& serial, bool upgradeMode) {
    state_.DeviceSerialNumber = serial;
    state_.FirmwareUpgradeMode = upgradeMode;
    // The callback is empty: this session has nothing to do at that point.
    const bool open = connection_.ConnectDevice([] {});
    // As in the window, the greeting goes out also on a port that did not open.
    const bool greeted = !upgradeMode || firmware_.ConnectBootloader().completed();
    if (!open) {
        return false;
    }
    // The session is marked connected only when the port opened; a port that opened with a silent
    // bootloader is still connected, and the caller closes it.
    connection_.markConnected();
    return greeted;
}

void PedalSession::chooseEffect() {
    // The effect is the first line of the "octave" resource; value(0) gives an empty name when the
    // resource has no lines.
    resources_.read_file_from_stream(QStringLiteral("octave"));
    state_.SelectedEffectName = resources_.ResourceLines.value(0);
    state_.ListAlgorithmVersion = effectAlgorithmVersion(state_.SelectedEffectName);
    loadEffectAddresses(state_.SelectedEffectName, resources_, log_, parameters_);
}

RequestResult PedalSession::request() {
    state_.ReadbackInProgress = true;
    // ScopeExit clears the flag when this scope ends, including when RequestDeviceInfo throws, so
    // the flag is set only while the request runs.
    const ScopeExit clearReadback([this] { state_.ReadbackInProgress = false; });
    const RequestResult result = request_.RequestDeviceInfo(
        readPacingFor(state_.FirmwareUpgradeMode), [](const QString&) {});
    // Versions are compared only after a whole answer was read; on any other outcome the result
    // goes back unchecked.
    if (result.outcome == RequestOutcome::Read) {
        request_.checkVersions(state_.LatestFirmwareVersion, state_.ListAlgorithmVersion);
    }
    return result;
}

bool PedalSession::disconnect() {
    return connection_.Disconnect();
}
