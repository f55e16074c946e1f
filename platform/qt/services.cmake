# Linux platform services for the Qt backend: connection probe, single instance, locale
# time items. Defines platform_qt_services when Qt 6 Core and DBus are there.
find_package(Qt6 QUIET COMPONENTS Core DBus)
if(Qt6_FOUND)
    add_library(platform_qt_services STATIC
        ${CMAKE_CURRENT_LIST_DIR}/ConnectionProbe.cpp
        ${CMAKE_CURRENT_LIST_DIR}/NetworkManagerClient.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ProxySettings.cpp
        ${CMAKE_CURRENT_LIST_DIR}/QtLocaleTimeFormat.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SingleInstance.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SysfsInterfaces.cpp
    )
    target_link_libraries(platform_qt_services PUBLIC Qt6::Core Qt6::DBus)
endif()
