// What a preset switch from a button costs on the GUI thread: the main window's whole handling of
// the button's message, from the converter to the folder read, the preset file read and the new
// set sending where the axes stand, with 16 presets of every key in the folder. Beside it, the
// parts alone: the folder read, one preset's file read, and the switch in the converter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/joystick_events.h"
#include "core/mapping_set.h"
#include "settings/preset_files.h"
#include "tests/fakes/recording_mm_system.h"
#include "tests/fakes/recording_profile.h"
#include "tests/support/scratch_files.h"
#include "ui/resource_ids.h"
#include "ui/velvix_dlg.h"

namespace {

constexpr int kPresets = 16;

// A set with every key off its default, so its file holds every key a preset can have; n makes
// each preset send another X.
MappingSet EveryKey(int n) {
  MappingSet set;
  set.XMove = {kEventController, 0, static_cast<std::uint8_t>(10 + n), 0};
  set.YMove = {kEventController, 1, static_cast<std::uint8_t>(40 + n), 1};
  set.AButton = {kEventNote, 0, 60, 0, 100};
  set.BButton = {kEventNote, 0, 62, 0, 100};
  for (auto& axis : set.Axes) {
    axis = {kEventController, 2, 11, 1};
  }
  for (auto& button : set.Buttons) {
    button = {kEventNote, 3, 48, 1, 90};
  }
  for (auto& direction : set.Hat) {
    direction = {kEventController, 4, 20, 1, 126};
  }
  for (auto& shape : set.Shapes) {
    shape = {.Low = 1,
             .High = 120,
             .Dead = 100,
             .Edge = 50,
             .Curve = 10,
             .Mode = AxisMode::FromCentre,
             .Data2 = 3,
             .Fine = true};
  }
  for (auto& keys : set.Keys) {
    keys.Toggle = true;
    keys.More = {ButtonMsg{kEventNote, 5, 64, 1, 80}, ButtonMsg{kEventNote, 5, 67, 1, 80},
                 ButtonMsg{kEventController, 5, 1, 1, 127}};
  }
  return set;
}

// A scratch settings folder with the 16 presets, as XDG_CONFIG_HOME for the window.
class PresetFolder {
 public:
  PresetFolder() {
    setenv("XDG_CONFIG_HOME", scratch_.Path().c_str(), 1);
    for (int n = 0; n < kPresets; ++n) {
      files_.Save("Preset " + std::to_string(100 + n),
                  {EveryKey(n), SilentMappingSet(), SilentMappingSet(), SilentMappingSet()});
    }
  }
  const PresetFiles& Files() const { return files_; }

 private:
  ScratchFolder scratch_;
  PresetFiles files_{scratch_ / "velvix" / "presets"};
};

// The main window on fakes with C as the next preset's button, an output open and the stick
// seen where it stands: each press of C is a switch that sends.
class Window {
 public:
  Window() {
    profile_.Set("Sondrik", "PresetNext", "C");
    profile_.Set("Sondrik", "PresetHold", "D");
    profile_.Set("Sondrik", "PresetHoldName", "Preset 100");
    dlg_ = std::make_unique<VelvixDlg>(mm_, mm_, mm_, profile_);
    dlg_->Create();
    Send(win::WM_COMMAND, kCommandOutNone + 1, 0);  // the mapper
    Send(MM_JOY1MOVE, 0, 20000 | 40000u << 16);
    Send(MM_JOY1ZMOVE, 0, 30000);
  }
  void Send(std::uint16_t number, std::uint16_t wParam, std::uint32_t lParam) {
    win::Message message{number, wParam, lParam, 0};
    dlg_->HandleMessage(message);
  }
  void ForgetCalls() { mm_.Log().Clear(); }

 private:
  RecordingMmSystem mm_;
  RecordingProfile profile_;
  std::unique_ptr<VelvixDlg> dlg_;
};

void BM_NextPresetFromAButton(benchmark::State& state) {
  const PresetFolder folder;
  Window window;
  for (auto _ : state) {
    window.Send(MM_JOY1BUTTONDOWN, JOY_BUTTON3CHG | JOY_BUTTON3, 0);
    state.PauseTiming();
    window.Send(MM_JOY1BUTTONUP, JOY_BUTTON3CHG, 0);
    window.ForgetCalls();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NextPresetFromAButton)->Unit(benchmark::kMicrosecond);

// The hold layer on and off: two switches, the second from the set kept in memory.
void BM_HoldLayerPressAndRelease(benchmark::State& state) {
  const PresetFolder folder;
  Window window;
  for (auto _ : state) {
    window.Send(MM_JOY1BUTTONDOWN, JOY_BUTTON4CHG | JOY_BUTTON4, 0);
    window.Send(MM_JOY1BUTTONUP, JOY_BUTTON4CHG, 0);
    state.PauseTiming();
    window.ForgetCalls();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HoldLayerPressAndRelease)->Unit(benchmark::kMicrosecond);

void BM_ListThePresets(benchmark::State& state) {
  const PresetFolder folder;
  for (auto _ : state) {
    benchmark::DoNotOptimize(folder.Files().Names());
  }
}
BENCHMARK(BM_ListThePresets)->Unit(benchmark::kMicrosecond);

void BM_LoadAPresetOfEveryKey(benchmark::State& state) {
  const PresetFolder folder;
  JoystickSets sets;
  for (auto _ : state) {
    benchmark::DoNotOptimize(folder.Files().Load("Preset 105", sets));
  }
}
BENCHMARK(BM_LoadAPresetOfEveryKey)->Unit(benchmark::kMicrosecond);

// The converter's part alone: the latches let go, the set put in, X, Y and Z sent.
void BM_SwitchMappingSet(benchmark::State& state) {
  RecordingMmSystem mm;
  ConverterState converter;
  converter.MidiOut = 1;
  OnJoyMove(converter, mm, 20000 | 40000u << 16);
  OnJoyAxisMove(converter, mm, 0, 30000);
  const MappingSet sets[] = {EveryKey(0), EveryKey(1)};
  int n = 0;
  for (auto _ : state) {
    SwitchMappingSet(converter, mm, sets[n ^= 1]);
    state.PauseTiming();
    mm.Log().Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SwitchMappingSet)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
