# Boost's headers for a target, in every build: find_package(Boost) fails in
# the emscripten toolchain, where a folder holding only a link to the
# system's Boost headers serves (the whole system include folder would
# shadow emscripten's C headers).
function(roccalc_use_boost target scope)
    if(EMSCRIPTEN)
        set(folder ${CMAKE_CURRENT_BINARY_DIR}/boost-include)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK /usr/include/boost ${folder}/boost SYMBOLIC)
        target_include_directories(${target} SYSTEM ${scope} ${folder})
    else()
        find_package(Boost 1.74 REQUIRED)
        target_link_libraries(${target} ${scope} Boost::headers)
    endif()
endfunction()
