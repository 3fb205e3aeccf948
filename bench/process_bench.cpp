// Velvix as a user runs it, measured beside the floor that no polling program can beat. In one
// run, on a JACK server and an X display (Xvfb) of the benchmark's own:
//
// - the floor: velvix_bench_floor, a JACK client of the benchmark's that reads the same stick
//   lines and hands each one at once to JACK, without polling;
// - Velvix at the polling periods 1, 10 and 50 ms: the real velvix binary, a process of its own
//   with its window on the X display, started with --output (the benchmark's peer) and --start,
//   as a session script starts it;
// - Velvix shaped, at 10 ms: the same with Y shaped (a 14-bit Controller pair, a dead zone and a
//   curve), to set beside the row of its period;
// - Velvix with four joysticks, at 10 ms: four virtual joysticks captured at once, joysticks 2
//   to 4 mapped as joystick 1 on channels 2 to 4 and moved with it, line for line; joystick 1's
//   messages measured as in the other rows, the CPU that of all four.
//
// Both read the virtual joystick's lines from a FIFO (VELVIX_VIRTUAL_JOYSTICK) and send to the
// same JACK peer, and both are measured the same way (ProgramMeasure): onset latency of isolated
// moves, latency of continuous movement, and the whole process's CPU time.
//
//   velvix_bench_process                 500 onset moves per program (about three minutes)
//   velvix_bench_process --moves N       N onset moves per program
//   velvix_bench_process --velvix PATH   measures that velvix binary (another build) instead
//   velvix_bench_process --periods 1,50  at these polling periods only
//   velvix_bench_process --shaped 10,50  shaped at these periods (0: none)
//   velvix_bench_process --four 10,50    with four joysticks at these periods (0: none)
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/jack_graph.h"
#include "bench/program_measure.h"
#include "bench/stick_fifo.h"
#include "bench/velvix_process.h"
#include "bench/xvfb_display.h"
#include "core/converter_state.h"
#include "platform/profile/ini_profile.h"
#include "settings/settings.h"
#include "tests/integration/program_run.h"
#include "tests/support/jack_midi_receiver.h"
#include "tests/support/jack_server.h"
#include "tests/support/scoped_env_var.h"
#include "tests/support/scratch_files.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kIdleLength = 3s;
constexpr auto kMovementLength = 2s;
constexpr auto kFloorWait = 10s;
constexpr const char* kFloorPort = "velvix-bench-floor:out";

struct Options {
  std::size_t moves = 500;
  std::string velvix = VELVIX_BINARY;
  std::vector<std::uint16_t> periods{1, 10, 50};
  std::vector<std::uint16_t> shaped{10};
  std::vector<std::uint16_t> four{10};
};

// Y as a curved, dead-zoned 14-bit Controller (2 and 34), still reversed, with X as the
// defaults have it. The ramp runs Y from the start of its travel (reversed) far short of the
// dead zone, where the curve of -30 is steep enough that every step still changes the pair.
constexpr const char* kShapedY = "Ymsg=0xb0\nYData=2\nYDead=2000\nYCurve=-30\nYFine=1\n";

// What the programs get to see of the world: the benchmark's folders, display and server.
struct World {
  ScratchFolder scratch;
  std::filesystem::path config = scratch / "config";
  ScopedEnvVar configHome{"XDG_CONFIG_HOME", config.string()};
  XvfbDisplay display;
  JackServer server;
  std::unique_ptr<JackMidiReceiver> peer;
  std::unique_ptr<JackGraph> graph;
  std::string problem;

  World() {
    std::filesystem::create_directories(config / "velvix");
    std::filesystem::create_directories(scratch / "home");
    std::filesystem::create_directories(scratch / "runtime");
    ::chmod((scratch / "runtime").c_str(), 0700);
    if (!display.Ready()) {
      problem = display.Problem();
    } else if (!server.Running()) {
      problem = server.Problem();
    } else {
      peer = std::make_unique<JackMidiReceiver>("velvix-bench-peer");
      graph = std::make_unique<JackGraph>();
      problem = !peer->Ready() ? peer->Problem() : !graph->Ready() ? "no JACK client" : "";
    }
  }

