# Where `cmake --install` puts Velvix, and the Debian package CPack makes of the same install:
#   tools/package        # builds the preset release and makes build/release/velvix_*.deb
#
# lintian on the package (tools/check-install runs it) reports no error. What it still says, and
# why it stays:
#   W: initial-upload-closes-no-bugs           the only changelog entry closes no Debian bug:
#                                              the package is not uploaded to Debian, so there
#                                              is no "intent to package" bug for it to close.
#   I: binary-has-unneeded-section .comment    CPack strips the binaries with strip's defaults,
#                                              which keep the compiler's version note.
#   I: hardening-no-bindnow, hardening-no-fortify-functions
#                                              the build takes the compiler's default flags, not
#                                              dpkg-buildflags' (-z now, _FORTIFY_SOURCE).
#   I: spelling-error-in-binary Controll Control
#                                              not a word: the compiler keeps "Controller" in
#                                              pieces of eight bytes ("Controll" + "er").
# Only what an install() rule names goes into the package, so tests and benchmarks, which have
# none, stay out.
include(GNUInstallDirs)

# The package owns its folders' modes rather than taking the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(velvixMaintainer "Velvix developers <velvix@users.noreply.github.com>")
set(VELVIX_PACKAGE_MAINTAINER "${velvixMaintainer}" CACHE STRING "Maintainer named in the Debian package")
# Builds configured before the project had an address of its own keep the placeholder.
if(VELVIX_PACKAGE_MAINTAINER STREQUAL "Velvix developers <velvix@example.org>")
  set(VELVIX_PACKAGE_MAINTAINER "${velvixMaintainer}" CACHE STRING "Maintainer named in the Debian package" FORCE)
endif()

# The Debian changelog's newest entry names the package's version, "<upstream>-<revision>"; its
# upstream part is the project's version, so that the two never drift apart.
file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/desktop/changelog.Debian" changelogTop LIMIT_COUNT 1)
if(NOT changelogTop MATCHES "^velvix \\(([^)-]+)-([0-9]+)\\)")
  message(FATAL_ERROR "desktop/changelog.Debian does not start with an entry velvix (VERSION-REVISION)")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "desktop/changelog.Debian's newest entry is ${CMAKE_MATCH_1}, the project ${PROJECT_VERSION}")
endif()
set(VELVIX_DEBIAN_REVISION "${CMAKE_MATCH_2}")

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

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # velvix_<version>-<revision>_<arch>.deb
# With a revision the package is not a native one, and its changelog is changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE "${VELVIX_DEBIAN_REVISION}")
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
