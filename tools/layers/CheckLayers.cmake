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
# The app's services and its own screens (start-up, login, settings, language, sound, adverts,
# the blackboards, the shared widgets): below every feature. A feature's service that has a part
# in the start-up or in the settings plugs it in (StartupSteps, the settings' links); the shell
# never names it.
set(ALLOW_shell engine ui data persistence screens)
# The features: everything below them. They use one another only through the records (data/),
# the blackboards (shell/state/ScreenBlackboards.h) and events; the includes between them that remain
# are named below, one by one, so no new one creeps in.
set(FEATURES show world home locker multiplay tutorial)
foreach(feature ${FEATURES})
  set(ALLOW_${feature} engine ui data persistence screens shell)
endforeach()
set(ALLOW_app engine ui platform data persistence screens shell ${FEATURES})
# The cloud server: the engine's shared cloud rules and nothing of the game.
set(ALLOW_server engine)

# Saving reaches the records of the feature services through the record links (SaveRecordLinks);
# of the shell, only the advert service's designer data.
set(EXCEPT_persistence
  shell/ads/AdsManager.h)

set(EXCEPT_screens
  shell/state/KState.h
  shell/state/KStateManager.h
  shell/language/LanguageCtrl.h
  shell/language/LanguageDataManager.h
  shell/language/UILangText.h
  shell/widgets/UIHeadlineDate.h
  shell/widgets/UIHeadlinePlayer.h
  shell/state/ScreenBlackboards.h)

# The show night: the boosts shop's price of a manager bought on the spot, the promoter's match
# order and happiness bonuses, the daily challenges a segment advances, and the wrestler's figure
# in a segment's header.
set(EXCEPT_show
  home/DailyChallengesDataManager.h
  locker/CharacterFigure.h
  locker/ShopBoostsDataManager.h
  locker/UICharacterVisualizer.h
  world/NegotiationDataManager.h)
# The world: the booking and promoter challenges, and the tutorial's end (its exit hook).
set(EXCEPT_world
  home/DailyChallengesDataManager.h
  tutorial/GameTutorialManager.h)
# Home: the wrestler's figure, the shop link, the feuds' panels, the belt reveal and the segment
# parts and the reward chain its board reward plays.
set(EXCEPT_home
  locker/CharacterFigure.h
  locker/ShopBoostsDataManager.h
  locker/ShopBoostsManager.h
  locker/UICharacterVisualizer.h
  show/RewardChain.h
  show/SegmentParts.h
  world/WorldFeudPanels.h
  world/WorldPromotionUnlockBeltManager.h)
# The locker: the purchase challenge, the shop's reward chain, and the tutorial set up once
# the wrestler is made.
set(EXCEPT_locker
  home/DailyChallengesDataManager.h
  show/RewardChain.h
  tutorial/GameTutorialManager.h)
# A duel plays the show's move games, drawn as the show draws them, with its commentary.
set(EXCEPT_multiplay
  show/CommentaryPlayerManager.h
  show/MoveGameView.h
  show/MoveGames.h)
# The tutorial walks through a match, a promo, the shop and the promoter.
set(EXCEPT_tutorial
  locker/ShopBoostsDataManager.h
  show/MinigameMath.h
  show/MoveGameView.h
  show/MoveGames.h
  show/PromoGame.h
  world/WorldPromotionTalkToPromoterManager.h)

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
