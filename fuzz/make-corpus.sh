#!/usr/bin/env bash
# Builds the seed corpus of every harness from the demo course and the test
# fixtures: make-corpus.sh BUILD_DIR OUT_DIR writes OUT_DIR/fuzz_NAME/.
# lectern-pack (from BUILD_DIR) packs the archive seeds. Seeds stay small:
# files of more than 64 KB are left out.
set -euo pipefail
# Course texts are cp1251: text tools take them byte by byte.
export LC_ALL=C
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"
out="$2"
demo="$root/examples/demo"
fixtures="$root/tests/fixtures"
separator=$'\n%%%%\n'

rm -rf "$out"
mkdir -p "$out"

# seed HARNESS NAME: standard input becomes one seed.
seed() {
  mkdir -p "$out/$1"
  cat > "$out/$1/$2"
}

# copy_seeds HARNESS FILES...: each small file becomes a seed.
copy_seeds() {
  local harness="$1" file
  shift
  mkdir -p "$out/$harness"
  for file in "$@"; do
    [ -f "$file" ] && [ "$(stat -c %s "$file")" -le 65536 ] || continue
    cp "$file" "$out/$harness/$(echo "${file#"$root"/}" | tr / _)"
  done
}

descriptions=("$demo"/struct_*.txt "$fixtures"/course/struct_*.txt "$fixtures"/courses/*/*.txt)
pages=("$demo"/content/*.htm "$demo"/test/*.htm "$fixtures"/course/*.htm "$fixtures"/course/test/*.htm
       "$fixtures"/courses/*/*.htm)
questions=("$demo"/test/*.xml "$fixtures"/course/*.xml)
options=("$demo"/options.txt "$fixtures"/course/options.txt "$fixtures"/courses/*/options.txt)

copy_seeds fuzz_ini "${descriptions[@]}" "$demo"/skins/*.qss "$fixtures"/courses/controls/combo.qss
copy_seeds fuzz_window "${descriptions[@]}"
copy_seeds fuzz_main_window "$demo"/struct_main.txt "$fixtures"/course/struct_main.txt "$fixtures"/courses/*/struct_main.txt
copy_seeds fuzz_options "${options[@]}"
copy_seeds fuzz_control_files "$fixtures"/courses/controls/*.txt "$fixtures"/courses/controls/*.qss \
  "$demo"/content/contents.txt "$demo"/content/data/*.txt "$demo"/content/terms/*.txt \
  "$demo"/content/gallery/*.txt "$demo"/skins/*.qss "$demo"/content/img/*.gif "$demo"/content/gallery/*_s.jpg
copy_seeds fuzz_html_filter "${pages[@]}" "$demo"/content/style.css "$demo"/test/test.css
copy_seeds fuzz_html_page "${pages[@]}"

# A dictionary for the descriptions: the verbs the player knows, the key
# names and type words the demo and the fixtures use, the section marks.
{
  sed -n 's/^ *{"[^"]*", "\([a-z_0-9]*\)", .*/\1/p' "$root/src/app/VerbGuide.cpp"
  cat "${descriptions[@]}" | tr -d '\r' | sed -n 's/^\([A-Za-z_0-9]*\)=.*/\1/p'
  cat "${descriptions[@]}" | tr -d '\r' | sed -n 's/^type=\([A-Za-z_0-9]*\).*/\1/p'
  printf '%s\n' '[' ']' '=' '*' '//' 'master' 'form' 'menu' 'hot_key'
} | sort -u | grep -av '^$' | sed 's/.*/"&"/' > "$out/fuzz_window.dict"
cp "$out/fuzz_window.dict" "$out/fuzz_main_window.dict"

# Question files, each with the 16 bytes the harness draws its settings from.
mkdir -p "$out/fuzz_questions"
for file in "${questions[@]}"; do
  { cat "$file"; printf '\x01\x03\x01\x01\x00\x02\x05\x07\x00\x00\x00\x2a\x01\x00\x01\x00'; } \
    > "$out/fuzz_questions/$(basename "$(dirname "$file")")_$(basename "$file")"
done

# Archives of small courses, plain and scrambled, and an empty one.
pack="$build/bin/lectern-pack"
mkdir -p "$out/fuzz_archive"
mkdir -p "$out/fuzz_archive"
for course in engine broken links; do
  "$pack" create "$out/fuzz_archive/$course.dat" "$fixtures/courses/$course" >/dev/null
  "$pack" create "$out/fuzz_archive/$course-scrambled.dat" "$fixtures/courses/$course" --scramble >/dev/null
done
: | seed fuzz_archive empty.dat

# The values of every description key (actions, hot keys, numbers, colours,
# fonts), one seed each, and the forms the readers know.
mkdir -p "$out/fuzz_values"
cat "${descriptions[@]}" | tr -d '\r' | sed -n 's/^[^=;[]*=//p' | sort -u | head -400 |
  while IFS= read -r value; do
    printf '%s' "$value" > "$out/fuzz_values/$(printf '%s' "$value" | md5sum | cut -c1-16)"
  done
for value in 'Ctrl+Shift+F5' '^A' 'Alt+Num +' '#FF8000' '$0080FF' '2147483648' ' -12' \
              'Arial*12*#000000*bi' 'crHandPoint' '1;2;3' 'click_but*b1//menu_show*m1'; do
  printf '%s' "$value" | seed fuzz_values "form-$(printf '%s' "$value" | md5sum | cut -c1-8)"
done

# Right answer, typed answer, separator (cp1251).
to_cp() { iconv -f UTF-8 -t CP1251; }
printf 'Москва%s  москва %s' "$separator" "$separator" | to_cp | seed fuzz_answers plain
printf '$1«a»,b,c#x,y%sc, a%s' "$separator" "$separator" | to_cp | seed fuzz_answers alternatives
printf '$1a;b%sb;a%s ; ' "$separator" "$separator" | seed fuzz_answers separator
printf 'a#b#c%sc#a#b%s' "$separator" "$separator" | seed fuzz_answers hash-list
printf '$3abc%sabc%s' "$separator" "$separator" | seed fuzz_answers other-mode

# Journal template, the journal as it stands (empty: none yet), the row.
row='<tr><td>01.02.2024</td><td>3</td><td>5</td><td>00:12:34</td><td>5</td></tr><insert>'
for template in "$demo/content/Journal.htm" "$fixtures/course/content/Journal.htm"; do
  name="$(basename "$(dirname "$(dirname "$template")")")"
  { cat "$template"; printf '%s%s%s' "$separator" "$separator" "$row"; } | seed fuzz_journal "$name-new"
  { cat "$template"; printf '%s' "$separator"; cat "$template"; printf '%s%s' "$separator" "$row"; } |
    seed fuzz_journal "$name-kept"
  { cat "$template"; printf '%s<html>no marker</html>%s%s' "$separator" "$separator" "$row"; } |
    seed fuzz_journal "$name-no-marker"
done
