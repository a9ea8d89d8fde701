#pragma once

#include "device/DeviceBackend.h"

#include <QString>
#include <QStringList>

// What the program was asked to do: the command, its own arguments, and
// the options that hold for every command.
struct Invocation {
    QString command;       // "list", "info", ..., or empty with --help/--version
    QStringList arguments; // after the command; "preset" and "eeprom" keep their word first
    BackendKind backend = BackendKind::Automatic;
    QString serial;
    bool yes = false;
    bool json = false;
    bool verbose = false;
    bool help = false;
    bool version = false;
    int imageVersion = -1; // --image-version, -1 when not given
    bool verify = false;   // --verify: the flash is read back before Go
    // Why the command line cannot be run; empty when it can.
    QString error;
};

// Reads the arguments (the program's name first). A command line that
// cannot run names its fault in `error`.
Invocation parseCommandLine(const QStringList& arguments);

// The program's --help, and each command's.
QString programHelp();
// Empty for a command the program does not have.
QString commandHelp(const QString& command);
// The commands, in the order --help lists them.
QStringList commandNames();
