# Installs the built tree into a scratch prefix and checks what lands where.
#   cmake -DBUILD_DIR=… -DPREFIX=… -P InstallLayout.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(id io.github.sekundar.Sekundar)
foreach(file bin/sekundar share/applications/${id}.desktop share/metainfo/${id}.metainfo.xml
             share/icons/hicolor/48x48/apps/sekundar.png)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
execute_process(COMMAND test -x ${PREFIX}/bin/sekundar RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "bin/sekundar is not executable")
endif()
execute_process(COMMAND desktop-file-validate ${PREFIX}/share/applications/${id}.desktop
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed desktop entry is not valid")
endif()
execute_process(COMMAND appstreamcli validate --no-net ${PREFIX}/share/metainfo/${id}.metainfo.xml
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed metadata is not valid")
endif()
file(READ ${PREFIX}/share/icons/hicolor/48x48/apps/sekundar.png header LIMIT 8 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "the installed icon is not a PNG")
endif()
file(REMOVE_RECURSE ${PREFIX})
