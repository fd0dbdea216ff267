# Fails when a source includes a header of a layer above its own:
# text <- detection <- session, layout, chart <- window, cli, web <- bench, fuzz;
# files (writing named outputs) and design (the design engine) stand alone
# below the doors.
set(allowed_text "text")
set(allowed_files "files")
set(allowed_design "text|design")
set(allowed_detection "text|detection")
set(allowed_session "text|detection|session")
set(allowed_fuzz "text|detection|session|fuzz")
set(allowed_layout "text|detection|layout")
set(allowed_bench "text|detection|design|session|files|chart|cli|layout|window")
set(allowed_web "text|detection|design|session|chart|layout|web")
set(allowed_cli "text|detection|design|session|files|chart|cli")
set(allowed_window "text|detection|design|files|chart|layout|window")
set(allowed_chart "text|detection|design|chart")
set(allowed_python "text|detection|design|session|python")
set(failed FALSE)
foreach(layer text files design detection session layout chart fuzz bench cli web window python)
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.h)
    foreach(source ${sources})
        file(STRINGS ${source} includes REGEX "^#include \"")
        foreach(line ${includes})
            string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
            if(header MATCHES "^(text|files|design|detection|session|layout|cli|window|chart|web|python)/"
               AND NOT header MATCHES "^(${allowed_${layer}})/")
                message(SEND_ERROR "${source}: ${layer}/ includes ${header}")
                set(failed TRUE)
            elseif(NOT header MATCHES "/" AND NOT header STREQUAL "roccalc_version.h"
                   AND NOT header MATCHES "\\.inc$")  # tables generated at build time
                message(SEND_ERROR "${source}: include \"${header}\" without its folder")
                set(failed TRUE)
            endif()
        endforeach()
    endforeach()
endforeach()
if(failed)
    message(FATAL_ERROR "includes break the layers")
endif()
