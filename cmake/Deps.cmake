# Third-party libraries, all from Debian packages (scripts/setup-deps). Imported as vx::<name>;
# a library that is missing only disables the targets that need it at configure time.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest)
find_package(benchmark QUIET)

function(vx_pkg name module)
  pkg_check_modules(VXPKG_${name} QUIET IMPORTED_TARGET ${module})
  if(VXPKG_${name}_FOUND)
    add_library(vx::${name} ALIAS PkgConfig::VXPKG_${name})
  endif()
endfunction()

vx_pkg(lz4 liblz4)
vx_pkg(cairo cairo)
vx_pkg(pango pangocairo)
vx_pkg(fontconfig fontconfig)
vx_pkg(sdl2 sdl2)
vx_pkg(x11 x11)
vx_pkg(rtaudio rtaudio)
vx_pkg(rtmidi rtmidi)
vx_pkg(jack jack)
vx_pkg(smf smf)
vx_pkg(curl libcurl)
vx_pkg(zip libzip)
vx_pkg(glib glib-2.0)

# picojson is header-only (/usr/include/picojson.h).
add_library(vx_picojson INTERFACE)
add_library(vx::picojson ALIAS vx_picojson)
