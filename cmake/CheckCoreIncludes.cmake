# Fails when a source of the core library (anything outside the ui/ folders
# and widgets/)
# includes a screen header, a Designer form or Qt's widget modules: the core
# never opens a window, and a wrong include must not build.
# Run as: cmake -DSOURCE_DIR=<src> -P CheckCoreIncludes.cmake
file(GLOB_RECURSE sources "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
list(FILTER sources EXCLUDE REGEX "/(ui|widgets)/")
list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
set(wrong "")
foreach(source ${sources})
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "[\"<][^\">]*/ui/" OR line MATCHES "[\"<]widgets/" OR line MATCHES "[\"<]ui_[^\">]*\\.h"
       OR line MATCHES "<Qt(Widgets|PrintSupport)[/>]"
       OR line MATCHES "<Q(Widget|Dialog|MessageBox|Application|AbstractItemView|TableView|TableWidget|PushButton|LineEdit|ComboBox|CheckBox|Label|Printer|PrintDialog)>")
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
      string(STRIP "${line}" line)
      list(APPEND wrong "  ${shown}: ${line}")
    endif()
  endforeach()
endforeach()
if(wrong)
  list(JOIN wrong "\n" text)
  message(FATAL_ERROR "The core library includes screen code:\n${text}")
endif()
