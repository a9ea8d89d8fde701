/*
 * Turns the program's arguments into an Invocation and writes its help texts, both from one table
 * of command forms. parseCommandLine lets QCommandLineParser split options from words and checks
 * the option values. It then looks the first word up in the table and holds the rest to that
 * form's word counts, its --json flag and the options only upgrade takes. The first check that
 * fails leaves its text in error and returns at once, so later fields may keep their defaults.
 * programHelp lists every form's usage in table order, and commandHelp gives one form's usage and
 * summary with the dial names filled in.
 */
#include "CommandLine.h"

#include "fx/ShownControls.h"

#include <QCommandLineParser>

namespace {

// One command's shape: its name as typed, the fewest and most words that may follow it, whether
// --json is allowed, and the usage and summary the help texts print. The order of Forms is the
// order --help and commandNames give.
struct CommandForm {
    const char* name;
    int least; // arguments after the command
    int most;
    bool takesJson;
    const char* usage;
    const char* summary;
};

// "preset" and "eeprom" count their word (save, load, read) as an argument.
const CommandForm Forms[] = {
    {"list", 0, 0, true, "list [--json]", "The bridges found: serial and description, one a line."},
    {"info", 0, 0, true, "info [--json]",
     "The pedal's firmware, algorithm and effect numbers and its serial."},
    {"read", 0, 0, true, "read [--json]",
     "The pedal's settings: footswitch mode, assignments, tuning and the fifteen values\n"
     "(name, word, level)."},
    {"backup", 0, 1, false, "backup [FILE]",
     "Keeps the pedal's settings as a snapshot, in FILE or (without FILE) in the\n"
     "editor's snapshot folder, where its Restore Snapshot window lists it."},
    {"restore", 1, 1, false, "restore FILE",
     "Sends the snapshot in FILE to the pedal, stores it there and checks that the pedal\n"
     "reports it. Asks first (--yes answers)."},
    {"preset", 2, 2, false, "preset save FILE | preset load FILE",
     "save: the pedal's fifteen values to the preset file FILE.\n"
     "load: the preset file FILE's values to the pedal's live controls."},
    {"set", 2, 2, false, "set NAME LEVEL",
     "Sets one live dial to LEVEL (a whole number, 0 to 1023), as a level typed on\n"
     "the dial. NAME is one of: %DIALS% (the other dials only show their values).\n"
     "Blanks and case do not count: \"inputlevel\" is \"Input Level\"."},
    {"store", 0, 0, false, "store",
     "\"Save Parameters\": the pedal stores the values it runs now. Asks first (--yes\n"
     "answers)."},
    {"upgrade", 1, 1, false, "upgrade IMAGE [--image-version N] [--verify]",
     "Upgrades the pedal's firmware with IMAGE: a built-in image (Firmware_5,\n"
     "Firmware_6, Firmware_7) or a file. A file's version is --image-version N, or the\n"
     "digit its name ends in. Start the pedal in its bootloader first. Asks first\n"
     "(--yes answers). A progress line shows on a terminal.\n"
     "--verify reads every written block back and compares it before the pedal is\n"
     "started: a difference stops the upgrade before then and names its address."},
    {"eeprom", 1, 3, false, "eeprom read [START END]",
     "Lists the pedal's EEPROM from START to END (default 0 16383), one address a line,\n"
     "as the debug console does. Addresses are decimal, or hexadecimal after $ or 0x."},
};

// Searches the table by exact, case-sensitive name. It gives null for a name not in Forms, which
// parseCommandLine reports as an unknown command and commandHelp as empty help. The pointer points
// into the static table, so it holds for the program's life.
const CommandForm* formOf(const QString& name) {
    for (const CommandForm& f : Forms) {
        if (name == QLatin1String(f.name)) {
            return &f;
        }
    }
    return nullptr;
}

// Only the set summary holds %DIALS%; for any other text replace finds nothing and the text comes
// back as it was. The names are ShownControls::typedLevelNames joined by ", ", so the help shows
// the same dials set accepts.
QString withDials(const char* text) {
    return QString::fromUtf8(text).replace(
        QStringLiteral("%DIALS%"), ShownControls::typedLevelNames().join(QStringLiteral(", ")));
}

// The word after "preset" and "eeprom", and how many words follow it.
QString subcommandError(const Invocation& inv) {
    // value(0) is an empty string when no word follows the command. Forms already holds preset to
    // two words and eeprom to one to three, so only the word itself and eeprom's two-word case are
    // left to check here.
    const QString word = inv.arguments.value(0);
    if (inv.command == QLatin1String("preset") && word != QLatin1String("save") &&
        word != QLatin1String("load")) {
        return QStringLiteral("preset: say save or load, not '%1'").arg(word);
    }
    if (inv.command == QLatin1String("eeprom")) {
        if (word != QLatin1String("read")) {
            return QStringLiteral("eeprom: the command is 'eeprom read', not 'eeprom %1'")
                .arg(word);
        }
        // eeprom's form allows one to three words: "read" alone, or "read START END". Two words
        // would be a START with no END, so that count is refused here.
        if (inv.arguments.size() == 2) {
            return QStringLiteral("eeprom read: give both START and END, or neither");
        }
    }
    // Empty means no fault; parseCommandLine stores this straight into error.
    return {};
}

// "simulate" is taken here; any other name is left to parseBackendKind.
bool parseBackend(const QString& text, BackendKind& kind) {
    if (text == QLatin1String("simulate")) {
        kind = BackendKind::Simulated;
        return true;
    }
    return parseBackendKind(text, kind);
}

} // namespace

