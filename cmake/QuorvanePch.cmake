# Precompiled headers of the libraries that nearly every source parses again and again: the standard
# library, the Qt Widgets classes the windows use and GoogleTest. Never a header of ours: one of ours
# in a PCH would make a touch of it rebuild the whole tree. Not nlohmann/json either: its header
# defines inline functions over `nlohmann::json` that GCC instantiates in every translation unit
# that sees it, used or not (about 0.9 s each in Debug), and few of our sources use it.
#
# GCC takes a PCH only where the flags that shape it agree (-fPIC, which Qt brings, and the macros
# the headers read, such as GTEST_HAS_PTHREAD), so there is one PCH per set of such flags, each built
# once and reused by every library, test and benchmark whose links give it the same flags. A target
# whose flags fit none (Qt Core without Widgets, the sanitizer builds) parses its headers as before.
# A PCH that GCC refuses only costs time: -Winvalid-pch says so in the build log.
option(QUORVANE_PCH "precompiled headers of the standard library, Qt and GoogleTest" ON)

set(QUORVANE_PCH_STD
  <algorithm> <array> <atomic> <cctype> <charconv> <chrono> <cmath> <cstdint> <cstdio> <cstdlib>
  <cstring> <exception> <filesystem> <fstream> <functional> <iomanip> <map> <memory> <mutex>
  <optional> <set> <sstream> <stdexcept> <string> <string_view> <thread> <unordered_map> <utility>
  <variant> <vector>)
set(QUORVANE_PCH_QT
  <QAction> <QApplication> <QButtonGroup> <QCheckBox> <QComboBox> <QDateEdit> <QDialog> <QDir>
  <QDoubleSpinBox> <QFile> <QFileDialog> <QFileInfo> <QFormLayout> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QHeaderView> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPlainTextEdit>
  <QPointer> <QProcess> <QPushButton> <QRadioButton> <QRegularExpressionValidator> <QScrollArea>
  <QSpinBox> <QStackedWidget> <QString> <QStyledItemDelegate> <QTabWidget> <QTableView>
  <QTemporaryDir> <QTimer> <QToolButton> <QVBoxLayout> <QWidget>)
set(QUORVANE_PCH_GTEST <gtest/gtest.h>)

# The targets that take a PCH; the choice waits for the whole tree, since Qt and GoogleTest often
# arrive through the links of a link.
function(quorvane_pch_candidate target)
  if(QUORVANE_PCH)
    set_property(GLOBAL APPEND PROPERTY QUORVANE_PCH_CANDIDATES ${target})
  endif()
endfunction()

# The link items whose usage requirements reach ${target}'s compilation: its own links and, through
# them, what each exports (a static library's private links arrive as $<LINK_ONLY:...> and bring
# no flags, so they are left out).
function(quorvane_pch_usage_closure out target)
  set(seen)
  get_target_property(pending ${target} LINK_LIBRARIES)
  if(NOT pending)
    set(pending)
  endif()
  while(pending)
    list(POP_FRONT pending item)
    if(item MATCHES "^\\$<LINK_ONLY:" OR item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      set(item ${aliased})
    endif()
    list(APPEND seen ${item})
    get_target_property(exported ${item} INTERFACE_LINK_LIBRARIES)
    if(exported)
      list(APPEND pending ${exported})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(quorvane_pch_producer name)
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Holds the precompiled header that other targets reuse.\n")
  add_library(${name} STATIC ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  # -Wpedantic takes away macros (__cpp_runtime_arrays) that GCC then finds missing.
  target_compile_options(${name} PRIVATE ${QUORVANE_WARNINGS})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
endfunction()

function(quorvane_pch_assign)
  get_property(candidates GLOBAL PROPERTY QUORVANE_PCH_CANDIDATES)
  if(NOT candidates)
    return()
  endif()
  set(used)
  foreach(target IN LISTS candidates)
    quorvane_pch_usage_closure(links ${target})
    set(qt OFF)
    set(gtest OFF)
    if(Qt6::Widgets IN_LIST links)
      set(qt ON)
    elseif(Qt6::Core IN_LIST links OR Qt6::Gui IN_LIST links)
      continue()
    endif()
    if(GTest::gtest IN_LIST links)
      set(gtest ON)
    endif()
    set(pch quorvane_pch)
    if(qt)
      string(APPEND pch _qt)
    endif()
    if(gtest)
      string(APPEND pch _gtest)
    endif()
    if(NOT TARGET ${pch})
      set(libs)
      set(headers ${QUORVANE_PCH_STD})
      if(qt)
        list(APPEND libs Qt6::Widgets)
        list(APPEND headers ${QUORVANE_PCH_QT})
      endif()
      if(gtest)
        list(APPEND libs GTest::gtest)
        list(APPEND headers ${QUORVANE_PCH_GTEST})
      endif()
      quorvane_pch_producer(${pch} ${libs})
      target_precompile_headers(${pch} PRIVATE ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${pch})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL quorvane_pch_assign)
