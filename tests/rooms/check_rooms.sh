#!/usr/bin/env bash
# The include arrows between the rooms of src/ (the README's table), checked on every
# file:   check_rooms.sh SRC_DIR
# A room includes itself and the rooms it may use, nothing above it; a header of a qt/
# folder is included only from a qt/ folder (or the program's main.cpp); espeak-ng and
# MeCab are included only by the speech character. Every wrong include is listed with
# its file and line, and the check ends non-zero.
set -euo pipefail
export LC_ALL=C
src="${1:?usage: check_rooms.sh SRC_DIR}"
cd "$src"

core="platform base speech esperanto japanese reading sources navigation app"
declare -A may=(
  [platform]="platform"
  [base]="base platform"
  [character]="character base platform"
  [speech]="speech base platform"
  [esperanto]="esperanto speech base platform"
  [japanese]="japanese esperanto speech base platform"
  [reading]="reading japanese esperanto speech base platform"
  [sources]="sources reading japanese esperanto speech base platform"
  [navigation]="navigation sources reading japanese esperanto speech base platform"
  [app]="$core character"
)

faults=0
fault() {
  echo "$1: $2" >&2
  faults=$((faults + 1))
}

rooms=" ${!may[*]} "
# Every quoted include of the tree as FILE:LINE:INCLUDED, in one pass.
while IFS=: read -r file line included; do
  file="${file#./}"
  room="${file%%/*}"
  [ "$room" = "$file" ] && continue # src/main.cpp starts the program and may include anything
  allowed="${may[$room]:-}"
  if [ -z "$allowed" ]; then
    fault "$file" "is in $room/, which is not a room of the README's table"
    continue
  fi
  target="${included%%/*}"
  [[ "$rooms" == *" $target "* && "$target" != "$included" ]] || continue
  [[ " $allowed " == *" $target "* ]] || fault "$file:$line" "$room/ may not include $included"
  [[ "$included" == */qt/* && "$file" != */qt/* ]] &&
    fault "$file:$line" "only a qt/ folder may include the widget header $included"
done < <(grep -rnoE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' . |
           sed -E 's/^([^:]+):([0-9]+):.*"([^"]+)"$/\1:\2:\3/' | sort -t: -k1,1 -k2,2n)

while IFS=: read -r file line included; do
  file="${file#./}"
  [[ "$file" == character/* ]] || fault "$file:$line" "only character/ may include $included"
done < <(grep -rnoE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(espeak-ng/[^>]*|mecab\.h)>' . |
           sed -E 's/^([^:]+):([0-9]+):.*<([^>]+)>$/\1:\2:\3/' | sort -t: -k1,1 -k2,2n)

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) break the rooms of src/ (see the README's table)" >&2
  exit 1
fi
echo "every include of src/ follows the rooms"
