#!/usr/bin/env bash
# Fails when a file under src/ includes a header from a layer above its own.
# The layers, bottom first; the folders of one line form one layer, and each
# folder is one library that links only to the layers below it (and, within
# its own layer, to the folders before it on the line). The CMake files link
# the libraries in the same order.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

layers=(
  "core"
  "dlgfile xmlfile designfile"
  "document commandline"
  "widgets"
  "sizer surface"
  "export"
  "shell"
)

# The rank of a folder: its layer's place in the list, and its own place on
# the line, so that a folder may include only from folders before it.
declare -A layer_of place_of
for i in "${!layers[@]}"; do
  j=0
  for folder in ${layers[$i]}; do
    layer_of[$folder]=$i
    place_of[$folder]=$j
    j=$((j + 1))
  done
done

faults=0
checked=0
cd "$repo/src"
while IFS= read -r file; do
  folder="${file%%/*}"
  if [[ "$file" != */* ]]; then
    continue # the program's entries, main.cpp and the windows library's: above every layer
  fi
  if [[ -z "${layer_of[$folder]+x}" ]]; then
    echo "$file: folder $folder is in no layer (scripts/check-layers.sh)"
    faults=$((faults + 1))
    continue
  fi
  checked=$((checked + 1))
  while IFS= read -r included; do
    other="${included%%/*}"
    [[ "$other" == "$folder" ]] && continue
    if [[ -z "${layer_of[$other]+x}" ]]; then
      echo "$file: includes $included from $other, which is in no layer"
      faults=$((faults + 1))
    elif ((layer_of[$other] > layer_of[$folder])) ||
      ((layer_of[$other] == layer_of[$folder] && place_of[$other] > place_of[$folder])); then
      echo "$file: includes $included from $other, a layer above $folder"
      faults=$((faults + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z]*\/[^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

for i in "${!layers[@]}"; do
  echo "layer $i: ${layers[$i]}"
done
if ((faults > 0)); then
  echo "include check: $faults includes from a layer above, in $checked files"
  exit 1
fi
echo "include check: $checked files, every include from its own layer or one below"
