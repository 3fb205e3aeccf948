#include "platform/win/command_line.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

namespace win {
namespace {

// The options that Qt's application objects take out of argv for themselves (QGuiApplication,
// QApplication and the X11 platform). They are read here only so that they are not taken for
// unknown ones; --help-all lists them.
struct QtOption {
  const char* name;
  const char* valueName;  // nullptr for a switch
  const char* description;
};

// An option absent from this table makes Parse return 2 when it is used. The value name must be
// right as well: an option wrongly marked as a switch would leave its value behind as an
// unexpected argument.
constexpr QtOption kQtOptions[] = {
    {"platform", "name", "The window system platform plugin, e.g. xcb, wayland or offscreen."},
    {"platformpluginpath", "path", "A folder to look for platform plugins in."},
    {"platformtheme", "name", "The platform theme."},
    {"plugin", "name", "An extra plugin to load."},
    {"display", "name", "The X11 display to use."},
    {"qwindowgeometry", "geometry", "The main window's geometry, as WIDTHxHEIGHT+X+Y."},
    {"geometry", "geometry", "The same as -qwindowgeometry."},
    {"qwindowtitle", "title", "The main window's title."},
    {"title", "title", "The same as -qwindowtitle."},
    {"qwindowicon", "icon", "The windows' icon."},
    {"icon", "icon", "The same as -qwindowicon."},
    {"style", "style", "The widget style."},
    {"stylesheet", "file", "A style sheet for the widgets."},
    {"session", "id", "Restores the program from an earlier session."},
    {"name", "name", "The X11 instance name."},
    {"visual", "id", "The X11 visual."},
    {"qmljsdebugger", "options", "Starts the QML debugger."},
    {"reverse", nullptr, "Lays out the widgets right to left."},
    {"widgetcount", nullptr, "Prints the number of widgets left at the end."},
    {"nograb", nullptr, "Never grabs the mouse or the keyboard."},
    {"dograb", nullptr, "Grabs the mouse and the keyboard, even in a debugger."},
    {"sync", nullptr, "Talks to the X11 server synchronously."},
    {"testability", nullptr, "Loads the testability plugin."},
};

QStringList Names(const std::vector<std::string>& names) {
  QStringList list;
  for (const std::string& name : names) {
    list << QString::fromStdString(name);
  }
  return list;
}

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

CommandLine::CommandLine(std::string program, std::string version, std::string description,
                         std::vector<CommandLineOption> options, std::string epilogue)
    : program_(std::move(program)),
      version_(std::move(version)),
      description_(std::move(description)),
      options_(std::move(options)),
      epilogue_(std::move(epilogue)) {}

std::optional<int> CommandLine::Parse(int argc, char** argv) {
  // --help-all shows Qt's options, --help hides them; both accept them.
  auto makeParser = [this](QCommandLineParser& parser, bool showQtOptions) {
    // One dash or two: -platform, like Qt's own, is one option, not the letters p, l, a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromStdString(description_));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const CommandLineOption& option : options_) {
      parser.addOption(QCommandLineOption(Names(option.Names),
                                          QString::fromStdString(option.Description),
                                          QString::fromStdString(option.ValueName)));
    }
    for (const QtOption& qt : kQtOptions) {
      QCommandLineOption option(
          QString::fromLatin1(qt.name), QString::fromLatin1(qt.description),
          qt.valueName != nullptr ? QString::fromLatin1(qt.valueName) : QString());
      if (!showQtOptions) {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
      }
      parser.addOption(option);
    }
  };
  // Qt's usage line names the program by an application object's argv[0], and there is none
  // yet: it names the program as it is installed instead.
  auto helpText = [this, &makeParser](bool showQtOptions) {
    QCommandLineParser parser;
    makeParser(parser, showQtOptions);
    const QString text = parser.helpText();
    return "Usage: " + QString::fromStdString(program_) + " [options]" +
           text.mid(text.indexOf('\n'));
  };

  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments << QString::fromLocal8Bit(argv[i]);
  }
  QCommandLineParser parser;
  makeParser(parser, false);
  QString error;
  if (!parser.parse(arguments)) {
    error = parser.errorText();
  } else if (!parser.positionalArguments().isEmpty()) {
    error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
  }
  if (!error.isEmpty()) {
    Print(stderr, QString::fromStdString(program_) + ": " + error + "\n" + helpText(false));
    return 2;
  }
  if (parser.isSet(QStringLiteral("help-all")) || parser.isSet(QStringLiteral("help"))) {
    Print(stdout, helpText(parser.isSet(QStringLiteral("help-all"))));
    if (!epilogue_.empty()) {
      Print(stdout, "\n" + QString::fromStdString(epilogue_));
    }
    return 0;
  }
  if (parser.isSet(QStringLiteral("version"))) {
    Print(stdout, QString::fromStdString(program_ + " " + version_ + "\n"));
    return 0;
  }
  for (const CommandLineOption& option : options_) {
    const QString first = QString::fromStdString(option.Names.front());
    if (!parser.isSet(first)) {
      continue;
    }
    const QStringList values = parser.values(first);
    for (const std::string& name : option.Names) {
      given_[name] = values.isEmpty() ? std::string() : values.last().toStdString();
    }
  }
  return std::nullopt;
}

bool CommandLine::IsSet(const std::string& name) const {
  return given_.count(name) != 0;
}

// An empty result can mean an option not given, a switch or an empty value; IsSet tells the first
// from the others.
std::string CommandLine::Value(const std::string& name) const {
  const auto found = given_.find(name);
  return found != given_.end() ? found->second : std::string();
}

}  // namespace win