// Same order as Forms, and so as --help.
QStringList commandNames() {
    QStringList names;
    for (const CommandForm& f : Forms) {
        names << QString::fromLatin1(f.name);
    }
    return names;
}

Invocation parseCommandLine(const QStringList& arguments) {
    Invocation inv;
    QCommandLineParser parser;
    // The options carry no descriptions: programHelp writes its own text for them.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    const QCommandLineOption backend(QStringLiteral("backend"), QString(), QStringLiteral("name"));
    const QCommandLineOption serial(QStringLiteral("serial"), QString(), QStringLiteral("S"));
    const QCommandLineOption yes({QStringLiteral("y"), QStringLiteral("yes")}, QString());
    const QCommandLineOption json(QStringLiteral("json"), QString());
    const QCommandLineOption verbose(QStringLiteral("verbose"), QString());
    const QCommandLineOption imageVersion(QStringLiteral("image-version"), QString(),
                                          QStringLiteral("N"));
    const QCommandLineOption verify(QStringLiteral("verify"), QString());
    parser.addOptions({help, version, backend, serial, yes, json, verbose, imageVersion, verify});
    // parse only reads; it neither prints nor exits. An unknown option or a missing option value
    // becomes the error text and nothing else is filled in.
    if (!parser.parse(arguments)) {
        inv.error = parser.errorText();
        return inv;
    }
    inv.help = parser.isSet(help);
    inv.version = parser.isSet(version);
    inv.yes = parser.isSet(yes);
    inv.json = parser.isSet(json);
    inv.verbose = parser.isSet(verbose);
    inv.verify = parser.isSet(verify);
    inv.serial = parser.value(serial);
    // parse drops the first argument as the program's name, so the first word here is the command.
    const QStringList words = parser.positionalArguments();
    inv.command = words.value(0);
    inv.arguments = words.mid(1);
    // The back end is checked before the command, so "--backend usb list" fails on the back end's
    // name even though list is a good command.
    if (parser.isSet(backend) && !parseBackend(parser.value(backend), inv.backend)) {
        inv.error = QStringLiteral("unknown back end '%1' (simulate, ftdi or d2xx)")
                        .arg(parser.value(backend));
        return inv;
    }
    if (parser.isSet(imageVersion)) {
        bool ok = false;
        // toInt fails on empty or non-numeric text, and the range check refuses numbers outside 0
        // to 255: "300" and "-1" get the same message. When the option is absent imageVersion
        // stays -1, and the check further on relies on that.
        inv.imageVersion = parser.value(imageVersion).toInt(&ok);
        if (!ok || inv.imageVersion < 0 || inv.imageVersion > 255) {
            inv.error = QStringLiteral("--image-version takes a number from 0 to 255, not '%1'")
                            .arg(parser.value(imageVersion));
            return inv;
        }
    }
    // --version wins over everything, and --help with no command is program help: both return with
    // an empty error before any command is looked at.
    if (inv.version || (inv.help && inv.command.isEmpty())) {
        return inv;
    }
    if (inv.command.isEmpty()) {
        inv.error = QStringLiteral("no command given");
        return inv;
    }
    const CommandForm* form = formOf(inv.command);
    if (!form) {
        inv.error = QStringLiteral("unknown command '%1'").arg(inv.command);
        return inv;
    }
    // --help after a known command returns before the word counts are checked, so "restore --help"
    // needs no FILE. An unknown command with --help has already failed above.
    if (inv.help) {
        return inv;
    }
    // Example: "restore" alone gives 0 words against a least of 1, so the error shows the form's
    // usage line, "restore FILE".
    if (inv.arguments.size() < form->least || inv.arguments.size() > form->most) {
        inv.error = QStringLiteral("usage: tarnwick-cli %1").arg(QLatin1String(form->usage));
        return inv;
    }
    if (inv.json && !form->takesJson) {
        inv.error = QStringLiteral("%1 has no --json output").arg(inv.command);
        return inv;
    }
    // imageVersion is 0 or more only when --image-version was given, since it is -1 otherwise.
    if (inv.imageVersion >= 0 && inv.command != QLatin1String("upgrade")) {
        inv.error = QStringLiteral("--image-version belongs to upgrade");
        return inv;
    }
    if (inv.verify && inv.command != QLatin1String("upgrade")) {
        inv.error = QStringLiteral("--verify belongs to upgrade");
        return inv;
    }
    // Last check: a form whose count fits can still have a wrong word, as in "preset keep FILE".
    // The result is empty when the command line can run.
    inv.error = subcommandError(inv);
    return inv;
}

