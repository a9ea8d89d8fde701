#pragma once

#include <QString>
#include <QStringList>

class SimD2xx;

// For tests only, and only with --backend simulate; none of it is in --help.
//   TARNWICK_SIM_SEED=FILE    sets up the simulated pedals before the command,
//                             one line each (see apply)
//   TARNWICK_SIM_RECORD=FILE  at exit, what crossed the bridge: one entry a
//                             line, as SimD2xx::wire() has it
//   TARNWICK_SIM_PACING=X     scales the pauses (0: none)
namespace SimulationHooks {

// Lines of the seed: "device SERIAL" (the first replaces the pedal there is,
// each adds one), "unplugged" (the first is pulled out), "firmware N",
// "bootloader", "silent", "unplug-on BYTE" (pulled out after a message
// starting with BYTE), "footswitch N",
// "assign CONTROL FLAG TARGET", "tuning N SEMITONES", "dsp ADDRESS WORD"
// (hexadecimal), "eeprom ADDRESS BYTE" (hexadecimal). An empty text changes
// nothing; a line it cannot read is the error returned.
QString apply(SimD2xx& sim, const QString& seed);

// The pause scale the environment asks for, 1 when it asks nothing.
double pacing();

// Writes the record to the file the environment names, if it names one.
void writeRecord(const SimD2xx& sim);

// Reads the seed file the environment names; empty when none.
QString seedText(QString* error);

} // namespace SimulationHooks
