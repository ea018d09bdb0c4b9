# Kanji data: data.bin, reading.bin, meaning.bin, radical.bin, stroke.bin and bushu.bin from
# KANJIDIC and RADKFILE, into the device's data folder. Sourced by scripts/build-data.
kanji_sources=(/usr/share/edict/kanjidic /var/lib/xjdic/radkfile "$BIN/nerika-mkkanji")
kanji_outputs=(data.bin reading.bin meaning.bin radical.bin stroke.bin bushu.bin)

kanji_up_to_date() {
  local out src
  for out in "${kanji_outputs[@]}"; do
    [ -f "$DATA_DIR/$out" ] || return 1
    for src in "${kanji_sources[@]}"; do
      [ "$DATA_DIR/$out" -nt "$src" ] || return 1
    done
  done
}

if kanji_up_to_date; then
  log "kanji data is up to date"
else
  log "building kanji data"
  mkdir -p "$DATA_DIR"
  "$BIN/nerika-mkkanji" --kanjidic /usr/share/edict/kanjidic --radkfile /var/lib/xjdic/radkfile "$DATA_DIR"
fi
