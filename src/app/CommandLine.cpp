/*
 * Turns the argument list into one action and the text to print for it; the constructor does all
 * the work and prints nothing itself.
 */
#include "app/CommandLine.h"

#include "VorlixConfig.h"

// Without arguments the action stays Run and the text empty. The flags are only acted on after the
// loop: "--help foo" ends as an error about 'foo', and "--version -h" shows the help.
CommandLine::CommandLine(const QStringList& arguments) {
    bool help = false, version = false;
    // A wrong word anywhere wins over --help, so a mistyped line never starts or half-works.
    for (const QString& a : arguments) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            help = true;
        } else if (a == QLatin1String("--version")) {
            version = true;
        } else {
            action_ = Action::Error;
            // Only the first wrong word is reported. A leading dash decides the wording, so "-x"
            // is an unknown option and "x" an unexpected argument.
            text_ = (a.startsWith(QLatin1Char('-')) ? QStringLiteral("unknown option '%1'")
                                                    : QStringLiteral("unexpected argument '%1'"))
                        .arg(a) +
                    QStringLiteral("\nTry 'vorlix --help' for more information.");
            return;
        }
    }
    if (help) {
        action_ = Action::Help;
        text_ = helpText();
    } else if (version) {
        action_ = Action::Version;
        text_ = versionText();
    }
}

QString CommandLine::helpText() {
    // The exit statuses listed here must agree with the constants in the class.
    return QStringLiteral(
        "Usage: vorlix [--help | --version]\n"
        "A menu-bar clock and calendar for X11 desktops.\n"
        "\n"
        "Started without arguments, Vorlix shows its bar across the top of the screen on\n"
        "the X11 display named by DISPLAY. Its settings are changed in its Preferences\n"
        "window and kept in $XDG_CONFIG_HOME/com.quelmont.vorlix.plist\n"
        "(~/.config/com.quelmont.vorlix.plist by default).\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "\n"
        "Exit status: 0 when it quits normally, 1 when no X11 display can be opened, its\n"
        "pictures are missing, it is already running or its output cannot be written,\n"
        "2 for a wrong command line.\n");
}

QString CommandLine::versionText() {
    // VORLIX_VERSION has to be a string literal, because it is joined to its neighbours at compile
    // time.
    return QStringLiteral("Vorlix " VORLIX_VERSION "\n");
}
