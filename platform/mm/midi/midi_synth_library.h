#pragma once

#include <fluidsynth.h>

#include <string>

namespace mm {

// The functions of FluidSynth that the built-in synth calls, each under its own name.
// clang-format off
#define VELVIX_FLUID_FUNCTIONS(F) \
  F(new_fluid_settings) \
  F(delete_fluid_settings) \
  F(fluid_settings_setstr) \
  F(fluid_settings_setint) \
  F(fluid_settings_setnum) \
  F(fluid_settings_foreach_option) \
  F(new_fluid_synth) \
  F(delete_fluid_synth) \
  F(fluid_is_soundfont) \
  F(fluid_synth_sfload) \
  F(fluid_synth_sfunload) \
  F(fluid_synth_set_gain) \
  F(fluid_synth_reverb_on) \
  F(fluid_synth_chorus_on) \
  F(fluid_synth_noteon) \
  F(fluid_synth_noteoff) \
  F(fluid_synth_key_pressure) \
  F(fluid_synth_cc) \
  F(fluid_synth_program_change) \
  F(fluid_synth_channel_pressure) \
  F(fluid_synth_pitch_bend) \
  F(fluid_synth_system_reset) \
  F(fluid_synth_write_s16) \
  F(new_fluid_audio_driver) \
  F(delete_fluid_audio_driver) \
  F(fluid_set_log_function)
// clang-format on

// FluidSynth's library, loaded with dlopen when the built-in synth is first opened, so that
// Velvix starts as fast without it (it brings some sixty libraries with it) and runs where it is
// not installed. Once loaded it is never unloaded: its audio drivers and GLib keep threads
// and state of their own that outlive a synth.
//
// FluidSynth's log is kept off the terminal; its errors are kept for the error texts instead.
struct FluidLibrary {
#define VELVIX_FLUID_MEMBER(name) decltype(&::name) name = nullptr;
  VELVIX_FLUID_FUNCTIONS(VELVIX_FLUID_MEMBER)
#undef VELVIX_FLUID_MEMBER

  // The library, or null with dlopen's or dlsym's reason in error.
  static const FluidLibrary* Load(std::string& error);

  // The first error FluidSynth has logged since the last call (empty when none), which is
  // forgotten then. FluidSynth logs from its audio threads too.
  static std::string TakeError();
};

}  // namespace mm
