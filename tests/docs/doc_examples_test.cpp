// Every command that the README and the manual pages show runs here as a user would copy it,
// so a wrong path, port name or option fails a test and not a user. See doc_examples.h for the
// markers that say which blocks run. The blocks that run, run in the order of their document,
// in one shell (what the first block starts, the next one finds), in a scratch HOME with a
// /tmp of their own, velvix and velvix-joypanel on PATH, Qt offscreen, the virtual joystick at
// rest as the joystick plugged in, and a JACK server of the test's own (the dummy backend) as
// the "running JACK server" of the texts. A command that
// fails is tried again for 20 seconds, as a user would after a moment, and then fails the test.
// Each block that cannot run here is listed as a skipped test with its reason.
// VELVIX_TEST_SHOW_EXAMPLES=1 prints what the examples printed, each command with the seconds
// since the start.
#include "tests/docs/doc_examples.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "tests/support/jack_server.h"
#include "tests/support/scratch_files.h"

namespace {

using testing::IsEmpty;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Document {
  std::string name;  // "README.md", "docs/guide.md", "velvix.1"
  std::filesystem::path path;
  bool roff;
};

// The documents the build names (VELVIX_DOCUMENTS: their paths in the sources, separated by
// colons): the README, every page of docs/ and the manual pages, which are the templates
// "NAME.1.in" that the build renders.
std::vector<Document> Documents() {
  std::vector<Document> documents;
  std::istringstream list(VELVIX_DOCUMENTS);
  for (std::string source; std::getline(list, source, ':');) {
    Document document{source, std::filesystem::path(VELVIX_SOURCE_DIR) / source, false};
    if (source.ends_with(".1.in")) {
      document.name = document.path.stem().string();
      document.roff = true;
    }
    documents.push_back(document);
  }
  return documents;
}

const std::vector<Document> kDocuments = Documents();

void PrintTo(const Document& document, std::ostream* out) {
  *out << document.name;
}

// A scratch HOME outside /tmp, which the examples get a folder of their own for.
class ScratchHome {
 public:
  ScratchHome() {
    std::string name = VELVIX_SCRATCH_DIR "/home-XXXXXX";
    std::filesystem::create_directories(VELVIX_SCRATCH_DIR);
    if (::mkdtemp(name.data()) != nullptr) {
      path_ = name;
    }
  }
  ~ScratchHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

DocExamples Read(const Document& document) {
  const std::string text = ReadBytes(document.path);
  return document.roff ? RoffExamples(document.name, text) : MarkdownExamples(document.name, text);
}

std::vector<DocExample> AllExamples() {
  std::vector<DocExample> all;
  for (const Document& document : kDocuments) {
    const DocExamples found = Read(document);
    all.insert(all.end(), found.Examples.begin(), found.Examples.end());
  }
  return all;
}

// A test's name from a document's: README_md, docs_guide_md.
std::string NameOf(std::string text) {
  for (char& c : text) {
    c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return text;
}

// The shell script of a document's blocks that run.
std::string Script(const std::vector<DocExample>& examples) {
  auto quoted = [](const std::string& text) {
    std::string out = "'";
    for (char c : text) {
      out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
  };
  std::string script =
      "cd \"$HOME\"\n"
      // A command put in the background goes on in this shell. One in the foreground gets 10 s
      // an attempt and is then tried again, as one that fails is: a JACK client opened while
      // others open on the same server can wait on jackd for ever (jack_lsp has).
      "attempt() {\n"
      "  if [[ $1 =~ \\&[[:space:]]*(#.*)?$ ]]; then\n"
      "    eval \"$1\"\n"
      "  else\n"
      "    timeout -k 2 10 bash -c \"$1\" || { local status=$?;\n"
      "      [ \"$status\" -ne 124 ] || echo \"attempt hung for 10 s: $1\"; return \"$status\"; }\n"
      "  fi\n"
      "}\n"
      "run() {\n"
      "  local deadline=$((SECONDS + 20))\n"
      "  echo \"+ [$SECONDS s] $1\"\n"
      "  until attempt \"$1\"; do\n"
      "    if [ \"$SECONDS\" -ge \"$deadline\" ]; then\n"
      "      echo \"example failed for 20 s: $1\"; exit 1\n"
      "    fi\n"
      "    sleep 0.5\n"
      "  done\n"
      "}\n";
  for (const DocExample& example : examples) {
    script +=
        "echo " + quoted("== " + example.Document + ":" + std::to_string(example.Line)) + "\n";
    if (example.FromClone) {
      script += "cd " + quoted(VELVIX_SOURCE_DIR) + "\n";
    }
    for (const std::string& command : example.Commands) {
      script += "run " + quoted(command) + "\n";
    }
    if (example.FromClone) {
      script += "cd \"$HOME\"\n";
    }
  }
  return script + "echo '== all examples ran'\n";
}

// How to give the script a /tmp of its own: a mount namespace, as root or in a user namespace.
std::vector<std::string> PrivateTmpCommand() {
  for (std::vector<std::string> unshare :
       {std::vector<std::string>{"unshare", "--mount"},
        std::vector<std::string>{"unshare", "--map-current-user", "--mount"}}) {
    std::string probe;
    for (const std::string& word : unshare) {
      probe += word + " ";
    }
    if (std::system((probe + "sh -c 'mount -t tmpfs none /tmp' >/dev/null 2>&1").c_str()) == 0) {
      return unshare;
    }
  }
  return {};
}

// The entries of /tmp under which the sources, the programs or the scratch homes lie.
std::set<std::string> TmpFoldersOfTheBuild() {
  std::set<std::string> kept;
  for (const char* folder : {VELVIX_SOURCE_DIR, VELVIX_BIN_DIR, VELVIX_SCRATCH_DIR}) {
    std::error_code ignored;
    const std::filesystem::path path = std::filesystem::weakly_canonical(folder, ignored);
    auto part = path.begin();
    if (part != path.end() && *part == "/" && ++part != path.end() && *part == "tmp" &&
        ++part != path.end()) {
      kept.insert(part->string());
    }
  }
  return kept;
}

// Runs the script in a process group of its own; whatever it leaves running (the programs its
// commands start in the background) is ended with SIGTERM, as a session's end would, once the
// script is done. Returns the script's exit status; output gets everything they all printed.
int RunScript(const std::vector<std::string>& unshare, const std::filesystem::path& home,
              const std::string& script, std::vector<std::string> environment,
              std::string& output) {
  const std::filesystem::path scriptPath = home / ".examples.sh";
  const std::filesystem::path logPath = home / ".examples.log";
  const std::filesystem::path tmp = home / ".tmp";
  std::filesystem::create_directories(tmp);
  WriteBytes(scriptPath, script);
  std::vector<std::string> args = unshare;
  // The folders of /tmp that hold this build (a checkout under /tmp) are bound into the private
  // /tmp first, so the script, its HOME and velvix stay where they are.
  for (const char* word : {"bash", "-c",
                           "tmp=$0 script=$1; shift; for kept; do mkdir -p \"$tmp/$kept\" && "
                           "mount --bind \"/tmp/$kept\" \"$tmp/$kept\" || exit 1; done; "
                           "mount --rbind \"$tmp\" /tmp && exec bash \"$script\""}) {
    args.push_back(word);
  }
  args.push_back(tmp.string());
  args.push_back(scriptPath.string());
  for (const std::string& kept : TmpFoldersOfTheBuild()) {
    args.push_back(kept);
  }
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  // Programs the script leaves behind become this process's children, to be waited for.
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    ::dup2(input, STDIN_FILENO);
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
    ::execvpe(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(log);
  ::close(input);
  if (pid < 0) {
    return -1;
  }
  ::setpgid(pid, pid);
  int status = 124;  // as timeout(1) says it
  const auto deadline = Clock::now() + 150s;
  int raw = 0;
  while (::waitpid(pid, &raw, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &raw, 0);
      raw = -1;
      break;
    }
    std::this_thread::sleep_for(20ms);
  }
  if (raw != -1) {
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  }
  ::kill(-pid, SIGTERM);
  const auto ended = Clock::now() + 15s;
  while (::waitpid(-pid, nullptr, WNOHANG) >= 0 || errno == EINTR) {
    if (Clock::now() > ended) {
      ::kill(-pid, SIGKILL);
    }
    std::this_thread::sleep_for(20ms);
  }
  output = ReadBytes(logPath);
  return status;
}

std::vector<std::string> Environment(const std::filesystem::path& home,
                                     const std::string& jackServer) {
  std::vector<std::string> environment = {
      "HOME=" + home.string(),
      "PATH=" VELVIX_BIN_DIR ":/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin",
      "QT_QPA_PLATFORM=offscreen",
      "VELVIX_MIDI_API=jack",
      "JACK_DEFAULT_SERVER=" + jackServer,
      "JACK_NO_START_SERVER=1",
      "LANG=C.UTF-8",
      // The machine has no joystick: the virtual one at rest stands in for a plugged-in one
      // (an example that sets the variable itself has its own).
      "VELVIX_VIRTUAL_JOYSTICK=" + (home / ".joystick").string(),
  };
  for (const char* pass : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(pass)) {
      environment.push_back(std::string(pass) + "=" + value);
    }
  }
  return environment;
}

// --- the markers and what they mark --------------------------------------------------------

TEST(DocExamples, FindsTheMarkedBlocksOfMarkdownAndTheirCommands) {
  const DocExamples found = MarkdownExamples("X.md",
                                             "Text\n"
                                             "<!-- example: run -->\n"
                                             "```sh\n"
                                             "mkfifo /tmp/f   # a comment\n"
                                             "\n"
                                             "echo a \\\n"
                                             "  b\n"
                                             "```\n"
                                             "<!-- example: skip: needs a sound card -->\n"
                                             "```sh\n"
                                             "aplay x.wav\n"
                                             "```\n"
                                             "```ini\n"
                                             "[Sondrik]\n"
                                             "```\n");
  EXPECT_THAT(found.Problems, IsEmpty());
  ASSERT_EQ(found.Examples.size(), 2u);
  EXPECT_EQ(found.Examples[0].Line, 4);
  EXPECT_TRUE(found.Examples[0].Run);
  EXPECT_THAT(found.Examples[0].Commands,
              testing::ElementsAre("mkfifo /tmp/f   # a comment", "echo a   b"));
  EXPECT_FALSE(found.Examples[1].Run);
  EXPECT_EQ(found.Examples[1].SkipReason, "needs a sound card");
  EXPECT_THAT(found.Examples[1].Commands, testing::ElementsAre("aplay x.wav"));
}

// A block in a list item is indented with it; an indented fence hides no command from the test.
TEST(DocExamples, FindsTheIndentedBlocksOfAListItemAndWhereTheyRun) {
  const DocExamples found = MarkdownExamples("X.md",
                                             "1. Make it:\n"
                                             "\n"
                                             "   <!-- example: run from the clone -->\n"
                                             "   ```sh\n"
                                             "   tools/man\n"
                                             "     | head\n"
                                             "   ```\n"
                                             "2. Then:\n"
                                             "   ```sh\n"
                                             "   ls\n"
                                             "   ```\n");
  ASSERT_EQ(found.Examples.size(), 1u);
  EXPECT_TRUE(found.Examples[0].Run);
  EXPECT_TRUE(found.Examples[0].FromClone);
  EXPECT_THAT(found.Examples[0].Commands, testing::ElementsAre("tools/man", "  | head"));
  EXPECT_THAT(found.Problems, testing::ElementsAre(testing::StartsWith("X.md:9: a sh block")));
  EXPECT_FALSE(
      MarkdownExamples("X.md", "<!-- example: run -->\n```sh\nls\n```\n").Examples[0].FromClone);
  EXPECT_TRUE(RoffExamples("x.1", ".\\\" example: run from the clone\n.nf\nls\n.fi\n")
                  .Examples[0]
                  .FromClone);
}

TEST(DocExamples, FindsTheMarkedBlocksOfAManualPageWithoutTheirEscapes) {
  const DocExamples found = RoffExamples("x.1",
                                         ".PP\n"
                                         ".\\\" example: run\n"
                                         ".RS\n"
                                         ".nf\n"
                                         "velvix \\-\\-output \"Virtual port (Velvix)\" &\n"
                                         "printf \\(aq%s\\en\\(aq x\n"
                                         ".fi\n"
                                         ".RE\n");
  EXPECT_THAT(found.Problems, IsEmpty());
  ASSERT_EQ(found.Examples.size(), 1u);
  EXPECT_EQ(found.Examples[0].Line, 5);
  EXPECT_THAT(
      found.Examples[0].Commands,
      testing::ElementsAre("velvix --output \"Virtual port (Velvix)\" &", "printf '%s\\n' x"));
}

TEST(DocExamples, ABlockWithoutAMarkerIsAProblem) {
  EXPECT_THAT(MarkdownExamples("X.md", "\n```sh\nls\n```\n").Problems,
              testing::ElementsAre(testing::StartsWith("X.md:2: a sh block without")));
  EXPECT_THAT(MarkdownExamples("X.md", "<!-- example: maybe -->\n```sh\nls\n```\n").Problems,
              testing::SizeIs(1));
  EXPECT_THAT(RoffExamples("x.1", ".nf\nls\n.fi\n").Problems,
              testing::ElementsAre(testing::StartsWith("x.1:1: an .nf block without")));
}

TEST(DocExamples, SystemPathsAreTheAbsoluteOnesUnderUsrAndEtc) {
  EXPECT_THAT(SystemPathsIn("fluidsynth -a jack /usr/share/sounds/sf2/default-GM.sf2 &"),
              testing::ElementsAre("/usr/share/sounds/sf2/default-GM.sf2"));
  EXPECT_THAT(SystemPathsIn("X=/etc/x.conf cat \"/usr/a b\" /tmp/f build/usr/x"),
              testing::ElementsAre("/etc/x.conf", "/usr/a"));
}

// --- the documents ---------------------------------------------------------------------------

TEST(Documents, EveryBlockOfCommandsSaysWhetherItRunsHere) {
  for (const Document& document : kDocuments) {
    EXPECT_THAT(Read(document).Problems, IsEmpty());
  }
}

// Also in the blocks that cannot run here: a SoundFont or a device path that is not where the
// text says fails here.
TEST(Documents, EverySystemPathTheExamplesNameIsThere) {
  for (const DocExample& example : AllExamples()) {
    for (const std::string& command : example.Commands) {
      for (const std::string& path : SystemPathsIn(command)) {
        EXPECT_TRUE(std::filesystem::exists(path))
            << example.Document << ":" << example.Line << ": " << path << " in: " << command;
      }
    }
  }
}

class DocumentExamples : public testing::TestWithParam<Document> {};

TEST_P(DocumentExamples, RunInOrder) {
  std::vector<DocExample> examples;
  for (const DocExample& example : Read(GetParam()).Examples) {
    if (example.Run) {
      examples.push_back(example);
    }
  }
  if (examples.empty()) {
    GTEST_SKIP() << GetParam().name << " has no example that runs here";
  }
  const std::vector<std::string> unshare = PrivateTmpCommand();
  if (unshare.empty()) {
    GTEST_SKIP() << "the examples use /tmp, and no mount namespace can give them one of their "
                    "own here (unshare --mount needs root or user namespaces)";
  }
  JackServer server;
  if (server.JackdMissing()) {
    GTEST_SKIP() << server.Problem();
  }
  ASSERT_TRUE(server.Running()) << server.Problem();
  ScratchHome home;
  ASSERT_FALSE(home.Path().empty());
  WriteBytes(home.Path() / ".joystick", "");
  std::string output;
  const int status = RunScript(unshare, home.Path(), Script(examples),
                               Environment(home.Path(), server.Name()), output);
  if (std::getenv("VELVIX_TEST_SHOW_EXAMPLES") != nullptr) {
    std::cout << output;
  }
  EXPECT_EQ(status, 0) << output;
  EXPECT_THAT(output, testing::HasSubstr("== all examples ran")) << output;
  // Velvix's complaints (an --output no item matches) and FluidSynth's errors (a SoundFont it
  // cannot load) do not end the command that prints them.
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_FALSE(line.starts_with("velvix: ") || line.starts_with("fluidsynth: error")) << output;
  }
}

INSTANTIATE_TEST_SUITE_P(Docs, DocumentExamples, testing::ValuesIn(kDocuments),
                         [](const testing::TestParamInfo<Document>& info) {
                           return NameOf(info.param.name);
                         });

}  // namespace

void PrintTo(const DocExample& example, std::ostream* out) {
  *out << example.Document << ":" << example.Line;
}

namespace {

class SkippedExample : public testing::TestWithParam<DocExample> {};

TEST_P(SkippedExample, CannotRunHere) {
  std::string commands;
  for (const std::string& command : GetParam().Commands) {
    commands += "\n  " + command;
  }
  GTEST_SKIP() << GetParam().SkipReason << ":" << commands;
}

std::vector<DocExample> SkippedExamples() {
  std::vector<DocExample> skipped;
  for (const DocExample& example : AllExamples()) {
    if (!example.Run) {
      skipped.push_back(example);
    }
  }
  return skipped;
}

INSTANTIATE_TEST_SUITE_P(Docs, SkippedExample, testing::ValuesIn(SkippedExamples()),
                         [](const testing::TestParamInfo<DocExample>& info) {
                           return NameOf(info.param.Document) + "_line_" +
                                  std::to_string(info.param.Line);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SkippedExample);

}  // namespace
