#!/usr/bin/env bash
# The interface texts of each subsystem folder live in its own translation files,
# <folder>/translations/<folder name>_{en,ge,fa}.ts (English, German, Persian), so that work in
# one folder never touches another's. The build combines every folder's files of a language into
# one "translation_<lang>.qm" of the program's run folder.
#
#   update-translations.sh            runs lupdate for every folder that has a "translations"
#                                     folder, without source locations, dropping texts that are
#                                     gone; then fill the new entries (Qt Linguist or an editor)
#   update-translations.sh <folder>…  only those folders (e.g. vantrell/jobs)
#   update-translations.sh --check    changes nothing; fails when a text of the sources has no
#                                     finished translation in some language (also when lupdate was
#                                     not run after a text was added or changed)
# A new folder starts its files with: mkdir <folder>/translations && update-translations.sh <folder>
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
languages=(en ge fa)
declare -A locale=([en]=en_US [ge]=de_DE [fa]=fa_IR)
lupdate=${LUPDATE:-lupdate}
lrelease=${LRELEASE:-lrelease}

check=false
folders=()
for arg in "$@"; do
  case $arg in
    --check) check=true ;;
    *) folders+=("${arg%/}") ;;
  esac
done
if [ ${#folders[@]} -eq 0 ]; then
  mapfile -t folders < <(cd "$top" && find vantrell sketchvane -mindepth 2 -maxdepth 2 -type d \
                           -name translations 2>/dev/null | sed 's|/translations$||' | sort)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for folder in "${folders[@]}"; do
  name=$(basename "$folder")
  name=${name,,}
  if [ ! -d "$top/$folder/translations" ]; then
    echo "$folder has no translations folder" >&2
    exit 2
  fi
  ts_dir="$top/$folder/translations"
  if $check; then
    ts_dir="$work/$folder"
    mkdir -p "$ts_dir"
    cp "$top/$folder"/translations/*.ts "$ts_dir"/ 2>/dev/null
  fi
  ts_files=()
  for lang in "${languages[@]}"; do
    ts="$ts_dir/${name}_$lang.ts"
    [ -f "$ts" ] || printf '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="%s"></TS>\n' \
                      "${locale[$lang]}" > "$ts"
    ts_files+=("$ts")
  done
  # -I: the sources include their headers by their path from the top, and lupdate needs the
  # class declarations to tell the context of each text.
  if ! "$lupdate" -silent -locations none -no-obsolete -I "$top" "$top/$folder" -ts "${ts_files[@]}" \
       > "$work/lupdate.log" 2>&1; then
    cat "$work/lupdate.log"
    exit 1
  fi
  # lupdate warns, for example, about tr() outside a class with Q_OBJECT.
  grep -v '^\s*$' "$work/lupdate.log" >&2
  $check || continue
  for ts in "${ts_files[@]}"; do
    report=$("$lrelease" "$ts" -qm "$work/out.qm" 2>&1)
    unfinished=$(echo "$report" | sed -n 's/.* finished and \([0-9]*\) unfinished.*/\1/p')
    untranslated=$(echo "$report" | sed -n 's/.*Ignored \([0-9]*\) untranslated.*/\1/p')
    open=$((${unfinished:-0} + ${untranslated:-0}))
    if [ $open -ne 0 ]; then
      echo "$folder/translations/$(basename "$ts"): $open texts without a finished translation:"
      # The texts themselves, from the updated copy.
      /usr/bin/python3 - "$ts" <<'EOF'
import sys, xml.etree.ElementTree as ET
for context in ET.parse(sys.argv[1]).getroot().iter('context'):
    for message in context.iter('message'):
        t = message.find('translation')
        if t is not None and (t.get('type') == 'unfinished' or not (t.text or '').strip()) \
                and t.get('type') not in ('obsolete', 'vanished'):
            print('    %s: %r' % (context.findtext('name'), message.findtext('source')))
EOF
      status=1
    fi
  done
done
if $check; then
  [ $status -eq 0 ] && echo "translations: every text is translated in ${languages[*]}" \
    || echo "translations: run scripts/update-translations.sh, then translate the texts above"
fi
exit $status
