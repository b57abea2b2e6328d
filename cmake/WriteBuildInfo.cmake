# Writes the source file that tells the game its version and the commit it was built from.
# Runs at every build (not only at configure time) so a new commit shows without reconfiguring;
# the file is rewritten only when its text changes, so an unchanged tree relinks nothing.
#
# In: SOURCE_DIR, OUTPUT, VERSION, COMMIT_OVERRIDE (set by packagers building from a tarball).
set(commit "${COMMIT_OVERRIDE}")
if(NOT commit)
  execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
  if(rc EQUAL 0 AND commit)
    # Uncommitted changes to tracked files make the build differ from the named commit.
    execute_process(COMMAND git -C "${SOURCE_DIR}" diff --quiet HEAD --
                    RESULT_VARIABLE dirty ERROR_QUIET)
    if(NOT dirty EQUAL 0)
      string(APPEND commit "-modified")
    endif()
  else()
    set(commit "unknown")
  endif()
endif()
set(text "// Generated at build time; do not edit.
namespace dravenna {
const char* BuildVersion() { return \"${VERSION}\"; }
const char* BuildCommit() { return \"${commit}\"; }
}  // namespace dravenna
")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
