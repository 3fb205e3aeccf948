# Where `cmake --install` puts Velvix, and the Debian package CPack makes of the same install:
#   cmake --build --preset release --target package      # or: cd build/release && cpack
# Only what an install() rule names goes into the package, so tests and benchmarks, which have
# none, stay out.
include(GNUInstallDirs)

# The package owns its folders' modes rather than taking the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(VELVIX_PACKAGE_MAINTAINER "Velvix developers <velvix@example.org>"
  CACHE STRING "Maintainer named in the Debian package")

# CPack writes every value below into its configuration as it is, quotes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velvix)
set(CPACK_PACKAGE_VENDOR "Velvix developers")
set(CPACK_PACKAGE_CONTACT "${VELVIX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "use a joystick or gamepad as a MIDI controller")
# Debian shows the description as it is written: keep its lines short.
set(CPACK_PACKAGE_DESCRIPTION
  "Velvix turns the moves of a joystick's X and Y axes and the presses of
its first two buttons into MIDI channel messages (Note, Key Pressure,
Controller, Program, Aftertouch or Pitch Bend) for a synthesizer or a
DAW. It sends to the ALSA sequencer or a JACK server, to a destination
chosen from its menu or through its own virtual port \"Velvix\", or
plays them itself on its built-in synth (FluidSynth with a General MIDI
SoundFont). It keeps its mappings between runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # velvix_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELVIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the binaries and names the packages of the libraries they load (Qt 6,
# RtMidi, SDL2, JACK, the C++ runtime), so Depends follows the build instead of a list by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The built-in synth loads FluidSynth's library (FluidSynth 2: libfluidsynth.so.3) with dlopen, so
# dpkg-shlibdeps cannot see it; with it, a GM SoundFont for default-GM.sf2.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libfluidsynth3, fluid-soundfont-gm | sf2-soundfont-gm")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fluidsynth, jackd2, qjackctl")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# `package_source` archives the sources without builds and version control.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build/" "/build-[^/]*/" "/out/" "/\\.cache/")

include(CPack)