  std::vector<std::string> Environment(const StickFifo& stick) const {
    return {"HOME=" + (scratch / "home").string(),
            "XDG_CONFIG_HOME=" + config.string(),
            "XDG_RUNTIME_DIR=" + (scratch / "runtime").string(),
            "PATH=/usr/bin:/bin",
            "LANG=C.UTF-8",
            "DISPLAY=" + display.Name(),
            "QT_QPA_PLATFORM=xcb",
            "VELVIX_MIDI_API=jack",
            "JACK_DEFAULT_SERVER=" + server.Name(),
            "JACK_NO_START_SERVER=1",
            "VELVIX_VIRTUAL_JOYSTICK=" + stick.Paths()};
  }

  // Sets the polling period in the settings both programs read, and Y's shape, and gives back
  // their mappings; with further joysticks, each mapped as joystick 1 on a channel of its own.
  ConverterState Settings(std::uint16_t period, bool shaped = false,
                          std::size_t further = 0) const {
    std::string ini =
        "[Sondrik]\nPeriod=" + std::to_string(period) + "\n" + (shaped ? kShapedY : "");
    for (std::size_t joystick = 2; joystick < 2 + further; ++joystick) {
      const std::string channel = std::to_string(joystick);
      ini.append("[Sondrik Joystick ")
          .append(channel)
          .append("]\nXmsg=0xb0\nXChn=")
          .append(channel)
          .append("\nXData=1\nYmsg=0xe0\nYChn=")
          .append(channel)
          .append("\nYrev=1\n");
    }
    WriteBytes(config / "velvix" / "win.ini", ini);
    ConverterState state;
    profile::IniProfile profile;
    LoadSettings(state, profile);
    return state;
  }
};

struct Row {
  std::string program;
  std::uint16_t period = 0;  // 0 for the floor, which polls nothing
  bool measured = false;
  ProgramFigures figures;
};

bool MeasureProgram(pid_t pid, StickFifo& stick, World& world, const ConverterState& settings,
                    std::size_t moves, Row& row) {
  ProgramMeasure measure(pid, stick, *world.peer, {settings.XMove, settings.Shaping.Shapes[0]},
                         {settings.YMove, settings.Shaping.Shapes[1]});
  if (!measure.Settle()) {
    std::fprintf(stderr, "velvix_bench_process: %s does not follow the stick\n",
                 row.program.c_str());
    return false;
  }
  measure.Idle(kIdleLength, row.figures);
  measure.Onset(moves, std::chrono::milliseconds(row.period), row.figures);
  measure.Continuous(kMovementLength, row.figures);
  row.measured = true;
  return true;
}

Row MeasureFloor(World& world, std::size_t moves) {
  Row row;
  row.program = "floor";
  const ConverterState settings = world.Settings(50);
  StickFifo stick(world.scratch / "stick-floor");
  ProgramRun floor(VELVIX_BENCH_FLOOR, world.Environment(stick));
  const auto deadline = std::chrono::steady_clock::now() + kFloorWait;
  while (!world.peer->ConnectFrom(kFloorPort)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      std::fprintf(stderr, "velvix_bench_process: the floor never came up: %s\n",
                   floor.Output().c_str());
      return row;
    }
    std::this_thread::sleep_for(20ms);
  }
  MeasureProgram(floor.Pid(), stick, world, settings, moves, row);
  stick.Close();  // the floor ends at the end of its input
  floor.ExitStatus();
  return row;
}

// The kind of row: Velvix as it is, shaped, or with four joysticks.
enum class Kind { Plain, Shaped, Four };

Row MeasureVelvix(World& world, const std::string& binary, std::uint16_t period, std::size_t moves,
                  Kind kind = Kind::Plain) {
  constexpr const char* kNames[] = {"Velvix", "shaped", "four"};
  Row row;
  row.program = kNames[static_cast<int>(kind)];
  row.period = period;
  const std::size_t further = kind == Kind::Four ? 3 : 0;
  const ConverterState settings = world.Settings(period, kind == Kind::Shaped, further);
  StickFifo stick(world.scratch / ("stick-" + std::to_string(period) + "-" + row.program), further);
  VelvixProcess velvix(binary, world.Environment(stick), world.peer->PortName());
  if (!velvix.Started(*world.graph)) {
    std::fprintf(stderr, "velvix_bench_process: %s\n%s\n", velvix.Problem().c_str(),
                 velvix.Output().c_str());
    return row;
  }
  MeasureProgram(velvix.Pid(), stick, world, settings, moves, row);
  return row;
}

