// The real velvix-joypanel and its command line, read as velvix reads its own: --help, --version
// and a wrong option end at once, before anything of the window system's; without a display
// the panel says so in one line and ends with status 1, where Qt would abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/integration/program_run.h"
#include "tests/support/scratch_files.h"

namespace {

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

struct InformationCase {
  std::vector<std::string> arguments;
  const char* stream;  // the one that holds the text; the other stays empty
  int status;
  std::string firstLine;
};

const InformationCase kInformation[] = {
    {{"--help"}, "stdout", 0, "Usage: velvix-joypanel [options]"},
    {{"-h"}, "stdout", 0, "Usage: velvix-joypanel [options]"},
    {{"--help-all"}, "stdout", 0, "Usage: velvix-joypanel [options]"},
    {{"--version"}, "stdout", 0, std::string("velvix-joypanel ") + VELVIX_VERSION},
    {{"-v"}, "stdout", 0, std::string("velvix-joypanel ") + VELVIX_VERSION},
    {{"--bogus"}, "stderr", 2, "velvix-joypanel: Unknown option 'bogus'."},
    {{"joystick.ini"}, "stderr", 2, "velvix-joypanel: Unexpected argument 'joystick.ini'."},
    {{"-platform"}, "stderr", 2, "velvix-joypanel: Missing value after '-platform'."},
};

// Run with neither a display nor a platform named: the panel would otherwise fail to find one.
TEST(JoypanelCommandLine, InformationAndErrorsNeedNoDisplay) {
  ScratchFolder home;
  for (const InformationCase& c : kInformation) {
    const StreamsApart run = RunWithStreamsApart(
        VELVIX_JOYPANEL_BINARY, c.arguments,
        Inherited({"HOME=" + home.Path().string(), "XDG_CONFIG_HOME=" + home.Path().string()}));
    const bool onOut = std::string(c.stream) == "stdout";
    EXPECT_EQ(run.status, c.status) << c.arguments.front();
    EXPECT_EQ(FirstLine(onOut ? run.out : run.err), c.firstLine) << c.arguments.front();
    EXPECT_EQ(onOut ? run.err : run.out, "") << c.arguments.front() << ": the other stream";
  }
  EXPECT_TRUE(std::filesystem::is_empty(home.Path())) << "nothing started, nothing saved";
}

TEST(JoypanelCommandLine, HelpNamesItsOptionsAndQtsOnlyForHelpAll) {
  ScratchFolder home;
  const auto helpText = [&](const char* option) {
    ProgramRun panel(VELVIX_JOYPANEL_BINARY, Inherited({"HOME=" + home.Path().string()}), nullptr,
                     nullptr, {option});
    EXPECT_EQ(panel.ExitStatus(), 0) << option;
    return panel.Output();
  };
  const std::string help = helpText("--help");
  EXPECT_NE(help.find("Joystick Panel"), std::string::npos) << help;
  EXPECT_NE(help.find("--version"), std::string::npos) << help;
  EXPECT_EQ(help.find("-platform"), std::string::npos) << help;
  EXPECT_NE(helpText("--help-all").find("-platform <name>"), std::string::npos);
}

struct NoDisplayCase {
  const char* name;
  std::vector<std::string> environment;
  const char* line;
};

const NoDisplayCase kNoDisplay[] = {
    {"no DISPLAY", {}, "DISPLAY is not set"},
    {"no server there",
     {"DISPLAY=:4711", "QT_QPA_PLATFORM=xcb"},
     "cannot connect to the X server at :4711"},
};

TEST(JoypanelCommandLine, WithoutADisplaySaysSoInOneLineAndEndsWithStatus1) {
  for (const NoDisplayCase& c : kNoDisplay) {
    ScratchFolder home;
    std::vector<std::string> environment = c.environment;
    environment.push_back("HOME=" + home.Path().string());
    environment.push_back("XDG_CONFIG_HOME=" + home.Path().string());
    ProgramRun panel(VELVIX_JOYPANEL_BINARY, Inherited(environment));
    ASSERT_TRUE(panel.Started());
    EXPECT_EQ(panel.ExitStatus(), 1) << c.name << ": " << panel.Output();
    EXPECT_EQ(panel.Output(),
              std::string("velvix-joypanel: cannot open a display: ") + c.line + "\n")
        << c.name;
    EXPECT_TRUE(std::filesystem::is_empty(home.Path())) << c.name << ": no settings read";
  }
}

}  // namespace
