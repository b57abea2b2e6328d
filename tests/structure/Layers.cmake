# Fails when a source file includes across a line the code is cut along:
#   - the engine layer (src/vorin) includes nothing of the game, the content or the application;
#   - the car (src/game/vehicle) includes nothing of the driving scene (src/game/driving): it reads
#     its driver through DriverInputs;
#   - the game's core (src/game/core) includes nothing of the ads (src/game/ads);
#   - the garage includes nothing of the driving scene (the driving scene may use the garage's
#     car parts, not the other way round);
#   - the platform libraries' headers (SDL, Dear ImGui) are included only under
#     src/vorin/platform, where the window, events, GL context and GUI back-end live;
#   - tests get a fresh world from their fixture and never clear the world by hand.
# Run as: cmake -DROOT=<source dir> -P Layers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(failures "")

# Adds a failure for every line of the files under `dir` matching `regex` (except files matching
# `allowed`, a regex on the path relative to ROOT; empty for none).
function(forbid dir regex allowed why)
  file(GLOB_RECURSE files "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
  foreach(f ${files})
    file(RELATIVE_PATH rel "${ROOT}" "${f}")
    if(allowed AND rel MATCHES "${allowed}")
      continue()
    endif()
    file(STRINGS "${f}" hits REGEX "${regex}")
    foreach(h ${hits})
      string(STRIP "${h}" h)
      string(REPLACE ";" "," h "${h}")  # one list entry per line
      list(APPEND failures "${rel}: ${h}  (${why})")
    endforeach()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

forbid(src/vorin "^[ \t]*#[ \t]*include[ \t]*\"(game|content|app)/" "" "the engine layer knows nothing of the game")
forbid(src/game "^[ \t]*#[ \t]*include[ \t]*\"(content|app)/" "" "the game does not reach up into content or the application")
forbid(src/game/vehicle "^[ \t]*#[ \t]*include[ \t]*\"game/driving/" "" "the car reads its driver through DriverInputs")
forbid(src/game/core "^[ \t]*#[ \t]*include[ \t]*\"game/ads/" "" "scene managers use LevelChangeAd")
forbid(src/game/garage "^[ \t]*#[ \t]*include[ \t]*\"game/driving/" "" "the garage does not depend on the driving scene")
set(platform_include "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|imgui)")
forbid(src "${platform_include}" "^src/vorin/platform/" "SDL and the GUI library stay behind vorin/platform")
forbid(bench "${platform_include}" "" "SDL and the GUI library stay behind vorin/platform")
forbid(tests "${platform_include}" "^tests/vorin/platform/" "SDL and the GUI library stay behind vorin/platform")
forbid(tests "World::Get\\(\\)\\.Clear\\(\\)" "^tests/structure/" "the test fixture gives each test a fresh world")

list(LENGTH failures n)
if(n GREATER 0)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "${n} line(s) across a layer line:\n  ${text}")
endif()
message(STATUS "layers: no include crosses a line")
