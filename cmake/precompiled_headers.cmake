# Precompiled headers for the test programs: GoogleTest, the standard library
# and, for the window tests, Qt Widgets are parsed once per build in a donor
# target and reused by every test program compiled with the same flags. gcc
# only: clang refuses a precompiled header made under other definitions, where
# gcc falls back to reading the headers.

function(vellomark_targets_below out dir)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    vellomark_targets_below(below ${sub})
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The donors come before the test folders: a reused header must belong to a
# target the generator has seen first.
function(vellomark_test_header_donors)
  set(std_headers <algorithm> <cstdint> <cstring> <functional> <map> <memory> <optional> <set> <string>
                  <string_view> <vector>)
  set(qt_headers <QtCore/QAbstractTableModel> <QtCore/QString> <QtGui/QPainter> <QtWidgets/QApplication>
                 <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QMainWindow>
                 <QtWidgets/QPushButton> <QtWidgets/QTableView> <QtWidgets/QWidget>)

  find_package(GTest REQUIRED)
  add_library(vellomark_pch_tests OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_donor.cpp)
  target_link_libraries(vellomark_pch_tests PRIVATE GTest::gtest)
  target_precompile_headers(vellomark_pch_tests PRIVATE <gtest/gtest.h> ${std_headers})

  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_library(vellomark_pch_qt_tests OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_donor.cpp)
  target_link_libraries(vellomark_pch_qt_tests PRIVATE GTest::gtest Qt6::Widgets)
  target_precompile_headers(vellomark_pch_qt_tests PRIVATE <gtest/gtest.h> ${std_headers} ${qt_headers})
endfunction()

# Whether a target reaches Qt through its libraries: Qt's usage flags then
# reach its compile line too, and only the Qt donor's header fits it.
function(vellomark_reaches_qt out target)
  set(seen ${ARGN})
  set(libraries "")
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND libraries ${direct})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND libraries ${interface})
  endif()
  foreach(library ${libraries})
    if(library MATCHES "^Qt6::")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${library} AND NOT library IN_LIST seen)
      list(APPEND seen ${library})
      vellomark_reaches_qt(found ${library} ${seen})
      if(found)
        set(${out} ON PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} OFF PARENT_SCOPE)
endfunction()

function(vellomark_reuse_test_headers)
  vellomark_targets_below(targets ${PROJECT_SOURCE_DIR}/tests)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.c$")
    # The donors hold C++ headers only: a program with C sources keeps none.
    if(NOT type STREQUAL "EXECUTABLE" OR NOT "GTest::gtest" IN_LIST libraries OR sources)
      continue()
    endif()
    vellomark_reaches_qt(qt ${target})
    if(qt)
      target_precompile_headers(${target} REUSE_FROM vellomark_pch_qt_tests)
    else()
      target_precompile_headers(${target} REUSE_FROM vellomark_pch_tests)
    endif()
  endforeach()
endfunction()