std::string Cell(const LatencySummary& summary) {
  char text[48];
  std::snprintf(text, sizeof text, "%6.2f %6.2f %6.2f %6.2f", summary.medianMs, summary.p90Ms,
                summary.p99Ms, summary.maxMs);
  return text;
}

void PrintTable(const World& world, const Options& options, const std::vector<Row>& rows) {
  std::printf(
      "Velvix as a whole process beside the no-polling floor, one run\n"
      "Velvix: %s\n"
      "%s\n"
      "X display: Xvfb %s (MIT-SHM), no window manager; Velvix's window shown on it\n"
      "Onset: %zu moves each, 20-90 ms apart, after a still stick: stick line written -> first\n"
      "message at the JACK peer. Continuous: a line every 2 ms for %lld s: each line -> the first\n"
      "message at least that new. Latencies in ms: median, p90, p99, max. CPU: the whole\n"
      "process, idle capture with the output open (ms/s), per onset move less idle (ms), and\n"
      "while moving continuously (ms/s).\n\n",
      options.velvix.c_str(), world.graph->Cycle().c_str(), world.display.Name().c_str(),
      options.moves,
      static_cast<long long>(
          std::chrono::duration_cast<std::chrono::seconds>(kMovementLength).count()));
  std::printf("%-7s %6s  %-27s  %-27s  %8s %8s %8s %7s %6s %5s\n", "program", "period",
              "onset med p90 p99 max", "continuous med p90 p99 max", "idle", "per move", "moving",
              "moves/s", "missed", "late");
  for (const Row& row : rows) {
    const std::string period = row.period == 0 ? "-" : std::to_string(row.period) + " ms";
    if (!row.measured) {
      std::printf("%-7s %6s  not measured\n", row.program.c_str(), period.c_str());
      continue;
    }
    const ProgramFigures& f = row.figures;
    std::printf("%-7s %6s  %s  %s  %8.2f %8.3f %8.2f %7.0f %6zu %5zu\n", row.program.c_str(),
                period.c_str(), Cell(f.onset).c_str(), Cell(f.continuous).c_str(), f.idleCpuMsPerS,
                f.cpuPerMoveMs, f.movingCpuMsPerS, f.deliveredPerS, f.missed, f.late);
  }
  std::printf(
      "\nOnset of the moves written a period or more after the move before had reached the peer\n"
      "(at most one move a period: the others wait for it), ms:\n");
  for (const Row& row : rows) {
    if (row.measured && row.period != 0) {
      std::printf("%-7s %3u ms  %s  (%zu of %zu moves)\n", row.program.c_str(), row.period,
                  Cell(row.figures.stillOnset).c_str(), row.figures.stillOnset.count,
                  row.figures.onset.count);
    }
  }
}

// Each thread's share of an idle second or of an onset move of each measured program, the
// busiest first: CPU (ms) / wake-ups.
void PrintThreads(const std::vector<Row>& rows, const char* title,
                  std::map<std::string, ThreadIdle> ProgramFigures::*figure, const char* format) {
  std::printf("\n%s\n", title);
  for (const Row& row : rows) {
    if (!row.measured) {
      continue;
    }
    std::vector<std::pair<std::string, ThreadIdle>> threads((row.figures.*figure).begin(),
                                                            (row.figures.*figure).end());
    std::sort(threads.begin(), threads.end(),
              [](const auto& a, const auto& b) { return a.second.cpuMsPerS > b.second.cpuMsPerS; });
    const std::string period = row.period == 0 ? "-" : std::to_string(row.period) + " ms";
    std::printf("%-7s %6s ", row.program.c_str(), period.c_str());
    for (const auto& [name, share] : threads) {
      if (share.cpuMsPerS >= 0.001 || share.wakeUpsPerS >= 0.05) {
        std::printf(format, name.c_str(), share.cpuMsPerS, share.wakeUpsPerS);
      }
    }
    std::printf("\n");
  }
}

const char* Met(bool met) {
  return met ? "met" : "NOT met";
}

