# Run by CPack on the staged package: Debian keeps the programs of games in
# /usr/games, so the launcher moves there from /usr/bin, which then holds
# nothing. It finds the rest of the game from its own folder, and /usr/games
# is as deep as /usr/bin.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)
file(MAKE_DIRECTORY ${staged}/games)
file(RENAME ${staged}/bin/veilhop ${staged}/games/veilhop)
file(REMOVE_RECURSE ${staged}/bin)
