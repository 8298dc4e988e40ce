# Checks that every include of the game's code points down its layers, never up:
#   cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P CheckLayers.cmake
# Fails, naming each offending line, when a folder includes one it may not use. The build runs it
# before it compiles the game, so an upward include fails the build.

# What each folder may include besides itself. Folders not listed here (tests, bench, tools) are
# not checked; an include of a folder that is not the game's (<...>, a system header) is free.
set(LAYERS engine ui platform data persistence screens shell show world home locker multiplay tutorial app server)
set(ALLOW_engine)
set(ALLOW_ui engine)
set(ALLOW_platform engine ui)
# The game's records: no saving, no screens, no services above them.
set(ALLOW_data engine ui)
# Saving and the online services: the records, and no interface at all.
set(ALLOW_persistence engine data)
# The screen framework: the interface toolkit, the records and, of the shell, only the services
# named below (texts, the state machine, the top bar's widgets, the blackboards); no screen.
set(ALLOW_screens engine ui data)
set(GAME_FOLDERS engine ui data persistence screens shell show world home locker multiplay tutorial)
foreach(game shell show world home locker multiplay tutorial)
  set(ALLOW_${game} ${GAME_FOLDERS})
endforeach()
set(ALLOW_app engine ui platform data persistence screens shell show world home locker multiplay tutorial)
# The cloud server: the engine's shared cloud rules and nothing of the game.
set(ALLOW_server engine)

# Services that live beside a feature's screens and that saving works with: named one by one,
# so nothing else of those folders can creep in.
set(EXCEPT_persistence
  home/DailyChallengesDataManager.h
  locker/ShopBoostsDataManager.h
  shell/AdsManager.h)

set(EXCEPT_screens
  shell/KState.h
  shell/KStateManager.h
  shell/LanguageCtrl.h
  shell/LanguageDataManager.h
  shell/UILangText.h
  shell/UIHeadlineDate.h
  shell/UIHeadlinePlayer.h
  shell/ScreenBlackboards.h)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: SOURCE_DIR is not set")
endif()

set(violations)
foreach(layer ${LAYERS})
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
    foreach(line ${lines})
      string(REGEX MATCH "\"([A-Za-z0-9_]+)/([^\"]*)\"" _ "${line}")
      set(target ${CMAKE_MATCH_1})
      set(header "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
      list(FIND LAYERS ${target} known)
      if(known EQUAL -1 OR target STREQUAL layer)
        continue()
      endif()
      list(FIND ALLOW_${layer} ${target} allowed)
      list(FIND EXCEPT_${layer} ${header} excepted)
      if(allowed EQUAL -1 AND excepted EQUAL -1)
        file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
        list(APPEND violations "${where} includes ${header}: ${layer}/ may not reach ${target}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes that point up a layer:\n  ${text}")
endif()
if(STAMP)
  file(WRITE ${STAMP} "layers checked\n")
endif()
