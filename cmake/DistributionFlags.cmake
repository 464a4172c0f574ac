# On a Debian system the program is built with the distribution's hardening flags, as its own
# packages are (dpkg-buildflags with every hardening feature on): fortified C library calls,
# stack protection, format checks, read-only relocations bound at start. The build type keeps
# its own optimisation and debug options. Sanitizer and fuzz builds go without, as fortified
# calls would bypass the sanitizers' own checks.
option(VORLIX_DISTRIBUTION_FLAGS "Build with the distribution's hardening flags" ON)
find_program(VORLIX_DPKG_BUILDFLAGS dpkg-buildflags)
if(VORLIX_DISTRIBUTION_FLAGS AND VORLIX_DPKG_BUILDFLAGS AND NOT VORLIX_SANITIZE AND NOT VORLIX_FUZZ)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${VORLIX_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags
      OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      continue()
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g.*|O.*|ffile-prefix-map=.*)$")
    foreach(flag ${flags})
      if(kind STREQUAL "LDFLAGS")
        add_link_options(${flag})
      elseif(flag MATCHES "^-D_FORTIFY_SOURCE")
        # Fortifying needs an optimised build.
        add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
      else()
        add_compile_options(${flag})
      endif()
    endforeach()
  endforeach()
endif()
