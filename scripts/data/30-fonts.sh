# Sourced by scripts/build-data: the 16- and 24-pixel Japanese fonts, newknj16.hbf and
# newknj24.hbf with their bitmap files, built from xfonts-base's jiskan fonts; the kanji those
# lack are drawn from fonts-ipafont-gothic's IPA Gothic.
fonts_source_dir=/usr/share/fonts/X11/misc
fonts_fill_font=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf

build_font() {
  local source=$1 target=$2
  local bitmaps=${target%.hbf}.bin
  if [ -f "$target" ] && [ -f "$bitmaps" ] && [ "$target" -nt "$source" ] && [ "$target" -nt "$fonts_fill_font" ] \
      && [ "$target" -nt "$BIN/nerika-mkfont" ] && [ ! "$bitmaps" -nt "$target" ]; then
    log "font $(basename "$target") is up to date"
    return 0
  fi
  log "building font $(basename "$target") from $(basename "$source") and $(basename "$fonts_fill_font")"
  "$BIN/nerika-mkfont" --fill-from "$fonts_fill_font" "$source" "$target"
}

mkdir -p "$DATA_DIR"
build_font "$fonts_source_dir/jiskan16.pcf.gz" "$DATA_DIR/newknj16.hbf"
build_font "$fonts_source_dir/jiskan24.pcf.gz" "$DATA_DIR/newknj24.hbf"
unset -f build_font
unset fonts_source_dir fonts_fill_font
