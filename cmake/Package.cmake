# The Debian package: `cpack -G DEB` in the build folder (scripts/package does it with
# Debian's build flags). dpkg-shlibdeps finds the libraries the programs link; the data
# they open at run time is named by hand.
set(LIRAVO_PACKAGE_MAINTAINER "The LIRAVO developers <liravo@example.org>"
  CACHE STRING "Maintainer named in the Debian package")
set(LIRAVO_PACKAGE_RELEASE 1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME liravo)
set(CPACK_PACKAGE_VENDOR "The LIRAVO developers")
set(CPACK_PACKAGE_CONTACT "${LIRAVO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reads Esperanto and Japanese text aloud")
set(CPACK_PACKAGE_DESCRIPTION [=[
LIRAVO reads text aloud for Japanese-speaking users of Esperanto, many of
whom work by keyboard and ear. Paste a text or open a text file, and Papago,
a talking parrot, reads it to you while its balloon shows the text as written.
No voice speaks Esperanto, so LIRAVO rewrites it: respelled with stress marks
for an Italian voice, or transcribed into katakana for the Japanese voice.
It also reads Japanese, romanised Japanese, Italian, English, German, French,
Spanish, Portuguese and Dutch. Speech comes from espeak-ng, readings of kanji
from MeCab.

This package holds the desktop program liravo and the command-line tools
liravo-read and liravo-convert.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The plain install without the licence's text, then the package's own copyright (which
# points to Debian's copy of that text), changelog and lintian overrides.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};deb;/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${LIRAVO_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time, so dpkg-shlibdeps cannot see them: the voices' data, MeCab's
# dictionary (/var/lib/mecab/dic/ipadic-utf8), the kanji dictionary
# (/usr/share/edict/kanjidic), Qt's Japanese texts and the fonts the window asks for. The
# sound files need libsndfile 1.1 or later (the first to write MP3); dpkg-shlibdeps
# finds the library, the version is named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "espeak-ng-data, mecab-ipadic-utf8, kanjidic, qt6-translations-l10n, fonts-ipafont-gothic | fonts-noto-cjk, fonts-ipafont-mincho | fonts-noto-cjk, libsndfile1 (>= 1.1)")

include(CPack)