// The usage lines come from Forms in table order. The option list and the exit statuses are fixed
// text here, kept apart from the options parseCommandLine declares.
QString programHelp() {
    QString text = QStringLiteral(
        "Usage: tarnwick-cli [OPTIONS] COMMAND [ARGUMENTS]\n"
        "The Tarnwick ZQ7 pedal's jobs without a window: each command opens the pedal,\n"
        "does one job and closes it.\n"
        "\n"
        "Commands:\n");
    for (const CommandForm& f : Forms) {
        text += QStringLiteral("  %1\n").arg(QLatin1String(f.usage));
    }
    text += QStringLiteral(
        "\n"
        "Options:\n"
        "  --backend NAME   how the pedal is reached: simulate, ftdi or d2xx (the\n"
        "                   vendor's library). Default: d2xx when it loads, else ftdi.\n"
        "  --serial S       the pedal whose bridge has serial number S, when several\n"
        "                   are plugged in\n"
        "  -y, --yes        answer yes to the questions a command asks\n"
        "  --json           list, info and read: output as JSON\n"
        "  --verbose        the debug console's lines on stderr\n"
        "  -h, --help       this text; after a command, the command's\n"
        "  --version        the program's version\n"
        "\n"
        "Exit status: 0 done, 1 the pedal or a file failed, 2 wrong usage, 3 no pedal\n"
        "found.\n");
    return text;
}

// Gives the usage line and then the summary, with the dial names filled in for set.
QString commandHelp(const QString& command) {
    const CommandForm* form = formOf(command);
    if (!form) {
        return {};
    }
    return QStringLiteral("Usage: tarnwick-cli [OPTIONS] %1\n%2\n")
        .arg(QLatin1String(form->usage), withDials(form->summary));
}
