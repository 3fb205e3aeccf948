#pragma once

// A program's command line, read the way Qt's programs read theirs: -h/--help and --help-all,
// -v/--version, the program's own options, and the window system's options (-platform NAME,
// -style NAME, -display NAME ...), which are left in argv for the application object. Nothing
// here opens a display, so --help, --version and a wrong option work without one.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace win {

// One option of the program's own. Names of one letter are written -o, longer ones --output.
struct CommandLineOption {
  std::vector<std::string> Names;
  std::string Description;
  std::string ValueName;  // empty for a switch, which takes no value
};

class CommandLine {
 public:
  // The program's name and version for --version, a line that says what it does for --help,
  // and what --help says after the options (the environment the program reads, where its manual
  // is), if anything.
  CommandLine(std::string program, std::string version, std::string description,
              std::vector<CommandLineOption> options, std::string epilogue = {});

  // Reads argv. When the program is to end at once, prints what was asked for and returns its
  // exit status: 0 after --help or --version (on standard output), 2 after an unknown option,
  // a missing value or an argument (an error line and the usage, on standard error).
  std::optional<int> Parse(int argc, char** argv);

  bool IsSet(const std::string& name) const;
  // The value given to an option; the last one when it was given more than once.
  std::string Value(const std::string& name) const;

 private:
  std::string program_;
  std::string version_;
  std::string description_;
  std::vector<CommandLineOption> options_;
  std::string epilogue_;
  std::map<std::string, std::string> given_;  // every name of each option given, with its value
};

}  // namespace win
