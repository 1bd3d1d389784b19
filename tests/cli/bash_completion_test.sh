#!/usr/bin/env bash
# bash_completion_test.sh VANTOR_CLI COMPLETION_SCRIPT: Tab after vantor-cli offers its
# subcommands, each subcommand's options, and the files of the kind it reads (any case) beside
# folders; nothing else.
set -u
cli=$1
source /usr/share/bash-completion/bash_completion
source "$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/files/sub"
ln -s "$cli" "$work/bin/vantor-cli"
PATH="$work/bin:$PATH"
cd "$work/files"
touch a.npk B.NPK c.png d.img e.mpl f.dds notes.txt
failures=0
# expect "WORDS..." "EXPECTED": COMPREPLY, sorted, for the line ending after the last word.
expect() {
  local line=$1 wanted=$2
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *' ' ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  _vantor_cli
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sed 's:/$::' | sort | tr '\n' ' ')
  if [[ $got != "$wanted " ]]; then
    echo "'$line': got '$got', wanted '$wanted '"
    failures=$((failures + 1))
  fi
}
expect 'vantor-cli ext' 'extract'
expect 'vantor-cli ex' 'export-anim export-sheet extract'
expect 'vantor-cli --profile x.ini lis' 'list'
expect 'vantor-cli extract ' 'B.NPK a.npk d.img e.mpl sub'
expect 'vantor-cli list ' 'B.NPK a.npk e.mpl sub'
expect 'vantor-cli merge ' 'e.mpl sub'
expect 'vantor-cli dds2png ' 'c.png f.dds sub'
expect 'vantor-cli search ' 'sub'
expect 'vantor-cli extract --pa' '--palette'
expect 'vantor-cli --ver' '--version'
exit $failures
