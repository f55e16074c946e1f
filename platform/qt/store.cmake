# The Linux build's store: the registry interface over SQLite, with the autostart entry as a
# desktop file. Plain C++ over the sqlite3 library, so the host tree builds and tests it too.
find_package(SQLite3 REQUIRED GLOBAL)  # the tests reach the database too

add_library(platform_linux_store STATIC
    ${CMAKE_CURRENT_LIST_DIR}/AutostartFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DesktopExec.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LinuxRegistry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegistryText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SqliteRegistry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XdgPaths.cpp
)
target_link_libraries(platform_linux_store PUBLIC platform PRIVATE SQLite::SQLite3)
