# The font of the sample and of the tests. It comes from the package fonts-wqy-microhei, and is not committed.
find_file(KORVANE_FONT wqy-microhei.ttc PATHS /usr/share/fonts PATH_SUFFIXES truetype/wqy REQUIRED
  DOC "A font with Chinese and Latin glyphs")
