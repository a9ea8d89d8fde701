# Fails when a file of the core library reaches for a widget, a window or the
# simulated pedal: the core links Qt Core and Network only, and its include
# root is src/core, so such an include could only come in by a detour.
#
# Fails too when an include of the core runs up or sideways: each folder of
# the core stands on a floor, and a file includes only its own folder and
# folders on lower floors. A new folder must be given its floor here.
set(floor_app 0)
set(floor_device 1)
set(floor_appearance 1)
set(floor_update 1)
set(floor_console 2)
set(floor_firmware 2)
set(floor_fx 2)
set(floor_tuning 3)
set(floor_library 4)
set(floor_diagnostics 5)

file(GLOB_RECURSE core_files "${SOURCE_DIR}/src/core/*.h" "${SOURCE_DIR}/src/core/*.cpp")
set(found "")
foreach(f IN LISTS core_files)
  file(RELATIVE_PATH relative "${SOURCE_DIR}/src/core" "${f}")
  string(REGEX REPLACE "/.*" "" folder "${relative}")
  if(NOT DEFINED floor_${folder})
    string(APPEND found "${f}: the folder ${folder} has no floor\n")
    continue()
  endif()
  file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "[<\"](QtWidgets|QtGui|QWidget|QMainWindow|QDialog|QLabel|QPushButton|QComboBox|QMessageBox|QApplication|QGuiApplication|ui/|SimD2xx|SimulatedPedal)"
       OR line MATCHES "\\.\\./")
      string(APPEND found "${f}: ${line}\n")
    elseif(line MATCHES "\"([A-Za-z0-9_]+)/[^\"]*\"")
      set(target "${CMAKE_MATCH_1}")
      if(NOT target STREQUAL folder
         AND (NOT DEFINED floor_${target} OR NOT floor_${target} LESS floor_${folder}))
        string(APPEND found "${f}: ${line} (${folder} may not include ${target})\n")
      endif()
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "The core includes what it must not see:\n${found}")
endif()