// The joystick thread's wake-ups a second while the stick is still.
double JoystickWakeUps(const ProgramFigures& figures) {
  const auto thread = figures.idleThreads.find("velvix-joystick");
  return thread != figures.idleThreads.end() ? thread->second.wakeUpsPerS : 0;
}

// The targets Velvix is held to: onset at the floor, idle at the floor's CPU with the joystick
// thread asleep, and little CPU per move.
void PrintTargets(const std::vector<Row>& rows) {
  const Row& floor = rows.front();
  if (!floor.measured) {
    return;
  }
  std::printf("\nTargets (Velvix against the floor of this run):\n");
  for (const Row& row : rows) {
    if (row.period == 0 || !row.measured) {
      continue;
    }
    const ProgramFigures& f = row.figures;
    const double idleLimit = floor.figures.idleCpuMsPerS + 2;
    const LatencySummary& bound = floor.figures.onset;
    const auto onset = [&](const char* which, const LatencySummary& summary) {
      std::printf(
          "%-7s %4u ms: onset of %s: median %.2f <= %.2f (floor + 0.6): %s; p99 %.2f <= %.2f "
          "(floor p99 + 1): %s\n",
          row.program.c_str(), row.period, which, summary.medianMs, bound.medianMs + 0.6,
          Met(summary.medianMs <= bound.medianMs + 0.6), summary.p99Ms, bound.p99Ms + 1,
          Met(summary.p99Ms <= bound.p99Ms + 1));
    };
    onset("every move", f.onset);
    onset("a move after a still period", f.stillOnset);
    std::printf(
        "                 idle %.1f <= %.1f ms/s (floor + 2): %s; joystick thread %.1f <= 10 "
        "wake-ups/s: %s; per move %.3f <= 0.25 ms: %s\n",
        f.idleCpuMsPerS, idleLimit, Met(f.idleCpuMsPerS <= idleLimit), JoystickWakeUps(f),
        Met(JoystickWakeUps(f) <= 10), f.cpuPerMoveMs, Met(f.cpuPerMoveMs <= 0.25));
  }
}

// "1,10,50": the periods of 1 to 1000 ms in the list.
std::vector<std::uint16_t> Periods(const char* list) {
  std::vector<std::uint16_t> periods;
  std::stringstream items(list);
  for (std::string item; std::getline(items, item, ',');) {
    const long period = std::strtol(item.c_str(), nullptr, 10);
    if (period > 0 && period <= 1000) {
      periods.push_back(static_cast<std::uint16_t>(period));
    }
  }
  return periods;
}

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--moves") == 0) {
      const long moves = std::strtol(argv[i + 1], nullptr, 10);
      options.moves = moves > 0 ? static_cast<std::size_t>(moves) : 1;
    } else if (std::strcmp(argv[i], "--velvix") == 0) {
      options.velvix = argv[i + 1];
    } else if (std::strcmp(argv[i], "--periods") == 0) {
      options.periods = Periods(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--shaped") == 0) {
      options.shaped = Periods(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--four") == 0) {
      options.four = Periods(argv[i + 1]);
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  World world;
  if (!world.problem.empty()) {
    std::fprintf(stderr, "velvix_bench_process: %s\n", world.problem.c_str());
    return 1;
  }
  std::vector<Row> rows{MeasureFloor(world, options.moves)};
  for (const std::uint16_t period : options.periods) {
    rows.push_back(MeasureVelvix(world, options.velvix, period, options.moves));
  }
  for (const std::uint16_t period : options.shaped) {
    rows.push_back(MeasureVelvix(world, options.velvix, period, options.moves, Kind::Shaped));
  }
  for (const std::uint16_t period : options.four) {
    rows.push_back(MeasureVelvix(world, options.velvix, period, options.moves, Kind::Four));
  }
  PrintTable(world, options, rows);
  PrintThreads(rows, "Idle, by thread: CPU (ms/s) / wake-ups (voluntary context switches a second)",
               &ProgramFigures::idleThreads, "  %s %.1f/%.0f");
  PrintThreads(rows, "An onset move, by thread: CPU (ms) / wake-ups", &ProgramFigures::moveThreads,
               "  %s %.3f/%.1f");
  PrintTargets(rows);
  std::fflush(stdout);
  for (const Row& row : rows) {
    if (!row.measured) {
      return 1;
    }
  }
  return 0;
}
