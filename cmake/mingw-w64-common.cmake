# Shared part of the MinGW-w64 toolchain files; MINGW_TRIPLET and
# CMAKE_SYSTEM_PROCESSOR are set by the file that includes this one.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

# Headers, libraries and packages come from the Windows sysroot only; build
# tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests of the cross build run under Wine when it is installed (a 64-bit
# prefix runs both the x86_64 and the i686 programs).
find_program(UXBRIDGE_WINE wine)
if(UXBRIDGE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${UXBRIDGE_WINE})
endif()
