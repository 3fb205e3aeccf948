/*
 * Feeds argument lists to the command line parser and checks the status it returns, what it prints
 * and which options it then reports. Parsed does the whole run in its constructor: it builds an
 * argv, captures both output streams around Parse and keeps the results for the test to read. A
 * run ends in one of three ways: status 0 with text on standard output, status 2 with an error and
 * the usage on standard error, or no status and no output, which lets the program go on. Only
 * after the last do the tests ask for options and their values.
 */
#include "platform/win/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// A program with one option that takes a value and one switch, as Velvix has.
struct Parsed {
  // Empty when the program should go on; otherwise the exit status, 0 after help or version and 2
  // after a wrong command line.
  std::optional<int> status;
  std::string out;
  std::string err;
  // Each option has its names, its description and the name of its value; the empty value name of
  // "start" makes it a switch that refuses a value.
  win::CommandLine line{"prog",
                        "1.2.3",
                        "Does things.",
                        {{{"output"}, "Where to.", "name"}, {{"start"}, "Starts.", ""}},
                        "Environment:\n  PROG_HOME  Where it lives.\n"};

  // Taken by value because argv needs writable characters and the program's path goes in front.
  // The pointers lead into these strings, so the vector must not change once argv is being filled.
  explicit Parsed(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "/usr/bin/prog");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
      argv.push_back(argument.data());
    }
    // As for main, a null pointer ends argv but is not counted: "--start --help" gives four
    // entries and a count of 3.
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    status = line.Parse(static_cast<int>(argv.size() - 1), argv.data());
    // Fetching the text also ends the capture, which has to happen before the next Parsed starts
    // one, as GoogleTest allows one capture of a stream at a time.
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
  }

  // Without a line break find returns npos, and substr then gives the whole text.
  std::string FirstLine(const std::string& text) const { return text.substr(0, text.find('\n')); }
};

TEST(CommandLine, HelpAndVersionPrintOnStandardOutputAndEndWithZero) {
  struct Case {
    std::vector<std::string> arguments;
    const char* firstLine;
  };
  // The last two cases show that help is found behind another option, and that "offscreen" is read
  // as the value of -platform, not as a stray argument.
  const Case cases[] = {
      {{"--help"}, "Usage: prog [options]"},
      {{"-h"}, "Usage: prog [options]"},
      {{"--help-all"}, "Usage: prog [options]"},
      {{"--version"}, "prog 1.2.3"},
      {{"-v"}, "prog 1.2.3"},
      {{"--start", "--help"}, "Usage: prog [options]"},
      {{"-platform", "offscreen", "--version"}, "prog 1.2.3"},
  };
  for (const Case& c : cases) {
    const Parsed run(c.arguments);
    EXPECT_EQ(run.status, 0) << c.arguments.front();
    EXPECT_EQ(run.FirstLine(run.out), c.firstLine) << c.arguments.front();
    EXPECT_EQ(run.err, "") << c.arguments.front();
  }
}

TEST(CommandLine, HelpListsTheProgramsOptionsAndHelpAllQtsToo) {
  const Parsed help({"--help"});
  EXPECT_THAT(help.out, HasSubstr("Does things."));
  EXPECT_THAT(help.out, HasSubstr("--output <name>"));
  EXPECT_THAT(help.out, HasSubstr("--start"));
  EXPECT_THAT(help.out, testing::Not(HasSubstr("platform")));
  const Parsed helpAll({"--help-all"});
  EXPECT_THAT(helpAll.out, HasSubstr("platform <name>"));
  EXPECT_THAT(helpAll.out, HasSubstr("--output <name>"));
}

// The epilogue ends the help, after a blank line; a wrong command line is told without it.
TEST(CommandLine, HelpEndsWithTheEpilogue) {
  for (const char* help : {"--help", "--help-all"}) {
    EXPECT_THAT(Parsed({help}).out,
                testing::EndsWith(".\n\nEnvironment:\n  PROG_HOME  Where it lives.\n"))
        << help;
  }
  EXPECT_THAT(Parsed({"--bogus"}).err, testing::Not(HasSubstr("PROG_HOME")));
}

TEST(CommandLine, AWrongCommandLineIsOneErrorLineAndTheUsageOnStandardErrorWithTwo) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  const Case cases[] = {
      {{"--bogus"}, "prog: Unknown option 'bogus'."},
      {{"-x"}, "prog: Unknown option 'x'."},
      {{"--output"}, "prog: Missing value after '--output'."},
      {{"--start=yes"}, "prog: Unexpected value after '--start'."},
      {{"song.mid"}, "prog: Unexpected argument 'song.mid'."},
      {{"-platform"}, "prog: Missing value after '-platform'."},
  };
  for (const Case& c : cases) {
    const Parsed run(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments.front();
    EXPECT_EQ(run.out, "") << c.arguments.front();
    EXPECT_EQ(run.FirstLine(run.err), c.error);
    // Skips the error line and its line break. Were there no line break, npos + 1 would wrap to 0
    // and the check would fail on the leading "prog: ".
    EXPECT_THAT(run.err.substr(run.err.find('\n') + 1), StartsWith("Usage: prog [options]\n"));
  }
}

// Qt's own options are read past and left for the application object.
TEST(CommandLine, TakesTheProgramsOptionsAndLetsQtsThrough) {
  struct Case {
    std::vector<std::string> arguments;
    bool start;
    const char* output;  // nullptr: not given
  };
  // A single dash works for a long name, the last of two values wins, and an empty value still
  // counts as given. Values of Qt's options such as ":1" and "200x40" have to be skipped with
  // them, or they would be refused as unexpected arguments.
  const Case cases[] = {
      {{}, false, nullptr},
      {{"--start"}, true, nullptr},
      {{"-start"}, true, nullptr},
      {{"--output", "Virtual port (Velvix)"}, false, "Virtual port (Velvix)"},
      {{"--output=fluidsynth-midi:midi_00", "--start"}, true, "fluidsynth-midi:midi_00"},
      {{"--output", "a", "--output", "b"}, false, "b"},
      {{"--output", ""}, false, ""},
      {{"-platform", "offscreen", "-style=Windows", "-reverse", "--start"}, true, nullptr},
      {{"--platform", "offscreen", "-display", ":1", "-qwindowgeometry", "200x40"}, false, nullptr},
  };
  for (const Case& c : cases) {
    const Parsed run(c.arguments);
    // front() must not be called on an empty vector, and the first case has no arguments.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(run.status, std::nullopt) << shown << ": " << run.err;
    EXPECT_EQ(run.out + run.err, "") << shown;
    EXPECT_EQ(run.line.IsSet("start"), c.start) << shown;
    EXPECT_EQ(run.line.IsSet("output"), c.output != nullptr) << shown;
    // Value gives "" both for an option not given and for one given as empty; the IsSet check
    // above is what tells the two apart.
    EXPECT_EQ(run.line.Value("output"), c.output != nullptr ? c.output : "") << shown;
    EXPECT_FALSE(run.line.IsSet("platform")) << "Qt's options are Qt's";
  }
}

}  // namespace
