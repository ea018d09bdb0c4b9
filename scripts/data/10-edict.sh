# Sourced by scripts/build-data: the word dictionaries. EDICT (Debian's edict, EUC-JP) is built
# with nerika-mkdict into "$DATA_DIR/dictionaries": edict.dic and edict.idx, then edict-2.dic/.idx
# and so on, one pair per 8 MiB part of text, and each part is registered in the device's "Dics"
# key (registering again changes nothing). FreeDict's English-Japanese dictionary (Debian's
# dict-freedict-eng-jpn) ranks the entries: only the build reads it.
edict_source=/usr/share/edict/edict
edict_translations=/usr/share/dictd/freedict-eng-jpn.index
edict_translations_text=/usr/share/dictd/freedict-eng-jpn.dict.dz
edict_prefix="$DATA_DIR/dictionaries/edict"

edict_part() {  # edict_part N EXTENSION
  if [ "$1" -eq 1 ]; then printf '%s%s' "$edict_prefix" "$2"; else printf '%s-%s%s' "$edict_prefix" "$1" "$2"; fi
}

# Every part there, its index written after its text, both newer than the sources and the tool.
edict_up_to_date() {
  local n=1 index text
  [ -f "$(edict_part 1 .idx)" ] || return 1
  while index=$(edict_part "$n" .idx) && [ -f "$index" ]; do
    text=$(edict_part "$n" .dic)
    [ -f "$text" ] && [ "$index" -nt "$edict_source" ] && [ "$index" -nt "$BIN/nerika-mkdict" ] \
      && [ "$index" -nt "$edict_translations" ] && [ "$index" -nt "$edict_translations_text" ] \
      && [ "$text" -nt "$edict_source" ] && [ ! "$text" -nt "$index" ] || return 1
    n=$((n + 1))
  done
}

if [ ! -f "$edict_source" ]; then
  printf 'EDICT is missing: %s (Debian package edict)\n' "$edict_source" >&2
  exit 1
fi
if [ ! -f "$edict_translations" ] || [ ! -f "$edict_translations_text" ]; then
  printf 'The translation list is missing: %s (Debian package dict-freedict-eng-jpn)\n' "$edict_translations" >&2
  exit 1
fi
mkdir -p "$DATA_DIR/dictionaries"
if edict_up_to_date; then
  log "word dictionaries are up to date"
else
  log "building the word dictionaries from $edict_source"
  # A stale part from a longer build must not be registered.
  rm -f "$edict_prefix".dic "$edict_prefix".idx "$edict_prefix"-[0-9]*.dic "$edict_prefix"-[0-9]*.idx
  "$BIN/nerika-mkdict" --name EDICT --translations "$edict_translations" "$edict_source" "$edict_prefix"
fi
edict_n=1
while [ -f "$(edict_part "$edict_n" .idx)" ]; do
  "$BIN/nerika-install" --device "$device" dictionary "$(edict_part "$edict_n" .dic)" "$(edict_part "$edict_n" .idx)" >/dev/null
  edict_n=$((edict_n + 1))
done
log "word dictionaries registered: $((edict_n - 1)) parts"
unset -f edict_part edict_up_to_date
unset edict_source edict_translations edict_translations_text edict_prefix edict_n
